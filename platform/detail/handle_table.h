#pragma once
// A table of owned objects reached by integer handles. A handle carries the
// table's tag, the slot's index and the slot's generation, which moves on
// whenever the slot is emptied, so a handle of an object that is gone is
// refused everywhere and never reaches the object that later takes its slot.
// Handles are always positive; -1 stays free to mean "none". The caller holds
// the platform lock.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::detail {

// The tag of each table, so that a handle of one kind is refused by the others.
enum HandleTag : int {
  kSoundHandleTag = 1,
  kMovieHandleTag = 2,
  kGraphHandleTag = 3,
  kFontHandleTag = 4,
};

template <typename T>
class HandleTable {
 public:
  static constexpr int kIndexBits = 12;
  static constexpr int kGenerationBits = 15;
  static constexpr std::size_t kMaxCapacity = std::size_t{1} << kIndexBits;

  // tag: 1..15, distinct per table, so a handle of another table is refused.
  // capacity: at most kMaxCapacity objects live at once.
  HandleTable(int tag, std::size_t capacity) : tag_(tag), capacity_(capacity < kMaxCapacity ? capacity : kMaxCapacity) {}

  // Takes the object into the lowest free slot; -1 when the table is full
  // (the object is then destroyed) or the object is null.
  int Insert(std::unique_ptr<T> object) {
    if (object == nullptr) return -1;
    std::size_t index = 0;
    while (index < slots_.size() && slots_[index].object != nullptr) ++index;
    if (index == slots_.size()) {
      if (index == capacity_) return -1;
      slots_.emplace_back();
    }
    slots_[index].object = std::move(object);
    ++count_;
    return MakeHandle(index, slots_[index].generation);
  }

  // The object of a live handle, else null.
  T* Find(int handle) const {
    const Slot* slot = SlotOf(handle);
    return slot != nullptr ? slot->object.get() : nullptr;
  }

  // Destroys the object of a live handle; false for any other handle.
  bool Erase(int handle) {
    Slot* slot = const_cast<Slot*>(SlotOf(handle));
    if (slot == nullptr) return false;
    Empty(*slot);
    return true;
  }

  // The number of live objects.
  std::size_t Count() const { return count_; }

  // Destroys every object.
  void Clear() {
    for (Slot& slot : slots_) {
      if (slot.object != nullptr) Empty(slot);
    }
  }

 private:
  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 0;
  };

  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint32_t kGenerationMask = (1u << kGenerationBits) - 1;
  static constexpr int kTagShift = kIndexBits + kGenerationBits;

  int MakeHandle(std::size_t index, std::uint32_t generation) const {
    return static_cast<int>((static_cast<std::uint32_t>(tag_) << kTagShift) | (generation << kIndexBits) |
                            static_cast<std::uint32_t>(index));
  }

  const Slot* SlotOf(int handle) const {
    if (handle <= 0) return nullptr;
    const std::uint32_t bits = static_cast<std::uint32_t>(handle);
    if ((bits >> kTagShift) != static_cast<std::uint32_t>(tag_)) return nullptr;
    const std::size_t index = bits & kIndexMask;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.object == nullptr || slot.generation != ((bits >> kIndexBits) & kGenerationMask)) return nullptr;
    return &slot;
  }

  void Empty(Slot& slot) {
    // The slot's generation moves on before the object's destructor runs, so
    // the dying object's handle is already refused should it be asked for.
    std::unique_ptr<T> dying = std::move(slot.object);
    slot.generation = (slot.generation + 1) & kGenerationMask;
    --count_;
    dying.reset();
  }

  int tag_;
  std::size_t capacity_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace platform::detail
