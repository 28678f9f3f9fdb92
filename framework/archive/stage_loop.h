#pragma once
// The entropy stage's decoding loop, a template over the move-to-front
// form and the stage's switches. Each CPU path's file includes it and builds
// its own copies; everything here has internal linkage, so copies compiled
// for different instruction sets never stand in for each other.
//
// The decoder's state lives in locals for the whole loop and goes back to
// NyxStageState on every return. Each decision's chain is the shift,
// multiply, compare and select of the coder; the cells of both children of
// a node are loaded before the decision and chosen by it, so that no load
// waits for the bit.
#include <cstdint>
#include <cstring>

#include "framework/archive/stage_kernel.h"

#define KAME_STAGE_INLINE inline __attribute__((always_inline))

namespace {
namespace stage_loop {

constexpr std::uint32_t kBottom = 0x800000u;  // normalisation keeps range above 2^23

struct Coder {
  std::uint32_t low;
  std::uint32_t range;
  std::uint32_t last;
  const std::uint8_t* cursor;
  const std::uint8_t* end;
  std::uint32_t reached_end;
};

// Takes as many bytes as bring range above 2^23: each shifts its bits into
// low below the last bit of the byte before. With four bytes left in the
// stream that is one step for all of them (1 to 3: range is at least 1);
// near the end, one byte at a time, zeros past it.
KAME_STAGE_INLINE void Refill(Coder& c) {
  if (c.end - c.cursor >= 4) {
    const std::uint32_t bytes = (static_cast<std::uint32_t>(__builtin_clz((c.range - 1) | 1)) + 7) / 8 - 1;
    const std::uint32_t bits = 8 * bytes;
    const std::uint8_t* p = c.cursor;
    const std::uint32_t next = (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                               (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
    const std::uint64_t code = (static_cast<std::uint64_t>(c.last) << 32) | next;
    c.low = (c.low << bits) | (static_cast<std::uint32_t>(code >> (33 - bits)) & ((1u << bits) - 1));
    c.last = (next >> (32 - bits)) & 0xFF;
    c.range <<= bits;
    c.cursor += bytes;
    return;
  }
  do {
    std::uint32_t b = 0;
    if (c.cursor < c.end) {
      b = *c.cursor++;
    } else {
      c.reached_end = 1;
    }
    c.low = (c.low << 8) | ((c.last & 1) << 7) | (b >> 1);
    c.last = b;
    c.range <<= 8;
  } while (c.range <= kBottom);
}

// One decision with chance p of 0, in 4096ths; where the bit is 1, each
// pick takes its other value. On x86-64 the selections are written as
// conditional moves: a compiler left to itself turns them into branches on
// the bit, which is close to random.
KAME_STAGE_INLINE std::uint32_t Decide(Coder& c, std::uint32_t p) {
  if (__builtin_expect(c.range <= kBottom, 0)) Refill(c);
  const std::uint32_t bound = (c.range >> 12) * p;
  const std::uint32_t bit = c.low >= bound ? 1 : 0;
  c.low = bit != 0 ? c.low - bound : c.low;
  c.range = bit != 0 ? c.range - bound : bound;
  return bit;
}

// The decision with its selections: where the bit is 1 each pick takes its
// other value. The bit itself is not needed: the node is one of the picks.
// Picks are 64 bits wide, so that a node picked this way indexes a tree
// as it is.
template <int kPicks>
KAME_STAGE_INLINE void DecidePicking(Coder& c, std::uint32_t p, std::uint64_t (&pick)[kPicks],
                                     const std::uint64_t (&other)[kPicks]) {
  if (__builtin_expect(c.range <= kBottom, 0)) Refill(c);
  const std::uint32_t bound = (c.range >> 12) * p;
#if defined(__x86_64__)
  const std::uint32_t low_less = c.low - bound;
  std::uint32_t range = c.range - bound;
  if constexpr (kPicks == 3) {
    asm("cmpl %[bound], %[low]\n\t"
        "cmovael %[low_less], %[low]\n\t"
        "cmovbl %[bound], %[range]\n\t"
        "cmovaeq %[o0], %[p0]\n\t"
        "cmovaeq %[o1], %[p1]\n\t"
        "cmovaeq %[o2], %[p2]"
        : [low] "+r"(c.low), [range] "+r"(range), [p0] "+r"(pick[0]), [p1] "+r"(pick[1]), [p2] "+r"(pick[2])
        : [bound] "r"(bound), [low_less] "r"(low_less), [o0] "r"(other[0]), [o1] "r"(other[1]), [o2] "r"(other[2])
        : "cc");
  } else {
    static_assert(kPicks == 6);
    asm("cmpl %[bound], %[low]\n\t"
        "cmovael %[low_less], %[low]\n\t"
        "cmovbl %[bound], %[range]\n\t"
        "cmovaeq %[o0], %[p0]\n\t"
        "cmovaeq %[o1], %[p1]\n\t"
        "cmovaeq %[o2], %[p2]\n\t"
        "cmovaeq %[o3], %[p3]\n\t"
        "cmovaeq %[o4], %[p4]\n\t"
        "cmovaeq %[o5], %[p5]"
        : [low] "+r"(c.low), [range] "+r"(range), [p0] "+r"(pick[0]), [p1] "+r"(pick[1]), [p2] "+r"(pick[2]),
          [p3] "+r"(pick[3]), [p4] "+r"(pick[4]), [p5] "+r"(pick[5])
        : [bound] "r"(bound), [low_less] "r"(low_less), [o0] "rm"(other[0]), [o1] "rm"(other[1]),
          [o2] "rm"(other[2]), [o3] "rm"(other[3]), [o4] "rm"(other[4]), [o5] "rm"(other[5])
        : "cc");
  }
  c.range = range;
#else
  const std::uint32_t bit = c.low >= bound ? 1 : 0;
  c.low = bit != 0 ? c.low - bound : c.low;
  c.range = bit != 0 ? c.range - bound : bound;
  if (bit != 0) {
    for (int i = 0; i < kPicks; ++i) pick[i] = other[i];
  }
#endif
}

// One decision of even chance, shifted into value from below. These bits
// are as good as random, so on x86-64 they are taken with conditional moves
// and a carry, never a branch.
KAME_STAGE_INLINE std::uint32_t DecidePlainInto(Coder& c, std::uint32_t value) {
  if (__builtin_expect(c.range <= kBottom, 0)) Refill(c);
  const std::uint32_t half = c.range >> 1;
#if defined(__x86_64__)
  const std::uint32_t low_less = c.low - half;
  std::uint32_t range = c.range - half;
  // The carry of the comparison is set where the bit is 0; cmc turns it
  // into the bit.
  asm("cmpl %[half], %[low]\n\t"
      "cmovael %[low_less], %[low]\n\t"
      "cmovbl %[half], %[range]\n\t"
      "cmc\n\t"
      "adcl %[value], %[value]"
      : [low] "+r"(c.low), [range] "+r"(range), [value] "+r"(value)
      : [half] "r"(half), [low_less] "r"(low_less)
      : "cc");
  c.range = range;
  return value;
#else
  const std::uint32_t bit = c.low >= half ? 1 : 0;
  c.low = bit != 0 ? c.low - half : c.low;
  c.range = bit != 0 ? c.range - half : half;
  return (value << 1) | bit;
#endif
}

// A 0 moves the cell towards 4096, a 1 towards 0.
KAME_STAGE_INLINE std::uint32_t Adapt(std::uint32_t cell, std::uint32_t shift, std::uint32_t bit) {
  const std::uint32_t ones = 0u - bit;
  return cell + (((4096 - cell) >> shift) & ~ones) - ((cell >> shift) & ones);
}
KAME_STAGE_INLINE std::uint32_t Raised(std::uint32_t cell, std::uint32_t shift) {
  return cell + ((4096 - cell) >> shift);
}
KAME_STAGE_INLINE std::uint32_t Lowered(std::uint32_t cell, std::uint32_t shift) { return cell - (cell >> shift); }

// The chance of a mix of two cells: kEven (a + b) / 2, else
// (a (4 - w) + b w) / 4, all modulo 2^32.
template <bool kEven>
KAME_STAGE_INLINE std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if constexpr (kEven) {
    return (a + b) >> 1;
  } else {
    return (a * (4 - weight) + b * weight) >> 2;
  }
}

// An 8-bit symbol from one tree.
KAME_STAGE_INLINE std::uint32_t Symbol(Coder& c, std::uint32_t* tree, std::uint32_t shift) {
  std::uint64_t node = 1;
  std::uint32_t p = tree[1];
#pragma GCC unroll 8
  for (int level = 0; level < 8; ++level) {
    // Picks: the next node, its cell, and this cell as adapted.
    std::uint64_t pick[3] = {2 * node, 0, Raised(p, shift)};
    std::uint64_t other[3] = {2 * node + 1, 0, Lowered(p, shift)};
    if (level < 7) {
      pick[1] = tree[2 * node];
      other[1] = tree[2 * node + 1];
    }
    DecidePicking(c, p, pick, other);
    tree[node] = static_cast<std::uint32_t>(pick[2]);
    node = pick[0];
    p = static_cast<std::uint32_t>(pick[1]);
  }
  return static_cast<std::uint32_t>(node - 256);
}

// An 8-bit symbol from the mix of two trees; both adapt.
template <bool kEven>
KAME_STAGE_INLINE std::uint32_t MixedSymbol(Coder& c, std::uint32_t* tree0, std::uint32_t* tree1,
                                            std::uint32_t shift0, std::uint32_t shift1, std::uint32_t weight) {
  std::uint64_t node = 1;
  std::uint32_t a = tree0[1];
  std::uint32_t b = tree1[1];
  std::uint32_t p = Mix<kEven>(a, b, weight);
#pragma GCC unroll 8
  for (int level = 0; level < 8; ++level) {
    // Picks: the next node, its two cells and their mix, and this node's
    // two cells as adapted.
    std::uint64_t pick[6] = {2 * node, 0, 0, 0, Raised(a, shift0), Raised(b, shift1)};
    std::uint64_t other[6] = {2 * node + 1, 0, 0, 0, Lowered(a, shift0), Lowered(b, shift1)};
    if (level < 7) {
      pick[1] = tree0[2 * node];
      pick[2] = tree1[2 * node];
      other[1] = tree0[2 * node + 1];
      other[2] = tree1[2 * node + 1];
      pick[3] = Mix<kEven>(tree0[2 * node], tree1[2 * node], weight);
      other[3] = Mix<kEven>(tree0[2 * node + 1], tree1[2 * node + 1], weight);
    }
    DecidePicking(c, p, pick, other);
    tree0[node] = static_cast<std::uint32_t>(pick[4]);
    tree1[node] = static_cast<std::uint32_t>(pick[5]);
    node = pick[0];
    a = static_cast<std::uint32_t>(pick[1]);
    b = static_cast<std::uint32_t>(pick[2]);
    p = static_cast<std::uint32_t>(pick[3]);
  }
  return static_cast<std::uint32_t>(node - 256);
}

// A run length: up to 32 decisions of the unary part (a 1 ends it), then
// for k >= 2 zeros the k - 1 plain bits below the top bit 2^(k-1).
template <bool kMixed>
KAME_STAGE_INLINE std::uint32_t Length(Coder& c, std::uint32_t* model0, std::uint32_t* model1,
                                       std::uint32_t shift0, std::uint32_t shift1, std::uint32_t weight) {
  std::uint32_t k = 0;
  for (; k < 32; ++k) {
    const std::uint32_t a = model0[k];
    std::uint32_t bit;
    if constexpr (kMixed) {
      const std::uint32_t b = model1[k];
      bit = Decide(c, Mix<false>(a, b, weight));
      model1[k] = Adapt(b, shift1, bit);
    } else {
      bit = Decide(c, a);
    }
    model0[k] = Adapt(a, shift0, bit);
    if (bit != 0) break;
  }
  if (k <= 1) return k;
  std::uint32_t value = 1;
  for (std::uint32_t i = 1; i < k; ++i) value = DecidePlainInto(c, value);
  return value;
}

// kSymbols: 0 order 0 alone, 1 the even mix, 2 the weighted mix. With
// kFixedShifts the order-0 shifts are those of the fixed stage (5 and 6),
// known to the compiler.
template <class MoveToFront, bool kMoveToFront, bool kRuns, int kSymbols, bool kMixedLengths,
          bool kFixedShifts = false>
NyxStageStop Loop(NyxStageState& state, const NyxStageSetup& setup) {
  const std::uint32_t symbol_shift0 = kFixedShifts ? 5 : setup.symbol_shift0;
  const std::uint32_t length_shift0 = kFixedShifts ? 6 : setup.length_shift0;
  Coder c{state.low, state.range, state.last, state.cursor, state.end, state.reached_end};
  std::uint32_t pos = state.pos;
  std::uint32_t context = state.context;
  std::uint8_t* const out = setup.out;
  NyxStageStop stop = NyxStageStop::Done;
  for (;;) {
    std::uint32_t symbol;
    if constexpr (kSymbols == 0) {
      symbol = Symbol(c, setup.symbols0, symbol_shift0);
    } else {
      symbol = MixedSymbol<kSymbols == 1>(c, setup.symbols0, setup.symbols1 + 256 * context, symbol_shift0,
                                          setup.symbol_shift1, setup.symbol_weight);
    }
    std::uint64_t count = 1;
    if constexpr (kRuns) {
      count += Length<kMixedLengths>(c, setup.lengths0, setup.lengths1 + 32 * context, length_shift0,
                                     setup.length_shift1, setup.length_weight);
    }
    std::uint8_t byte;
    if constexpr (kMoveToFront) {
      // With run lengths the stream carries each index minus one.
      byte = MoveToFront::Take(state.table, kRuns ? (symbol + 1) & 0xFF : symbol);
    } else {
      byte = static_cast<std::uint8_t>(symbol);
    }
    if (pos + count > setup.n) {
      stop = NyxStageStop::Overrun;
      break;
    }
    out[pos] = byte;
    if (kRuns && count > 1) std::memset(out + pos + 1, byte, static_cast<std::size_t>(count - 1));
    pos += static_cast<std::uint32_t>(count);
    context = byte;
    if (pos > setup.mark) {
      stop = NyxStageStop::Mark;
      break;
    }
    if (pos >= setup.n) break;
  }
  state.low = c.low;
  state.range = c.range;
  state.last = c.last;
  state.cursor = c.cursor;
  state.reached_end = c.reached_end;
  state.pos = pos;
  state.context = context;
  return stop;
}

template <class MoveToFront, bool kMoveToFront, bool kRuns>
NyxStageKernel WithSwitches(int symbols, bool mixed_lengths) {
  static constexpr NyxStageKernel kKernels[3][2] = {
      {&Loop<MoveToFront, kMoveToFront, kRuns, 0, false>, &Loop<MoveToFront, kMoveToFront, kRuns, 0, kRuns>},
      {&Loop<MoveToFront, kMoveToFront, kRuns, 1, false>, &Loop<MoveToFront, kMoveToFront, kRuns, 1, kRuns>},
      {&Loop<MoveToFront, kMoveToFront, kRuns, 2, false>, &Loop<MoveToFront, kMoveToFront, kRuns, 2, kRuns>},
  };
  return kKernels[symbols][kRuns && mixed_lengths ? 1 : 0];
}

// The kernel for the switches of params.
template <class MoveToFront>
NyxStageKernel Select(const GcfStageParams& params) {
  const int symbols = params.symbol_weight == 0 ? 0 : params.symbol_weight == 2 ? 1 : 2;
  const bool mixed_lengths = params.length_weight != 0;
  if (params.move_to_front && params.run_lengths && symbols == 0 && !mixed_lengths && params.symbol_shift0 == 5 &&
      params.length_shift0 == 6) {
    return &Loop<MoveToFront, true, true, 0, false, true>;
  }
  if (params.move_to_front) {
    return params.run_lengths ? WithSwitches<MoveToFront, true, true>(symbols, mixed_lengths)
                              : WithSwitches<MoveToFront, true, false>(symbols, mixed_lengths);
  }
  return params.run_lengths ? WithSwitches<MoveToFront, false, true>(symbols, mixed_lengths)
                            : WithSwitches<MoveToFront, false, false>(symbols, mixed_lengths);
}

}  // namespace stage_loop
}  // namespace

#undef KAME_STAGE_INLINE
