// Extraction through the archive facade beside libbz2 decompressing the same
// bytes, one thread each, in pairs (bench/paired_timing.h): about 20 MB of
// mixed data (script text, bitmap rows, PCM sound, noise) stored plain and
// enciphered, each kind alone, and every member of the game archive that the
// data builder makes. Counters: MB/s of extracted output, libbz2's MB/s and
// the best and median ratio of the pairs (above 1: the facade is faster).
#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "framework/archive/nyx_archive.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/sample_data.h"
#include "tools/gca/save_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMixedSize = 20 * 1048576;
constexpr std::size_t kKindSize = 4 * 1048576;

// One libbz2 stream per member, with blocks no larger than the member needs.
struct Bzip2Members {
  std::vector<std::vector<char>> packed;
  std::vector<std::size_t> sizes;
};

Bzip2Members PackWithBzip2(const std::vector<Bytes>& members) {
  Bzip2Members out;
  for (const Bytes& member : members) {
    std::vector<char> input(member.begin(), member.end());
    std::vector<char> packed(input.size() + input.size() / 100 + 600);
    auto size = static_cast<unsigned>(packed.size());
    const int level = static_cast<int>(std::clamp<std::size_t>((member.size() + 99999) / 100000, 1, 9));
    if (BZ2_bzBuffToBuffCompress(packed.data(), &size, input.data(), static_cast<unsigned>(input.size()), level, 0,
                                 0) != BZ_OK) {
      return {};
    }
    packed.resize(size);
    out.packed.push_back(std::move(packed));
    out.sizes.push_back(member.size());
  }
  return out;
}

bool Bzip2Decompress(const Bzip2Members& members, std::vector<char>& out) {
  for (std::size_t i = 0; i < members.packed.size(); ++i) {
    auto size = static_cast<unsigned>(out.size());
    const auto& packed = members.packed[i];
    if (BZ2_bzBuffToBuffDecompress(out.data(), &size, const_cast<char*>(packed.data()),
                                   static_cast<unsigned>(packed.size()), 0, 0) != BZ_OK ||
        size != members.sizes[i]) {
      return false;
    }
  }
  benchmark::DoNotOptimize(out.data());
  return true;
}

// An archive file written once and removed at exit.
class TempArchive {
 public:
  TempArchive(const Bytes& data, bool encipher) {
    char pattern[] = "/tmp/kame-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return;
    close(fd);
    path_ = pattern;
    gca::ArchiveOptions options;
    options.encipher_data = encipher;
    gca::SaveFile(path_, gca::WriteArchive({gca::NamedMember("bench\\data.bin", data)}, options).bytes);
  }
  ~TempArchive() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every member of the archive at path through a facade, compared with the
// bytes that the first extraction gives (or with expected, when given).
void ExtractBeside(benchmark::State& state, const std::string& path, std::uint32_t base_offset,
                   const std::vector<Bytes>* expected) {
  NyxArchive archive;
  if (path.empty() || archive.Init() == 0) {
    state.SkipWithError("no archive");
    return;
  }
  archive.SetPath(path);
  archive.SetBaseOffset(base_offset);
  const std::uint32_t count = archive.GetCount();
  std::vector<Bytes> members;
  std::size_t largest = 0;
  double total = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    Bytes bytes(archive.GetSize(static_cast<int>(i)));
    if (archive.Extract(static_cast<int>(i), bytes.data(), bytes.size()) == 0) {
      state.SkipWithError("extraction failed");
      return;
    }
    largest = std::max(largest, bytes.size());
    total += static_cast<double>(bytes.size());
    members.push_back(std::move(bytes));
  }
  if (count == 0 || (expected != nullptr && members != *expected)) {
    state.SkipWithError("extraction differs");
    return;
  }
  const Bzip2Members packed = PackWithBzip2(members);
  if (packed.packed.size() != members.size()) {
    state.SkipWithError("libbz2 compression failed");
    return;
  }
  Bytes out(largest);
  std::vector<char> bz2_out(largest);
  bench::RunPaired(
      state, total,
      [&] {
        for (std::uint32_t i = 0; i < count; ++i) {
          if (archive.Extract(static_cast<int>(i), out.data(), out.size()) == 0) return false;
        }
        benchmark::DoNotOptimize(out.data());
        return true;
      },
      [&] { return Bzip2Decompress(packed, bz2_out); });
  state.counters["members"] = count;
}

void ExtractPayload(benchmark::State& state, Bytes (*make)(std::size_t, std::uint32_t), std::size_t size,
                    bool encipher) {
  const std::vector<Bytes> expected = {make(size, 2025)};
  const TempArchive file(expected[0], encipher);
  ExtractBeside(state, file.path(), 0, &expected);
}

// The game archive sits behind a marker block inside "data.lib".
void ExtractGameArchive(benchmark::State& state) {
  const std::string path = std::string(KAME_GAME_DIR) + "/data.lib";
  const std::uint32_t offset = FindArchiveOffset(path);
  if (offset == 0) {
    state.SkipWithError("no game archive (build kame_game_data)");
    return;
  }
  ExtractBeside(state, path, offset, nullptr);
}

void Register() {
  const int pairs = bench::Pairs(9);
  const auto add = [pairs](const char* name, auto&& fn) {
    benchmark::RegisterBenchmark(name, fn)->Iterations(pairs)->UseManualTime()->Unit(benchmark::kMillisecond);
  };
  add("mixed_20MiB", [](benchmark::State& s) { ExtractPayload(s, gca::SampleMixed, kMixedSize, false); });
  add("mixed_20MiB_enciphered", [](benchmark::State& s) { ExtractPayload(s, gca::SampleMixed, kMixedSize, true); });
  add("game_archive", ExtractGameArchive);
  add("text_4MiB", [](benchmark::State& s) { ExtractPayload(s, gca::SampleText, kKindSize, false); });
  add("pcm_4MiB", [](benchmark::State& s) { ExtractPayload(s, gca::SamplePcm, kKindSize, false); });
  add("bitmap_4MiB", [](benchmark::State& s) { ExtractPayload(s, gca::SampleBitmapRows, kKindSize, false); });
  add("noise_4MiB", [](benchmark::State& s) { ExtractPayload(s, gca::SampleNoise, kKindSize, false); });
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
