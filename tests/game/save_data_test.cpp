/*
 * Checks how ReadSaveData and WriteSaveData move the global records between memory and the 384
 * bytes of save.dat. Expected files are built from fixed offsets rather than the game's own
 * structs, so a field that moves shows up even if reading and writing still agree. Most tests
 * plant a file, read it, write it back, and compare both the bytes and the captured log. The later
 * ones put a size limit or an odd file in the way of the write. The records outlive a test, so the
 * fixture resets them by reading in an empty directory.
 */
#include "game/main/save_data.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/test_seams.h"
#include "tests/support/odd_files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Offsets of the file's blocks.
constexpr std::size_t kLastPlayTime = 0;
constexpr std::size_t kLastPlayType = 4;
constexpr std::size_t kLastPlayStage = 8;
// Fifteen records of time, type and rank, 4 bytes each. The last starts at 12 + 12 * 14 = 180 and
// ends at 192, where kAllCleared begins.
constexpr std::size_t StageAt(int i) { return 12 + 12 * static_cast<std::size_t>(i); }
constexpr std::size_t kAllCleared = 192;
constexpr std::size_t kFourthCharacter = 196;
constexpr std::size_t kOtherProduct = 200;
constexpr std::size_t kBigItem4 = 204;
constexpr std::size_t kBigItem5 = 208;
constexpr std::size_t PassLevelAt(int type) { return 212 + 4 * static_cast<std::size_t>(type); }
constexpr std::size_t kSoundOff = 228;
constexpr std::size_t kMovieOff = 232;
constexpr std::size_t kFullScreen = 236;
// One byte per code, unlike the 4-byte fields around it: 240 + 128 = 368, the first garage slot.
constexpr std::size_t kUsedCodes = 240;
constexpr std::size_t GarageAt(int slot) { return 368 + 4 * static_cast<std::size_t>(slot); }
constexpr std::size_t kFileSize = 384;

const char* const kTemporaryName = "save.dat.tmp";

// Stores the low byte first whatever the host's byte order, so 0x12345678 becomes 78 56 34 12. The
// unsigned copy lets negative values shift cleanly: -1 gives FF in each byte. The caller must keep
// offset + width within the image.
void Put(Bytes& image, std::size_t offset, int value, int width = 4) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < width; ++i) image[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The file of a game that has no records yet.
Bytes StartImage() {
  Bytes image(kFileSize, 0x00);
  // An empty slot is -1, since 0 is a valid item kind; a file of zeros is therefore not the start
  // file.
  for (int slot = 0; slot < 4; ++slot) Put(image, GarageAt(slot), -1);
  return image;
}

// A file in which every field holds an in-range value unlike its start value
// (but for garage slot 3, empty, so a file cut inside it stays in range).
Bytes SampleImage() {
  Bytes image(kFileSize, 0x00);
  Put(image, kLastPlayTime, 123456789);
  Put(image, kLastPlayType, 2);
  Put(image, kLastPlayStage, 13);
  for (int i = 0; i < 15; ++i) {
    Put(image, StageAt(i), 1000 * (i + 1) + 7);
    // The differing cycles of 4 and 5 run through all types and ranks and tell neighbouring
    // records apart: record 13 gets time 14007, type 1 and rank 3.
    Put(image, StageAt(i) + 4, i % 4);
    Put(image, StageAt(i) + 8, i % 5);
  }
  Put(image, kAllCleared, 1);
  Put(image, kFourthCharacter, 1);
  Put(image, kOtherProduct, 1);
  Put(image, kBigItem4, 1);
  Put(image, kBigItem5, 1);
  const int levels[4] = {32, 20, 9, 1};
  for (int type = 0; type < 4; ++type) Put(image, PassLevelAt(type), levels[type]);
  Put(image, kSoundOff, 1);
  Put(image, kMovieOff, 1);
  Put(image, kFullScreen, 1);
  for (int i = 0; i < 128; ++i) image[kUsedCodes + i] = i % 3 == 0 ? 1 : 0;
  const int garage[4] = {3, 5, 0, -1};
  for (int slot = 0; slot < 4; ++slot) Put(image, GarageAt(slot), garage[slot]);
  return image;
}

// Any file whose values all lie in their ranges.
Bytes RandomValidImage(std::mt19937& random) {
  // Both bounds are inclusive, so the limits themselves turn up among the random values.
  auto in = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Bytes image(kFileSize, 0x00);
  Put(image, kLastPlayTime, in(INT_MIN, INT_MAX));
  Put(image, kLastPlayType, in(0, 3));
  Put(image, kLastPlayStage, in(0, 14));
  for (int i = 0; i < 15; ++i) {
    Put(image, StageAt(i), in(INT_MIN, INT_MAX));
    Put(image, StageAt(i) + 4, in(0, 3));
    Put(image, StageAt(i) + 8, in(0, 4));
  }
  // Walks the five flags from 192 to 208, which works because they lie next to each other, 4 bytes
  // apart.
  for (std::size_t flag = kAllCleared; flag <= kBigItem5; flag += 4) Put(image, flag, in(0, 1));
  for (int type = 0; type < 4; ++type) Put(image, PassLevelAt(type), in(0, 32));
  for (std::size_t option = kSoundOff; option <= kFullScreen; option += 4) Put(image, option, in(0, 1));
  for (int i = 0; i < 128; ++i) image[kUsedCodes + i] = static_cast<std::uint8_t>(in(0, 1));
  for (int slot = 0; slot < 4; ++slot) Put(image, GarageAt(slot), in(-1, 5));
  return image;
}

// A missing file reads as an empty list, so a test that compares it with an image fails there
// instead of needing its own check.
Bytes ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An empty list still creates the file, which is how the zero-byte save is made. A link at the
// path is followed.
void WriteBytes(const char* path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ShortFileLine(std::size_t size) {
  return "ReadSaveData: 'save.dat' holds " + std::to_string(size) + " of 384 bytes";
}

std::string ReplacedLine(int count) {
  return "ReadSaveData: " + std::to_string(count) + " out-of-range values in 'save.dat' replaced";
}

// The tail is the system's text for EFBIG, the error that FileSizeLimit provokes.
const std::string kTooLargeLine = "WriteSaveData: can't write 'save.dat': File too large";

// Makes every write past limit bytes of a file fail with EFBIG, as on a full
// disk; unlike permissions, the limit holds for root as well.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process, so it is ignored before the limit drops; the write then
  // returns an error instead. Only the soft limit is lowered, because raising it again up to an
  // unchanged hard limit needs no privilege.
  explicit FileSizeLimit(rlim_t limit) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lowered = old_;
    lowered.rlim_cur = limit;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  }
  // The limit goes back before the handler, so the lowered limit is not in force while the signal
  // can kill the process. Until then it applies to any file the process writes, so tests keep the
  // object in a small scope around the save.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// Each test runs in a fresh empty directory with the log captured and the
// records at their start values.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the real name over the X characters.
    char name[] = "/tmp/kame-save-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    directory_ = name;
    previous_ = fs::current_path();
    // The save is opened by its bare name, so the working directory decides which file the tests
    // touch.
    fs::current_path(directory_);
    platform::test::StartLogCapture();
    // With no file present this sets the records left by the previous test back to their start
    // values, and it logs nothing.
    ReadSaveData();
  }

  void TearDown() override {
    platform::test::StopLogCapture();
    // Leaves the directory before deleting it, so that the process does not stay in one that is
    // gone.
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  // Reads the file as the game would at start-up and writes it back.
  Bytes ReadAndWriteBack() {
    // Log lines from both calls stay captured for the caller to take.
    ReadSaveData();
    WriteSaveData();
    return ReadBytes("save.dat");
  }

 private:
  fs::path directory_;
  fs::path previous_;
};

TEST_F(SaveDataTest, WithoutFileEveryRecordStartsEmpty) {
  // The records are dirtied first; otherwise the zeros below would hold even if the read did
  // nothing.
  LastPlay = {5000, 2, 7};
  StageRecord[4] = {9000, 1, 3};
  GameOptions = {1, 1, 1};
  PassLevel[1] = 7;
  UsedPassCodes[9] = 1;
  GarageSlots[2] = 3;
  CurrentCharacter = 2;

  ReadSaveData();

  EXPECT_EQ(LastPlay.time, 0);
  EXPECT_EQ(StageRecord[4].time, 0);
  EXPECT_EQ(GameOptions.soundOff + GameOptions.movieOff + GameOptions.fullScreen, 0);
  EXPECT_EQ(PassLevel[1], 0);
  EXPECT_EQ(UsedPassCodes[9], 0);
  for (int slot : GarageSlots) EXPECT_EQ(slot, kNoItem);
  EXPECT_EQ(CurrentCharacter, 2) << "the chosen character is not saved";
  // A missing save is the normal first start, not an error worth a line.
  EXPECT_TRUE(platform::test::TakeCapturedLog().empty());

  WriteSaveData();
  EXPECT_EQ(ReadBytes("save.dat"), StartImage());
}

// Tests the two directions apart. First one field is set in memory and the file must differ from
// the start image at that field alone; then that file is read and the field must get the value
// back. A round trip alone would miss two fields swapped in both directions.
TEST_F(SaveDataTest, EveryFieldHasItsPlaceInTheFile) {
  const struct {
    const char* name;
    // Untyped, because the fields are int or unsigned char; width chooses the cast and must match
    // the real type.
    void* field;
    int width;
    std::size_t offset;
    int value;
  } cases[] = {
      {"LastPlay.time", &LastPlay.time, 4, kLastPlayTime, 0x12345678},
      {"LastPlay.type", &LastPlay.type, 4, kLastPlayType, 3},
      {"LastPlay.stage", &LastPlay.stage, 4, kLastPlayStage, 14},
      {"StageRecord[0].time", &StageRecord[0].time, 4, StageAt(0), -0x0A0B0C0D},
      {"StageRecord[1].type", &StageRecord[1].type, 4, StageAt(1) + 4, 2},
      {"StageRecord[14].rank", &StageRecord[14].rank, 4, StageAt(14) + 8, 4},
      {"AllCleared", &AllCleared, 4, kAllCleared, 1},
      {"FourthCharacterUnlocked", &FourthCharacterUnlocked, 4, kFourthCharacter, 1},
      {"OtherProductFound", &OtherProductFound, 4, kOtherProduct, 1},
      {"BigItemUnlocked[0]", &BigItemUnlocked[0], 4, kBigItem4, 1},
      {"BigItemUnlocked[1]", &BigItemUnlocked[1], 4, kBigItem5, 1},
      {"PassLevel[0]", &PassLevel[0], 4, PassLevelAt(0), 32},
      {"PassLevel[3]", &PassLevel[3], 4, PassLevelAt(3), 17},
      {"GameOptions.soundOff", &GameOptions.soundOff, 4, kSoundOff, 1},
      {"GameOptions.movieOff", &GameOptions.movieOff, 4, kMovieOff, 1},
      {"GameOptions.fullScreen", &GameOptions.fullScreen, 4, kFullScreen, 1},
      {"UsedPassCodes[0]", &UsedPassCodes[0], 1, kUsedCodes, 1},
      {"UsedPassCodes[127]", &UsedPassCodes[127], 1, kUsedCodes + 127, 1},
      {"GarageSlots[0]", &GarageSlots[0], 4, GarageAt(0), 5},
      {"GarageSlots[3]", &GarageSlots[3], 4, GarageAt(3), 0},
  };
  auto get = [](void* field, int width) {
    return width == 4 ? *static_cast<int*>(field) : *static_cast<unsigned char*>(field);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes expected = StartImage();
    Put(expected, c.offset, c.value, c.width);

    std::remove("save.dat");
    ReadSaveData();
    if (c.width == 4) {
      *static_cast<int*>(c.field) = c.value;
    } else {
      *static_cast<unsigned char*>(c.field) = static_cast<unsigned char>(c.value);
    }
    WriteSaveData();
    EXPECT_EQ(ReadBytes("save.dat"), expected);

    std::remove("save.dat");
    ReadSaveData();
    // Shows that the value is gone before the file is read, so the last check cannot pass on what
    // the first half left in memory.
    EXPECT_NE(get(c.field, c.width), c.value);
    WriteBytes("save.dat", expected);
    ReadSaveData();
    EXPECT_EQ(get(c.field, c.width), c.value);
  }
  EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
}

TEST_F(SaveDataTest, InRangeFilesComeBackByteForByte) {
  std::vector<Bytes> files = {SampleImage(), StartImage()};
  // A fixed seed makes a failing file number come up again on the next run.
  std::mt19937 random(20240611);
  for (int i = 0; i < 200; ++i) files.push_back(RandomValidImage(random));
  for (std::size_t i = 0; i < files.size(); ++i) {
    WriteBytes("save.dat", files[i]);
    // Stops at the first mismatch rather than printing hundreds of images.
    ASSERT_EQ(ReadAndWriteBack(), files[i]) << "file " << i;
  }
  EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
  // A successful write must not leave its temporary file behind.
  EXPECT_FALSE(fs::exists(kTemporaryName));
}

// A short file is laid over the start values: the bytes it holds win and the rest keep their start
// bytes. The range check comes after that. Cut at 370, slot 0 reads 03 00 FF FF, which is -65533
// and below -1, so it becomes -1 and only 368 bytes of the sample survive.
TEST_F(SaveDataTest, ShortFileFillsOnlyTheBytesItHolds) {
  const struct {
    std::size_t size;      // bytes in the file
    std::size_t kept;      // leading bytes of the file that are kept
    int replaced;          // values out of range after the cut
  } cases[] = {
      {0, 0, 0},
      {6, 6, 0},        // LastPlay.type half read: 02 00 and two start bytes
      {192, 192, 0},    // up to the last stage record
      {370, 368, 1},    // GarageSlots[0] half read: 03 00 FF FF is no item kind
      {383, 383, 0},    // GarageSlots[3] (-1) lacks one byte, which starts as FF
      {384, 384, 0},
      {400, 384, 0},    // bytes beyond the file's size are ignored
  };
  const Bytes sample = SampleImage();
  const Bytes start = StartImage();
  for (const auto& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    // At size 400 the copy stops at the sample's 384 bytes and the resize adds 16 filler bytes;
    // for shorter sizes the resize changes nothing.
    Bytes file(sample.begin(), sample.begin() + std::min(c.size, kFileSize));
    file.resize(c.size, 0x5A);
    WriteBytes("save.dat", file);

    Bytes expected(sample.begin(), sample.begin() + c.kept);
    expected.insert(expected.end(), start.begin() + c.kept, start.end());
    EXPECT_EQ(ReadAndWriteBack(), expected);

    Lines lines;
    // The line about the length comes before the one about replaced values. An overlong file gets
    // neither.
    if (c.size < kFileSize) lines.push_back(ShortFileLine(c.size));
    if (c.replaced > 0) lines.push_back(ReplacedLine(c.replaced));
    EXPECT_EQ(platform::test::TakeCapturedLog(), lines);
  }
}

// Damages one field per case and expects the rest of the sample to survive. Pass levels are
// clamped to the nearer end, so 33 reads as 32 and INT_MIN as 0; the other checked fields fall
// back to their start value.
TEST_F(SaveDataTest, OutOfRangeValuesGetTheirStartValues) {
  // The 0x100 case has a low byte of zero, so a check that looked at one byte alone would take it
  // for a valid 0 and log nothing.
  const struct {
    const char* name;
    std::size_t offset;
    int width;
    int stored;
    int read;
  } cases[] = {
      {"LastPlay.type above 3", kLastPlayType, 4, 4, 0},
      {"LastPlay.type negative", kLastPlayType, 4, -1, 0},
      {"LastPlay.stage above 14", kLastPlayStage, 4, 15, 0},
      {"LastPlay.stage negative", kLastPlayStage, 4, INT_MIN, 0},
      {"StageRecord[3].type", StageAt(3) + 4, 4, 7, 0},
      {"StageRecord[14].rank above 4", StageAt(14) + 8, 4, 5, 0},
      {"StageRecord[0].rank negative", StageAt(0) + 8, 4, -1, 0},
      {"AllCleared", kAllCleared, 4, 2, 0},
      {"FourthCharacterUnlocked", kFourthCharacter, 4, -1, 0},
      {"OtherProductFound", kOtherProduct, 4, 0x100, 0},
      {"BigItemUnlocked[1]", kBigItem5, 4, 2, 0},
      {"PassLevel[0] above 32", PassLevelAt(0), 4, 33, 32},
      {"PassLevel[2] far above 32", PassLevelAt(2), 4, INT_MAX, 32},
      {"PassLevel[3] negative", PassLevelAt(3), 4, -1, 0},
      {"PassLevel[1] far below 0", PassLevelAt(1), 4, INT_MIN, 0},
      {"GameOptions.soundOff", kSoundOff, 4, 2, 0},
      {"GameOptions.movieOff", kMovieOff, 4, -1, 0},
      {"GameOptions.fullScreen", kFullScreen, 4, 7, 0},
      {"UsedPassCodes[5]", kUsedCodes + 5, 1, 2, 0},
      {"UsedPassCodes[127]", kUsedCodes + 127, 1, 0xFF, 0},
      {"GarageSlots[0] above 5", GarageAt(0), 4, 6, -1},
      {"GarageSlots[3] below -1", GarageAt(3), 4, -2, -1},
      // Play times index nothing: any value is kept.
      {"LastPlay.time negative", kLastPlayTime, 4, -1, -1},
      {"StageRecord[9].time", StageAt(9), 4, INT_MIN, INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = SampleImage();
    Put(file, c.offset, c.stored, c.width);
    WriteBytes("save.dat", file);

    Bytes expected = SampleImage();
    Put(expected, c.offset, c.read, c.width);
    EXPECT_EQ(ReadAndWriteBack(), expected);

    Lines lines;
    // For the play times stored and read are equal, so no line is expected.
    if (c.stored != c.read) lines.push_back(ReplacedLine(1));
    EXPECT_EQ(platform::test::TakeCapturedLog(), lines);
  }
}

TEST_F(SaveDataTest, GarbageFilesReadBackInRange) {
  // A file of FF bytes: times and garage slots read -1, which they may hold;
  // every other value is out of range.
  WriteBytes("save.dat", Bytes(kFileSize, 0xFF));
  // The start image already has -1 in the garage slots, so only the 16 times need changing.
  Bytes expected = StartImage();
  Put(expected, kLastPlayTime, -1);
  for (int i = 0; i < 15; ++i) Put(expected, StageAt(i), -1);
  EXPECT_EQ(ReadAndWriteBack(), expected);
  // Last type and stage, type and rank of 15 stages, three flags, two big items, four pass levels,
  // three options and 128 codes: 172 values.
  const int others = 2 + 15 * 2 + 3 + 2 + 4 + 3 + 128;
  EXPECT_EQ(platform::test::TakeCapturedLog(), Lines{ReplacedLine(others)});

  // Whatever a file holds, what the game writes back reads without change.
  std::mt19937 random(7);
  // Draws int and narrows afterwards, because the standard distribution does not support 8-bit
  // types.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 200; ++i) {
    Bytes garbage(kFileSize);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(byte(random));
    WriteBytes("save.dat", garbage);
    const Bytes mended = ReadAndWriteBack();
    // Drops the lines about the first, damaged read, so that the check below sees only the second
    // pass.
    platform::test::TakeCapturedLog();
    ASSERT_EQ(ReadAndWriteBack(), mended) << "file " << i;
    ASSERT_TRUE(platform::test::TakeCapturedLog().empty()) << "file " << i;
  }
}

// Limit 383 is one byte short of the whole file, so a write that checked only its first bytes
// would wrongly count as done and replace the old save.
TEST_F(SaveDataTest, FailedWriteKeepsTheOldFile) {
  // The write fails at the start, in the middle and at the last byte.
  for (rlim_t limit : {0, 100, 383}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    WriteBytes("save.dat", SampleImage());
    ReadSaveData();
    // Makes memory differ from the disk; without it an unchanged file would not show that the
    // failed write left the old one alone.
    LastPlay.time = 1;
    {
      // The limit must end with this block, since the next turn writes its sample file again.
      FileSizeLimit full(limit);
      WriteSaveData();
    }
    EXPECT_EQ(ReadBytes("save.dat"), SampleImage());
    EXPECT_FALSE(fs::exists(kTemporaryName));
    EXPECT_EQ(platform::test::TakeCapturedLog(), Lines{kTooLargeLine});
  }
}

TEST_F(SaveDataTest, FailedRenameLeavesWhatStoodThere) {
  // A file cannot be renamed over a directory, so the temporary file is written in full and only
  // the last step fails.
  fs::create_directory("save.dat");
  WriteBytes("save.dat/keep", Bytes{1, 2, 3});

  WriteSaveData();

  EXPECT_EQ(ReadBytes("save.dat/keep"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(fs::exists(kTemporaryName));
  const Lines lines = platform::test::TakeCapturedLog();
  // Must stop the test here, because the next line indexes the first entry.
  ASSERT_EQ(lines.size(), 1u);
  // Compares the start alone and leaves open which error the system reports.
  EXPECT_EQ(lines[0].rfind("WriteSaveData: can't write 'save.dat': ", 0), 0u) << lines[0];
}

// An obstacle under the temporary name must neither block the save nor be written through. A
// directory stays and the save is written in place; anything else is gone afterwards.
TEST_F(SaveDataTest, WriteWhateverStandsInPlaceOfTheTemporaryFile) {
  enum class Obstacle { kNone, kStaleFile, kDirectory, kFifo, kLinkToFile, kLinkToDevZero, kDanglingLink };
  const struct {
    const char* name;
    Obstacle obstacle;
  } cases[] = {
      {"nothing", Obstacle::kNone},
      {"a file left by an interrupted write", Obstacle::kStaleFile},
      {"a directory: written in place", Obstacle::kDirectory},
      {"a FIFO", Obstacle::kFifo},
      {"a link to a file of the user's", Obstacle::kLinkToFile},
      {"a link to /dev/zero", Obstacle::kLinkToDevZero},
      {"a dangling link", Obstacle::kDanglingLink},
  };
  Bytes changed = SampleImage();
  // Stage 4 replaces the sample's 13, so the comparison below tells a new save from the old one.
  Put(changed, kLastPlayStage, 4);
  const Bytes victim = {'k', 'e', 'e', 'p'};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, such as the directory; for a link it removes the link
    // and not its target.
    fs::remove_all(kTemporaryName);
    WriteBytes("victim", victim);
    switch (c.obstacle) {
      case Obstacle::kNone: break;
      // Longer than a save, so stale bytes past 384 would show if the old content were kept.
      case Obstacle::kStaleFile: WriteBytes(kTemporaryName, Bytes(1000, 0x77)); break;
      case Obstacle::kDirectory: ASSERT_TRUE(PlantOddFile(kTemporaryName, OddFile::kDirectory)); break;
      case Obstacle::kFifo: ASSERT_TRUE(PlantOddFile(kTemporaryName, OddFile::kFifo)); break;
      case Obstacle::kLinkToFile: fs::create_symlink("victim", kTemporaryName); break;
      case Obstacle::kLinkToDevZero: ASSERT_TRUE(PlantOddFile(kTemporaryName, OddFile::kLinkToDevZero)); break;
      case Obstacle::kDanglingLink: ASSERT_TRUE(PlantOddFile(kTemporaryName, OddFile::kDanglingLink)); break;
    }
    WriteBytes("save.dat", SampleImage());
    ReadSaveData();
    LastPlay.stage = 4;

    {
      // Opening a FIFO can block until the other end is opened, hence the guard around the call.
      HangGuard guard(std::string("WriteSaveData beside ") + c.name);
      WriteSaveData();
    }

    EXPECT_EQ(ReadBytes("save.dat"), changed);
    // symlink_status does not follow links, so this also fails if the planted link itself was
    // renamed to save.dat.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save.dat"))) << "save.dat is no regular file of its own";
    EXPECT_EQ(ReadBytes("victim"), victim) << "written through the link";
    EXPECT_FALSE(fs::exists(fs::path(kTemporaryName).concat(".missing"))) << "the dangling link's target was made";
    EXPECT_EQ(fs::is_directory(kTemporaryName), c.obstacle == Obstacle::kDirectory);
    // Asks about the name itself, so a dangling link left behind counts as existing; the line
    // above would miss it.
    EXPECT_EQ(fs::exists(fs::symlink_status(kTemporaryName)), c.obstacle == Obstacle::kDirectory);
    EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
  }
}

// What stands under the name instead of a file is no save: every record
// keeps its start value. Only a missing file (a dangling link) goes
// unmentioned. The next save puts a regular file in its place.
TEST_F(SaveDataTest, SaveThatIsNoRegularFileCountsAsNone) {
  for (const OddFileCase& odd : kOddFiles) {
    SCOPED_TRACE(odd.name);
    fs::remove_all("save.dat");
    ASSERT_TRUE(PlantOddFile("save.dat", odd.kind));
    // Sets values unlike the start values, so that the reset below can be seen.
    LastPlay = {5000, 2, 7};
    PassLevel[1] = 7;
    {
      HangGuard guard(std::string("ReadSaveData of ") + odd.name);
      ReadSaveData();
    }
    EXPECT_EQ(LastPlay.time, 0);
    EXPECT_EQ(PassLevel[1], 0);
    Lines expected;
    if (odd.kind != OddFile::kDanglingLink) expected.push_back("'save.dat' is not a regular file");
    EXPECT_EQ(platform::test::TakeCapturedLog(), expected);
    if (odd.kind == OddFile::kDirectory) continue;  // FailedRenameLeavesWhatStoodThere

    {
      HangGuard guard(std::string("WriteSaveData over ") + odd.name);
      WriteSaveData();
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save.dat")));
    // The refused read reset the records, so the new save is the start image.
    EXPECT_EQ(ReadBytes("save.dat"), StartImage());
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists("save.dat.missing"));
    EXPECT_TRUE(platform::test::TakeCapturedLog().empty());
  }
}

// Where no temporary file can be made, the save is written in place: a
// write that fails there puts the old bytes back, whether the old file was
// shorter, as long or longer than the new one.
TEST_F(SaveDataTest, FailedWriteInPlaceKeepsTheOldFile) {
  const Bytes sample = SampleImage();
  const struct {
    const char* name;
    // With the shorter old file, a write stopped at 383 has already grown it past its 100 bytes,
    // so putting it back includes cutting it to length.
    Bytes old;
  } files[] = {
      {"whole", sample},
      {"short", Bytes(sample.begin(), sample.begin() + 100)},
      {"longer", Bytes(500, 0x33)},
  };
  // Planted once; it must survive all nine turns to keep the write in place.
  ASSERT_TRUE(PlantOddFile(kTemporaryName, OddFile::kDirectory));
  // The limit still holds while the old bytes are put back, so bytes beyond it cannot be written
  // again. At limit 100, cutting the 500-byte file before writing would lose bytes 100 to 499 for
  // good.
  for (rlim_t limit : {0, 100, 383}) {
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(file.name) + ", limit " + std::to_string(limit));
      WriteBytes("save.dat", file.old);
      LastPlay.time = 1;
      {
        FileSizeLimit full(limit);
        WriteSaveData();
      }
      EXPECT_EQ(ReadBytes("save.dat"), file.old);
      EXPECT_EQ(platform::test::TakeCapturedLog(), Lines{kTooLargeLine});
    }
  }
}

// The same in a directory that takes no new file. Root may write into any
// directory, so the save is written by a child process that runs as another
// user then.
TEST_F(SaveDataTest, FailedWriteInAReadOnlyDirectoryKeepsTheOldFile) {
  WriteBytes("save.dat", SampleImage());
  // Lets the other user open the file for writing; the mode it was created with depends on the
  // umask.
  ASSERT_EQ(chmod("save.dat", 0666), 0);
  // Without write permission no name can be added or replaced here, but the existing file can
  // still be opened.
  ASSERT_EQ(chmod(".", 0555), 0);
  const pid_t child = fork();
  // The child must leave through _exit on each path. Returning would run the fixture's teardown
  // and the remaining tests a second time. Its status tells the cause: 2 for the user change, 3
  // for the limit, 4 for a wrong log.
  if (child == 0) {
    // The group changes first, because after giving up root the process may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    ReadSaveData();
    LastPlay.time = 1;
    // Drops earlier lines, so the comparison below covers the write alone.
    platform::test::TakeCapturedLog();
    // No FileSizeLimit object is needed: the changes end with the child and do not reach the
    // parent.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 100;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    WriteSaveData();
    const bool logged = platform::test::TakeCapturedLog() == Lines{kTooLargeLine};
    _exit(logged ? 0 : 4);
  }
  int status = -1;
  // Waits for the child to end, so the file is not compared in the middle of a write.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Teardown can delete the directory's entries only once it is writable again.
  chmod(".", 0755);
  // A child killed by a signal has no exit status, so WIFEXITED is asked first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(ReadBytes("save.dat"), SampleImage());
  EXPECT_FALSE(fs::exists(kTemporaryName));
}

// Unlike the tests above there is no old save here, so this covers a failed in-place write that
// starts from nothing; it must give the same line as a failed temporary file.
TEST_F(SaveDataTest, FailedWriteInPlaceIsLogged) {
  fs::create_directory(kTemporaryName);
  {
    FileSizeLimit full(100);
    WriteSaveData();
  }
  EXPECT_EQ(platform::test::TakeCapturedLog(), Lines{kTooLargeLine});
}

}  // namespace
