// Opens a byte string as an archive file and extracts every member: once
// as the game does (the marker search, then the facade) and once through a
// reader whose owner says yes to every question, which also reaches
// enciphered directories and solid archives. Any crash, leak, out-of-bounds
// access or escaping exception other than the reader's own is a finding.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/archive/nyx_archive.h"
#include "framework/util/exception.h"

namespace {

// Members larger than this are refused by the facade's capacity check and
// skipped by the answering reader.
constexpr std::size_t kBufferSize = 2u << 20;
// Every member past this count behaves as the ones before it; the bound
// keeps an input with a huge directory quick.
constexpr std::uint32_t kMaxMembers = 1024;

// The input lives in a memory file that the reader opens by path.
struct InputFile {
  int fd = memfd_create("gca-fuzz", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);

  void Store(const std::uint8_t* data, std::size_t size) const {
    if (ftruncate(fd, 0) != 0) __builtin_trap();
    for (std::size_t done = 0; done < size;) {
      const ssize_t put = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
      if (put <= 0) __builtin_trap();
      done += static_cast<std::size_t>(put);
    }
  }
};

int AnswerYes(std::uint32_t, std::string, NyxArchiveReader*) { return 0; }

// Both keep their work buffers from input to input: allocating them anew
// would cost more than reading most inputs. Only the LZP position table
// carries over, and every prediction it makes is checked like any other.
void ThroughFacade(const std::string& path, std::uint32_t base, std::vector<std::uint8_t>& buffer) {
  static NyxArchive archive;
  static const int ready = archive.Init();
  if (ready == 0) __builtin_trap();
  archive.SetPath(path);
  archive.SetBaseOffset(base);
  const std::uint32_t count = std::min(archive.GetCount(), kMaxMembers);
  for (std::uint32_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    archive.GetName(index);
    archive.Extract(index, buffer.data(), buffer.size());
  }
}

void ThroughAnsweringReader(const std::string& path, std::uint32_t base, std::vector<std::uint8_t>& buffer) {
  static NyxArchiveReader reader;
  static const int ready = reader.AllocBuffers();
  if (ready == 0) __builtin_trap();
  reader.SetNotifyHook(&AnswerYes);
  reader.SetPath(path);
  reader.SetBaseOffset(base);
  std::uint32_t count = 0;
  try {
    count = std::min(reader.GetEntryCount(), kMaxMembers);
  } catch (const NyxException&) {
    return;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    try {
      if (reader.GetEntrySize(index) <= buffer.size()) reader.Extract(index, buffer.data());
    } catch (const NyxException&) {
      // A malformed member; the next one starts afresh.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const InputFile input;
  static std::vector<std::uint8_t> buffer(kBufferSize);
  input.Store(data, size);
  const std::uint32_t base = FindArchiveOffset(input.path);
  ThroughFacade(input.path, base, buffer);
  ThroughAnsweringReader(input.path, base, buffer);
  return 0;
}
