#pragma once
// Layout and limits of a GCF block, the unit in which compressed data of a
// GCA archive is stored. Integers are little-endian u32.
//
//   offset  field                "GCF0"        "GCF1"          "GCF2"
//   0       tag                  yes           yes             yes
//   4       output length        yes           yes             yes
//   8       transform length n   (payload)     yes             yes
//   12      primary index                      yes             yes
//   16      stage stream size                  yes             yes
//   20      LZP stream size                    yes             yes
//   24      parameter word                     (payload)       yes
//
// A stored block carries its output as payload; a compressed block carries
// the stage stream followed by the LZP stream.
#include <cstdint>

// The tags read as little-endian u32: "GCF0", "GCF1", "GCF2".
inline constexpr std::uint32_t kGcfStoredTag = 0x30464347u;
inline constexpr std::uint32_t kGcfFixedTag = 0x31464347u;
inline constexpr std::uint32_t kGcfParamTag = 0x32464347u;

inline constexpr std::uint32_t kGcfStoredHeaderSize = 8;
inline constexpr std::uint32_t kGcfFixedHeaderSize = 24;
inline constexpr std::uint32_t kGcfParamHeaderSize = 28;

// Field offsets within a header.
inline constexpr std::uint32_t kGcfTagOffset = 0;
inline constexpr std::uint32_t kGcfOutputLengthOffset = 4;
inline constexpr std::uint32_t kGcfTransformLengthOffset = 8;
inline constexpr std::uint32_t kGcfPrimaryOffset = 12;
inline constexpr std::uint32_t kGcfStageSizeOffset = 16;
inline constexpr std::uint32_t kGcfLzpSizeOffset = 20;
inline constexpr std::uint32_t kGcfParamsOffset = 24;

// A block's header and payload, and its output, each fit 1 MiB + 32 bytes;
// the transform length fits 1 MiB.
inline constexpr std::uint32_t kGcfMaxBlockSize = 1048608;
inline constexpr std::uint32_t kGcfMaxOutputLength = 1048608;
inline constexpr std::uint32_t kGcfMaxTransformLength = 1048576;

// Bits and fields of the parameter word of a "GCF2" block.
inline constexpr std::uint32_t kGcfXorStepBit = 1u << 31;
inline constexpr std::uint32_t kGcfMoveToFrontBit = 1u << 28;
inline constexpr std::uint32_t kGcfRunLengthBit = 1u << 24;
inline constexpr int kGcfSymbolWeightShift = 20;
inline constexpr int kGcfLengthWeightShift = 16;
inline constexpr int kGcfOrder0SymbolShiftShift = 12;
inline constexpr int kGcfOrder0LengthShiftShift = 8;
inline constexpr int kGcfOrder1SymbolShiftShift = 4;
inline constexpr int kGcfOrder1LengthShiftShift = 0;

// The stage's fields of a parameter word, as the decoder reads them and the
// encoder writes for them.
struct GcfStageParams {
  bool move_to_front;
  bool run_lengths;
  std::uint32_t symbol_weight;
  std::uint32_t length_weight;
  std::uint32_t symbol_shift0;
  std::uint32_t length_shift0;
  std::uint32_t symbol_shift1;
  std::uint32_t length_shift1;
};

constexpr GcfStageParams SplitGcfStageParams(std::uint32_t params) {
  const auto field = [params](int shift) { return (params >> shift) & 15u; };
  return {(params & kGcfMoveToFrontBit) != 0,      (params & kGcfRunLengthBit) != 0,
          field(kGcfSymbolWeightShift),            field(kGcfLengthWeightShift),
          field(kGcfOrder0SymbolShiftShift),       field(kGcfOrder0LengthShiftShift),
          field(kGcfOrder1SymbolShiftShift),       field(kGcfOrder1LengthShiftShift)};
}

// The stage of a "GCF1" block: move-to-front and run lengths, order 0
// alone, symbol shift 5, length shift 6.
inline constexpr std::uint32_t kGcfFixedStageParams = 0x11005600u;

// The XOR step touches every byte whose position is a multiple of this.
inline constexpr std::uint32_t kGcfXorStride = 1023;

// The LZP stream: positions of its integer models, the adaptation shift of
// both, and the shortest match.
inline constexpr int kLzpModelPositions = 32;
inline constexpr std::uint32_t kLzpModelShift = 6;
inline constexpr std::uint32_t kLzpMinMatch = 64;
// Entries of the LZP position table, one per pair of preceding bytes.
inline constexpr std::uint32_t kLzpTableEntries = 65536;
