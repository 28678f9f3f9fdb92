// Hands a byte string to the media layer's readers of outside input as an
// archive member of the game's archive, or to the save reader as
// "save.dat". The first bytes choose the reader and its arguments:
//   0: reader (mod 5): 0 single image, 1 sheet of cells, 2 kept bitmap,
//      3 sound, 4 save data
//   1: colour key: 0 none, 1 the particle green, n the palette index n - 2
//   2: sheet cells across (low 3 bits + 1) and down (next 3 bits + 1)
//   3: sheet cell count, 1 up to across x down
//   4, 5: sheet cell width and height, 1..256
// and the rest is the member or the file. Loaded images are drawn, copied,
// locked and rebuilt, sounds played; any crash, leak, out-of-bounds access
// or a save that does not read back as it was written is a finding.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/archive/nyx_archive.h"
#include "game/main/save_data.h"
#include "game/main/save_layout.h"
#include "media/garc.h"
#include "media/garc_backend.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"
#include "platform/test_seams.h"

namespace {

constexpr std::size_t kHeaderSize = 6;

// The member every name of the archive stands for, as the input gives it.
struct Member {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
} g_member;

// An archive of two members, an image and a sound, both the input's bytes.
class InputArchive : public NyxArchive {
 public:
  int Init() override { return 1; }
  void SetPath(const std::string&) override {}
  void SetBaseOffset(std::uint32_t) override {}
  std::uint32_t GetCount() override { return 2; }
  std::string GetName(int i) override { return i == 0 ? "data\\m.bmp" : i == 1 ? "data\\m.wav" : ""; }
  std::uint64_t GetSize(int i) override { return i == 0 || i == 1 ? g_member.size : 0; }
  int Extract(int i, void* buffer) override { return Extract(i, buffer, g_member.size); }
  int Extract(int i, void* buffer, std::uint64_t capacity) override {
    if ((i != 0 && i != 1) || capacity < g_member.size) return 0;
    if (g_member.size > 0) std::memcpy(buffer, g_member.data, g_member.size);
    return 1;
  }
  void Destroy() override {}
};

NyxArchive* MakeInputArchive() { return new InputArchive; }
std::uint32_t ArchiveAtStart(const std::string&) { return 16; }

// Where "save.dat" is written and read, away from the run's own directory.
std::string g_save_directory;
std::string g_run_directory;

void RemoveSaveDirectory() {
  unlink((g_save_directory + "/" + kSaveFileName).c_str());
  rmdir(g_save_directory.c_str());
}

int KeyOf(std::uint8_t b) {
  if (b == 0) return -1;
  if (b == 1) return kGImageKeyGreen;
  return b - 2;
}

void Exercise(int slot, int cells) {
  if (slot < 0) return;
  int w = 0;
  int h = 0;
  GetGImageSize(slot, &w, &h);
  GetGImageBits(slot);
  GetGImageRowOrder(slot);
  for (int cell = 0; cell < cells; ++cell) DrawGDivImage(cell, 3, 5, slot, cell & 1);
  DrawGImage(-7, 11, slot, 0);
  DrawGImage(600, 400, slot, 1);
  DrawGImageRect(1, 2, w / 3, h / 3, w / 2 + 1, h / 2 + 1, slot, 0);
  int pitch = 0;
  if (LockGImage(slot, &pitch) != nullptr) UnlockGImage(slot);
  const int copy = CopyGImage(slot, 128);
  DrawGImage(0, 0, copy, 0);
  RestoreGImage(-1);
  DrawGImage(0, 0, slot, 0);
}

void ReadSave(const std::uint8_t* data, std::size_t size) {
  if (chdir(g_save_directory.c_str()) != 0) __builtin_trap();
  std::FILE* file = std::fopen(kSaveFileName, "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) __builtin_trap();
  ReadSaveData();
  if (chdir(g_run_directory.c_str()) != 0) __builtin_trap();
  // Every value is in its range now: the records as written read back
  // without a change.
  if (DecodeSaveData(EncodeSaveData()) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("KAME_LOG");
  platform::test::UseVirtualClock(1000);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0) __builtin_trap();
  InitGArc();
  InitGImage();
  InitGSound();
  SetGArcBackend(MakeInputArchive, ArchiveAtStart);
  char run[4096];
  char save[] = "/tmp/kame-media-fuzz-XXXXXX";
  if (getcwd(run, sizeof run) == nullptr || mkdtemp(save) == nullptr) __builtin_trap();
  g_run_directory = run;
  g_save_directory = save;
  std::atexit(RemoveSaveDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderSize) return 0;
  g_member = {data + kHeaderSize, size - kHeaderSize};
  const int key = KeyOf(data[1]);
  const int across = 1 + (data[2] & 7);
  const int down = 1 + ((data[2] >> 3) & 7);
  const int count = 1 + data[3] % (across * down);
  const int cell_w = 1 + data[4];
  const int cell_h = 1 + data[5];

  // The index holds the member's size, so the archive is opened anew.
  CloseGArc(-1);
  GameArchiveSlot = OpenGArc("data.lib");
  switch (data[0] % 5) {
    case 0: Exercise(LoadGImage("m.bmp", 1, key, 0, 0), 1); break;
    case 1: Exercise(LoadGDivImage("m.bmp", count, across, down, cell_w, cell_h, 1, key), count); break;
    case 2: {
      int kept = 0;
      std::free(LoadGBitmap("m.bmp", &kept, key));
      break;
    }
    case 3: {
      const int sound = LoadGSound("m.wav");
      PlayGSound(sound, kGSoundOnce);
      CheckGSound(sound);
      StopGSound(sound);
      break;
    }
    default: ReadSave(g_member.data, g_member.size); break;
  }
  FreeGImage(-1);
  FreeGSound(-1);
  return 0;
}
