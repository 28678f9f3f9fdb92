#pragma once
// A zero-filled work array whose start lies on a 2 MiB boundary, asked of
// the kernel to be backed by huge pages where it offers them. The inverse
// transform reads and writes its link vector at random; with 4 KiB pages
// nearly every such access of a large block also misses the TLB, and a
// page walk costs about as much again as the cache miss.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

template <typename T>
class NyxPageAlignedBuffer {
 public:
  static constexpr std::size_t kAlignment = 2u << 20;

  NyxPageAlignedBuffer() = default;

  // n elements; a null buffer (get() == nullptr) when the heap refuses. The
  // allocation is kAlignment - 1 bytes longer than the array; of it only
  // the array is touched.
  static NyxPageAlignedBuffer Allocate(std::size_t n) {
    NyxPageAlignedBuffer buffer;
    const std::size_t bytes = n * sizeof(T);
    buffer.storage_.reset(new (std::nothrow) std::uint8_t[bytes + kAlignment - 1]);
    if (!buffer.storage_) return buffer;
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.storage_.get());
    auto* start = buffer.storage_.get() + ((kAlignment - address % kAlignment) % kAlignment);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: without huge pages the array works the same.
    madvise(start, bytes, MADV_HUGEPAGE);
#endif
    buffer.array_ = new (start) T[n]();
    return buffer;
  }

  T* get() const { return array_; }
  void reset() {
    array_ = nullptr;
    storage_.reset();
  }
  explicit operator bool() const { return array_ != nullptr; }

 private:
  std::unique_ptr<std::uint8_t[]> storage_;
  T* array_ = nullptr;
};
