// Decoding of GCF block chains beside libbz2 on the same bytes, in pairs
// (bench/paired_timing.h), for the stage's usual switch settings, and the
// decoder's parts one at a time: the entropy stage, the inverse transform,
// LZP, CRC-32 (beside zlib's) and the cipher. Run it once more with
// KAME_PORTABLE_DECODE=1 to time the portable path.
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "framework/archive/archive_reader.h"
#include "framework/archive/stream_cipher.h"
#include "framework/streams/crc32.h"
#include "framework/streams/memory_stream.h"
#include "tools/gca/chain_encoder.h"
#include "tools/gca/forward_bwt.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/stage_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kDataSize = 4 * 1048576;
constexpr std::uint32_t kBlock = 1048576;

const Bytes& Data() {
  static const Bytes data = gca::SampleMixed(kDataSize, 2024);
  return data;
}

// Decodes a whole chain into out, block by block, as an extraction does.
bool DecodeChain(NyxArchiveReader& reader, Bytes& chain, std::uint8_t* scratch, std::uint8_t* out) {
  NyxMemoryStream stream;
  stream.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
  std::size_t written = 0;
  while (written < kDataSize) {
    const std::uint32_t n = reader.ReadBlock(scratch, &stream);
    std::memcpy(out + written, scratch, n);
    written += n;
  }
  return true;
}

void ChainBeside(benchmark::State& state, gca::BlockOptions options) {
  const Bytes& data = Data();
  Bytes chain = gca::EncodeChain(data.data(), data.size(), options);
  NyxArchiveReader reader;
  if (reader.AllocBuffers() == 0) {
    state.SkipWithError("no work buffers");
    return;
  }
  // ReadBlock decodes into the reader's output buffer in an extraction;
  // here a buffer of the same size stands in for it.
  Bytes scratch(NyxArchiveReader::kOutputBufferSize);
  Bytes out(kDataSize);
  DecodeChain(reader, chain, scratch.data(), out.data());
  if (out != data) {
    state.SkipWithError("decoded bytes differ");
    return;
  }
  std::vector<char> input(data.begin(), data.end());
  std::vector<char> packed(data.size() + data.size() / 100 + 600);
  auto packed_size = static_cast<unsigned>(packed.size());
  if (BZ2_bzBuffToBuffCompress(packed.data(), &packed_size, input.data(), static_cast<unsigned>(input.size()), 9, 0,
                               0) != BZ_OK) {
    state.SkipWithError("libbz2 compression failed");
    return;
  }
  std::vector<char> bz2_out(kDataSize);
  bench::RunPaired(
      state, kDataSize, [&] { return DecodeChain(reader, chain, scratch.data(), out.data()); },
      [&] {
        auto size = static_cast<unsigned>(bz2_out.size());
        return BZ2_bzBuffToBuffDecompress(bz2_out.data(), &size, packed.data(), packed_size, 0, 0) == BZ_OK &&
               size == kDataSize;
      });
  state.counters["ratio_to_input"] = static_cast<double>(chain.size()) / kDataSize;
}

// The first MiB of the data in the stage's own form: its transform and the
// stage stream of those bytes under params.
struct StageInput {
  Bytes transformed;
  Bytes stream;
};

StageInput MakeStageInput(std::uint32_t params) {
  const Bytes& data = Data();
  StageInput in;
  in.transformed = gca::ForwardBwt(data.data(), kBlock).last_column;
  in.stream = gca::EncodeStage(in.transformed.data(), kBlock, params);
  return in;
}

void Stage(benchmark::State& state, std::uint32_t params) {
  StageInput in = MakeStageInput(params);
  NyxArchiveReader reader;
  reader.AllocBuffers();
  Bytes out(kBlock);
  for (auto _ : state) {
    NyxMemoryStream stream;
    stream.Open(in.stream.data(), static_cast<std::uint32_t>(in.stream.size()));
    reader.DecodeStage(out.data(), &stream, kBlock, params);
    benchmark::DoNotOptimize(out.data());
  }
  if (out != in.transformed) state.SkipWithError("stage output differs");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

// The inverse of a transform of n bytes: the largest block walks twice, a
// block of half that size once (with its bytes kept in the link vector's
// spare tail), and the small blocks of small members fit the caches.
void InverseTransform(benchmark::State& state, std::uint32_t n) {
  const Bytes& data = Data();
  gca::BwtResult transformed = gca::ForwardBwt(data.data(), n);
  const Bytes& src = transformed.last_column;
  const std::uint32_t primary = transformed.primary;
  NyxArchiveReader reader;
  reader.AllocBuffers();
  Bytes out(n);
  for (auto _ : state) {
    reader.InverseBwt(out.data(), src.data(), n, primary);
    benchmark::DoNotOptimize(out.data());
  }
  if (!std::equal(out.begin(), out.end(), data.begin())) state.SkipWithError("inverse differs");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void Crc32(benchmark::State& state) {
  const Bytes& data = Data();
  const NyxCRC32 crc;
  std::uint32_t value = 0;
  for (auto _ : state) {
    value = crc.Compute(data.data(), static_cast<std::uint32_t>(data.size()));
    benchmark::DoNotOptimize(value);
  }
  if (value != crc32(0, data.data(), static_cast<uInt>(data.size()))) state.SkipWithError("differs from zlib");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void ZlibCrc32(benchmark::State& state) {
  const Bytes& data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void Cipher(benchmark::State& state) {
  Bytes bytes = Data();
  NyxStreamCipher cipher;
  cipher.SetKey("benchmark key");
  for (auto _ : state) {
    cipher.Encrypt(bytes.data(), static_cast<int>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Register() {
  const int pairs = bench::Pairs(9);
  const auto chain = [pairs](const char* name, gca::BlockOptions options) {
    benchmark::RegisterBenchmark(name, [options](benchmark::State& s) { ChainBeside(s, options); })
        ->Iterations(pairs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  };
  chain("chain/fixed_stage", {gca::BlockKind::Fixed, 0, true});
  chain("chain/default_params", {gca::BlockKind::Param, kGcfFixedStageParams, true});
  chain("chain/mixed_orders_xor", {gca::BlockKind::Param, 0x91225555u, true});
  chain("chain/even_orders", {gca::BlockKind::Param, 0x11225555u, true});
  chain("chain/no_runs", {gca::BlockKind::Param, 0x10005500u, true});
  chain("chain/no_lzp_matches", {gca::BlockKind::Param, kGcfFixedStageParams, false});
  const auto part = [](const char* name, auto&& fn) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
  };
  part("stage/default_params", [](benchmark::State& s) { Stage(s, kGcfFixedStageParams); });
  part("stage/mixed_orders", [](benchmark::State& s) { Stage(s, 0x11335555u); });
  part("stage/no_move_to_front", [](benchmark::State& s) { Stage(s, 0x01005600u); });
  part("inverse_bwt/1MiB", [](benchmark::State& s) { InverseTransform(s, kBlock); });
  part("inverse_bwt/512KiB", [](benchmark::State& s) { InverseTransform(s, kBlock / 2); });
  part("inverse_bwt/64KiB", [](benchmark::State& s) { InverseTransform(s, kBlock / 16); });
  part("inverse_bwt/16KiB", [](benchmark::State& s) { InverseTransform(s, kBlock / 64); });
  part("inverse_bwt/4KiB", [](benchmark::State& s) { InverseTransform(s, kBlock / 256); });
  part("crc32", Crc32);
  part("crc32_zlib", ZlibCrc32);
  part("cipher", Cipher);
}

}  // namespace

int main(int argc, char** argv) {
  bench::Prepare();
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
