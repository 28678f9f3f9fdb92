// The line reader: lines into the line buffer, text blocks into the
// message, command lines to the command table.
#include <cstring>

#include "game/script/adv_state.h"
#include "platform/log.h"

namespace {


bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Copies the line at p, CR bytes dropped and at most kAdvLineMax bytes
// kept, into the line buffer with a blank appended, and counts it. Returns
// the position after its LF.
const char* ReadLine(const char* p) {
  ++Adv.lineNumber;
  int kept = 0;
  bool cut = false;
  for (; *p != 0 && *p != '\n'; ++p) {
    if (*p == '\r') continue;
    if (kept < kAdvLineMax) {
      Adv.line[kept++] = *p;
    } else {
      cut = true;
    }
  }
  if (*p == '\n') ++p;
  Adv.line[kept++] = ' ';
  Adv.line[kept] = 0;
  if (cut) platform::LogPrintf("Line too long at %s(%d).", Adv.scriptName, Adv.lineNumber);
  return p;
}

char* FirstNonBlank(char* s) {
  while (IsBlank(*s)) ++s;
  return s;
}

// Whether the line at p, read as ReadLine reads it, is a text line.
bool NextLineIsText(const char* p) {
  for (int kept = 0; *p != 0 && *p != '\n' && kept < kAdvLineMax; ++p) {
    if (*p == '\r') continue;
    if (!IsBlank(*p)) return IsAdvLeadByte(*p);
    ++kept;
  }
  return false;
}

// Appends n bytes to the message when they fit; the first overflow of a
// scene is logged.
bool AppendToMessage(const char* bytes, int n) {
  if (Adv.messageLength + n > kAdvMessageSize - 1) {
    if (Adv.textOverflowLogged == 0) {
      platform::LogPrintf("Text too long at %s(%d).", Adv.scriptName, Adv.lineNumber);
      Adv.textOverflowLogged = 1;
    }
    return false;
  }
  std::memcpy(Adv.message + Adv.messageLength, bytes, static_cast<std::size_t>(n));
  Adv.messageLength += n;
  Adv.message[Adv.messageLength] = 0;
  return true;
}

// The run of two-byte characters at the line's start, then a CR, or the
// "c" that ends the run when no line break is to follow. The line always
// ends in the appended blank, so a lead byte has a second byte.
void AppendTextLine(const char* s) {
  for (; IsAdvLeadByte(*s); s += 2) {
    if (!AppendToMessage(s, 2)) return;
  }
  AppendToMessage(*s == 'c' ? "c" : "\r", 1);
}

bool IsComment(const char* s) { return s[0] == '/' && s[1] == '/'; }

}  // namespace

const char* RunAdvCommands(const char* position) {
  const char* p = position;
  while (*p != 0) {
    p = ReadLine(p);
    char* line = FirstNonBlank(Adv.line);
    if (*line == 0 || IsComment(line)) continue;
    if (IsAdvLeadByte(*line)) {
      AppendTextLine(line);
      while (NextLineIsText(p)) {
        p = ReadLine(p);
        AppendTextLine(FirstNonBlank(Adv.line));
      }
      Adv.state = kAdvTyping;
      return p;
    }
    const int outcome = RunAdvCommandLine(line);
    if (outcome == kAdvSyntaxError) {
      // The line as written, without the appended blank.
      const int length = static_cast<int>(std::strlen(line)) - 1;
      platform::LogPrintf("Syntax error at %s(%d): %.*s.", Adv.scriptName, Adv.lineNumber, length, line);
      return p;
    }
    if (outcome == kAdvHandBack) return p;
  }
  return p;
}
