/*
 * Checks the image slots from loading to the screen: 8-bit bitmaps are built in memory, put in the
 * fake archive, loaded into numbered slots, drawn, and read back as 16-bit pixels. Members are
 * added before OpenArchive, so that the loads can find them. A slot loaded from a file has two
 * forms of its picture, the kept file image with its palette and the graphs that are drawn;
 * restoring rebuilds the second from the first, and several tests turn on that split. The archive,
 * log and library come from MediaTest, which also frees the slots afterwards.
 */
#include "media/image_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/fonts.h"
#include "media_fixture.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"
#include "tests/support/converted_images.h"

namespace {

using ImageSlotsTest = MediaTest;

// 248 fills the five bits of a red or blue channel and 252 the six of green, with the bits below
// them zero, so these colours lose nothing in a 565 pixel and can be compared exactly.
const BmpColor kRed{248, 0, 0};
const BmpColor kGreen{0, 252, 0};
const BmpColor kBlue{0, 0, 248};

std::uint16_t Pixel(int x, int y) { return platform::test::BackBufferPixel(x, y); }

// Palette entry i of a file image, as (r, g, b).
BmpColor PaletteEntry(const unsigned char* image, int i) {
  // 54 is the 14-byte file header plus a 40-byte information header; the four-byte entries after
  // it are stored blue, green, red. Entry 2 is therefore at 62.
  const unsigned char* e = image + 54 + 4 * i;
  return BmpColor{e[2], e[1], e[0]};
}

bool Same(BmpColor a, BmpColor b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A key from 0 up names one palette entry, which turns black; entry 6 has the same colour as entry
// 0 and stays. kGImageKeyGreen goes by colour and blackens both (0,254,0) entries, but not
// (0,255,0). -1 sets no key. Other entries with every channel at 15 or less are lifted to
// (16,16,16), so black is left to the key alone; (16,0,0) is bright enough to stay.
TEST_F(ImageSlotsTest, ColourKeyRule) {
  const std::vector<BmpColor> palette = {
      {200, 100, 50}, {0, 0, 0}, {15, 15, 15}, {16, 0, 0}, {0, 254, 0}, {0, 255, 0}, {200, 100, 50}, {0, 254, 0}};
  AddMember("data\\pal.bmp", MakeFlatBmp(4, 4, palette, 0));
  OpenArchive();
  struct Case {
    int key;
    std::vector<BmpColor> expected;
  } cases[] = {
      {-1, {{200, 100, 50}, {16, 16, 16}, {16, 16, 16}, {16, 0, 0}, {0, 254, 0}, {0, 255, 0}, {200, 100, 50}, {0, 254, 0}}},
      {0, {{0, 0, 0}, {16, 16, 16}, {16, 16, 16}, {16, 0, 0}, {0, 254, 0}, {0, 255, 0}, {200, 100, 50}, {0, 254, 0}}},
      {kGImageKeyGreen, {{200, 100, 50}, {16, 16, 16}, {16, 16, 16}, {16, 0, 0}, {0, 0, 0}, {0, 255, 0}, {200, 100, 50}, {0, 0, 0}}},
      {3, {{200, 100, 50}, {16, 16, 16}, {16, 16, 16}, {0, 0, 0}, {0, 254, 0}, {0, 255, 0}, {200, 100, 50}, {0, 254, 0}}},
  };
  for (const Case& c : cases) {
    int size = 0;
    unsigned char* image = LoadGBitmap("pal.bmp", &size, c.key);
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Same(PaletteEntry(image, i), c.expected[i])) << "key " << c.key << " entry " << i;
    std::free(image);
  }
}

// Pictures written by ImageMagick with 40-, 108- and 124-byte information
// headers: the palette is where the header ends, and the colour key and the
// whitening change its entries and nothing else of the file image.
TEST_F(ImageSlotsTest, PaletteFollowsTheInformationHeaderOfAnySize) {
  const std::vector<BmpColor> palette = {{200, 100, 50}, {0, 0, 0}, kRed, {8, 4, 12}};
  const std::vector<std::vector<std::uint8_t>> pixels = {{0, 1, 2, 3}};
  const int headers[] = {40, 108, 124};
  std::vector<ConvertedBmp> files;
  for (const int header : headers) {
    files.push_back(ConvertBmp(palette, pixels, header));
    AddMember("data\\h" + std::to_string(header) + ".bmp", files.back().file);
  }
  OpenArchive();
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(headers[i]);
    const ConvertedBmp& bmp = files[i];
    const std::string name = "h" + std::to_string(headers[i]) + ".bmp";
    // The keyed file image: the key entry black, near-black lifted, the rest as it was.
    for (const int key : {0, -1}) {
      std::string expected = bmp.file;
      expected[0] = 'B';
      expected[1] = 'M';
      auto set = [&](int entry, BmpColor c) {
        expected[bmp.paletteOffset + 4 * entry] = static_cast<char>(c.b);
        expected[bmp.paletteOffset + 4 * entry + 1] = static_cast<char>(c.g);
        expected[bmp.paletteOffset + 4 * entry + 2] = static_cast<char>(c.r);
      };
      if (key == 0) set(0, {0, 0, 0});
      set(1, {16, 16, 16});
      set(3, {16, 16, 16});
      int size = 0;
      unsigned char* image = LoadGBitmap(name.c_str(), &size, key);
      ASSERT_NE(image, nullptr);
      ASSERT_EQ(static_cast<std::size_t>(size), bmp.file.size());
      EXPECT_EQ(std::memcmp(image, expected.data(), expected.size()), 0) << "key " << key;
      std::free(image);
    }
    const int keyed = LoadGImage(name.c_str(), 1, 0, 0, 0);
    const int opaque = LoadGImage(name.c_str(), 1, -1, 0, 0);
    // Level 319 whitens: each channel c becomes (c + 319) >> 1, at most 255. Thus 16 gives 167, 0
    // gives 159, and 248 gives 283, cut to 255.
    const int white = CopyGImage(keyed, 319);
    ASSERT_GE(keyed, 0);
    ASSERT_GE(opaque, 0);
    ASSERT_GE(white, 0);
    // Blue behind the three rows tells a skipped pixel from a drawn black one.
    platform::DrawBox(0, 0, 640, 480, platform::GetColor(0, 0, 248), 1);
    DrawGImage(0, 0, keyed, 0);
    DrawGImage(0, 1, opaque, 0);
    DrawGImage(0, 2, white, 0);
    EXPECT_EQ(Pixel(0, 0), Rgb565(0, 0, 248));  // key 0: transparent
    EXPECT_EQ(Pixel(1, 0), Rgb565(16, 16, 16));
    EXPECT_EQ(Pixel(2, 0), Rgb565(248, 0, 0));
    EXPECT_EQ(Pixel(0, 1), Rgb565(200, 100, 50));
    EXPECT_EQ(Pixel(1, 1), Rgb565(16, 16, 16));  // key -1: black lifted
    EXPECT_EQ(Pixel(0, 2), Rgb565(0, 0, 248));  // the copy keeps the key
    EXPECT_EQ(Pixel(1, 2), Rgb565(167, 167, 167));
    EXPECT_EQ(Pixel(2, 2), Rgb565(255, 159, 159));
    // The whitened copy differs from its source in the palette's colours only.
    const unsigned char* source = GetGImageBits(keyed) - bmp.pixelOffset;
    // GetGImageBits points at the pixels inside the kept file image, so stepping back by the pixel
    // offset reaches its first byte and lets headers and palette be compared too.
    const unsigned char* copy = GetGImageBits(white) - bmp.pixelOffset;
    std::string expected(reinterpret_cast<const char*>(source), bmp.file.size());
    for (std::size_t entry = 0; entry < 256; ++entry) {
      char* c = expected.data() + bmp.paletteOffset + 4 * entry;
      // Black is left alone: it is the key colour, and whitening it would make the transparent
      // pixels visible.
      if (c[0] == 0 && c[1] == 0 && c[2] == 0) continue;
      for (int k = 0; k < 3; ++k) c[k] = static_cast<char>(std::min(255, (static_cast<unsigned char>(c[k]) + 319) >> 1));
    }
    EXPECT_EQ(std::memcmp(copy, expected.data(), expected.size()), 0);
  }
}

TEST_F(ImageSlotsTest, TransparencyFollowsTheKey) {
  AddMember("data\\dot.bmp", MakeBmp({{0, 0, 0}, kRed}, {{0, 1}}));
  OpenArchive();
  platform::ClearDrawScreen();
  platform::DrawBox(0, 0, 640, 480, platform::GetColor(0, 0, 248), 1);
  // The same two-pixel row is loaded with entry 0 as key and with no key. Mirroring swaps the
  // pixels, so at x = 30 the red one comes first and the skipped one second.
  const int keyed = LoadGImage("dot.bmp", 1, 0, 0, 0);
  const int opaque = LoadGImage("dot.bmp", 1, -1, 0, 0);
  ASSERT_GE(keyed, 0);
  ASSERT_GE(opaque, 0);
  EXPECT_EQ(DrawGImage(10, 10, keyed, 0), 0);
  EXPECT_EQ(DrawGImage(10, 20, opaque, 0), 0);
  EXPECT_EQ(Pixel(10, 10), Rgb565(0, 0, 248));   // key colour skipped
  EXPECT_EQ(Pixel(11, 10), Rgb565(248, 0, 0));
  EXPECT_EQ(Pixel(10, 20), Rgb565(16, 16, 16));  // black lifted, drawn
  EXPECT_EQ(DrawGImage(30, 10, keyed, 1), 0);    // mirrored
  EXPECT_EQ(Pixel(30, 10), Rgb565(248, 0, 0));
  EXPECT_EQ(Pixel(31, 10), Rgb565(0, 0, 248));
}

TEST_F(ImageSlotsTest, AnyFileTypeLoadsAsBitmap) {
  std::string bmp = MakeFlatBmp(2, 2, {kRed}, 0);
  bmp[0] = 'X';
  bmp[1] = 'X';
  AddMember("data\\xx.bmp", bmp);
  OpenArchive();
  const int slot = LoadGImage("xx.bmp", 1, -1, 0, 0);
  ASSERT_GE(slot, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetGImageSize(slot, &w, &h), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(Log().back(), "load xx.bmp to " + std::to_string(slot) + ".");
}

TEST_F(ImageSlotsTest, SheetCellsRowByRow) {
  // A 5 x 2 grid of 2 x 2 cells: cell k has palette index k + 1.
  std::vector<std::vector<std::uint8_t>> pixels(4, std::vector<std::uint8_t>(10));
  for (int y = 0; y < 4; ++y) {
    // At x = 4, y = 2 this gives 1 * 5 + 2 + 1 = 8, the index of cell 7. Index 0 belongs to no
    // cell.
    for (int x = 0; x < 10; ++x) pixels[y][x] = static_cast<std::uint8_t>((y / 2) * 5 + x / 2 + 1);
  }
  std::vector<BmpColor> palette = {{0, 0, 0}};
  // Reds are multiples of 8 and differ by cell, so they survive five-bit storage and tell which
  // cell was drawn: cell 0 is 16, cell 5 is 56.
  for (int k = 0; k < 10; ++k) palette.push_back(BmpColor{static_cast<std::uint8_t>(8 * (k + 2)), 0, 0});
  AddMember("data\\sheet.bmp", MakeBmp(palette, pixels));
  OpenArchive();
  // Only six of the ten cells are asked for. Cell 5 is the first of the second row, which shows
  // the row-by-row order, and cell 6 is refused though the picture has it.
  const int slot = LoadGDivImage("sheet.bmp", 6, 5, 2, 2, 2, 1, -1);
  ASSERT_GE(slot, 0);
  for (int cell = 0; cell < 6; ++cell) {
    EXPECT_EQ(DrawGDivImage(cell, 100 + 4 * cell, 100, slot, 0), 0);
    EXPECT_EQ(Pixel(100 + 4 * cell, 100), Rgb565(8 * (cell + 2), 0, 0)) << cell;
  }
  EXPECT_EQ(DrawGDivImage(6, 0, 0, slot, 0), -1);
  EXPECT_EQ(DrawGDivImage(-1, 0, 0, slot, 0), -1);
  EXPECT_EQ(DrawGImage(0, 0, slot, 0), -1);       // a sheet is no single image
  int w = 0, h = 0;
  EXPECT_EQ(GetGImageSize(slot, &w, &h), -1);
}

TEST_F(ImageSlotsTest, BadGridsAndModesAreRefused) {
  AddMember("data\\sheet.bmp", MakeFlatBmp(10, 4, {kRed}, 0));
  OpenArchive();
  struct Case {
    int count, across, down, w, h, mode;
  } cases[] = {
      {0, 5, 2, 2, 2, 1}, {11, 5, 2, 2, 2, 1}, {6, 6, 2, 2, 2, 1}, {6, 5, 3, 2, 2, 1},
      {6, 5, 2, 3, 2, 1}, {6, 5, 2, 2, 2, 0}, {6, 5, 2, 2, 2, 2}, {-3, -1, 3, 2, 2, 1},
  };
  // The sheet is 10 by 4. Eleven cells exceed 5 x 2, six across need 12 pixels, three down need 6,
  // and cells 3 wide need 15. Modes 0 and 2 are refused as well. In the last case -1 x 3 equals
  // the count of -3, so comparing count with grid is not enough to refuse it.
  for (const Case& c : cases) {
    EXPECT_EQ(LoadGDivImage("sheet.bmp", c.count, c.across, c.down, c.w, c.h, c.mode, -1), -1)
        << c.count << " " << c.across << "x" << c.down;
  }
  EXPECT_EQ(LoadGImage("sheet.bmp", 0, -1, 0, 0), -1);
  // Getting slot 0 shows that no refused load kept a slot.
  EXPECT_EQ(AllocGImageSlot(), 0);  // nothing was left behind
}

TEST_F(ImageSlotsTest, CopyWhitensThePaletteButNotBlack) {
  // The last entry sits on the clamp: 200 gives 259 and is cut to 255, 191 gives exactly 255 and
  // 190 gives 254. Entry 0 is the key and must stay black in the copy to remain transparent.
  AddMember("data\\c.bmp", MakeBmp({{0, 0, 0}, {100, 50, 0}, {16, 16, 16}, {200, 191, 190}}, {{0, 1, 2, 3}}));
  OpenArchive();
  const int source = LoadGImage("c.bmp", 1, 0, 0, 0);
  ASSERT_GE(source, 0);
  const int same = CopyGImage(source, 255);
  const int white = CopyGImage(source, 319);
  ASSERT_GE(same, 0);
  ASSERT_GE(white, 0);
  EXPECT_EQ(std::memcmp(GetGImageBits(same), GetGImageBits(source), 4), 0);
  DrawGImage(0, 0, same, 0);
  EXPECT_EQ(Pixel(1, 0), Rgb565(100, 50, 0));
  platform::DrawBox(0, 10, 10, 11, platform::GetColor(0, 0, 248), 1);
  DrawGImage(0, 10, white, 0);
  EXPECT_EQ(Pixel(0, 10), Rgb565(0, 0, 248));  // still transparent
  EXPECT_EQ(Pixel(1, 10), Rgb565(209, 184, 159));
  EXPECT_EQ(Pixel(2, 10), Rgb565(167, 167, 167));
  EXPECT_EQ(Pixel(3, 10), Rgb565(255, 255, 254));
  const auto log = Log();
  EXPECT_EQ(log.back(), "copy " + std::to_string(source) + " to " + std::to_string(white) + ".");
}

TEST_F(ImageSlotsTest, KeptPixelEditsShowAfterRestoreAndLockEditsAtOnce) {
  AddMember("data\\e.bmp", MakeBmp({kRed, kGreen, kBlue}, {{0, 0}}));
  OpenArchive();
  const int slot = LoadGImage("e.bmp", 1, -1, 0, 0);
  unsigned char* bits = GetGImageBits(slot);
  ASSERT_NE(bits, nullptr);
  // The kept bits are palette indices, so this turns the left pixel from red to green there; the
  // graph was made earlier and stays red until RestoreGImage builds it anew.
  bits[0] = 1;
  DrawGImage(0, 0, slot, 0);
  EXPECT_EQ(Pixel(0, 0), Rgb565(248, 0, 0));
  EXPECT_EQ(RestoreGImage(slot), 0);
  DrawGImage(0, 0, slot, 0);
  EXPECT_EQ(Pixel(0, 0), Rgb565(0, 252, 0));
  int pitch = 0;
  auto* locked = static_cast<std::uint16_t*>(LockGImage(slot, &pitch));
  ASSERT_NE(locked, nullptr);
  // Two pixels of two bytes each. The lock reaches the drawn 16-bit pixels themselves, so the edit
  // shows without a restore.
  EXPECT_EQ(pitch, 4);
  locked[1] = Rgb565(0, 0, 248);
  EXPECT_EQ(UnlockGImage(slot), 0);
  DrawGImage(0, 0, slot, 0);
  EXPECT_EQ(Pixel(1, 0), Rgb565(0, 0, 248));
}

TEST_F(ImageSlotsTest, OffScreenImageKeepsItsPixelsAcrossRestores) {
  // A null name makes a 3 x 2 image with no file behind it. There are thus no kept bits to return
  // and nothing to copy, so GetGImageBits gives null and CopyGImage -1.
  const int slot = LoadGImage(nullptr, 1, -1, 3, 2);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(GetGImageBits(slot), nullptr);
  EXPECT_EQ(Log().back(), "load (OffScreen) to " + std::to_string(slot) + ".");
  int w = 0, h = 0;
  EXPECT_EQ(GetGImageSize(slot, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(CopyGImage(slot, 255), -1);
  EXPECT_EQ(RestoreGScreen(), 0);
  EXPECT_EQ(DrawGImage(0, 0, slot, 0), 0);
}

TEST_F(ImageSlotsTest, RestoreScreenRebuildsEverySlotAndKeepsTwoFonts) {
  AddMember("data\\a.bmp", MakeFlatBmp(2, 2, {kRed}, 0));
  AddMember("data\\s.bmp", MakeBmp({kGreen, kBlue}, {{0, 1}}));
  OpenArchive();
  const int single = LoadGImage("a.bmp", 1, -1, 0, 0);
  const int sheet = LoadGDivImage("s.bmp", 2, 2, 1, 1, 1, 1, -1);
  const int copy = CopyGImage(single, 319);
  CreateLargeFont();
  CreateSmallFont();
  // Twenty fonts fit in all, so 25 rounds would run out if each restore left the old fonts behind.
  for (int i = 0; i < 25; ++i) ASSERT_EQ(RestoreGScreen(), 0);
  platform::ClearDrawScreen();
  EXPECT_EQ(DrawGImage(0, 0, single, 0), 0);
  EXPECT_EQ(DrawGDivImage(1, 5, 0, sheet, 0), 0);
  EXPECT_EQ(DrawGImage(8, 0, copy, 0), 0);
  EXPECT_EQ(Pixel(0, 0), Rgb565(248, 0, 0));
  EXPECT_EQ(Pixel(5, 0), Rgb565(0, 0, 248));
  EXPECT_EQ(Pixel(8, 0), Rgb565(255, 159, 159));
  // Exactly two fonts are held: eighteen more can be made, not nineteen.
  std::vector<int> extra;
  for (int i = 0; i < 18; ++i) extra.push_back(platform::CreateFontFromFace("MS\x83\x53\x83\x56\x83\x62\x83\x4E", 12, 1, 0));
  for (int font : extra) EXPECT_NE(font, -1);
  EXPECT_EQ(platform::CreateFontFromFace("MS\x83\x53\x83\x56\x83\x62\x83\x4E", 12, 1, 0), -1);
  for (int font : extra) platform::ReleaseFont(font);
  DrawLargeText(100, 100, "A");
  bool drawn = false;
  for (int y = 100; y < 125 && !drawn; ++y) {
    for (int x = 100; x < 125 && !drawn; ++x) drawn = Pixel(x, y) == Rgb565(255, 255, 255);
  }
  EXPECT_TRUE(drawn);
}

// The graphs alive in the library: what the table holds less what can still
// be made (made until it refuses, then deleted again).
int LiveGraphs() {
  // Fills the graph table to find how much room was left, then deletes what it made, so the count
  // can be taken mid-test. It relies on CreateEmptyGraph giving -1 only once the table is full.
  std::vector<int> made;
  for (int graph = platform::CreateEmptyGraph(1, 1); graph != -1; graph = platform::CreateEmptyGraph(1, 1)) {
    made.push_back(graph);
  }
  for (int graph : made) platform::DeleteGraph(graph);
  return platform::kMaxGraphs - static_cast<int>(made.size());
}

TEST_F(ImageSlotsTest, RestoringReleasesEachSlotsOldGraphs) {
  AddMember("data\\a.bmp", MakeFlatBmp(2, 2, {kRed}, 0));
  AddMember("data\\s.bmp", MakeBmp({kGreen, kBlue}, {{0, 1}}));
  OpenArchive();
  const int single = LoadGImage("a.bmp", 1, -1, 0, 0);
  LoadGDivImage("s.bmp", 2, 2, 1, 1, 1, 1, -1);
  LoadGImage(nullptr, 1, -1, 3, 2);
  CopyGImage(single, 319);
  // One graph each for the single image, the off-screen image and the copy,
  // two for the sheet's cells.
  ASSERT_EQ(LiveGraphs(), 5);
  // Each round restores the single image twice, once by number and once through -1, which stands
  // for all slots. A graph not released would raise the count of 5 with every round.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(RestoreGImage(single), 0);
    ASSERT_EQ(RestoreGImage(-1), 0);
  }
  EXPECT_EQ(LiveGraphs(), 5);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(RestoreGScreen(), 0);
  EXPECT_EQ(LiveGraphs(), 5);
  EXPECT_EQ(FreeGImage(-1), 0);
  EXPECT_EQ(LiveGraphs(), 0);
}

TEST_F(ImageSlotsTest, FreeSlotsAndFreeing) {
  AddMember("data\\a.bmp", MakeFlatBmp(2, 2, {kRed}, 0));
  OpenArchive();
  // Freeing -1 succeeds even with nothing loaded, while for drawing and for reading bits -1 is
  // just a bad number. Slot 5 is in the table but empty.
  EXPECT_EQ(FreeGImage(-1), 0);
  EXPECT_EQ(FreeGImage(5), -1);
  EXPECT_EQ(FreeGImage(384), -1);
  EXPECT_EQ(RestoreGImage(7), -1);
  EXPECT_EQ(DrawGImage(0, 0, -1, 0), -1);
  EXPECT_EQ(GetGImageBits(-1), nullptr);
  EXPECT_EQ(LockGImage(1000, nullptr), nullptr);
  Log();
  const int slot = LoadGImage("a.bmp", 1, -1, 0, 0);
  EXPECT_EQ(FreeGImage(slot), 0);
  EXPECT_EQ(Log().back(), "delete a.bmp of " + std::to_string(slot) + ".");
  EXPECT_EQ(DrawGImage(0, 0, slot, 0), -1);
}

TEST_F(ImageSlotsTest, AFullTableIsReportedWithThePath) {
  AddMember("data\\a.bmp", MakeFlatBmp(1, 1, {kRed}, 0));
  OpenArchive();
  for (int i = 0; i < kGImageSlotCount; ++i) ASSERT_EQ(LoadGImage("a.bmp", 1, -1, 0, 0), i);
  Log();
  EXPECT_EQ(LoadGImage("a.bmp", 1, -1, 0, 0), -1);
  EXPECT_EQ(LoadGImage(nullptr, 1, -1, 4, 4), -1);
  EXPECT_EQ(CopyGImage(3, 255), -1);
  const auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "can't allocate memory for a.bmp.");
  EXPECT_EQ(log[1], "can't allocate memory for (OffScreen).");
  EXPECT_EQ(log[2], "can't allocate memory for 3.");
}

TEST_F(ImageSlotsTest, MalformedBitmapsAreRefused) {
  const std::string good = MakeFlatBmp(4, 4, {kRed, kGreen}, 1);
  // Overwrites a header field, low byte first as bitmaps store it: with(46, 300, 4) puts 2C 01 00
  // 00 into the colour count.
  auto with = [&](std::size_t at, std::uint32_t value, int bytes) {
    std::string bmp = good;
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bmp;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"short", good.substr(0, 40)},
      {"headers only", good.substr(0, 54)},
      {"cut pixels", good.substr(0, good.size() - 1)},
      {"24 bits", with(28, 24, 2)},
      {"compressed", with(30, 1, 4)},
      {"300 colours", with(46, 300, 4)},
      {"palette past end", with(46, 255, 4)},
      {"pixel offset past end", with(10, 0x7FFFFFF0, 4)},
      {"zero width", with(18, 0, 4)},
      {"huge height", with(22, 0x40000000, 4)},
      {"negative width", with(18, 0xFFFFFFFF, 4)},
      {"small info header", with(14, 12, 4)},
  };
  // 255 colours are allowed by themselves but need 1020 palette bytes, more than the file has. The
  // height 0x40000000 times a row of 4 bytes is 2^32, which is 0 in 32 bits, and 0x7FFFFFF0
  // overflows an int once 16 is added, so size checks have to hold for such values.
  for (std::size_t i = 0; i < cases.size(); ++i) AddMember("data\\bad" + std::to_string(i) + ".bmp", cases[i].second);
  OpenArchive();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "bad" + std::to_string(i) + ".bmp";
    EXPECT_EQ(LoadGImage(name.c_str(), 1, 0, 0, 0), -1) << cases[i].first;
    EXPECT_EQ(LoadGDivImage(name.c_str(), 1, 1, 1, 1, 1, 1, 0), -1) << cases[i].first;
  }
  EXPECT_EQ(AllocGImageSlot(), 0);
}

TEST_F(ImageSlotsTest, TopDownBitmapLoads) {
  std::string bmp = MakeBmp({kRed, kGreen}, {{0}, {1}});
  // MakeBmp stores the last row first, so file order is green, red. A negative height declares
  // that order to be top to bottom, and the picture comes out upside down.
  bmp[22] = static_cast<char>(0xFE);  // height -2: rows stored top-down
  bmp[23] = bmp[24] = bmp[25] = static_cast<char>(0xFF);
  AddMember("data\\td.bmp", bmp);
  OpenArchive();
  const int slot = LoadGImage("td.bmp", 1, -1, 0, 0);
  ASSERT_GE(slot, 0);
  DrawGImage(0, 0, slot, 0);
  EXPECT_EQ(Pixel(0, 0), Rgb565(0, 252, 0));  // the first stored row is the top
  EXPECT_EQ(Pixel(0, 1), Rgb565(248, 0, 0));
  EXPECT_EQ(GetGImageRowOrder(slot), 0);
}

TEST_F(ImageSlotsTest, RowOrderOfTheKeptPixels) {
  AddMember("data\\bu.bmp", MakeBmp({kRed, kGreen}, {{0}, {1}}));
  OpenArchive();
  const int single = LoadGImage("bu.bmp", 1, -1, 0, 0);
  const int sheet = LoadGDivImage("bu.bmp", 2, 1, 2, 1, 1, 1, -1);
  const int copy = CopyGImage(single, 319);
  const int off_screen = LoadGImage(nullptr, 1, -1, 3, 2);
  // 1 means the bottom row is stored first, as a positive height says, and 0 the top row first; -1
  // covers slots without kept pixels, such as off-screen, freed or out-of-range ones.
  EXPECT_EQ(GetGImageRowOrder(single), 1);
  EXPECT_EQ(GetGImageRowOrder(sheet), 1);
  EXPECT_EQ(GetGImageRowOrder(copy), 1);
  EXPECT_EQ(GetGImageRowOrder(off_screen), -1);
  EXPECT_EQ(GetGImageRowOrder(-1), -1);
  EXPECT_EQ(GetGImageRowOrder(kGImageSlotCount), -1);
  FreeGImage(single);
  EXPECT_EQ(GetGImageRowOrder(single), -1);
}

}  // namespace
