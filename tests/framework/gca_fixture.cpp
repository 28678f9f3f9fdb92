/*
 * Records what a reader reports and builds or edits the byte images the archive tests feed to it.
 * The hooks are plain static functions, so a map from reader to log leads each call back to the
 * ReaderLog that installed them. A log registers itself for its lifetime and must not outlive its
 * reader.
 */
#include "tests/framework/gca_fixture.h"

#include <zlib.h>


#include "framework/util/exception.h"

namespace {

// The log of the reader whose hooks are called; the hooks carry no context
// of their own.
std::map<NyxArchiveReader*, ReaderLog*>& Logs() {
  static std::map<NyxArchiveReader*, ReaderLog*> logs;
  return logs;
}

}  // namespace

ReaderLog::ReaderLog(NyxArchiveReader& reader, int default_answer, std::map<std::uint32_t, int> answers)
    : reader_(reader), default_answer_(default_answer), answers_(std::move(answers)) {
  // Registered before the hooks are set, because they look the reader up with at(), which throws
  // for an unknown one. A reader has one entry, so it can serve only one log at a time.
  Logs()[&reader] = this;
  reader.SetNotifyHook(&ReaderLog::OnNotify);
  reader.SetProgressHook(&ReaderLog::OnProgress);
}

ReaderLog::~ReaderLog() {
  // Hooks come off before the entry goes, for the same reason.
  reader_.SetNotifyHook(nullptr);
  reader_.SetProgressHook(nullptr);
  Logs().erase(&reader_);
}

std::vector<std::uint32_t> ReaderLog::Codes() const {
  std::vector<std::uint32_t> codes;
  for (const Notice& notice : notices_) codes.push_back(notice.code);
  return codes;
}

void ReaderLog::Clear() {
  notices_.clear();
  progress_.clear();
}

int ReaderLog::OnNotify(std::uint32_t code, std::string name, NyxArchiveReader* reader) {
  ReaderLog* log = Logs().at(reader);
  log->notices_.push_back({code, std::move(name)});
  const auto answer = log->answers_.find(code);
  return answer != log->answers_.end() ? answer->second : log->default_answer_;
}

int ReaderLog::OnProgress(std::uint64_t done, std::uint64_t total, NyxArchiveReader* reader) {
  Logs().at(reader)->progress_.emplace_back(done, total);
  return 1;
}

int ThrownCode(const std::function<void()>& operation) {
  try {
    // Exceptions of other types pass through to the test.
    operation();
  } catch (const NyxException& error) {
    return error.GetCode();
  }
  return -1;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string SaveBytes(const TempDir& dir, const std::string& name, const Bytes& bytes) {
  // Built from a range, so zero bytes are kept.
  dir.WriteFile(name, std::string(bytes.begin(), bytes.end()));
  return dir.Join(name);
}

void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // 0x12345678 is stored as 78 56 34 12; at() throws past the end instead of growing the image.
  for (int i = 0; i < 4; ++i) bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU64At(Bytes& bytes, std::size_t at, std::uint64_t value) {
  PutU32At(bytes, at, static_cast<std::uint32_t>(value));
  PutU32At(bytes, at + 4, static_cast<std::uint32_t>(value >> 32));
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  return value;
}

std::uint32_t ZlibCrc(const std::uint8_t* data, std::size_t n) {
  return static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(n)));
}
