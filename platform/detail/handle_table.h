#pragma once
// A fixed table of objects reached through handles. A handle carries the
// kind of table, the slot and the slot's generation, and the generation
// moves on whenever the slot is emptied, so a handle kept after its object
// was removed never reaches the object that takes the slot next.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform::detail {

template <class T, int kCapacity, int kKind>
class HandleTable {
  static constexpr int kSlotBits = 12;
  static constexpr int kGenerationBits = 16;
  static constexpr int kKindShift = kSlotBits + kGenerationBits;
  static_assert(kCapacity > 0 && kCapacity <= (1 << kSlotBits));
  static_assert(kKind > 0 && kKind < 8);

 public:
  // Stores value in the lowest empty slot; -1 when every slot is taken.
  int Add(T&& value) {
    for (int index = 0; index < kCapacity; ++index) {
      Slot& slot = slots_[index];
      if (slot.value.has_value()) continue;
      slot.value.emplace(std::move(value));
      ++count_;
      return (kKind << kKindShift) | (static_cast<int>(slot.generation) << kSlotBits) | index;
    }
    return -1;
  }

  // The object of a live handle, or null.
  T* Find(int handle) {
    if (handle < 0 || (handle >> kKindShift) != kKind) return nullptr;
    const int index = handle & ((1 << kSlotBits) - 1);
    if (index >= kCapacity) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.value.has_value() || slot.generation != Generation(handle)) return nullptr;
    return &*slot.value;
  }

  // Removes the object of a live handle; false for any other handle.
  bool Remove(int handle) {
    if (Find(handle) == nullptr) return false;
    Empty(slots_[handle & ((1 << kSlotBits) - 1)]);
    return true;
  }

  void Clear() {
    for (Slot& slot : slots_) {
      if (slot.value.has_value()) Empty(slot);
    }
  }

  int Count() const { return count_; }

 private:
  struct Slot {
    std::optional<T> value;
    std::uint16_t generation = 0;
  };

  static std::uint16_t Generation(int handle) {
    return static_cast<std::uint16_t>((handle >> kSlotBits) & ((1 << kGenerationBits) - 1));
  }

  void Empty(Slot& slot) {
    slot.value.reset();
    ++slot.generation;
    --count_;
  }

  std::array<Slot, kCapacity> slots_{};
  int count_ = 0;
};

}  // namespace platform::detail
