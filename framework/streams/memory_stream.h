#pragma once
// A stream over a block of memory. A block the caller supplies stays the
// caller's and is never enlarged: transfers are clipped to it. A block the
// stream owns (OpenOwned) doubles as writes and seeks need room.
#include <cstdint>

#include "framework/streams/stream.h"

class NyxMemoryStream : public NyxStream {
 public:
  NyxMemoryStream() = default;
  ~NyxMemoryStream() override;

  std::uint32_t Read(void* dst, std::uint32_t n) override;
  std::uint32_t Write(const void* src, std::uint32_t n) override;
  // Fails beyond 0x7FFFFFFF, and at or past the end of the block (setting
  // the end flag); a successful seek clears the end flag.
  int Seek(std::uint64_t position) override;
  std::uint64_t Tell() override;

  // Attaches the caller's block of size bytes, which must stay valid while
  // the stream uses it. Returns 1.
  int Open(void* block, std::uint32_t size);
  // Attaches a new zero-filled block of size bytes that the stream owns.
  // 1 on success, 0 when it cannot be allocated (the stream is detached).
  int OpenOwned(std::uint32_t size);
  // Detaches the block, freeing it when the stream owns it. The end flag
  // stays as it was.
  void Close();
  // Doubles an owned block, keeping its bytes and the position; the new half
  // is zero. 0 when the block is not the stream's, cannot double (empty, or
  // the result would pass the 2 GiB that positions reach) or cannot be
  // allocated; nothing changes then.
  int Grow();

  // The block as it stands, for readers that consume it directly.
  std::uint8_t* GetStart() const { return start_; }
  std::uint32_t GetCapacity() const { return capacity_; }
  // The position as a pointer into the block, for readers that take bytes
  // straight from it.
  const std::uint8_t* GetCursor() const { return cursor_; }
  // Hands back the position such a reader reached (within the block); with
  // reached_end the end flag is set, as TakeByte sets it.
  void SetCursor(const std::uint8_t* cursor, bool reached_end) {
    cursor_ = start_ + (cursor - start_);
    if (reached_end) eof_ = 1;
  }
  // The byte at the position, which then advances by one; at the end of the
  // block 0, with the position kept and the end flag set.
  std::uint8_t TakeByte() {
    if (static_cast<std::uint32_t>(cursor_ - start_) >= capacity_) {
      eof_ = 1;
      return 0;
    }
    return *cursor_++;
  }

 private:
  std::uint32_t Available() const;

  std::uint32_t capacity_ = 0;
  std::uint8_t* start_ = nullptr;
  std::uint8_t* cursor_ = nullptr;
  std::uint32_t owns_ = 0;
};
