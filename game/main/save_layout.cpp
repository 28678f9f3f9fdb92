/*
 * Turns the saved globals into the save file's bytes and back. One walk, ForEachSavedValue, fixes
 * the order, and sizing, start values, encoding and decoding each pass a visitor through it, so
 * they cannot disagree on the layout. A ValueRule travels with each value; only the start-value
 * and decoding visitors read it. Encoding reads the globals, the other two functions overwrite
 * them in place.
 */
#include "game/main/save_layout.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <type_traits>

namespace {

static_assert(sizeof(int) == 4, "save records are 32-bit integers");

// The values a saved integer may hold and what it starts with. A value
// outside [low, high] is clamped when clamp is set, else it gets start.
struct ValueRule {
  int start;
  int low;
  int high;
  bool clamp;
};

// The range is all of int, so no stored time is ever replaced, not even a negative one.
constexpr ValueRule kPlayTime{0, INT_MIN, INT_MAX, false};
constexpr ValueRule kCharacterType{0, 0, kCharacterTypeCount - 1, false};
constexpr ValueRule kStageIndex{0, 0, kStageCount - 1, false};
constexpr ValueRule kRank{0, 0, kRankCount - 1, false};
constexpr ValueRule kFlag{0, 0, 1, false};
// The game treats every level from kMaxPassLevel up alike.
constexpr ValueRule kPassLevelRule{0, 0, kMaxPassLevel, true};
// Zero is an item kind, so an empty slot needs -1 both as its start and as its lowest value.
constexpr ValueRule kGarageItem{kNoItem, kNoItem, kLastItemKind, false};

// Calls visit(value, rule) on every saved record in file order.
template <typename Visit>
constexpr void ForEachSavedValue(Visit&& visit) {
  visit(LastPlay.time, kPlayTime);
  visit(LastPlay.type, kCharacterType);
  visit(LastPlay.stage, kStageIndex);
  for (StageClearRecord& record : StageRecord) {
    visit(record.time, kPlayTime);
    visit(record.type, kCharacterType);
    visit(record.rank, kRank);
  }
  visit(AllCleared, kFlag);
  visit(FourthCharacterUnlocked, kFlag);
  visit(OtherProductFound, kFlag);
  for (int& unlocked : BigItemUnlocked) visit(unlocked, kFlag);
  for (int& level : PassLevel) visit(level, kPassLevelRule);
  visit(GameOptions.soundOff, kFlag);
  visit(GameOptions.movieOff, kFlag);
  visit(GameOptions.fullScreen, kFlag);
  for (unsigned char& used : UsedPassCodes) visit(used, kFlag);
  for (int& slot : GarageSlots) visit(slot, kGarageItem);
}

constexpr std::size_t SavedSize() {
  std::size_t size = 0;
  // Only sizes are taken and no record is read, so this can run at compile time: 64 ints make 256
  // bytes, and the 128 pass-code marks bring them to 384.
  ForEachSavedValue([&](auto& value, const ValueRule&) { size += sizeof value; });
  return size;
}
static_assert(SavedSize() == kSaveDataSize, "the records fill the file exactly");

}  // namespace

void SetSaveStartValues() {
  ForEachSavedValue([](auto& value, const ValueRule& rule) {
    value = static_cast<std::remove_reference_t<decltype(value)>>(rule.start);
  });
}

SaveImage EncodeSaveData() {
  SaveImage image{};
  std::size_t at = 0;
  ForEachSavedValue([&](auto& value, const ValueRule&) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < sizeof value; ++i) {
      // The lowest byte goes first: 300 is stored as 2C 01 00 00, and an empty slot's -1 as four
      // FF bytes. A pass-code mark takes one round.
      image[at++] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
  });
  return image;
}

int DecodeSaveData(const SaveImage& image) {
  std::size_t at = 0;
  int changed = 0;
  ForEachSavedValue([&](auto& value, const ValueRule& rule) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < sizeof value; ++i) {
      bits |= static_cast<std::uint32_t>(image[at++]) << (8 * i);
    }
    const int stored = static_cast<int>(bits);
    int kept = stored;
    if (stored < rule.low || stored > rule.high) {
      // A stored pass level of 40 becomes 32, while a stage index of 20 becomes 0.
      kept = rule.clamp ? std::clamp(stored, rule.low, rule.high) : rule.start;
      ++changed;
    }
    value = static_cast<std::remove_reference_t<decltype(value)>>(kept);
  });
  return changed;
}
