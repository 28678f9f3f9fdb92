// Graphs: BMP decoding against SDL's own reader, refusal of malformed
// files, divided graphs, the table's limit and stale handles.
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/graph_draw.h"
#include "platform/library.h"
#include "platform/test_seams.h"
#include "tests/platform/graphics_fixture.h"
#include "tests/support/converted_images.h"

namespace {

using kame_test::GraphicsTest;
using kame_test::Rgb;

// Entries 0 to 2 are overwritten at the end, so at least 3 colours must be asked for. The products
// wrap at 256 in the cast: entry 7 has a red of 259, stored as 3.
std::vector<Rgb> TestPalette(int colours) {
  std::vector<Rgb> palette;
  for (int i = 0; i < colours; ++i) {
    palette.push_back(Rgb{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i * 11),
                          static_cast<std::uint8_t>(i * 101)});
  }
  palette[0] = Rgb{0, 0, 0};
  palette[1] = Rgb{16, 16, 16};
  palette[2] = Rgb{7, 3, 7};
  return palette;
}

// One index per pixel, row by row with no padding and below the number of colours. The seed fixes
// the picture, so a failure can be repeated.
std::vector<std::uint8_t> Indices(int width, int height, int colours, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
  for (std::uint8_t& i : indices) i = static_cast<std::uint8_t>(random() % colours);
  return indices;
}

// Uses EXPECT because gtest's ASSERT cannot stand in a function that returns a value. After a
// refused lock the test has failed but goes on, and the null check keeps the copy from running.
std::vector<std::uint16_t> GraphPixels(int handle) {
  int width = 0, height = 0, pitch = 0;
  void* data = nullptr;
  EXPECT_EQ(platform::GetGraphSize(handle, &width, &height), 0);
  EXPECT_EQ(platform::LockGraph(handle, &pitch, &data), 0);
  // Rows follow each other without padding, which is what lets the single memcpy below take the
  // picture in one piece.
  EXPECT_EQ(pitch, width * 2);
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * height);
  if (data != nullptr) std::memcpy(pixels.data(), data, pixels.size() * 2);
  platform::UnlockGraph(handle);
  return pixels;
}

// BMP fields are little-endian. The top byte is widened before its shift, since 0x80 << 24 does
// not fit an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& file, std::size_t at) {
  return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16)) |
         (static_cast<std::uint32_t>(file[at + 3]) << 24);
}

// Low byte first, so that Read32 gives the value back.
void Write32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int Create(const std::vector<std::uint8_t>& file) {
  return platform::CreateGraphFromBmp(file.data(), static_cast<int>(file.size()));
}

// The same picture stored top-down: rows reversed, height negated.
std::vector<std::uint8_t> TopDown(const std::vector<std::uint8_t>& file, int width, int height) {
  std::vector<std::uint8_t> flipped = file;
  // The file header holds the start of the pixel array at offset 10. Headers and palette before it
  // stay as they are, apart from the height.
  const std::size_t offset = Read32(file, 10);
  // BMP rows are padded to a multiple of 4 bytes: width 13 gives (13 + 3) / 4 * 4 = 16, while
  // width 8 stays 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    std::memcpy(flipped.data() + offset + y * stride, file.data() + offset + (height - 1 - y) * stride, stride);
  }
  // A negative height at offset 22 marks the first stored row as the top one. Without it a reader
  // would show the reversed rows upside down.
  Write32(flipped, 22, static_cast<std::uint32_t>(-height));
  return flipped;
}

TEST_F(GraphicsTest, DecodesLikeSdlInBothRowOrders) {
  struct Case {
    int width, height, colours;
  };
  // Widths 1, 13 and 33 need 3 bytes of padding in a row and width 8 needs none, so a decoder that
  // steps by the bare width fails.
  for (const Case c : {Case{1, 1, 2}, Case{8, 4, 16}, Case{13, 7, 256}, Case{33, 5, 3}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // TestPalette needs room for 3 entries even where the indices use just 2 colours.
    const std::vector<std::uint8_t> file =
        kame_test::SdlBmp8(c.width, c.height, TestPalette(std::max(c.colours, 3)), Indices(c.width, c.height, c.colours, 7));
    // Decoded once, from the bottom-up file: the top-down variant has to give the very same
    // pixels.
    const std::vector<std::uint16_t> expected = kame_test::SdlDecodeTo565(file);
    for (const auto& variant : {file, TopDown(file, c.width, c.height)}) {
      const int graph = Create(variant);
      ASSERT_NE(graph, -1);
      int width = 0, height = 0;
      EXPECT_EQ(platform::GetGraphSize(graph, &width, &height), 0);
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
      EXPECT_EQ(GraphPixels(graph), expected);
    }
  }
}

// ImageMagick's 40-, 108- and 124-byte information headers: the palette
// follows the header, as SDL reads it too.
TEST_F(GraphicsTest, DecodesEveryInformationHeaderSizeLikeSdl) {
  // Black stands at index 1 and not at 0, so a decoder that went by the index rather than the
  // colour would be caught.
  const std::vector<BmpColor> palette = {{200, 100, 50}, {0, 0, 0}, {248, 0, 0}, {0, 252, 0}, {0, 0, 248}};
  const std::vector<std::vector<std::uint8_t>> rows = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 2, 4, 4, 0}};
  // The header size moves the palette, which starts at 14 + 40 = 54, 14 + 108 = 122 or 14 + 124 =
  // 138.
  for (const int header : {40, 108, 124}) {
    SCOPED_TRACE(header);
    const ConvertedBmp bmp = ConvertBmp(palette, rows, header);
    const std::vector<std::uint8_t> file(bmp.file.begin(), bmp.file.end());
    const int graph = Create(file);
    ASSERT_NE(graph, -1);
    const std::vector<std::uint16_t> pixels = GraphPixels(graph);
    EXPECT_EQ(pixels, kame_test::SdlDecodeTo565(file));
    ASSERT_EQ(pixels.size(), 15u);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      // The rows run from the top, so pixel 7 is rows[1][2]. This check works from the input
      // itself and does not rest on SDL's reader.
      const BmpColor c = palette[rows[i / 5][i % 5]];
      EXPECT_EQ(pixels[i], Rgb565(c.r, c.g, c.b)) << i;
    }
    int cells[2] = {-1, -1};
    // Two cells of 2 x 3 side by side leave the fifth column unused. Cell 1 starts at column 2,
    // where the top row has index 2, the (248, 0, 0) entry.
    ASSERT_EQ(platform::CreateDividedGraphsFromBmp(file.data(), static_cast<int>(file.size()), 2, 2, 1, 2, 3, cells), 0);
    EXPECT_EQ(GraphPixels(cells[1])[0], Rgb565(248, 0, 0));
  }
}

TEST_F(GraphicsTest, OnlyPaletteBlackBecomesTheTransparentPixel) {
  // Indices 0, 1 and 2 pick the three colours that TestPalette sets by hand.
  const std::vector<std::uint8_t> file = kame_test::SdlBmp8(3, 1, TestPalette(3), {0, 1, 2});
  const int graph = Create(file);
  const std::vector<std::uint16_t> pixels = GraphPixels(graph);
  EXPECT_EQ(pixels[0], 0x0000);
  // 16 >> 3 = 2 for red and blue and 16 >> 2 = 4 for green pack to 0x1000 + 0x80 + 2.
  EXPECT_EQ(pixels[1], 0x1082);  // (16, 16, 16)
  // (7, 3, 7) drops to 0x0000 as well: the media layer lifts such colours.
  EXPECT_EQ(pixels[2], 0x0000);
}

TEST_F(GraphicsTest, ReadsNothingOfTheImageAfterwards) {
  std::vector<std::uint8_t> file = kame_test::SdlBmp8(4, 2, TestPalette(4), Indices(4, 2, 4, 3));
  const int graph = Create(file);
  const std::vector<std::uint16_t> before = GraphPixels(graph);
  // The bytes are overwritten before they are released, because shrink_to_fit is just a request. A
  // graph that still read from the file would then show changed pixels even if the memory stayed.
  std::fill(file.begin(), file.end(), 0xAB);
  file.clear();
  file.shrink_to_fit();
  EXPECT_EQ(GraphPixels(graph), before);
}

TEST_F(GraphicsTest, RefusesMalformedImages) {
  const std::vector<std::uint8_t> good = kame_test::SdlBmp8(8, 4, TestPalette(16), Indices(8, 4, 16, 5));
  const std::size_t pixel_offset = Read32(good, 10);
  struct Case {
    const char* what;
    std::size_t at;        // field offset, or SIZE_MAX for none
    std::uint32_t value;   // 32-bit field value written at `at`
    std::size_t keep;      // bytes passed
  };
  const std::size_t all = good.size();
  // Offsets follow the BMP layout: 10 pixel array, 14 header size, 18 width, 22 height, 28 bits
  // per pixel, 30 compression, 46 colours used. The two headers take 14 + 40 = 54 bytes. Height
  // 0x80000000 is INT_MIN as a signed number, and its negation does not fit an int. Moving the
  // array by one 8-byte row leaves 3 of the 4 rows before the end of the file.
  const std::vector<Case> cases = {
      {"empty", SIZE_MAX, 0, 0},
      {"file header only", SIZE_MAX, 0, 14},
      {"one byte short of the headers", SIZE_MAX, 0, 53},
      {"core header", 14, 12, all},
      {"information header past the end", 14, 0xFFFFFFF0u, all},
      {"24 bits per pixel", 28, 24, all},
      {"4 bits per pixel", 28, 4, all},
      {"run-length compressed", 30, 1, all},
      {"zero width", 18, 0, all},
      {"negative width", 18, static_cast<std::uint32_t>(-8), all},
      {"zero height", 22, 0, all},
      {"huge width", 18, 0x7FFFFFFFu, all},
      {"huge top-down height", 22, 0x80000000u, all},
      {"width past the limit", 18, 16385, all},
      {"more than 256 colours", 46, 257, all},
      {"palette past the end", SIZE_MAX, 0, 54 + 10},
      {"pixel offset past the end", 10, 0xFFFFFFF0u, all},
      {"pixel array one byte short", SIZE_MAX, 0, all - 1},
      {"pixel array starting one row late", 10, static_cast<std::uint32_t>(pixel_offset + 8), all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> file(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keep));
    if (c.at != SIZE_MAX) {
      // The bit depth is a 16-bit field, and writing 32 bits at 28 would reach into the
      // compression field at 30.
      if (c.at == 28) {
        file[28] = static_cast<std::uint8_t>(c.value);
        file[29] = 0;
      } else {
        Write32(file, c.at, c.value);
      }
    }
    // Capture begins and ends within the case, and a refusal has to log exactly one line.
    platform::test::StartLogCapture();
    EXPECT_EQ(platform::CreateGraphFromBmp(file.empty() ? nullptr : file.data(), static_cast<int>(file.size())), -1);
    EXPECT_EQ(platform::test::TakeCapturedLog().size(), 1u);
    platform::test::StopLogCapture();
  }
  // The unchanged file is accepted, so the refusals above come from the one thing that a case
  // alters.
  EXPECT_NE(Create(good), -1);
  // A negative size is refused although the data behind it is good.
  EXPECT_EQ(platform::CreateGraphFromBmp(good.data(), -1), -1);
}

TEST_F(GraphicsTest, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> good = kame_test::SdlBmp8(7, 3, TestPalette(5), Indices(7, 3, 5, 9));
  // Runs from no bytes at all to one byte short. A row of 7 pixels is stored with 1 byte of
  // padding, so the longest prefix lacks just that padding byte and is refused all the same.
  for (std::size_t keep = 0; keep < good.size(); ++keep) {
    // An exact-size copy, so a read past the end is caught by the sanitizer.
    std::vector<std::uint8_t> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_EQ(platform::CreateGraphFromBmp(prefix.data(), static_cast<int>(keep)), -1) << keep;
  }
}

TEST_F(GraphicsTest, DividesSixCellsFromAFiveByTwoGrid) {
  // 17 x 5 picture (wider and taller than the grid) of 3 x 2 cells.
  const int width = 17, height = 5;
  const std::vector<std::uint8_t> indices = Indices(width, height, 16, 11);
  const std::vector<std::uint8_t> file = kame_test::SdlBmp8(width, height, TestPalette(16), indices);
  const std::vector<std::uint16_t> picture = kame_test::SdlDecodeTo565(file);
  // One slot more than the six cells: the seventh has to keep its -1.
  int handles[7] = {-1, -1, -1, -1, -1, -1, -1};
  // The 5 x 2 grid of 3 x 2 cells covers 15 x 4 pixels, which leaves 2 columns and 1 row of the
  // picture over. With a count of 6, the last four places of the grid get no graph.
  ASSERT_EQ(platform::CreateDividedGraphsFromBmp(file.data(), static_cast<int>(file.size()), 6, 5, 2, 3, 2, handles), 0);
  EXPECT_EQ(handles[6], -1);
  for (int cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE(cell);
    int w = 0, h = 0;
    ASSERT_EQ(platform::GetGraphSize(handles[cell], &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Cells are numbered along the rows: cell 4 starts at (12, 0) and cell 5 at (0, 2), so the
    // first pixel of cell 5 is picture[2 * 17].
    const int left = (cell % 5) * 3, top = (cell / 5) * 2;
    std::vector<std::uint16_t> expected;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) expected.push_back(picture[(top + y) * width + left + x]);
    }
    EXPECT_EQ(GraphPixels(handles[cell]), expected);
  }
}

TEST_F(GraphicsTest, RefusesDivisionsThatDoNotFit) {
  const std::vector<std::uint8_t> file = kame_test::SdlBmp8(15, 4, TestPalette(4), Indices(15, 4, 4, 2));
  const int size = static_cast<int>(file.size());
  struct Case {
    const char* what;
    int count, across, down, w, h;
  };
  // 5 * 4 = 20 exceeds the width of 15, 2 * 3 = 6 the height of 4, and 11 cells the 10 places. The
  // negative grid would pass plain comparisons, as -1 * -1 is 1 cell and -1 * 3 is below 15. In 32
  // bits 0x40000000 * 0x40000000 wraps to 0, which would seem to fit as well.
  for (const Case c : {Case{"grid wider than the picture", 6, 5, 2, 4, 2}, Case{"grid taller", 2, 1, 2, 3, 3},
                       Case{"more cells than the grid", 11, 5, 2, 3, 2}, Case{"no cells", 0, 5, 2, 3, 2},
                       Case{"zero cell width", 6, 5, 2, 0, 2}, Case{"negative grid", 1, -1, -1, 3, 2},
                       Case{"overflowing grid", 1, 0x40000000, 1, 0x40000000, 1}}) {
    SCOPED_TRACE(c.what);
    int handles[16];
    // The mark differs from the -1 used for failure, so a refused call that wrote even an error
    // value into the array is noticed.
    std::fill(std::begin(handles), std::end(handles), -7);
    EXPECT_EQ(platform::CreateDividedGraphsFromBmp(file.data(), size, c.count, c.across, c.down, c.w, c.h, handles), -1);
    EXPECT_EQ(handles[0], -7);
  }
  // One cell of 3 x 2 fits this picture, so the null array alone is the reason for the refusal.
  EXPECT_EQ(platform::CreateDividedGraphsFromBmp(file.data(), size, 1, 1, 1, 3, 2, nullptr), -1);
}

TEST_F(GraphicsTest, StaleHandlesAreRefusedAndTouchNothing) {
  const std::vector<std::uint16_t> white(4, 0xFFFF);
  const int first = kame_test::GraphOf(2, 2, white);
  ASSERT_EQ(platform::DeleteGraph(first), 0);
  const int second = kame_test::GraphOf(2, 2, white);  // takes the same place in the table
  // The place is reused but the handle is new, which is what lets a kept copy of the old handle be
  // told from the live graph.
  ASSERT_NE(second, first);

  int w = 0, h = 0, pitch = 0;
  void* data = nullptr;
  EXPECT_EQ(platform::DeleteGraph(first), -1);
  EXPECT_EQ(platform::DrawGraphAt(0, 0, first, 0, 0), -1);
  EXPECT_EQ(platform::DrawGraphPart(0, 0, 0, 0, 2, 2, first, 0, 0), -1);
  EXPECT_EQ(platform::DrawGraphStretched(0, 0, 4, 4, first, 0), -1);
  EXPECT_EQ(platform::GetGraphSize(first, &w, &h), -1);
  EXPECT_EQ(platform::LockGraph(first, &pitch, &data), -1);
  EXPECT_EQ(platform::UnlockGraph(first), -1);
  // A refused lock leaves the caller's pointer alone; GraphPixels relies on this for its null
  // check.
  EXPECT_EQ(data, nullptr);
  // The deleted graph and its successor are both white, so a draw through either would show on the
  // cleared screen.
  EXPECT_EQ(platform::test::BackBufferPixel(0, 0), 0);
  EXPECT_EQ(platform::GetGraphSize(second, &w, &h), 0);  // still there

  const int third = kame_test::GraphOf(1, 1, {0xFFFF});
  ASSERT_EQ(platform::DeleteAllGraphs(), 0);
  for (const int handle : {second, third}) {
    EXPECT_EQ(platform::DeleteGraph(handle), -1);
    EXPECT_EQ(platform::DrawGraphAt(0, 0, handle, 0, 0), -1);
  }
  // Emptying the whole table must not bring old handles back into use, whichever place the new
  // graph takes.
  const int fourth = kame_test::GraphOf(1, 1, {0xFFFF});
  EXPECT_NE(fourth, second);
  EXPECT_EQ(platform::DeleteGraph(second), -1);
  // The refused delete of the old handle must not have removed the new graph.
  EXPECT_EQ(platform::GetGraphSize(fourth, &w, &h), 0);

  // Small numbers such as 0 and 1 are refused just like the extremes, although one graph is alive
  // at this point.
  for (const int junk : {-1, 0, 1, 2999, INT_MAX, INT_MIN}) {
    EXPECT_EQ(platform::DeleteGraph(junk), -1) << junk;
    EXPECT_EQ(platform::DrawGraphAt(0, 0, junk, 0, 0), -1) << junk;
  }
}

TEST_F(GraphicsTest, AFullTableRefusesWithALogLine) {
  std::vector<int> handles;
  for (int i = 0; i < platform::kMaxGraphs; ++i) {
    handles.push_back(platform::CreateEmptyGraph(1, 1));
    ASSERT_NE(handles.back(), -1) << i;
  }
  // The file is sound, so the refusal of Create below comes from the full table.
  const std::vector<std::uint8_t> file = kame_test::SdlBmp8(2, 1, TestPalette(3), {1, 2});
  platform::test::StartLogCapture();
  EXPECT_EQ(platform::CreateEmptyGraph(1, 1), -1);
  EXPECT_EQ(Create(file), -1);
  // One line for each of the two refused calls.
  EXPECT_EQ(platform::test::TakeCapturedLog().size(), 2u);
  platform::test::StopLogCapture();

  // Room for one graph: a division into two cells makes none at all.
  ASSERT_EQ(platform::DeleteGraph(handles[10]), 0);
  // The division needs two places and finds one. It fails as a whole, so the first entry keeps its
  // mark.
  int cells[2] = {-7, -7};
  EXPECT_EQ(platform::CreateDividedGraphsFromBmp(file.data(), static_cast<int>(file.size()), 2, 2, 1, 1, 1, cells), -1);
  EXPECT_EQ(cells[0], -7);
  // The free place is still there, so the failed division held on to nothing. This graph takes it
  // and the next creation fails again.
  EXPECT_NE(platform::CreateEmptyGraph(1, 1), -1);
  EXPECT_EQ(platform::CreateEmptyGraph(1, 1), -1);
}

TEST_F(GraphicsTest, EmptyGraphsAreBlackAndSizeChecked) {
  const int graph = platform::CreateEmptyGraph(5, 3);
  EXPECT_EQ(GraphPixels(graph), std::vector<std::uint16_t>(15, 0));
  // 16385 x 1 is refused although its area is small, so the limit applies to the length of a side.
  for (const auto& [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 5}, {16385, 1}, {1, INT_MAX}}) {
    EXPECT_EQ(platform::CreateEmptyGraph(w, h), -1) << w << " x " << h;
  }
  EXPECT_EQ(platform::GetScreenColorDepth(), 16);
}

TEST_F(GraphicsTest, LockedPixelsAreWhatIsDrawn) {
  const int graph = platform::CreateEmptyGraph(3, 2);
  int pitch = 0;
  void* data = nullptr;
  ASSERT_EQ(platform::LockGraph(graph, &pitch, &data), 0);
  EXPECT_EQ(pitch, 6);
  auto* pixels = static_cast<std::uint16_t*>(data);
  pixels[0] = 0x1234;
  // The pitch is in bytes, so half of it is one row in pixels: 6 / 2 + 2 = 5 is column 2 of row 1,
  // which is drawn at (10 + 2, 20 + 1).
  pixels[pitch / 2 + 2] = 0xF00F;
  ASSERT_EQ(platform::UnlockGraph(graph), 0);
  platform::DrawGraphAt(10, 20, graph, 0, 0);
  EXPECT_EQ(platform::test::BackBufferPixel(10, 20), 0x1234);
  EXPECT_EQ(platform::test::BackBufferPixel(12, 21), 0xF00F);
  // Both outputs are required: a null one is refused even though the graph is alive.
  EXPECT_EQ(platform::LockGraph(graph, nullptr, &data), -1);
  EXPECT_EQ(platform::LockGraph(graph, &pitch, nullptr), -1);
}

TEST_F(GraphicsTest, EndingTheLibraryDeletesEveryGraph) {
  ASSERT_EQ(platform::StartLibrary(), 0);
  const int graph = platform::CreateEmptyGraph(2, 2);
  ASSERT_NE(graph, -1);
  // The graph is still alive here and is not deleted by the test; afterwards its handle is refused
  // like that of a deleted graph.
  platform::EndLibrary();
  int w = 0, h = 0;
  EXPECT_EQ(platform::GetGraphSize(graph, &w, &h), -1);
}

}  // namespace
