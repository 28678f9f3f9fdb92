// Work-buffer allocation when the heap refuses one of the six buffers. This
// program replaces the global allocation functions so that a chosen large
// allocation fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/util/exception.h"
#include "tests/framework/archive_reader_probe.h"
#include "tools/gca/block_encoder.h"
#include "tools/gca/sample_data.h"

namespace {

// The large allocations still to pass before one fails; -1 lets all pass.
std::atomic<int> large_allocations_left{-1};
// The LZP table has at least 65544 four-byte entries, 262176 bytes, which is just above this
// threshold. Small requests made by the test framework or by short vectors stay below it and don't
// use up the count.
constexpr std::size_t kLarge = 262144;

void* Allocate(std::size_t size) {
  // The counter is touched only by large requests and only while it is not negative. fetch_sub
  // returns the old value: starting from 2, two large requests pass, the third sees 0 and fails,
  // and the counter is then -1, so later requests pass again.
  if (size >= kLarge && large_allocations_left.load() >= 0 && large_allocations_left.fetch_sub(1) == 0) {
    return nullptr;
  }
  // malloc(0) may return null, which the callers would take for a refusal, so an empty request
  // asks for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

// The throwing and the nothrow forms share one counter, so the failure is injected whichever form
// a caller uses.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Every form of delete has to release with free, because the memory comes from malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using Probe = NyxArchiveReaderProbe;

// AllocBuffers with the k-th of its six allocations failing.
int AllocFailing(NyxArchiveReader& reader, int k) {
  // Armed only around the one call, so that nothing else in the test can meet the failure. The
  // store of -1 afterwards also disarms a count that was not used up.
  large_allocations_left.store(k);
  const int result = reader.AllocBuffers();
  large_allocations_left.store(-1);
  return result;
}

TEST(ArchiveBuffersAlloc, AFailureOnAFreshReaderLeavesNoBuffers) {
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    NyxArchiveReader reader;
    EXPECT_EQ(AllocFailing(reader, k), 0);
    EXPECT_EQ(Probe::BuffersReady(reader), 0);
    EXPECT_EQ(Probe::BlockBuffer(reader), nullptr);
    EXPECT_EQ(Probe::LzpTable(reader), nullptr);
    std::vector<std::uint8_t> block = {'G', 'C', 'F', '0', 1, 0, 0, 0, 'x'};
    NyxMemoryStream stream;
    stream.Open(block.data(), 9);
    std::uint8_t out[4];
    EXPECT_THROW(reader.ReadBlock(out, &stream), NyxException);
    // The failed attempt must not spoil the reader: with the counter disarmed, the same object can
    // allocate.
    EXPECT_EQ(reader.AllocBuffers(), 1);
  }
}

TEST(ArchiveBuffersAlloc, AFailureKeepsTheBuffersThatWereReady) {
  const std::vector<std::uint8_t> text = gca::SampleText(30000, 2);
  const std::vector<std::uint8_t> block = gca::EncodeBlock(text.data(), 30000, {gca::BlockKind::Fixed, 0, true});
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    NyxArchiveReader reader;
    ASSERT_EQ(reader.AllocBuffers(), 1);
    auto copy = block;
    NyxMemoryStream stream;
    stream.Open(copy.data(), static_cast<std::uint32_t>(copy.size()));
    ASSERT_EQ(reader.ReadBlock(Probe::OutputBuffer(reader), &stream), 30000u);
    const std::uint8_t* output = Probe::OutputBuffer(reader);
    const std::int32_t recorded = Probe::LzpTable(reader)[0];
    // Proves that decoding changed the table. Without this, a table refilled with -1 by the failed
    // call could not be told from one that was kept.
    ASSERT_NE(recorded, -1);

    EXPECT_EQ(AllocFailing(reader, k), 0);
    EXPECT_EQ(Probe::BuffersReady(reader), 1);
    EXPECT_EQ(Probe::OutputBuffer(reader), output);
    EXPECT_EQ(Probe::LzpTable(reader)[0], recorded);
    // The same block is decoded again, which shows that the kept buffers still work and not merely
    // that their addresses stayed.
    stream.Seek(0);
    EXPECT_EQ(reader.ReadBlock(Probe::OutputBuffer(reader), &stream), 30000u);
    EXPECT_TRUE(std::equal(text.begin(), text.end(), Probe::OutputBuffer(reader)));
  }
}

}  // namespace
