// Decoding speed of GCF block chains, in MB/s of decoded output, beside
// libbz2 decompressing the same bytes in the same run. The closing line
// gives each chain's speed as a ratio of libbz2's.
#include <benchmark/benchmark.h>
#include <bzlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "framework/streams/memory_stream.h"
#include "tools/gca/chain_encoder.h"
#include "tools/gca/sample_data.h"

namespace {

constexpr std::size_t kDataSize = 4 * 1048576;

const std::vector<std::uint8_t>& Data() {
  static const std::vector<std::uint8_t> data = gca::SampleMixed(kDataSize, 2024);
  return data;
}

// Decodes a whole chain into out, block by block, as an extraction does.
void DecodeChain(NyxArchiveReader& reader, std::vector<std::uint8_t>& chain, std::uint8_t* scratch,
                 std::uint8_t* out) {
  NyxMemoryStream stream;
  stream.Open(chain.data(), static_cast<std::uint32_t>(chain.size()));
  std::size_t written = 0;
  while (written < kDataSize) {
    const std::uint32_t n = reader.ReadBlock(scratch, &stream);
    std::memcpy(out + written, scratch, n);
    written += n;
  }
}

void DecodeGcf(benchmark::State& state, gca::BlockOptions options) {
  const auto& data = Data();
  std::vector<std::uint8_t> chain = gca::EncodeChain(data.data(), data.size(), options);
  NyxArchiveReader reader;
  if (reader.AllocBuffers() == 0) {
    state.SkipWithError("no work buffers");
    return;
  }
  // ReadBlock decodes into the reader's output buffer in the archive
  // reader; here a buffer of the same size stands in for it.
  std::vector<std::uint8_t> scratch(NyxArchiveReader::kOutputBufferSize);
  std::vector<std::uint8_t> out(kDataSize);
  DecodeChain(reader, chain, scratch.data(), out.data());
  if (out != data) {
    state.SkipWithError("decoded bytes differ");
    return;
  }
  for (auto _ : state) {
    DecodeChain(reader, chain, scratch.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
  state.counters["ratio_to_input"] = static_cast<double>(chain.size()) / kDataSize;
}

void Bzip2Decompress(benchmark::State& state) {
  const auto& data = Data();
  std::vector<char> packed(data.size() + data.size() / 100 + 600);
  auto packed_size = static_cast<unsigned>(packed.size());
  std::vector<char> input(data.begin(), data.end());
  if (BZ2_bzBuffToBuffCompress(packed.data(), &packed_size, input.data(), static_cast<unsigned>(input.size()), 9, 0,
                               0) != BZ_OK) {
    state.SkipWithError("libbz2 compression failed");
    return;
  }
  std::vector<char> out(kDataSize);
  for (auto _ : state) {
    auto out_size = static_cast<unsigned>(out.size());
    if (BZ2_bzBuffToBuffDecompress(out.data(), &out_size, packed.data(), packed_size, 0, 0) != BZ_OK ||
        out_size != kDataSize) {
      state.SkipWithError("libbz2 decompression failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
  state.counters["ratio_to_input"] = static_cast<double>(packed_size) / kDataSize;
}

BENCHMARK_CAPTURE(DecodeGcf, fixed_stage, gca::BlockOptions{gca::BlockKind::Fixed, 0, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeGcf, mixed_orders_xor, gca::BlockOptions{gca::BlockKind::Param, 0x91225555u, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Bzip2Decompress)->Unit(benchmark::kMillisecond);

// Passes every run on to the console and keeps the median speed of each
// benchmark (its only run when there are no repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (it == run.counters.end() || run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool only = run.run_type == Run::RT_Iteration && repetitions_ <= 1;
      if (median || only) speeds[Name(run)] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void SetRepetitions(int repetitions) { repetitions_ = repetitions; }
  std::map<std::string, double> speeds;

 private:
  static std::string Name(const Run& run) {
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + "/" + run.run_name.args;
  }
  int repetitions_ = 1;
};

}  // namespace

// The machine is shared: by default every benchmark runs five times, the
// runs of all of them interleaved at random, and the medians are compared.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=5";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  RatioReporter reporter;
  reporter.SetRepetitions(5);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto bzip2 = reporter.speeds.find("Bzip2Decompress");
  for (const auto& [name, speed] : reporter.speeds) {
    std::printf("%-34s %8.1f MB/s", name.c_str(), speed / 1e6);
    if (bzip2 != reporter.speeds.end() && name != bzip2->first) {
      std::printf("   ratio to libbz2 %.2f", speed / bzip2->second);
    }
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
