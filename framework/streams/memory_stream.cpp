/*
 * Keeps a start pointer, a cursor and a capacity over one block; owns_ decides whether the block
 * may be enlarged and whether Close frees it. Both ways of attaching go through Close first.
 * Available clips each transfer, and on an owned block Write and Seek call Grow until the request
 * fits or growing fails.
 */
#include "framework/streams/memory_stream.h"

#include <cstring>
#include <new>

namespace {

// Positions are kept within the signed 32-bit range.
constexpr std::uint32_t kPositionLimit = 0x7FFFFFFFu;

}  // namespace

NyxMemoryStream::~NyxMemoryStream() { Close(); }

int NyxMemoryStream::Open(void* block, std::uint32_t size) {
  Close();
  start_ = cursor_ = static_cast<std::uint8_t*>(block);
  capacity_ = size;
  eof_ = 0;
  return 1;
}

int NyxMemoryStream::OpenOwned(std::uint32_t size) {
  Close();
  auto* block = new (std::nothrow) std::uint8_t[size]();
  if (block == nullptr) return 0;
  start_ = cursor_ = block;
  capacity_ = size;
  owns_ = 1;
  eof_ = 0;
  return 1;
}

void NyxMemoryStream::Close() {
  if (owns_ != 0) {
    delete[] start_;
    owns_ = 0;
  }
  capacity_ = 0;
  start_ = cursor_ = nullptr;
}

int NyxMemoryStream::Grow() {
  // The largest capacity that may double is 0x3FFFFFFF, giving 0x7FFFFFFE; 0x40000000 is refused.
  if (owns_ == 0 || capacity_ == 0 || capacity_ > kPositionLimit / 2) return 0;
  auto* block = new (std::nothrow) std::uint8_t[2 * static_cast<std::size_t>(capacity_)];
  if (block == nullptr) return 0;
  // Kept as an offset, because cursor_ points into the block about to be freed.
  const std::size_t position = static_cast<std::size_t>(cursor_ - start_);
  std::memcpy(block, start_, capacity_);
  std::memset(block + capacity_, 0, capacity_);
  delete[] start_;
  start_ = block;
  cursor_ = block + position;
  capacity_ *= 2;
  return 1;
}

// Bytes between the position and the end of the block, both taken as signed
// 32-bit values, so a block over 2 GiB offers none.
std::uint32_t NyxMemoryStream::Available() const {
  const auto position = static_cast<std::int32_t>(cursor_ - start_);
  const auto capacity = static_cast<std::int32_t>(capacity_);
  return capacity > position ? static_cast<std::uint32_t>(capacity - position) : 0;
}

std::uint32_t NyxMemoryStream::Read(void* dst, std::uint32_t n) {
  const std::uint32_t k = n < Available() ? n : Available();
  if (k > 0) std::memcpy(dst, cursor_, k);
  cursor_ += k;
  // Taking the last byte already sets the end flag, unlike TakeByte, which sets it only on the
  // next attempt.
  if (static_cast<std::uint32_t>(cursor_ - start_) >= capacity_) eof_ = 1;
  return k;
}

std::uint32_t NyxMemoryStream::Write(const void* src, std::uint32_t n) {
  if (owns_ != 0) {
    // With capacity 16, position 10 and n of 30, two doublings raise the room from 6 to 22 to 54
    // bytes. If growing fails, the write is cut to the room there is.
    while (n > Available() && Grow() != 0) {
    }
  }
  const std::uint32_t k = n < Available() ? n : Available();
  if (k > 0) std::memcpy(cursor_, src, k);
  cursor_ += k;
  if (static_cast<std::uint32_t>(cursor_ - start_) >= capacity_) eof_ = 1;
  return k;
}

int NyxMemoryStream::Seek(std::uint64_t position) {
  if (position > kPositionLimit) return 0;
  if (owns_ != 0) {
    // The position must lie below the capacity, so seeking to 16 in an owned block of 16 doubles
    // it.
    while (position >= capacity_ && Grow() != 0) {
    }
  }
  if (position >= capacity_) {
    eof_ = 1;
    return 0;
  }
  eof_ = 0;
  cursor_ = start_ + position;
  return 1;
}

std::uint64_t NyxMemoryStream::Tell() {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(cursor_ - start_));
}
