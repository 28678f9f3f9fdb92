#include "game/main/save_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "game/main/replace_file.h"
#include "game/main/save_layout.h"
#include "platform/log.h"
#include "platform/regular_file.h"
#include "platform/test_trace.h"

void ReadSaveData() {
  SetSaveStartValues();
  // Anything but a regular file (logged by the open) counts as no file.
  const int fd = platform::OpenRegularFile(kSaveFileName, O_RDONLY);
  if (fd < 0) return;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return;
  }
  // A short file fills the bytes it reaches; the rest keep the start values.
  SaveImage image = EncodeSaveData();
  const std::size_t got = std::fread(image.data(), 1, image.size(), file);
  std::fclose(file);
  if (got < image.size()) {
    platform::LogPrintf("ReadSaveData: '%s' holds %zu of %d bytes", kSaveFileName, got,
                        kSaveDataSize);
  }
  const int changed = DecodeSaveData(image);
  if (changed > 0) {
    platform::LogPrintf("ReadSaveData: %d out-of-range values in '%s' replaced", changed,
                        kSaveFileName);
  }
}

void WriteSaveData() {
  const SaveImage image = EncodeSaveData();
  const int error = ReplaceFile(kSaveFileName, image.data(), image.size());
  if (error != 0) {
    platform::LogPrintf("WriteSaveData: can't write '%s': %s", kSaveFileName,
                        std::strerror(error));
    return;
  }
  platform::test::Trace("save");
}
