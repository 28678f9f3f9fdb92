#pragma once
// The encoding half of the archive's binary range coder: every operation
// of NyxRangeDecoder has its inverse here, adapting the same cells in the
// same way, so that the decoder, fed the finished bytes, takes exactly the
// decisions that were encoded.
#include <cstdint>
#include <vector>

namespace gca {

class RangeEncoder {
 public:
  // The stream opens with the coder's leading byte, which the decoder
  // discards.
  RangeEncoder();

  // symbol (below 2^count) through the tree of 2^count cells.
  void EncodeBits(std::uint32_t* tree, int count, std::uint32_t shift, std::uint32_t symbol);
  // Through the mix of two trees; weight 0..4 (a larger one would not mix
  // into a chance and throws std::invalid_argument).
  void EncodeBitsMixed(std::uint32_t* tree0, std::uint32_t* tree1, int count, std::uint32_t shift0,
                       std::uint32_t shift1, std::uint32_t weight, std::uint32_t symbol);
  void EncodeBitsEven(std::uint32_t* tree0, std::uint32_t* tree1, int count, std::uint32_t shift0,
                      std::uint32_t shift1, std::uint32_t symbol);
  // value through an integer model of count positions (count <= 32); a
  // value that needs more positions throws std::invalid_argument.
  void EncodeInt(std::uint32_t* model, int count, std::uint32_t shift, std::uint32_t value);
  void EncodeIntMixed(std::uint32_t* model0, std::uint32_t* model1, int count, std::uint32_t shift0,
                      std::uint32_t shift1, std::uint32_t weight, std::uint32_t value);

  // Flushes the interval and hands over the stream. Trailing zero bytes are
  // left out: the decoder reads the bytes past a stream's end as 0.
  std::vector<std::uint8_t> Finish();

 private:
  // One decision with chance p of 0. A decision whose chance leaves it no
  // room (a cell driven to 0 or 4096 by a shift of 0 that the data
  // contradicts) throws std::domain_error.
  void EncodeDecision(std::uint32_t p, std::uint32_t bit);
  void Normalize();
  void ShiftOutByte();
  void AddToLow(std::uint32_t amount);
  void EncodePlain(std::uint32_t bit);
  // Writes the unary part and the plain bits of value; chance(j) gives the
  // chance of decision j of the unary part, adapt(j, bit) adapts its cells.
  template <typename Chance, typename AdaptCells>
  void EncodeIntWith(int count, std::uint32_t value, Chance chance, AdaptCells adapt);

  std::vector<std::uint8_t> bytes_;
  std::uint32_t low_ = 0;             // 31 bits of the interval's bottom
  std::uint32_t range_ = 0x80000000u;
};

}  // namespace gca
