// The inverse Burrows-Wheeler transform.
//
// The plain inverse walks the link vector from the primary row, one
// dependent load per byte; over a 4 MiB vector nearly every load misses the
// caches, and the walk waits for memory at each step. Here the rows the walk
// passes are cut into many chains at rows chosen in advance, and several
// chains are walked side by side, so that their loads overlap:
//   1. the links are built; each carries, beside the row it leads to, that
//      row's byte and a mark when the row begins a chain, so a walk reads
//      the link vector alone;
//   2. every chain is walked to the next chain's first row, counting its
//      bytes; starting from the primary row's chain, the chains then follow
//      each other in the order of the output, which gives each its offset;
//   3. the chains are walked again, each writing its bytes at its offset.
// When the link vector has room to spare past the n links (a block whose
// transform is well below the largest), the first walk also keeps each
// chain's bytes there, in segments that each lane fills in turn, and step 3
// is a copy of those bytes in the order of the output instead.
// Chains begin at the rows that are multiples of a power of two and at the
// primary row. The walk from the primary row returns to it after m steps, m
// the length of its cycle; the output is its first m bytes repeated, as the
// plain walk gives it. Chains on other cycles take no part in the output.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"

namespace {

// A link: the row it leads to (rows are below 2^20), that row's byte, and
// the mark of a chain's first row.
constexpr int kRowBits = 20;
constexpr std::uint32_t kRowMask = (1u << kRowBits) - 1;
constexpr int kByteShift = kRowBits;
constexpr std::uint32_t kStartMark = 1u << 28;
// Chains begin at least 256 rows apart, and there are at most 1024 of them
// besides the primary row's.
constexpr int kMinSpacingBits = 8;
constexpr std::uint32_t kMaxChains = 1025;
// Chains walked side by side.
constexpr std::uint32_t kLanes = 16;
// Parts of the rows counted and placed side by side.
constexpr std::uint32_t kParts = 8;

// Where the single walk keeps the chains' bytes: segments of the spare
// tail of the link vector. The lanes fill their segments at about the same
// pace, so segments 4096 bytes apart would put all their cursors in the same
// cache set; one line short of that, consecutive segments start in
// different sets.
constexpr std::uint32_t kSegment = 4096 - 64;
constexpr std::uint32_t kMaxSegments = NyxArchiveReader::kTransformVectorEntries * 4 / kSegment + 1;

struct Chains {
  std::uint32_t count = 0;
  int spacing_bits = kMinSpacingBits;
  std::uint32_t primary = 0;
  std::uint32_t primary_chain = 0;
  std::uint32_t first_row[kMaxChains];
  std::uint32_t length[kMaxChains];
  std::uint32_t next[kMaxChains];    // the chain that follows in the output
  std::uint32_t offset[kMaxChains];  // where its bytes go (single walk: in its first segment)
  std::uint32_t segment[kMaxChains];  // single walk: the segment of its first byte

  // Whether a chain begins at row, and which one.
  bool Begins(std::uint32_t row) const { return (row & ((1u << spacing_bits) - 1)) == 0 || row == primary; }
  std::uint32_t At(std::uint32_t row) const { return row == primary ? primary_chain : row >> spacing_bits; }
};

// One step of each of the kLanes lanes from its row to the row its link
// leads to; put(lane, link) is told each link. Nonzero when some lane's new
// row begins a chain. The lanes' loads do not wait on each other, so a
// step costs about one load's latency however many of them miss.
template <typename Put>
inline __attribute__((always_inline)) std::uint32_t StepAll(const std::uint32_t* links, std::uint32_t* row, Put put) {
  std::uint32_t marks = 0;
#pragma GCC unroll 16
  for (std::uint32_t l = 0; l < kLanes; ++l) {
    const std::uint32_t link = links[row[l]];
    row[l] = link & kRowMask;
    put(l, link);
    marks |= link;
  }
  return marks & kStartMark;
}

// Walks the chains listed in order, kLanes at a time, each from its first
// row to the first row of the chain after it. The sink follows the lanes:
//   Begin(lane, chain)        a lane takes up a chain;
//   Room()                    steps that every lane's output has room for
//                             (at least 1);
//   Put(lane, step, link)     the link of each row a lane reaches, the
//                             step-th since the last Advance;
//   Advance(lane, steps)      a lane took that many steps;
//   End(lane, chain, next)    a lane's chain reached the first row of next;
//   Move(to, from)            a lane's state moves to another lane.
// While every lane has a chain, all step together, with one test per step
// of all of them; the last chains are walked a lane at a time.
template <typename Sink>
void WalkChains(const std::uint32_t* links, const Chains& chains, const std::uint32_t* order, std::uint32_t count,
                Sink& sink) {
  std::uint32_t lane_chain[kLanes];
  std::uint32_t lane_row[kLanes];
  std::uint32_t lanes = 0;
  std::uint32_t waiting = 0;
  const auto begin = [&](std::uint32_t l) {
    lane_chain[l] = order[waiting++];
    lane_row[l] = chains.first_row[lane_chain[l]];
    sink.Begin(l, lane_chain[l]);
  };
  while (lanes < kLanes && waiting < count) begin(lanes++);

  constexpr std::uint32_t kIdle = ~0u;
  bool all_busy = lanes == kLanes;
  while (all_busy) {
    const std::uint32_t room = sink.Room();
    std::uint32_t steps = 0;
    while (steps < room) {
      const std::uint32_t ended =
          StepAll(links, lane_row, [&](std::uint32_t l, std::uint32_t link) { sink.Put(l, steps, link); });
      ++steps;
      if (ended != 0) break;
    }
    for (std::uint32_t l = 0; l < kLanes; ++l) {
      sink.Advance(l, steps);
      if (!chains.Begins(lane_row[l])) continue;
      sink.End(l, lane_chain[l], chains.At(lane_row[l]));
      if (waiting < count) {
        begin(l);
      } else {
        lane_chain[l] = kIdle;
        all_busy = false;
      }
    }
  }
  if (lanes == kLanes) {
    lanes = 0;
    for (std::uint32_t l = 0; l < kLanes; ++l) {
      if (lane_chain[l] == kIdle) continue;
      lane_chain[lanes] = lane_chain[l];
      lane_row[lanes] = lane_row[l];
      sink.Move(lanes, l);
      ++lanes;
    }
  }

  while (lanes > 0) {
    for (std::uint32_t l = 0; l < lanes; ++l) {
      const std::uint32_t link = links[lane_row[l]];
      lane_row[l] = link & kRowMask;
      sink.Put(l, 0, link);
      sink.Advance(l, 1);
      if ((link & kStartMark) == 0) continue;
      sink.End(l, lane_chain[l], chains.At(lane_row[l]));
      if (waiting < count) {
        begin(l);
      } else {
        --lanes;
        lane_chain[l] = lane_chain[lanes];
        lane_row[l] = lane_row[lanes];
        sink.Move(l, lanes);
        --l;
      }
    }
  }
}

// The first walk of the two-walk form: each chain's length and successor.
struct MeasuringSink {
  Chains& chains;
  std::uint32_t began[kLanes] = {};
  std::uint32_t steps[kLanes] = {};

  void Begin(std::uint32_t l, std::uint32_t) { began[l] = steps[l]; }
  std::uint32_t Room() const { return ~0u; }
  void Put(std::uint32_t, std::uint32_t, std::uint32_t) {}
  void Advance(std::uint32_t l, std::uint32_t n) { steps[l] += n; }
  void End(std::uint32_t l, std::uint32_t chain, std::uint32_t next) {
    chains.length[chain] = steps[l] - began[l];
    chains.next[chain] = next;
  }
  void Move(std::uint32_t to, std::uint32_t from) {
    began[to] = began[from];
    steps[to] = steps[from];
  }
};

// The second walk of the two-walk form: each chain's bytes at its offset.
struct WritingSink {
  const Chains& chains;
  std::uint8_t* dst;
  std::uint8_t* cursor[kLanes] = {};

  void Begin(std::uint32_t l, std::uint32_t chain) { cursor[l] = dst + chains.offset[chain]; }
  std::uint32_t Room() const { return ~0u; }
  void Put(std::uint32_t l, std::uint32_t step, std::uint32_t link) {
    cursor[l][step] = static_cast<std::uint8_t>(link >> kByteShift);
  }
  void Advance(std::uint32_t l, std::uint32_t n) { cursor[l] += n; }
  void End(std::uint32_t, std::uint32_t, std::uint32_t) {}
  void Move(std::uint32_t to, std::uint32_t from) { cursor[to] = cursor[from]; }
};

// The single walk: each lane keeps the bytes of its chains, one after the
// other, in segments of spare that it takes in turn (segment_after links a
// lane's segments); a chain's length is the bytes its lane wrote meanwhile.
struct KeepingSink {
  Chains& chains;
  std::uint8_t* spare;
  std::uint32_t* segment_after;
  std::uint32_t segments = 0;
  std::uint8_t* cursor[kLanes] = {};
  std::uint8_t* end[kLanes] = {};
  std::uint32_t segment[kLanes] = {};
  // Bytes of the lane before its current segment, and when its chain began.
  std::uint64_t before[kLanes] = {};
  std::uint64_t began[kLanes] = {};
  bool opened[kLanes] = {};

  void Open(std::uint32_t l) {
    segment[l] = segments++;
    cursor[l] = spare + std::size_t{segment[l]} * kSegment;
    end[l] = cursor[l] + kSegment;
  }
  std::uint64_t Written(std::uint32_t l) const {
    return before[l] + static_cast<std::uint64_t>(kSegment - (end[l] - cursor[l]));
  }
  void Begin(std::uint32_t l, std::uint32_t chain) {
    if (!opened[l]) {
      opened[l] = true;
      Open(l);
    }
    began[l] = Written(l);
    chains.segment[chain] = segment[l];
    chains.offset[chain] = static_cast<std::uint32_t>(kSegment - (end[l] - cursor[l]));
  }
  std::uint32_t Room() const {
    std::ptrdiff_t room = kSegment;
    for (std::uint32_t l = 0; l < kLanes; ++l) room = std::min(room, end[l] - cursor[l]);
    return static_cast<std::uint32_t>(room);
  }
  void Put(std::uint32_t l, std::uint32_t step, std::uint32_t link) {
    cursor[l][step] = static_cast<std::uint8_t>(link >> kByteShift);
  }
  void Advance(std::uint32_t l, std::uint32_t n) {
    cursor[l] += n;
    if (cursor[l] != end[l]) return;
    const std::uint32_t full = segment[l];
    before[l] += kSegment;
    Open(l);
    segment_after[full] = segment[l];
  }
  void End(std::uint32_t l, std::uint32_t chain, std::uint32_t next) {
    chains.length[chain] = static_cast<std::uint32_t>(Written(l) - began[l]);
    chains.next[chain] = next;
  }
  void Move(std::uint32_t to, std::uint32_t from) {
    cursor[to] = cursor[from];
    end[to] = end[from];
    segment[to] = segment[from];
    before[to] = before[from];
    began[to] = began[from];
    opened[to] = opened[from];
  }
};

}  // namespace

int NyxArchiveReader::InverseBwt(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t n,
                                 std::uint32_t primary) {
  RequireBuffers();
  if (n > kTransformVectorEntries || (n > 0 && primary >= n)) throw NyxException(NyxException::ReadFailed);
  if (n == 0) return 1;

  // Chain j begins at row j << spacing_bits; the primary row's chain is the
  // one there or one more after them.
  Chains chains;
  while ((static_cast<std::uint64_t>(n - 1) >> chains.spacing_bits) >= kMaxChains - 1) ++chains.spacing_bits;
  const std::uint32_t spacing = 1u << chains.spacing_bits;
  chains.count = ((n - 1) >> chains.spacing_bits) + 1;
  for (std::uint32_t j = 0; j < chains.count; ++j) chains.first_row[j] = j << chains.spacing_bits;
  chains.primary = primary;
  if ((primary & (spacing - 1)) == 0) {
    chains.primary_chain = primary >> chains.spacing_bits;
  } else {
    chains.primary_chain = chains.count;
    chains.first_row[chains.count++] = primary;
  }

  // The rows fall into kParts parts of consecutive rows, each counted in a
  // table of its own and placed from start places of its own, the parts
  // side by side, so that a run of one byte does not wait on one counter.
  // Parts are whole numbers of chains' spacings; the last one also takes
  // the rows after kParts of them.
  const std::uint32_t part = (n / kParts) & ~(spacing - 1);
  std::uint32_t counts[kParts][256] = {};
  for (std::uint32_t i = 0; i < part; ++i) {
#pragma GCC unroll 8
    for (std::uint32_t q = 0; q < kParts; ++q) ++counts[q][src[q * part + i]];
  }
  for (std::uint32_t row = kParts * part; row < n; ++row) ++counts[kParts - 1][src[row]];
  std::uint32_t sum = 0;
  for (int b = 0; b < 256; ++b) {
    for (std::uint32_t q = 0; q < kParts; ++q) {
      const std::uint32_t count = counts[q][b];
      counts[q][b] = sum;
      sum += count;
    }
  }
  // The primary row's link goes after those of the rows of its part before
  // it that hold the same byte.
  const std::uint32_t primary_part = part == 0 ? kParts - 1 : std::min(primary / part, kParts - 1);
  const std::uint32_t primary_link =
      counts[primary_part][src[primary]] +
      static_cast<std::uint32_t>(std::count(src + primary_part * part, src + primary, src[primary]));

  // The first row of every spacing takes the mark, and the primary row.
  std::uint32_t* links = transform_vector_.get();
  const auto place = [&](std::uint32_t q, std::uint32_t row, std::uint32_t mark) {
    const std::uint32_t b = src[row];
    links[counts[q][b]++] = row | (b << kByteShift) | mark;
  };
  for (std::uint32_t i = 0; i < part; i += spacing) {
#pragma GCC unroll 8
    for (std::uint32_t q = 0; q < kParts; ++q) place(q, q * part + i, kStartMark);
    for (std::uint32_t j = i + 1; j < i + spacing; ++j) {
#pragma GCC unroll 8
      for (std::uint32_t q = 0; q < kParts; ++q) place(q, q * part + j, 0);
    }
  }
  for (std::uint32_t row = kParts * part; row < n; ++row) {
    place(kParts - 1, row, (row & (spacing - 1)) == 0 ? kStartMark : 0);
  }
  links[primary_link] |= kStartMark;

  // The single walk needs a segment per kSegment bytes and one more per
  // lane for the segment it leaves partly filled.
  auto* spare = reinterpret_cast<std::uint8_t*>(links + n);
  const std::uint64_t spare_segments = (std::uint64_t{kTransformVectorEntries} - n) * 4 / kSegment;
  const bool single_walk = (n + kSegment - 1) / kSegment + kLanes <= spare_segments;
  std::uint32_t segment_after[kMaxSegments];
  std::uint32_t order[kMaxChains];
  for (std::uint32_t c = 0; c < chains.count; ++c) order[c] = c;
  if (single_walk) {
    KeepingSink sink{chains, spare, segment_after};
    WalkChains(links, chains, order, chains.count, sink);
  } else {
    MeasuringSink sink{chains};
    WalkChains(links, chains, order, chains.count, sink);
  }

  // The chains of the primary row's cycle, in the order of the output. The
  // links form a permutation of the n rows, so the chains of one cycle hold
  // at most n bytes between them.
  std::uint32_t cycle[kMaxChains];
  std::uint32_t cycle_count = 0;
  std::uint32_t cycle_length = 0;
  std::uint32_t chain = chains.primary_chain;
  do {
    if (single_walk) {
      // The chain's bytes run on through its lane's later segments.
      std::uint32_t segment = chains.segment[chain];
      std::uint32_t at = chains.offset[chain];
      for (std::uint32_t left = chains.length[chain]; left > 0;) {
        if (at == kSegment) {
          segment = segment_after[segment];
          at = 0;
        }
        const std::uint32_t piece = std::min(left, kSegment - at);
        std::memcpy(dst + cycle_length, spare + std::size_t{segment} * kSegment + at, piece);
        cycle_length += piece;
        at += piece;
        left -= piece;
      }
    } else {
      chains.offset[chain] = cycle_length;
      cycle_length += chains.length[chain];
    }
    cycle[cycle_count++] = chain;
    chain = chains.next[chain];
  } while (chain != chains.primary_chain);

  if (!single_walk) {
    WritingSink sink{chains, dst};
    WalkChains(links, chains, cycle, cycle_count, sink);
  }
  for (std::uint32_t k = cycle_length; k < n; ++k) dst[k] = dst[k - cycle_length];
  return 1;
}
