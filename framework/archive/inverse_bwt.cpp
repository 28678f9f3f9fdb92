// The inverse Burrows-Wheeler transform.
//
// The plain inverse walks the link vector from the primary row, one
// dependent load per byte; over a 4 MiB vector nearly every load misses the
// caches, and the walk waits for memory at each step. Here the rows the walk
// passes are cut into many chains at rows chosen in advance, and several
// chains are walked side by side, so that their loads overlap:
//   1. the links are built, and the link that leads to a chain's first row
//      carries that chain's number;
//   2. every chain is walked to the next chain's first row, counting its
//      bytes; starting from the primary row's chain, the chains then follow
//      each other in the order of the output, which gives each its offset;
//   3. the chains are walked again, each writing its bytes at its offset.
// The walk from the primary row returns to it after m steps, m the length of
// its cycle; the output is its first m bytes repeated, as the plain walk
// gives it. Chains on other cycles take no part in the output.
#include <algorithm>
#include <utility>

#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"

namespace {

// Rows are below 2^20 and take the low 20 bits of a link; the upper 12 bits
// hold the number + 1 of the chain whose first row the link leads to.
constexpr int kRowBits = 20;
constexpr std::uint32_t kRowMask = (1u << kRowBits) - 1;
// About one chain per 1024 rows, never more than 1024.
constexpr std::uint32_t kRowsPerChain = 1024;
constexpr std::uint32_t kMaxChains = 1024;
// Chains walked side by side.
constexpr std::uint32_t kLanes = 16;

struct Chains {
  std::uint32_t count = 0;
  std::uint32_t first_row[kMaxChains];
  std::uint32_t length[kMaxChains];
  std::uint32_t next[kMaxChains];    // the chain that follows in the output
  std::uint32_t offset[kMaxChains];  // where its bytes go
};

// Walks the chains listed in order, kLanes at a time, each from its first
// row to the first row of the chain after it. step(chain, row) is told every
// row a chain reaches, the last one included; done(chain, steps, next) is
// told when a chain ends.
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
      step(lane_chain[l], lane_row[l]);
      if ((link >> kRowBits) == 0) continue;
      done(lane_chain[l], lane_steps[l], (link >> kRowBits) - 1);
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

}  // namespace

int NyxArchiveReader::InverseBwt(std::uint8_t* dst, const std::uint8_t* src, std::uint32_t n,
                                 std::uint32_t primary) {
  RequireBuffers();
  if (n > kTransformVectorEntries || (n > 0 && primary >= n)) throw NyxException(NyxException::ReadFailed);
  if (n == 0) return 1;

  // Chain 0 begins at the primary row, the others at evenly spaced rows.
  Chains chains;
  const std::uint32_t wanted = std::clamp(n / kRowsPerChain, 1u, kMaxChains);
  std::pair<std::uint32_t, std::uint32_t> starts[kMaxChains];  // (row, chain)
  starts[chains.count] = {primary, chains.count};
  chains.first_row[chains.count++] = primary;
  for (std::uint32_t c = 1; c < wanted; ++c) {
    const auto row = static_cast<std::uint32_t>(static_cast<std::uint64_t>(c) * n / wanted);
    if (row == primary) continue;
    starts[chains.count] = {row, chains.count};
    chains.first_row[chains.count++] = row;
  }
  std::sort(starts, starts + chains.count);

  std::uint32_t start[256] = {};
  for (std::uint32_t i = 0; i < n; ++i) ++start[src[i]];
  std::uint32_t sum = 0;
  for (std::uint32_t& entry : start) {
    const std::uint32_t count = entry;
    entry = sum;
    sum += count;
  }
  std::uint32_t* links = transform_vector_.get();
  std::uint32_t i = 0;
  for (std::uint32_t s = 0; s < chains.count; ++s) {
    const auto [row, chain] = starts[s];
    for (; i < row; ++i) links[start[src[i]]++] = i;
    links[start[src[i]]++] = i | ((chain + 1) << kRowBits);
    ++i;
  }
  for (; i < n; ++i) links[start[src[i]]++] = i;

  std::uint32_t all[kMaxChains];
  for (std::uint32_t c = 0; c < chains.count; ++c) all[c] = c;
  WalkChains(
      links, chains, all, chains.count, [](std::uint32_t, std::uint32_t) {},
      [&](std::uint32_t chain, std::uint32_t steps, std::uint32_t next) {
        chains.length[chain] = steps;
        chains.next[chain] = next;
      });

  // The chains of the primary row's cycle, in the order of the output.
  std::uint32_t cycle[kMaxChains];
  std::uint32_t cycle_count = 0;
  std::uint32_t cycle_length = 0;
  std::uint32_t chain = 0;
  do {
    chains.offset[chain] = cycle_length;
    cycle_length += chains.length[chain];
    cycle[cycle_count++] = chain;
    chain = chains.next[chain];
  } while (chain != 0);

  // The links form a permutation of the n rows, so the chains of one cycle
  // hold at most n bytes between them.
  WalkChains(
      links, chains, cycle, cycle_count, [&](std::uint32_t c, std::uint32_t row) { dst[chains.offset[c]++] = src[row]; },
      [](std::uint32_t, std::uint32_t, std::uint32_t) {});
  for (std::uint32_t k = cycle_length; k < n; ++k) dst[k] = dst[k - cycle_length];
  return 1;
}
