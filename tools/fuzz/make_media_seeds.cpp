// Writes the media fuzz target's seed corpus into the directory given:
// pictures as the game's archive holds them (single, with padded rows, rows
// top-down, a sheet of cells, under each colour key), sounds, and save
// files whole, short and long, each behind the header that picks its reader.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/gca/le_bytes.h"
#include "tools/gca/save_file.h"
#include "tools/mkdata/bmp_writer.h"
#include "tools/mkdata/indexed_image.h"
#include "tools/mkdata/wav_writer.h"

namespace {

using mkdata::Bytes;

// The header bytes of the target (tools/fuzz/media_fuzz.cpp).
enum Reader : std::uint8_t { kImage = 0, kSheet = 1, kBitmap = 2, kSound = 3, kSave = 4 };

struct Header {
  Reader reader;
  std::uint8_t key = 0;     // 0 none, 1 green, n index n - 2
  int across = 1, down = 1, count = 1, cell_w = 1, cell_h = 1;
};

Bytes Seed(const Header& h, const Bytes& body) {
  Bytes out = {h.reader, h.key, static_cast<std::uint8_t>((h.across - 1) | ((h.down - 1) << 3)),
               static_cast<std::uint8_t>(h.count - 1), static_cast<std::uint8_t>(h.cell_w - 1),
               static_cast<std::uint8_t>(h.cell_h - 1)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A w x h picture of stripes in colours colours.
Bytes Picture(int w, int h, int colours) {
  mkdata::IndexedImage image(w, h, {0, 254, 0});
  std::vector<std::uint8_t> indexes;
  for (int i = 1; i < colours; ++i) {
    indexes.push_back(image.Index({static_cast<std::uint8_t>(i * 37 % 256), static_cast<std::uint8_t>(64 + i * 11 % 190), 96}));
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.SetPixel(x, y, (x + y) % colours == 0 ? 0 : indexes[static_cast<std::size_t>((x + y) % colours - 1)]);
    }
  }
  return mkdata::EncodeBmp(image);
}

// The same picture with its rows stored top-down (a negative height).
Bytes TopDown(Bytes bmp) {
  std::int32_t height = 0;
  for (int i = 0; i < 4; ++i) height |= static_cast<std::int32_t>(bmp[22 + i]) << (8 * i);
  const auto flipped = static_cast<std::uint32_t>(-height);
  for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<std::uint8_t>(flipped >> (8 * i));
  return bmp;
}

Bytes Sound(int samples) {
  std::vector<std::int16_t> wave(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) wave[static_cast<std::size_t>(i)] = static_cast<std::int16_t>((i % 40 - 20) * 800);
  return mkdata::EncodeWav(wave);
}

// The sound with a chunk of another kind between "fmt " and "data".
Bytes SoundWithListChunk() {
  Bytes wav = Sound(300);
  const Bytes list = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
  wav.insert(wav.begin() + 36, list.begin(), list.end());
  const auto riff = static_cast<std::uint32_t>(wav.size() - 8);
  for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return wav;
}

// A save file with records in range; size bytes of it, cut or padded.
Bytes SaveFile(std::size_t size) {
  Bytes save;
  gca::AppendLe32(save, 90000);  // the last play
  gca::AppendLe32(save, 2);
  gca::AppendLe32(save, 6);
  for (int stage = 0; stage < 15; ++stage) {
    gca::AppendLe32(save, 1000u * static_cast<std::uint32_t>(stage + 1));
    gca::AppendLe32(save, static_cast<std::uint32_t>(stage % 4));
    gca::AppendLe32(save, static_cast<std::uint32_t>(stage % 5));
  }
  for (std::uint32_t flag : {1u, 0u, 1u, 1u, 0u}) gca::AppendLe32(save, flag);
  for (std::uint32_t level : {32u, 20u, 9u, 0u}) gca::AppendLe32(save, level);
  for (std::uint32_t option : {0u, 1u, 0u}) gca::AppendLe32(save, option);
  for (int code = 0; code < 128; ++code) save.push_back(code % 3 == 0 ? 1 : 0);
  for (std::uint32_t item : {3u, 0xFFFFFFFFu, 5u, 0u}) gca::AppendLe32(save, item);
  save.resize(size, 0x5A);
  return save;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-directory\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  struct Named {
    const char* name;
    Bytes bytes;
  };
  try {
    const Bytes padded = Picture(13, 7, 16);
    const Named seeds[] = {
        {"image_1x1", Seed({kImage}, Picture(1, 1, 2))},
        {"image_padded_rows", Seed({kImage, 2}, padded)},
        {"image_top_down", Seed({kImage, 3}, TopDown(padded))},
        {"image_green_key", Seed({kImage, 1}, Picture(40, 30, 200))},
        {"sheet_4x2", Seed({kSheet, 2, 4, 2, 8, 16, 16}, Picture(64, 32, 9))},
        {"sheet_3x3_of_7", Seed({kSheet, 0, 3, 3, 7, 5, 4}, Picture(15, 12, 5))},
        {"bitmap_kept", Seed({kBitmap, 2}, padded)},
        {"sound", Seed({kSound}, Sound(500))},
        {"sound_list_chunk", Seed({kSound}, SoundWithListChunk())},
        {"save_whole", Seed({kSave}, SaveFile(384))},
        {"save_short", Seed({kSave}, SaveFile(100))},
        {"save_long", Seed({kSave}, SaveFile(400))},
    };
    for (const Named& seed : seeds) gca::SaveFile(dir + "/" + seed.name, seed.bytes);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
