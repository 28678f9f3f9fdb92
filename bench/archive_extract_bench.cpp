// Extraction of one member of about 20 MB of mixed data (script text,
// bitmap rows, PCM sound, noise) through the archive facade, in MB/s of
// extracted output, beside libbz2 decompressing the same payload in the
// same run. The closing line gives the facade's speed as a ratio of
// libbz2's.
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/archive/nyx_archive.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/save_file.h"

namespace {

constexpr std::size_t kPayloadSize = 20 * 1048576;

const std::vector<std::uint8_t>& Payload() {
  static const std::vector<std::uint8_t> payload = gca::SampleMixed(kPayloadSize, 2025);
  return payload;
}

// The archive file, made once by the writer with its default coding and
// removed at exit.
class ArchiveFile {
 public:
  ArchiveFile() {
    char pattern[] = "/tmp/kame-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return;
    close(fd);
    path_ = pattern;
    gca::ArchiveMember member;
    member.name = "bench\\mixed.bin";
    member.data = Payload();
    gca::SaveFile(path_, gca::WriteArchive({member}).bytes);
  }
  ~ArchiveFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void ExtractThroughFacade(benchmark::State& state) {
  static const ArchiveFile file;
  NyxArchive archive;
  if (file.path().empty() || archive.Init() == 0) {
    state.SkipWithError("no archive");
    return;
  }
  archive.SetPath(file.path());
  std::vector<std::uint8_t> out(kPayloadSize);
  if (archive.GetCount() != 1 || archive.Extract(0, out.data(), out.size()) == 0 || out != Payload()) {
    state.SkipWithError("extraction differs");
    return;
  }
  for (auto _ : state) {
    if (archive.Extract(0, out.data(), out.size()) == 0) {
      state.SkipWithError("extraction failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadSize));
}

void Bzip2Decompress(benchmark::State& state) {
  std::vector<char> input(Payload().begin(), Payload().end());
  std::vector<char> packed(input.size() + input.size() / 100 + 600);
  auto packed_size = static_cast<unsigned>(packed.size());
  if (BZ2_bzBuffToBuffCompress(packed.data(), &packed_size, input.data(), static_cast<unsigned>(input.size()), 9, 0,
                               0) != BZ_OK) {
    state.SkipWithError("libbz2 compression failed");
    return;
  }
  std::vector<char> out(kPayloadSize);
  for (auto _ : state) {
    auto out_size = static_cast<unsigned>(out.size());
    if (BZ2_bzBuffToBuffDecompress(out.data(), &out_size, packed.data(), packed_size, 0, 0) != BZ_OK ||
        out_size != kPayloadSize) {
      state.SkipWithError("libbz2 decompression failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadSize));
}

BENCHMARK(ExtractThroughFacade)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Bzip2Decompress)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Passes every run on to the console and keeps its speed.
class SpeedReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end() && !run.error_occurred) speeds[run.benchmark_name()] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> speeds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SpeedReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto facade = reporter.speeds.find("ExtractThroughFacade/min_time:2.000");
  const auto bzip2 = reporter.speeds.find("Bzip2Decompress/min_time:2.000");
  if (facade != reporter.speeds.end() && bzip2 != reporter.speeds.end()) {
    std::printf("facade %.1f MB/s, libbz2 %.1f MB/s, ratio %.2f\n", facade->second / 1e6, bzip2->second / 1e6,
                facade->second / bzip2->second);
  }
  benchmark::Shutdown();
  return 0;
}
