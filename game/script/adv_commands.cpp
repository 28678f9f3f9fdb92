// The command table of the script language: each keyword with its
// argument rule and its effect.
#include <cstdlib>
#include <cstring>

#include "game/script/adv_state.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "media/music.h"
#include "media/sound_slots.h"
#include "platform/random.h"

namespace {

struct AdvCommand {
  const char* keyword;  // with its trailing blank
  int minArgs;
  int maxArgs;
  // The kind of each argument: f a file name, w a window, c a chip, n a
  // whole number; rest is the kind of those past the list, 0 for any.
  const char* kinds;
  char rest;
  bool (*run)();        // true when the command hands back to the frame loop
};

// Reads the union without checking the kind; ArgumentsFit has already passed every argument the
// commands read.
int Number(int i) { return Adv.args[i].value.integer; }
int NumberOr(int i, int absent) { return Adv.argCount > i ? Number(i) : absent; }
// Points into Adv.argText, which the next command line overwrites, so a name that must last is
// copied.
char* Text(int i) { return Adv.args[i].value.text; }

// A path on disk as written, with "\" separators made "/".
char* DiskPath(int i) {
  for (char* p = Text(i); *p != 0; ++p) {
    if (*p == '\\') *p = '/';
  }
  return Text(i);
}

bool PlayMusic() {
  PlayGMusic(DiskPath(0), NumberOr(1, 1) == 1 ? 1 : 2);
  return false;
}

bool StopMusic() {
  StopGMusic();
  return false;
}

// With no current voice it starts at once. Otherwise the name is queued, replacing one already
// waiting, and control goes back to the frame loop, where PumpAdvVoice starts it later.
bool PlayVoice() {
  const int mode = NumberOr(1, 0) == 1 ? kGSoundLoop : kGSoundOnce;
  if (Adv.voice == -1) {
    StartAdvVoice(Text(0), mode);
    return false;
  }
  std::free(Adv.queuedVoice);
  Adv.queuedVoice = strdup(Text(0));
  Adv.queuedMode = mode;
  return true;
}

bool StopVoice() {
  StopAdvVoice();
  return false;
}

bool PlayMovie() {
  StartAdvMovie(Number(0), DiskPath(1));
  return false;
}

bool Animate() {
  AdvChip& chip = AdvChips[Number(0)];
  // The table allows at most 20 arguments, so at most 15 cells land in 0..14 and the closing 0
  // still fits at 15. Seven arguments ending in 3, 4 give cells 3, 4, 0; with only five the
  // earlier list stays.
  if (Adv.argCount > 5) {
    int k = 0;
    for (int i = 5; i < Adv.argCount; ++i) chip.cells[k++] = Number(i);
    chip.cells[k] = 0;
  }
  // Only one lip-sync chip shows at a time.
  for (AdvChip& other : AdvChips) {
    if (other.mode == kAdvChipLipSync) {
      other.mode = kAdvChipFixed;
      other.window = -1;
    }
  }
  // Set after the loop above, which may have just switched this same chip off.
  chip.cell = -1;
  chip.window = Number(1);
  chip.x = Number(2);
  chip.y = Number(3);
  chip.mode = Number(4);
  chip.cellIndex = 0;
  if (chip.mode == kAdvChipLipSync) chip.timer = platform::RandomInt(5) + 8;
  return false;
}

bool SetSpeed() {
  // TypeStep takes FrameCount modulo this value, so it must not be 0.
  Adv.typingSpeed = Number(0) < 1 ? 1 : Number(0);
  return false;
}

bool SetWindow() {
  AdvWindow& window = AdvWindows[Number(0)];
  window.x = Number(1);
  window.y = Number(2);
  window.w = Number(3);
  window.h = Number(4);
  return false;
}

bool SetTextWindow() {
  Adv.textWindow = Number(0);
  return false;
}

bool LoadChip() {
  AdvChip& chip = AdvChips[Number(0)];
  // The old sheet's slot is freed before its number is overwritten.
  if (chip.image != -1) FreeGImage(chip.image);
  chip.image = LoadGDivImage(Text(6), Number(1), Number(2), Number(3), Number(4), Number(5), 1, NumberOr(7, -1));
  chip.window = -1;
  chip.cell = -1;
  chip.mode = kAdvChipFixed;
  return false;
}

bool HideChip() {
  AdvChip& chip = AdvChips[Number(0)];
  chip.window = -1;
  chip.mode = kAdvChipFixed;
  return false;
}

bool ShowChip() {
  AdvChip& chip = AdvChips[Number(0)];
  chip.window = Number(1);
  // Counted from 0, unlike the anime list, which counts from 1: 2 here and 3 there mean the same
  // cell.
  chip.cell = Number(2);
  chip.x = NumberOr(3, 0);
  chip.y = NumberOr(4, 0);
  return false;
}

bool HidePicture() {
  // Image and name are kept, so a later pon of the same file needs no load.
  AdvWindows[Number(0)].shown = 0;
  return false;
}

bool ShowPicture() {
  AdvWindow& window = AdvWindows[Number(0)];
  const char* file = Text(3);
  // A picture that failed to load is tried again by the next "pon" of it.
  const bool held = window.pictureImage != -1 && window.pictureName != nullptr &&
                    std::strcmp(window.pictureName, file) == 0;
  if (!held) {
    if (window.pictureImage != -1) FreeGImage(window.pictureImage);
    std::free(window.pictureName);
    window.pictureImage = LoadGImage(file, 1, NumberOr(4, -1), 0, 0);
    window.pictureName = strdup(file);
  }
  window.pictureX = Number(1);
  window.pictureY = Number(2);
  window.shown = 1;
  return false;
}

// Setting the state does not stop the reader; returning true does, and StepWaitingState then
// counts down.
bool Wait() {
  Adv.state = kAdvTimedWait;
  Adv.waitCounter = Number(0);
  return true;
}

bool WaitForKey() {
  Adv.buttonWindow = Number(0);
  Adv.state = kAdvKeyWait;
  return true;
}

bool WaitForKeyThenClear() {
  Adv.buttonWindow = Number(0);
  Adv.state = kAdvKeyWaitClear;
  return true;
}

bool FadeIn() {
  SetFade(2, 0, 16);
  Adv.state = kAdvFadeIn;
  return true;
}

bool FadeOut() {
  SetFade(1, 256, 16);
  Adv.state = kAdvFadeOut;
  return true;
}

// Matched as prefixes: the trailing blank keeps "button " from catching "buttoncls ", and the
// reader's appended blank lets a keyword stand without arguments.
constexpr AdvCommand kCommands[] = {
    {"bgmon ", 1, kAdvMaxArgs, "fn", 0, PlayMusic},
    {"bgmoff ", 0, 0, "", 0, StopMusic},
    {"bgmstop ", 0, 0, "", 0, StopMusic},
    {"wavon ", 1, kAdvMaxArgs, "fn", 0, PlayVoice},
    {"wavoff ", 0, 0, "", 0, StopVoice},
    {"wavstop ", 0, 0, "", 0, StopVoice},
    {"movie ", 2, kAdvMaxArgs, "wf", 0, PlayMovie},
    {"anime ", 5, 5 + kAdvCellEntries - 1, "cwnnn", 'n', Animate},
    {"speed ", 1, 1, "n", 0, SetSpeed},
    {"win ", 5, 5, "wnnnn", 0, SetWindow},
    {"text ", 1, 1, "w", 0, SetTextWindow},
    {"chipload ", 7, kAdvMaxArgs, "cnnnnnfn", 0, LoadChip},
    {"coff ", 1, kAdvMaxArgs, "c", 0, HideChip},
    {"con ", 3, kAdvMaxArgs, "cwnnn", 0, ShowChip},
    {"poff ", 1, kAdvMaxArgs, "w", 0, HidePicture},
    {"pon ", 4, kAdvMaxArgs, "wnnfn", 0, ShowPicture},
    {"wait ", 1, 1, "n", 0, Wait},
    {"button ", 1, 1, "w", 0, WaitForKey},
    {"buttoncls ", 1, 1, "w", 0, WaitForKeyThenClear},
    {"fadein ", 0, kAdvMaxArgs, "", 0, FadeIn},
    {"fadeout ", 0, kAdvMaxArgs, "", 0, FadeOut},
};

// A real fits no listed kind, and a name made only of digits is an integer, so it fails f. An
// empty argument counts as the integer 0 and so passes n, w and c.
bool KindFits(char kind, const AdvToken& token) {
  if (kind == 'f') return token.kind == kAdvString;
  if (token.kind != kAdvInteger) return false;
  const int value = token.value.integer;
  // The commands index AdvWindows and AdvChips without a check of their own, so these ranges keep
  // them in bounds.
  if (kind == 'w') return value >= 0 && value < kAdvWindowCount;
  if (kind == 'c') return value >= 0 && value < kAdvChipCount;
  return true;
}

bool ArgumentsFit(const AdvCommand& command) {
  if (Adv.argCount < command.minArgs || Adv.argCount > command.maxArgs) return false;
  const int listed = static_cast<int>(std::strlen(command.kinds));
  for (int i = 0; i < Adv.argCount; ++i) {
    // Arguments past the list go unchecked when rest is 0: bgmon with a third argument of any kind
    // still runs and ignores it.
    const char kind = i < listed ? command.kinds[i] : command.rest;
    if (kind != 0 && !KindFits(kind, Adv.args[i])) return false;
  }
  return true;
}

}  // namespace

int RunAdvCommandLine(char* line) {
  for (const AdvCommand& command : kCommands) {
    const std::size_t length = std::strlen(command.keyword);
    if (std::strncmp(line, command.keyword, length) != 0) continue;
    // Splitting writes 0 bytes into its buffer, so it works on a copy and the line stays whole for
    // the syntax error log. Both buffers have the same size, so the copy fits.
    std::strcpy(Adv.argText, line + length);
    SplitAdvArgs(Adv.argText);
    if (!ArgumentsFit(command)) return kAdvSyntaxError;
    return command.run() ? kAdvHandBack : kAdvGoOn;
  }
  return kAdvSyntaxError;
}
