#include "tools/mkdata/script_writer.h"

#include <stdexcept>

#include "platform/sjis_text.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

constexpr int kBackdrop = 0;
constexpr int kFrame = 3;
constexpr int kFaceWindow = 4;
constexpr int kTextWindow = 5;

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
  const bool runs_on = i + 1 == sjis.size() && sjis[i] == 'c';
  if (i > 0 && (i == sjis.size() || runs_on)) return;
  throw std::logic_error("not a script text line: " + utf8);
}

}  // namespace

ScriptWriter::ScriptWriter(std::string_view heading) { Put("// " + std::string(heading)); }

void ScriptWriter::Put(std::string line) { lines_.push_back(std::move(line)); }

void ScriptWriter::Open(std::string_view music, std::string_view backdrop) {
  Put("bgmon " + std::string(music));
  Put("speed 3");
  Put("win " + std::to_string(kBackdrop) + " 0 0 640 480");
  Put("win 1 0 0 640 480");
  Put("win 2 0 0 640 480");
  Put("win " + std::to_string(kFrame) + " 0 320 640 160");
  Put("win " + std::to_string(kFaceWindow) + " 16 336 128 128");
  Put("win " + std::to_string(kTextWindow) + " 160 344 464 120");
  Put("text " + std::to_string(kTextWindow));
  Put("pon " + std::to_string(kBackdrop) + " 0 0 " + std::string(backdrop));
  Put("fadein");
  Put("pon " + std::to_string(kFrame) + " 0 0 adv/frame.bmp 0");
}

void ScriptWriter::Stand(std::string_view person, bool right) {
  Put(std::string("pon ") + (right ? "2 376" : "1 24") + " 8 adv/chr_" + std::string(person) + ".bmp 0");
}

void ScriptWriter::Leave(bool right) { Put(right ? "poff 2" : "poff 1"); }

void ScriptWriter::Say(std::string_view person, Face face, int voice, const std::vector<std::string_view>& lines) {
  const std::string id(person);
  const std::string window = std::to_string(kFaceWindow);
  if (speaker_ != id) {
    Put("chipload 0 4 4 1 128 128 adv/face_" + id + ".bmp 0");
    Put("chipload 1 3 3 1 128 128 adv/mouth_" + id + ".bmp 0");
    speaker_ = id;
  }
  Put("con 0 " + window + " " + std::to_string(static_cast<int>(face)));
  // Mouth cells counted from 1: closed 1, half open 2, open 3.
  Put("anime 1 " + window + " 0 0 1 2 3 2 1 2 3 3 2 1");
  Put("wavon adv/voice/" + id + "_0" + std::to_string(voice) + ".wav");
  Put("【" + std::string(FindPerson(person).name) + "】");
  for (std::string_view line : lines) Put(std::string(line));
  Put("buttoncls " + std::to_string(kFrame));
}

void ScriptWriter::Narrate(const std::vector<std::string_view>& lines) {
  Put("coff 0");
  Put("coff 1");
  for (std::string_view line : lines) Put(std::string(line));
  Put("buttoncls " + std::to_string(kFrame));
}

void ScriptWriter::Wait(int frames) { Put("wait " + std::to_string(frames)); }

void ScriptWriter::Speed(int frames_per_character) { Put("speed " + std::to_string(frames_per_character)); }

void ScriptWriter::Close() {
  Put("wavoff");
  Put("coff 0");
  Put("coff 1");
  Put("fadeout");
}

Bytes ScriptWriter::Finish() const {
  Bytes out;
  for (const std::string& line : lines_) {
    const std::string sjis = platform::Utf8ToSjis(line.c_str());
    if (platform::SjisToUtf8(sjis.c_str()) != line) throw std::logic_error("not Shift-JIS text: " + line);
    if (!sjis.empty() && static_cast<std::uint8_t>(sjis[0]) >= 0x80) CheckTextLine(sjis, line);
    PutText(out, sjis);
    PutText(out, "\r\n");
  }
  return out;
}

}  // namespace mkdata
