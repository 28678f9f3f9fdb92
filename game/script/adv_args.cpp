// The argument splitter of command lines.
#include <charconv>
#include <cstring>

#include "game/script/adv_state.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

bool IsComment(const char* p) { return p[0] == '/' && p[1] == '/'; }

// Digits after an optional "-", read as a decimal number held to 32 bits.
int WholeNumber(const char* text) {
  const bool negative = *text == '-';
  long long value = 0;
  for (const char* p = text + (negative ? 1 : 0); *p != 0; ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// An integer is digits with at most one "-" in front; a real has exactly one
// "." among them as well; anything else is a string.
AdvToken Classify(char* text) {
  AdvToken token{};
  const char* digits = text + (*text == '-' ? 1 : 0);
  int dots = 0;
  for (const char* p = digits; *p != 0; ++p) {
    if (*p == '.') {
      ++dots;
    } else if (*p < '0' || *p > '9') {
      dots = 2;
      break;
    }
  }
  if (dots == 0) {
    token.kind = kAdvInteger;
    token.value.integer = WholeNumber(text);
  } else if (dots == 1) {
    token.kind = kAdvReal;
    token.value.real = 0.0;
    std::from_chars(text, text + std::strlen(text), token.value.real);
  } else {
    token.kind = kAdvString;
    token.value.text = text;
  }
  return token;
}

}  // namespace

int SplitAdvArgs(char* rest) {
  int count = 0;
  // The keyword's blank separates too, so a comma at the start is an empty
  // argument.
  bool after_separator = true;
  char* p = rest;
  while (*p != 0 && !IsComment(p) && count < kAdvMaxArgs) {
    if (*p == ' ' || *p == '\t') {
      after_separator = true;
      ++p;
      continue;
    }
    if (*p == ',') {
      if (after_separator) {
        AdvToken empty{};
        empty.kind = kAdvInteger;
        empty.value.integer = 0;
        Adv.args[count++] = empty;
      }
      after_separator = true;
      ++p;
      continue;
    }
    char* start = p;
    while (*p != 0 && !IsSeparator(*p) && !IsComment(p)) ++p;
    const bool comment = *p != 0 && !IsSeparator(*p);
    const bool end = *p == 0;
    *p = 0;
    Adv.args[count++] = Classify(start);
    if (end || comment) break;
    after_separator = true;
    ++p;
  }
  Adv.argCount = count;
  return count;
}
