#pragma once
// Holds one heap block (from new[]) and frees it when it goes out of scope.
#include <cstdint>

class NyxScopedBuffer {
 public:
  explicit NyxScopedBuffer(std::uint8_t* block = nullptr) : block_(block) {}
  ~NyxScopedBuffer() { Release(); }
  NyxScopedBuffer(const NyxScopedBuffer&) = delete;
  NyxScopedBuffer& operator=(const NyxScopedBuffer&) = delete;

  std::uint8_t* Get() const { return block_; }

  // Frees the block, if any; the holder is empty afterwards.
  void Release() {
    delete[] block_;
    block_ = nullptr;
  }

  // Frees the block held and takes block in its place.
  void Reset(std::uint8_t* block) {
    Release();
    block_ = block;
  }

 private:
  std::uint8_t* block_;
};
