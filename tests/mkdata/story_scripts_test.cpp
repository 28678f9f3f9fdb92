// The story scripts against the script language: every line a comment, a
// text line of two-byte characters or a command of the language with
// arguments of the right number and kind, and every picture, sheet, voice and
// music file it names present with the geometry and key it loads them with.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "game_data_fixture.h"
#include "platform/sjis_text.h"

namespace {

using mkdata::ColourKey;
using mkdata::ImageMember;

// Keeps the argument as written and, when integer is set, its number. A word leaves value at 0, so
// a range check on value means something only together with ExpectInts.
struct Arg {
  bool integer = false;
  long value = 0;
  std::string text;
};

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Splits the rest of a command line (from the keyword's blank on) at blanks,
// TABs and commas; a comma after another separator is an empty argument, 0;
// "//" ends the line.
std::vector<Arg> SplitArgs(const std::string& rest) {
  std::vector<Arg> args;
  bool after_separator = true;
  std::size_t i = 0;
  while (i < rest.size() && rest.compare(i, 2, "//") != 0) {
    if (IsSeparator(rest[i])) {
      if (rest[i] == ',' && after_separator) args.push_back(Arg{true, 0, ""});
      after_separator = true;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < rest.size() && !IsSeparator(rest[end]) && rest.compare(end, 2, "//") != 0) ++end;
    Arg arg;
    arg.text = rest.substr(i, end - i);
    // The text is never empty here, because this point is reached only with a character that
    // neither separates nor starts "//". A lone "-" stays a word, "-5" becomes -5 and "+5" stays a
    // word.
    const bool sign = arg.text[0] == '-';
    arg.integer = arg.text.size() > (sign ? 1u : 0u) &&
                  std::all_of(arg.text.begin() + (sign ? 1 : 0), arg.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (arg.integer) arg.value = std::stol(arg.text);
    args.push_back(arg);
    // Takes the comma that closes this argument, which would otherwise count as an empty one:
    // "1,2" gives two arguments, "1,,2" gives 1, 0, 2, and a comma at the end adds nothing.
    if (end < rest.size() && rest[end] == ',') ++end;
    after_separator = true;
    i = end;
  }
  return args;
}

bool IsLead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(std::uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The bytes a text line adds to the message: its two-byte characters, and a
// line break unless it ends in "c"; nothing when the line holds anything else.
std::optional<std::size_t> TextBytes(const std::string& line) {
  std::size_t i = 0;
  while (i + 1 < line.size() && IsLead(static_cast<std::uint8_t>(line[i])) && IsTrail(static_cast<std::uint8_t>(line[i + 1]))) i += 2;
  if (i == 0) return std::nullopt;
  if (i == line.size()) return i + 1;
  if (i + 1 == line.size() && line[i] == 'c') return i + 1;
  return std::nullopt;
}

// Returns null for an unknown name so that the caller can report it. The pointer leads into the
// list itself and ScriptChecker keeps it in chips_, so that list has to outlive the checker.
const ImageMember* FindListed(const std::string& name) {
  for (const ImageMember& m : mkdata::ImageMembers()) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

// The key argument of "pon" and "chipload": absent or -1 opaque, 0 entry 0.
bool KeyMatches(const std::vector<Arg>& args, std::size_t at, const ImageMember& m) {
  const long key = args.size() > at ? args[at].value : -1;
  return (key == -1 && m.key == ColourKey::kOpaque) || (key == 0 && m.key == ColourKey::kIndex0);
}

// Walks one script from top to bottom, because whether a command is right depends on what earlier
// lines left behind: loaded sheets, animation cells and the text gathered so far. Nothing resets
// this state as a whole, so each script needs its own checker. A failed ASSERT leaves only the
// helper it stands in, and the walk goes on with the next line.
class ScriptChecker {
 public:
  explicit ScriptChecker(std::string name) : name_(std::move(name)) {}

  void Check(const std::string& script) {
    std::size_t start = 0;
    int number = 0;
    while (start < script.size()) {
      std::size_t end = script.find('\n', start);
      if (end == std::string::npos) end = script.size();
      std::string line = script.substr(start, end - start);
      line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
      start = end + 1;
      ++number;
      SCOPED_TRACE(name_ + " line " + std::to_string(number) + ": " + platform::SjisToUtf8(line.c_str()));
      EXPECT_LE(line.size(), 1022u);
      Line(line);
    }
    // "lip-sync" is no keyword: the wavon branch adds it when its conditions hold. "text" comes
    // from a text line or from the command of that name.
    for (const char* feature : {"bgmon", "fadein", "fadeout", "pon", "chipload", "lip-sync", "wavon", "buttoncls", "text"}) {
      EXPECT_EQ(seen_.count(feature), 1u) << name_ << " has no " << feature;
    }
    // Comments and text lines leave last_command_ alone, so they may follow the closing fadeout.
    EXPECT_EQ(last_command_, "fadeout") << name_ << " does not end dark";
  }

 private:
  void Line(std::string line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) return;
    line = line.substr(first);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // Without the cast, a platform with signed char would see lead bytes as negative and treat the
    // text line as a command.
    if (static_cast<std::uint8_t>(line[0]) >= 0x80) {
      const std::optional<std::size_t> bytes = TextBytes(line);
      ASSERT_TRUE(bytes.has_value()) << "a text line holds single-byte characters";
      message_ += *bytes;
      EXPECT_LE(message_, 4095u) << "more text than the message holds";
      seen_.insert("text");
      return;
    }
    // The keyword ends at a blank (or the line's end).
    const std::size_t blank = line.find(' ');
    // Only a blank ends the keyword; a TAB would stay part of it and the command would count as
    // unknown. With no blank, npos makes substr take the whole line.
    const std::string keyword = line.substr(0, blank);
    Command(keyword, SplitArgs(blank == std::string::npos ? "" : line.substr(blank + 1)));
    last_command_ = keyword;
  }

  // Skips positions past the end, so optional arguments can be listed too; the number of arguments
  // is checked apart from this.
  void ExpectInts(const std::vector<Arg>& args, std::initializer_list<std::size_t> at) {
    for (std::size_t i : at) {
      if (i < args.size()) {
        EXPECT_TRUE(args[i].integer) << "argument " << i << " is not a number";
      }
    }
  }
  void ExpectWindow(const Arg& a) { EXPECT_TRUE(a.value >= 0 && a.value <= 31) << "window " << a.value; }
  void ExpectChip(const Arg& a) { EXPECT_TRUE(a.value >= 0 && a.value <= 7) << "chip " << a.value; }

  // Checks the argument count with ASSERT before indexing, so a short command returns before a
  // missing argument is read. The keyword goes into seen_ first, even if its arguments then fail.
  void Command(const std::string& k, const std::vector<Arg>& a) {
    const std::size_t n = a.size();
    seen_.insert(k);
    if (k == "bgmon") {
      ASSERT_GE(n, 1u);
      const auto& music = mkdata::MusicFiles();
      EXPECT_NE(std::find(music.begin(), music.end(), a[0].text), music.end()) << a[0].text;
      ExpectInts(a, {1});
    } else if (k == "bgmoff" || k == "bgmstop" || k == "wavoff" || k == "wavstop") {
      EXPECT_EQ(n, 0u);
    } else if (k == "wavon") {
      ASSERT_GE(n, 1u);
      const auto& sounds = mkdata::SoundMembers();
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), a[0].text), sounds.end()) << a[0].text;
      ExpectInts(a, {1});
      // Counts as lip-sync only if chip 1 already has a sheet and the latest anime left lip_sync_
      // on, so the order of chipload, anime and wavon matters.
      if (chips_[1] != nullptr && lip_sync_) seen_.insert("lip-sync");
    } else if (k == "movie") {
      ASSERT_GE(n, 2u);
      ExpectInts(a, {0});
      const auto& movies = mkdata::MovieFiles();
      EXPECT_NE(std::find(movies.begin(), movies.end(), a[1].text), movies.end()) << a[1].text;
    } else if (k == "anime") {
      ASSERT_GE(n, 5u);
      ExpectInts(a, {0, 1, 2, 3, 4});
      for (std::size_t i = 5; i < n; ++i) ExpectInts(a, {i});
      ExpectChip(a[0]);
      ExpectWindow(a[1]);
      EXPECT_LE(n - 5, 15u) << "more than 15 animation cells";
      // ExpectChip reports a bad number but does not stop the branch; the mask keeps the index
      // within the eight slots, so chip 9 would read slot 1.
      const ImageMember* sheet = chips_[a[0].value & 7];
      ASSERT_NE(sheet, nullptr) << "animates a chip with no sheet";
      // Cells count from 1 here but from 0 in "con": a sheet of 4 cells takes 1 to 4 here and 0 to
      // 3 there.
      for (std::size_t i = 5; i < n; ++i) {
        EXPECT_TRUE(a[i].value >= 1 && a[i].value <= sheet->cells) << "cell " << a[i].value << " of " << sheet->name;
      }
      // The flag stays set, so a later anime with just five arguments can switch lip-sync on using
      // cells given before. It must be set before the next line reads it.
      if (n > 5) has_cells_[a[0].value & 7] = true;
      lip_sync_ = a[4].value == 1 && has_cells_[a[0].value & 7];
    } else if (k == "speed") {
      ASSERT_EQ(n, 1u);
      ExpectInts(a, {0});
      EXPECT_GE(a[0].value, 1);
    } else if (k == "win") {
      ASSERT_EQ(n, 5u);
      ExpectInts(a, {0, 1, 2, 3, 4});
      ExpectWindow(a[0]);
      EXPECT_GT(a[3].value, 0);
      EXPECT_GT(a[4].value, 0);
      EXPECT_LE(a[1].value + a[3].value, 640);
      EXPECT_LE(a[2].value + a[4].value, 480);
    } else if (k == "text" || k == "button" || k == "buttoncls" || k == "poff") {
      ASSERT_EQ(n, 1u);
      ExpectInts(a, {0});
      ExpectWindow(a[0]);
      if (k == "buttoncls") message_ = 0;
    } else if (k == "chipload") {
      ASSERT_GE(n, 7u);
      ExpectInts(a, {0, 1, 2, 3, 4, 5, 7});
      ExpectChip(a[0]);
      const ImageMember* m = FindListed(a[6].text);
      ASSERT_NE(m, nullptr) << a[6].text << " is not a member";
      EXPECT_TRUE(m->sheet());
      EXPECT_EQ(a[1].value, m->cells);
      EXPECT_EQ(a[2].value, m->across);
      EXPECT_EQ(a[3].value, m->down);
      EXPECT_EQ(a[4].value, m->cell_width);
      EXPECT_EQ(a[5].value, m->cell_height);
      EXPECT_TRUE(KeyMatches(a, 7, *m)) << "colour key of " << m->name;
      // Reached only for a listed member; after an unknown name the chip keeps its earlier sheet.
      chips_[a[0].value & 7] = m;
    } else if (k == "coff") {
      ASSERT_GE(n, 1u);
      ExpectInts(a, {0});
      ExpectChip(a[0]);
    } else if (k == "con") {
      ASSERT_GE(n, 3u);
      ExpectInts(a, {0, 1, 2, 3, 4});
      ExpectChip(a[0]);
      ExpectWindow(a[1]);
      const ImageMember* sheet = chips_[a[0].value & 7];
      ASSERT_NE(sheet, nullptr) << "shows a chip with no sheet";
      EXPECT_TRUE(a[2].value >= 0 && a[2].value < sheet->cells) << "cell " << a[2].value << " of " << sheet->name;
    } else if (k == "pon") {
      ASSERT_GE(n, 4u);
      ExpectInts(a, {0, 1, 2, 4});
      ExpectWindow(a[0]);
      const ImageMember* m = FindListed(a[3].text);
      ASSERT_NE(m, nullptr) << a[3].text << " is not a member";
      EXPECT_FALSE(m->sheet()) << m->name << " is a sheet";
      EXPECT_TRUE(KeyMatches(a, 4, *m)) << "colour key of " << m->name;
    } else if (k == "wait") {
      ASSERT_EQ(n, 1u);
      ExpectInts(a, {0});
      EXPECT_GE(a[0].value, 0);
    } else if (k == "fadein" || k == "fadeout") {
      if (k == "fadeout") message_ = 0;
    } else {
      ADD_FAILURE() << "not a command of the script language: " << k;
    }
  }

  std::string name_;
  std::set<std::string> seen_;
  std::string last_command_;
  // Bytes of text since the last buttoncls or fadeout.
  std::size_t message_ = 0;
  const ImageMember* chips_[8] = {};
  bool has_cells_[8] = {};
  bool lip_sync_ = false;
};

TEST(StoryScripts, EveryScriptIsWrittenInTheScriptLanguage) {
  ASSERT_EQ(mkdata::ScriptMembers().size(), 16u);
  for (const std::string& name : mkdata::ScriptMembers()) {
    const mkdata_test::Bytes bytes = mkdata_test::ReadMember(name);
    ASSERT_FALSE(bytes.empty()) << name;
    const std::string script(bytes.begin(), bytes.end());
    EXPECT_EQ(script.find('\0'), std::string::npos) << name;
    // Shift-JIS throughout: converting to UTF-8 and back loses nothing.
    EXPECT_EQ(platform::Utf8ToSjis(platform::SjisToUtf8(script.c_str()).c_str()), script) << name;
    ScriptChecker(name).Check(script);
  }
}

}  // namespace
