/*
 * Stands in for the archive facade, answering from one shared script instead of a file.
 * InstallFakeArchive resets that script and hands the front end a maker and an offset function;
 * facades made afterwards read the script at each call, so a test can change it midway.
 */
#include <algorithm>
#include <cstring>

#include "fake_archive.h"
#include "media/garc_backend.h"

namespace {

class FakeArchive : public NyxArchive {
 public:
  FakeArchive() { ++FakeScript().facadesMade, ++FakeScript().facadesLive; }
  ~FakeArchive() override { --FakeScript().facadesLive; }
  int Init() override { return FakeScript().initFails ? 0 : 1; }
  void SetPath(const std::string&) override {}
  void SetBaseOffset(std::uint32_t) override {}
  std::uint32_t GetCount() override {
    ++FakeScript().queries;
    return static_cast<std::uint32_t>(FakeScript().members.size());
  }
  std::string GetName(int i) override {
    return Valid(i) ? FakeScript().members[static_cast<std::size_t>(i)].name : std::string();
  }
  std::uint64_t GetSize(int i) override {
    if (!Valid(i)) return 0;
    const FakeMember& m = FakeScript().members[static_cast<std::size_t>(i)];
    // A reported size may differ from the data, while Extract goes by the real length.
    return m.reportedSize != UINT64_MAX ? m.reportedSize : m.data.size();
  }
  int Extract(int i, void* buffer) override { return Extract(i, buffer, UINT64_MAX); }
  int Extract(int i, void* buffer, std::uint64_t capacity) override {
    if (!Valid(i) || FakeScript().extractFails) return 0;
    const std::string& data = FakeScript().members[static_cast<std::size_t>(i)].data;
    // Refused before copying, so a short buffer stays untouched.
    if (data.size() > capacity) return 0;
    std::memcpy(buffer, data.data(), data.size());
    return 1;
  }
  void Destroy() override {}

 private:
  static bool Valid(int i) { return i >= 0 && static_cast<std::size_t>(i) < FakeScript().members.size(); }
};

NyxArchive* MakeFake() { return new FakeArchive; }
std::uint32_t FakeOffset(const std::string&) { return FakeScript().offset; }

}  // namespace

FakeArchiveScript& FakeScript() {
  static FakeArchiveScript script;
  return script;
}

void InstallFakeArchive() {
  // Wipes members and counters, so script them after installing; a facade still alive here would
  // later take facadesLive below zero.
  FakeScript() = FakeArchiveScript{};
  SetGArcBackend(MakeFake, FakeOffset);
}

void RemoveFakeArchive() { SetGArcBackend(nullptr, nullptr); }
