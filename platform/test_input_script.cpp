/*
 * Plays scripted input in answer to trace lines. LoadInputScript parses the file into rules, each
 * a prefix with primitive steps; FireInputRules matches a traced line against them and appends the
 * steps of those that fire to one queue; RunScriptedInput, called once per message pump, plays the
 * queue up to the next unfinished wait. Rules and queue share a mutex, while the held modifiers
 * and the pointer's place belong to the main thread alone.
 */
#include "platform/test_input_script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/detail/dialog_window.h"
#include "platform/detail/lock.h"
#include "platform/detail/scripted_input.h"
#include "platform/detail/trace_listener.h"
#include "platform/detail/video.h"
#include "platform/input_test_seams.h"
#include "platform/log.h"
#include "platform/test_seams.h"

namespace platform {
namespace {

// The primitive steps. The script's "tap" and "click" have no kind of their own, since ParseStep
// spells them out as several of these with waits between.
enum class StepKind { kWait, kKeyDown, kKeyUp, kText, kMouse, kPress, kRelease, kClose };

struct Step {
  StepKind kind = StepKind::kWait;
  int x = 0;  // the pumps of a wait; the pointer's place
  int y = 0;
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  std::string text;
};

Step MakeStep(StepKind kind, int x = 0) {
  Step step;
  step.kind = kind;
  step.x = x;
  return step;
}

// One line of the script. The count in matches runs from the load on and decides when a rule with
// nth above 0 fires.
struct Rule {
  std::string prefix;
  int nth = 0;  // 0: every matching line
  int matches = 0;
  std::vector<Step> steps;
};

struct Script {
  std::mutex mutex;
  std::vector<Rule> rules;
  std::deque<Step> queue;  // fired steps, the next first
};

Script& State() {
  static Script script;
  return script;
}

// What only the main thread touches while the steps run.
struct Player {
  Uint16 modifiers = KMOD_NONE;
  int x = 0;  // the pointer, in the receiving window's pixels
  int y = 0;
};

Player& Playing() {
  static Player player;
  return player;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The whole text must be the number: "12" gives 12, while "12x" and an empty text fail.
bool ReadInt(std::string_view text, int* value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && at == end;
}

// "X Y" as two numbers.
bool ReadPoint(std::string_view text, int* x, int* y) {
  const std::size_t space = text.find(' ');
  return space != std::string_view::npos && ReadInt(Trim(text.substr(0, space)), x) &&
         ReadInt(Trim(text.substr(space + 1)), y);
}

bool ReadKey(std::string_view name, SDL_Scancode* key) {
  *key = SDL_GetScancodeFromName(std::string(name).c_str());
  return *key != SDL_SCANCODE_UNKNOWN;
}

// Appends the primitive steps of one script step; false when it is none.
bool ParseStep(std::string_view text, std::vector<Step>* steps) {
  const std::size_t space = text.find(' ');
  const std::string_view word = text.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(text.substr(space + 1));
  Step step;
  if (word == "wait") {
    // "wait 0" is accepted and holds nothing up; a negative count makes the whole line no rule.
    if (!ReadInt(rest, &step.x) || step.x < 0) return false;
    steps->push_back(step);
  } else if (word == "key") {
    // Key names can hold spaces, so the last space parts the name from the direction: "Left Alt
    // down" gives "Left Alt" and "down".
    const std::size_t last = rest.rfind(' ');
    if (last == std::string_view::npos || !ReadKey(Trim(rest.substr(0, last)), &step.key)) return false;
    const std::string_view way = rest.substr(last + 1);
    if (way != "down" && way != "up") return false;
    step.kind = way == "down" ? StepKind::kKeyDown : StepKind::kKeyUp;
    steps->push_back(step);
  } else if (word == "tap") {
    if (!ReadKey(rest, &step.key)) return false;
    step.kind = StepKind::kKeyDown;
    steps->push_back(step);
    // The wait ends the pump in which the key went down, so the program gets a pump with the key
    // held before the release arrives.
    steps->push_back(MakeStep(StepKind::kWait, 1));
    step.kind = StepKind::kKeyUp;
    steps->push_back(step);
  } else if (word == "type") {
    if (rest.empty()) return false;
    step.kind = StepKind::kText;
    step.text = std::string(rest);
    steps->push_back(step);
  } else if (word == "mouse" || word == "click") {
    if (!ReadPoint(rest, &step.x, &step.y)) return false;
    step.kind = StepKind::kMouse;
    steps->push_back(step);
    if (word == "click") {
      // If the pointer moves in pump 5, the press comes in pump 6 and the release in pump 7. Press
      // and release carry no place; Play uses the one the move left behind.
      steps->push_back(MakeStep(StepKind::kWait, 1));
      steps->push_back(MakeStep(StepKind::kPress));
      steps->push_back(MakeStep(StepKind::kWait, 1));
      steps->push_back(MakeStep(StepKind::kRelease));
    }
  } else if (word == "close" && rest.empty()) {
    steps->push_back(MakeStep(StepKind::kClose));
  } else {
    return false;
  }
  return true;
}

// "on PREFIX[ #k]: STEP; STEP..." as a rule; false when the line is none.
bool ParseRule(std::string_view line, Rule* rule) {
  if (line.substr(0, 3) != "on ") return false;
  const std::size_t colon = line.find(": ", 3);
  if (colon == std::string_view::npos) return false;
  std::string_view prefix = line.substr(3, colon - 3);
  const std::size_t mark = prefix.rfind(" #");
  if (mark != std::string_view::npos && ReadInt(prefix.substr(mark + 2), &rule->nth)) {
    // 0 stands for a rule without a count, so "#0" is refused rather than read as "every line".
    if (rule->nth < 1) return false;
    prefix = prefix.substr(0, mark);
  }
  if (prefix.empty()) return false;
  rule->prefix = std::string(prefix);
  std::string_view steps = line.substr(colon + 2);
  while (!steps.empty()) {
    // Steps are cut at each ";" before they are parsed, so the text of a "type" step cannot hold
    // one. One ";" at the line's end leaves nothing to parse and does no harm, but ";;" makes an
    // empty step, which is refused.
    const std::size_t end = steps.find(';');
    if (!ParseStep(Trim(steps.substr(0, end)), &rule->steps)) return false;
    steps = end == std::string_view::npos ? std::string_view() : steps.substr(end + 1);
  }
  return !rule->steps.empty();
}

Uint16 ModifierOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_LSHIFT:
      return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
      return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL:
      return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL:
      return KMOD_RCTRL;
    case SDL_SCANCODE_LALT:
      return KMOD_LALT;
    case SDL_SCANCODE_RALT:
      return KMOD_RALT;
    default:
      return KMOD_NONE;
  }
}

// The window pixel that shows screen pixel (x, y): the library's window is
// scaled, a dialog's is not.
void ToWindowPixels(int x, int y, int* window_x, int* window_y) {
  *window_x = x;
  *window_y = y;
  if (detail::RunningDialog() != nullptr) return;
  detail::PlatformGuard guard(detail::PlatformLock());
  SDL_Window* window = detail::Window();
  SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
  if (renderer != nullptr) {
    // The added half aims at the middle of the screen pixel, away from the edge where rounding
    // could pick its neighbour. At double scale, x = 10 gives 10.5 * 2 = 21, inside the window
    // pixels 20 and 21 that show it.
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, window_x, window_y);
  }
}

// A text event holds a few bytes only: longer text goes in several, each
// ending at a character's end.
void TypeText(const std::string& utf8) {
  constexpr std::size_t kEventBytes = sizeof(SDL_TextInputEvent::text) - 1;
  std::size_t start = 0;
  while (start < utf8.size()) {
    // The cut then moves back while it would fall before a UTF-8 continuation byte (10xxxxxx).
    // With 31 bytes of room and three-byte characters, byte 31 lies inside the eleventh character,
    // so the cut goes to 30 and ten whole characters are sent.
    std::size_t end = std::min(start + kEventBytes, utf8.size());
    while (end < utf8.size() && end > start && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    if (end == start) break;  // no character ends within an event's room
    test::InjectText(utf8.substr(start, end - start).c_str());
    start = end;
  }
}

void Play(const Step& step) {
  Player& player = Playing();
  switch (step.kind) {
    case StepKind::kKeyDown:
      // The modifier is set before the event goes out, so the press of Shift already carries
      // Shift; on release it is cleared first, so the release no longer does.
      player.modifiers |= ModifierOf(step.key);
      test::InjectKey(step.key, true, player.modifiers);
      break;
    case StepKind::kKeyUp:
      player.modifiers &= static_cast<Uint16>(~ModifierOf(step.key));
      test::InjectKey(step.key, false, player.modifiers);
      break;
    case StepKind::kText:
      TypeText(step.text);
      break;
    case StepKind::kMouse:
      ToWindowPixels(step.x, step.y, &player.x, &player.y);
      test::InjectMouseMotion(player.x, player.y);
      break;
    case StepKind::kPress:
    case StepKind::kRelease:
      test::InjectMouseButton(SDL_BUTTON_LEFT, step.kind == StepKind::kPress, player.x, player.y);
      break;
    case StepKind::kClose:
      test::InjectWindowClose();
      break;
    case StepKind::kWait:
      break;
  }
}

}  // namespace

namespace detail {

// Tests every rule in file order, so when several match one line their steps queue in that order,
// behind steps still waiting. The steps are copied, which lets a rule fire again.
void FireInputRules(const std::string& line) {
  Script& script = State();
  std::lock_guard<std::mutex> guard(script.mutex);
  for (Rule& rule : script.rules) {
    if (line.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
    ++rule.matches;
    if (rule.nth == 0 || rule.matches == rule.nth)
      script.queue.insert(script.queue.end(), rule.steps.begin(), rule.steps.end());
  }
}

void RunScriptedInput() {
  Script& script = State();
  for (;;) {
    Step step;
    {
      std::lock_guard<std::mutex> guard(script.mutex);
      if (script.queue.empty()) return;
      Step& next = script.queue.front();
      // A wait stays at the front and is counted down in place. "wait 2" met in pump 1 drops to 1
      // and ends that pump, drops to 0 and ends pump 2, and in pump 3 is taken off so that the
      // next steps run.
      if (next.kind == StepKind::kWait && next.x > 0) {
        --next.x;  // this pump is spent
        return;
      }
      step = std::move(next);
      script.queue.pop_front();
    }
    // Played with the mutex released, because a line traced meanwhile enters FireInputRules, which
    // takes the same mutex. Steps queued that way can still run in this pump, as the loop looks at
    // the queue again.
    Play(step);
  }
}

}  // namespace detail

namespace test {

bool LoadInputScript(const char* path) {
  std::ifstream file(path != nullptr ? path : "");
  if (!file) {
    LogPrintf("input script: can't read '%s'", path != nullptr ? path : "");
    return false;
  }
  // Rules gather here and replace the old ones only after the last line has parsed, so a failed
  // load leaves an earlier script in force.
  std::vector<Rule> rules;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    Rule rule;
    if (!ParseRule(text, &rule)) {
      LogPrintf("input script: line %d of '%s' is no rule", number, path);
      return false;
    }
    rules.push_back(std::move(rule));
  }
  {
    Script& script = State();
    std::lock_guard<std::mutex> guard(script.mutex);
    script.rules = std::move(rules);
    // Steps already fired by an earlier script are dropped along with its rules.
    script.queue.clear();
  }
  detail::ListenToTrace();
  return true;
}

}  // namespace test
}  // namespace platform
