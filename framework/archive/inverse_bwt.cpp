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
// Chains begin at least 1024 rows apart, and there are at most 1024 of
// them besides the primary row's.
constexpr int kMinSpacingBits = 10;
constexpr std::uint32_t kMaxChains = 1025;
// Chains walked side by side.
constexpr std::uint32_t kLanes = 16;

// Where the single walk keeps the chains' bytes: segments of the spare
// tail of the link vector.
constexpr std::uint32_t kSegment = 4096;
constexpr std::uint32_t kMaxSegments = NyxArchiveReader::kTransformVectorEntries * 4 / kSegment;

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

  // The chain that begins at a marked row.
  std::uint32_t At(std::uint32_t row) const { return row == primary ? primary_chain : row >> spacing_bits; }
};

// Walks the chains listed in order, kLanes at a time, each from its first
// row to the first row of the chain after it. step(chain, link) is told
// the link of every row a chain reaches, the last one included;
// done(chain, steps, next) is told when a chain ends.
template <typename Step, typename Done>
void WalkChains(const std::uint32_t* links, const Chains& chains, const std::uint32_t* order, std::uint32_t count,
                Step step, Done done) {
  std::uint32_t lane_chain[kLanes];
  std::uint32_t lane_row[kLanes];
  std::uint32_t lane_steps[kLanes];
  std::uint32_t lanes = 0;
  std::uint32_t waiting = 0;
  while (lanes < kLanes && waiting < count) {
    lane_chain[lanes] = order[waiting++];
    lane_row[lanes] = chains.first_row[lane_chain[lanes]];
    lane_steps[lanes] = 0;
    ++lanes;
  }
  while (lanes > 0) {
    for (std::uint32_t l = 0; l < lanes; ++l) {
      const std::uint32_t link = links[lane_row[l]];
      lane_row[l] = link & kRowMask;
      ++lane_steps[l];
      step(lane_chain[l], link);
      if ((link & kStartMark) == 0) continue;
      done(lane_chain[l], lane_steps[l], chains.At(lane_row[l]));
      if (waiting < count) {
        lane_chain[l] = order[waiting++];
        lane_row[l] = chains.first_row[lane_chain[l]];
        lane_steps[l] = 0;
      } else {
        --lanes;
        lane_chain[l] = lane_chain[lanes];
        lane_row[l] = lane_row[lanes];
        lane_steps[l] = lane_steps[lanes];
        --l;
      }
    }
  }
}

// The walk of the single-walk form over all chains: as WalkChains, and
// each lane keeps the bytes of its chains, one after the other, in
// segments of spare that it takes in turn (segment_after links a lane's
// segments). A step does only the link, the byte and one test for the two
// rare events, the end of a chain and of a segment; a chain's length is
// the bytes its lane wrote meanwhile.
void WalkKeepingBytes(const std::uint32_t* links, Chains& chains, std::uint8_t* spare,
                               std::uint32_t* segment_after) {
  std::uint32_t lane_chain[kLanes];
  std::uint32_t lane_row[kLanes];
  std::uint8_t* lane_cursor[kLanes];
  std::uint8_t* lane_end[kLanes];
  std::uint32_t lane_segment[kLanes];
  // Bytes of the lane before its current segment, and when its chain began.
  std::uint64_t lane_before[kLanes];
  std::uint64_t lane_began[kLanes];
  std::uint32_t segments = 0;
  const auto open_segment = [&](std::uint32_t l) {
    lane_segment[l] = segments++;
    lane_cursor[l] = spare + std::size_t{lane_segment[l]} * kSegment;
    lane_end[l] = lane_cursor[l] + kSegment;
  };
  const auto written = [&](std::uint32_t l) {
    return lane_before[l] + static_cast<std::uint64_t>(kSegment - (lane_end[l] - lane_cursor[l]));
  };
  std::uint32_t next_chain = 0;
  const auto begin = [&](std::uint32_t l) {
    const std::uint32_t chain = next_chain++;
    lane_chain[l] = chain;
    lane_row[l] = chains.first_row[chain];
    lane_began[l] = written(l);
    chains.segment[chain] = lane_segment[l];
    chains.offset[chain] = static_cast<std::uint32_t>(kSegment - (lane_end[l] - lane_cursor[l]));
  };
  std::uint32_t lanes = 0;
  while (lanes < kLanes && next_chain < chains.count) {
    lane_before[lanes] = 0;
    open_segment(lanes);
    begin(lanes);
    ++lanes;
  }
  while (lanes > 0) {
    for (std::uint32_t l = 0; l < lanes; ++l) {
      const std::uint32_t link = links[lane_row[l]];
      lane_row[l] = link & kRowMask;
      *lane_cursor[l]++ = static_cast<std::uint8_t>(link >> kByteShift);
      if (((link & kStartMark) == 0) & (lane_cursor[l] != lane_end[l])) continue;
      if (lane_cursor[l] == lane_end[l]) {
        const std::uint32_t full = lane_segment[l];
        lane_before[l] += kSegment;
        open_segment(l);
        segment_after[full] = lane_segment[l];
      }
      if ((link & kStartMark) == 0) continue;
      const std::uint32_t chain = lane_chain[l];
      chains.length[chain] = static_cast<std::uint32_t>(written(l) - lane_began[l]);
      chains.next[chain] = chains.At(lane_row[l]);
      if (next_chain < chains.count) {
        begin(l);
      } else {
        --lanes;
        lane_chain[l] = lane_chain[lanes];
        lane_row[l] = lane_row[lanes];
        lane_cursor[l] = lane_cursor[lanes];
        lane_end[l] = lane_end[lanes];
        lane_segment[l] = lane_segment[lanes];
        lane_before[l] = lane_before[lanes];
        lane_began[l] = lane_began[lanes];
        --l;
      }
    }
  }
}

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

  // The counts go to four tables in turn, so that a run of one byte does not
  // wait on one counter.
  std::uint32_t counts[4][256] = {};
  std::uint32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    ++counts[0][src[i]];
    ++counts[1][src[i + 1]];
    ++counts[2][src[i + 2]];
    ++counts[3][src[i + 3]];
  }
  for (; i < n; ++i) ++counts[0][src[i]];
  std::uint32_t start[256];
  std::uint32_t sum = 0;
  for (int b = 0; b < 256; ++b) {
    start[b] = sum;
    sum += counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b];
  }
  // Rows are placed a chain's spacing at a time, the first of each and the
  // primary row with the mark.
  std::uint32_t* links = transform_vector_.get();
  const auto place = [&](std::uint32_t row, std::uint32_t mark) {
    links[start[src[row]]++] = row | (static_cast<std::uint32_t>(src[row]) << kByteShift) | mark;
  };
  const auto place_plain = [&](std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t row = from; row < to; ++row) place(row, 0);
  };
  for (std::uint32_t first = 0; first < n; first += spacing) {
    const std::uint32_t last = std::min(first + spacing, n);
    place(first, kStartMark);
    if (primary > first && primary < last) {
      place_plain(first + 1, primary);
      place(primary, kStartMark);
      place_plain(primary + 1, last);
    } else {
      place_plain(first + 1, last);
    }
  }

  // The single walk needs a segment per kSegment bytes and one more per
  // lane for the segment it leaves partly filled.
  auto* spare = reinterpret_cast<std::uint8_t*>(links + n);
  const std::uint64_t spare_segments = (std::uint64_t{kTransformVectorEntries} - n) * 4 / kSegment;
  const bool single_walk = (n + kSegment - 1) / kSegment + kLanes <= spare_segments;
  std::uint32_t segment_after[kMaxSegments];
  if (single_walk) {
    WalkKeepingBytes(links, chains, spare, segment_after);
  } else {
    std::uint32_t all[kMaxChains];
    for (std::uint32_t c = 0; c < chains.count; ++c) all[c] = c;
    WalkChains(
        links, chains, all, chains.count, [](std::uint32_t, std::uint32_t) {},
        [&](std::uint32_t chain, std::uint32_t steps, std::uint32_t next) {
          chains.length[chain] = steps;
          chains.next[chain] = next;
        });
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
    WalkChains(
        links, chains, cycle, cycle_count,
        [&](std::uint32_t c, std::uint32_t link) {
          dst[chains.offset[c]++] = static_cast<std::uint8_t>(link >> kByteShift);
        },
        [](std::uint32_t, std::uint32_t, std::uint32_t) {});
  }
  for (std::uint32_t k = cycle_length; k < n; ++k) dst[k] = dst[k - cycle_length];
  return 1;
}
