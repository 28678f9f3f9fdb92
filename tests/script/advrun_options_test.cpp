// The runner's options: key lists in every form, numbers, repeatable
// names, and the refusals.
#include <gtest/gtest.h>

#include "tools/advrun/advrun.h"

namespace {

// Ties the result to the error text: success must leave it empty and a refusal must fill it.
bool Parse(const std::vector<std::string>& args, advrun::Options& options, std::vector<std::string>& files) {
  std::string error;
  const bool ok = advrun::ParseOptions(args, options, files, error);
  EXPECT_EQ(ok, error.empty()) << error;
  return ok;
}

TEST(AdvrunOptions, ReadsEveryOption) {
  advrun::Options o;
  std::vector<std::string> files;
  // File names stand between the options here, so the parser has to pick them out wherever they
  // come and keep their order.
  ASSERT_TRUE(Parse({"--keys", "3-5,odd,9", "a.txt", "--esc", "7", "--close", "8", "--max", "90", "--random", "2",
                     "--voice", "11", "--movie", "12", "--absent", "x.bmp", "--absent", "y.wav", "b.txt"},
                    o, files));
  // A single frame is stored as a range of one, so 9 becomes {9, 9}. The word odd sets its flag
  // and adds no range.
  EXPECT_EQ(o.keyFrames, (std::vector<std::pair<int, int>>{{3, 5}, {9, 9}}));
  EXPECT_TRUE(o.keysOdd);
  EXPECT_FALSE(o.keysEven);
  EXPECT_FALSE(o.keysAll);
  EXPECT_EQ(o.esc, 7);
  EXPECT_EQ(o.close, 8);
  EXPECT_EQ(o.max, 90);
  EXPECT_EQ(o.random, 2);
  EXPECT_EQ(o.voice, 11);
  EXPECT_EQ(o.movie, 12);
  EXPECT_EQ(o.absent, (std::vector<std::string>{"x.bmp", "y.wav"}));
  EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(AdvrunOptions, DefaultsWithoutOptions) {
  advrun::Options o;
  std::vector<std::string> files;
  ASSERT_TRUE(Parse({"a.txt"}, o, files));
  EXPECT_TRUE(o.keyFrames.empty());
  // Frames count from 0, so -1 means that the key or the close never comes.
  EXPECT_EQ(o.esc, -1);
  EXPECT_EQ(o.close, -1);
  EXPECT_EQ(o.max, 100000);
  EXPECT_EQ(o.random, 0);
  EXPECT_EQ(o.voice, 30);
  EXPECT_EQ(o.movie, 20);
}

TEST(AdvrunOptions, RefusesMalformedValues) {
  // Each entry fails for its own reason: a bad range end, an empty item, an unknown word, trailing
  // letters, a missing value, a number beyond 32 bits and an unknown option.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--keys", "3-x"}, {"--keys", "3,,4"}, {"--keys", "evens"}, {"--max", "12a"}, {"--esc"},
           {"--voice", "99999999999"}, {"--frames", "3"}}) {
    advrun::Options o;
    std::vector<std::string> files;
    EXPECT_FALSE(Parse(args, o, files)) << args[0];
  }
}

}  // namespace
