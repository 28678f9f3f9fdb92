/*
 * Builds a story script as a list of UTF-8 lines and turns it into Shift-JIS bytes at the end. The
 * scene methods append commands and spoken text through Put; Finish converts and checks the lines,
 * so bad text is reported there and not where it was added. Speak remembers in speaker_ and
 * mouthCells_ what the script has already set up, so the calls must be made in the order the
 * scenes play.
 */
#include "tools/mkdata/script_writer.h"

#include <stdexcept>

#include "platform/sjis_text.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

// Window numbers. Open defines these windows and the two in between, 1 and 2, where Stand puts the
// left and right figures, so it has to come before the methods that use them.
constexpr int kBackdrop = 0;
constexpr int kFrame = 3;
constexpr int kFaceWindow = 4;
constexpr int kTextWindow = 5;
constexpr int kMovieWindow = 6;

// Bytes 0xA0 to 0xDF are left out: Shift-JIS has its one-byte half-width katakana there, which a
// text line may not contain.
bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(std::uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// A text line of the script language: two-byte characters only, and at most a
// final "c" (no line break after the text).
void CheckTextLine(const std::string& sjis, const std::string& utf8) {
  std::size_t i = 0;
  while (i + 1 < sjis.size() && IsLeadByte(static_cast<std::uint8_t>(sjis[i])) &&
         IsTrailByte(static_cast<std::uint8_t>(sjis[i + 1]))) {
    i += 2;
  }
  // One byte may be left over, and only if it is "c". The bytes 82 A0 63 pass as one character and
  // the mark; 82 A0 61 62 leaves two bytes and throws.
  const bool runs_on = i + 1 == sjis.size() && sjis[i] == 'c';
  if (i > 0 && (i == sjis.size() || runs_on)) return;
  throw std::logic_error("not a script text line: " + utf8);
}

}  // namespace

ScriptWriter::ScriptWriter(std::string_view heading) { Put("// " + std::string(heading)); }

void ScriptWriter::Put(std::string line) { lines_.push_back(std::move(line)); }

void ScriptWriter::Open(std::string_view music, std::string_view backdrop, int music_mode) {
  // Mode 0 is left out of the line here, while Music writes the mode whatever it is.
  Put("bgmon " + std::string(music) + (music_mode != 0 ? " " + std::to_string(music_mode) : ""));
  Put("speed 3");
  Put("win " + std::to_string(kBackdrop) + " 0 0 640 480");
  Put("win 1\t0\t0\t640\t480");
  Put("win 2, 0, 0, 640, 480");
  Put("win " + std::to_string(kFrame) + ",0,320,640,160");
  Put("win " + std::to_string(kFaceWindow) + " 16 336 128 128");
  Put("win " + std::to_string(kTextWindow) + " 160 344 464 120");
  Put("win " + std::to_string(kMovieWindow) + " 160 40 320 240");
  Put("text " + std::to_string(kTextWindow) + "  // the text's corner");
  Put("pon " + std::to_string(kBackdrop) + " 0 0 " + std::string(backdrop));
  Put("fadein // from black");
  Put("pon " + std::to_string(kFrame) + " 0 0 adv/frame.bmp 0");
  Put("");
}

void ScriptWriter::StopMusic() { Put("bgmoff"); }

void ScriptWriter::Music(std::string_view music, int mode) {
  Put("bgmon " + std::string(music) + " " + std::to_string(mode));
}

void ScriptWriter::Stand(std::string_view person, bool right) {
  Put(std::string("\tpon ") + (right ? "2 376" : "1 24") + " 8 adv/chr_" + std::string(person) + ".bmp 0");
}

void ScriptWriter::Leave(bool right) { Put(right ? "poff 2" : "poff 1"); }

void ScriptWriter::Lines(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) Put(std::string(line));
}

// Shared body of Say and Laugh. Chip 0 is the face and chip 1 the mouth. With looped set, the
// voice line gets a final 1, and the voice and mouth are stopped explicitly after the closing
// buttoncls.
void ScriptWriter::Speak(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines,
                         bool looped) {
  const std::string id(person);
  const std::string window = std::to_string(kFaceWindow);
  // The pictures are loaded only when the speaker changes, so several speeches in a row by one
  // person need one pair of chipload lines.
  if (speaker_ != id) {
    Put("chipload 0 4 4 1 128 128 adv/face_" + id + ".bmp");
    Put("chipload 1 3 3 1 128 128 adv/mouth_" + id + ".bmp 0");
    speaker_ = id;
  }
  // A laughing face shakes: it and the mouth stand 2 pixels to the right.
  const std::string shake = looped ? " 2" : " 0";
  // For face 2 this gives "con 0 4 2" in normal speech and "con 0 4 2 2 0" when laughing, the
  // added numbers being the offset.
  Put("con 0 " + window + " " + std::to_string(static_cast<int>(face)) + (looped ? shake + " 0" : ""));
  // Mouth cells counted from 1: closed 1, half open 2, open 3; once given
  // they stay with the chip.
  Put("anime 1 " + window + shake + " 0 1" + (mouthCells_ ? "" : " 1 2 3 2 1 2 3 3 2 1"));
  mouthCells_ = true;
  Put("wavon adv/voice/" + id + "_0" + std::to_string(voice) + ".wav" + (looped ? " 1" : ""));
  Put("【" + std::string(FindPerson(person).name) + "】");
  Lines(lines);
  Put("buttoncls " + std::to_string(kFrame));
  if (looped) {
    Put("wavstop");
    Put("anime 1 " + window + " 0 0 -1");
  }
}

void ScriptWriter::Say(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines) {
  Speak(person, face, voice, lines, false);
}

void ScriptWriter::Laugh(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines) {
  Speak(person, face, voice, lines, true);
}

// Takes the face and mouth away before the text. speaker_ is left alone, so if the same person
// speaks next, no new chipload is written. With after_key empty, there is a single page and no
// "button" line.
void ScriptWriter::Narrate(const std::vector<std::string_view>& lines, const std::vector<std::string_view>& after_key) {
  Put("coff 0");
  Put("coff 1");
  Lines(lines);
  if (!after_key.empty()) {
    Put("button " + std::to_string(kFrame));
    Lines(after_key);
  }
  Put("buttoncls " + std::to_string(kFrame));
}

void ScriptWriter::Movie(std::string_view file) {
  Put("movie " + std::to_string(kMovieWindow) + " " + std::string(file));
  Put("wait 300");
}

void ScriptWriter::Wait(int frames) { Put("wait " + std::to_string(frames)); }

void ScriptWriter::Speed(int frames_per_character) { Put("speed " + std::to_string(frames_per_character)); }

void ScriptWriter::Close(bool stop_music) {
  Put("");
  Put("wavoff");
  Put("coff 0");
  Put("coff 1");
  if (stop_music) Put("bgmstop");
  Put("fadeout");
}

Bytes ScriptWriter::Finish() const {
  Bytes out;
  for (const std::string& line : lines_) {
    const std::string sjis = platform::Utf8ToSjis(line.c_str());
    // A character with no Shift-JIS form does not survive the way there and back, so the
    // comparison catches it before it is lost from the script.
    if (platform::SjisToUtf8(sjis.c_str()) != line) throw std::logic_error("not Shift-JIS text: " + line);
    // A first byte of 0x80 or above marks a text line; commands, comments and indented lines start
    // with ASCII and skip the check. The speaker's name in its brackets is checked like other
    // text.
    if (!sjis.empty() && static_cast<std::uint8_t>(sjis[0]) >= 0x80) CheckTextLine(sjis, line);
    PutText(out, sjis);
    PutText(out, "\r\n");
  }
  return out;
}

}  // namespace mkdata
