#pragma once
// The story-script engine's records (windows, chips, the interpreter's
// state and its line and argument buffers) and the calls its files share.
// Everything runs on the main thread.
#include <climits>

constexpr int kAdvWindowCount = 32;
constexpr int kAdvChipCount = 8;
constexpr int kAdvCellEntries = 16;     // at most 15 cell numbers and the closing 0
constexpr int kAdvMaxArgs = 32;
constexpr int kAdvLineSize = 1024;      // a line, the appended blank and the end mark
constexpr int kAdvLineMax = kAdvLineSize - 2;
constexpr int kAdvMessageSize = 4096;   // at most 4095 bytes of text and the end mark

// Interpreter states.
constexpr int kAdvRunning = 0;
constexpr int kAdvTyping = 1;
constexpr int kAdvTimedWait = 2;
constexpr int kAdvKeyWait = 3;
constexpr int kAdvKeyWaitClear = 4;
constexpr int kAdvFadeIn = 5;
constexpr int kAdvFadeOut = 6;
constexpr int kAdvMovie = 7;
constexpr int kAdvVoiceWait = 8;
constexpr int kAdvFinished = 99;

// Chip modes; any other value shows nothing.
constexpr int kAdvChipFixed = -1;
constexpr int kAdvChipLipSync = 1;

// Argument kinds.
constexpr int kAdvInteger = 0;
constexpr int kAdvString = 1;
constexpr int kAdvReal = 2;

struct AdvToken {
  union {
    int integer;
    char* text;  // inside AdvState::argText, valid until the next line is read
    double real;
  } value;
  int kind;
};

struct AdvWindow {
  int shown = 0;               // 1 while the picture is drawn
  int x = 0, y = 0, w = 0, h = 0;
  char* pictureName = nullptr;  // own copy of the member name last loaded here
  int pictureImage = -1;        // image slot, -1 for none
  int pictureX = 0, pictureY = 0;  // offset from the window's corner
};

struct AdvChip {
  int image = -1;   // sheet's image slot, -1 for none
  int window = -1;  // -1 while off
  int cell = 0;     // the fixed cell
  int x = 0, y = 0;  // offset from the window's corner
  int mode = 0;
  int cells[kAdvCellEntries] = {};  // lip-sync cells counted from 1, ended by a 0
  int cellIndex = 0;
  int timer = 0;    // frames of pause before the animation restarts
};

struct AdvState {
  const char* scriptName = nullptr;  // for messages
  int lineNumber = 0;                // lines consumed so far in this script
  char message[kAdvMessageSize] = {};  // text typed since the last clear
  int messageLength = 0;
  int cursor = 0;                    // bytes of the message shown
  int state = kAdvRunning;
  int resumeState = kAdvRunning;     // state after a voice-queue wait
  int waitCounter = 0;
  int typingSpeed = 3;               // frames per typed character, kept across scenes
  int textWindow = 0;
  int buttonWindow = 0;
  int movieGraph = -1;
  int movieWindow = 0;
  int savedScreenSwitch = 0;
  int screenSwitchSaved = 0;         // 1 while savedScreenSwitch waits to be put back
  int voice = -1;                    // sound slot of the current voice
  char* queuedVoice = nullptr;       // own copy of the member name, or null
  int queuedMode = 0;                // its play mode
  int textOverflowLogged = 0;        // 1 once this scene's overflow was logged

  // The line reader's working storage.
  char line[kAdvLineSize] = {};
  char argText[kAdvLineSize] = {};   // the line's arguments, cut into strings
  AdvToken args[kAdvMaxArgs] = {};
  int argCount = 0;
};

extern AdvWindow AdvWindows[kAdvWindowCount];
extern AdvChip AdvChips[kAdvChipCount];
extern AdvState Adv;

// Interprets lines from position until a command waits or the text (ended
// by a 0 byte) ends. Returns the position of the next line to interpret.
const char* RunAdvCommands(const char* position);

// Splits the rest of a command line into Adv.args: separated by TAB, blank
// or comma, "//" ending the line, at most 32 kept. Strings are cut in place.
// Returns the count (also left in Adv.argCount).
int SplitAdvArgs(char* rest);

// Once a frame: starts the queued voice once the current one has ended or a
// key is pressed. Returns 1 while the queued voice still waits, else 0.
int PumpAdvVoice();

// The pad word of joypad 1 and the keyboard, with a bit for Return; a key
// counts as pressed while it is not 0.
int PollAdvKeys();

// Plays a voice once (mode 2) or looped (mode 1) as the current voice;
// nothing plays when it does not load.
void StartAdvVoice(const char* name, int mode);
// Stops and frees the current voice, if any.
void StopAdvVoice();

// Opens the movie file for the window, forbids the window switch and starts
// the movie; an open movie is closed first.
void StartAdvMovie(int window, const char* path);
// Draws the movie into its window while it plays and no key is pressed;
// otherwise ends it and goes back to state 0.
void DrawAdvMovie(int pressed);
// Stops and deletes the open movie and puts back a saved window switch.
void CloseAdvMovie();

// Empties the message and puts the cursor at its start.
void ClearAdvMessage();

// What a command line came to.
constexpr int kAdvGoOn = 0;         // the next line follows in the same call
constexpr int kAdvHandBack = 1;     // the command waits: back to the frame loop
constexpr int kAdvSyntaxError = 2;

// Looks up the keyword of the command line (from its first non-blank byte,
// with the appended blank), splits and checks its arguments and runs it.
// Returns kAdvSyntaxError, without any effect, for an unknown keyword or
// arguments that break the command's rule.
int RunAdvCommandLine(char* line);

// Draws the frame: pictures, chips, text, the key marker, the movie.
void DrawAdvScene(int pressed);

// Bytes of 0x80 and above lead a two-byte character.
inline bool IsAdvLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// a + b, held to the int range (script coordinates are any 32-bit numbers).
inline int AdvAdd(long long a, long long b) {
  const long long sum = a + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
