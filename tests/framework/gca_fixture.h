#pragma once
// Helpers of the archive tests: notify and progress hooks that record what
// a reader reports, the code of a thrown NyxException, and archives saved
// as files.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/archive/archive_reader.h"
#include "tests/framework/temp_dir_fixture.h"
#include "tools/gca/le_bytes.h"

using Bytes = std::vector<std::uint8_t>;

struct Notice {
  std::uint32_t code;
  std::string name;
  bool operator==(const Notice&) const = default;
};

// Installs hooks on a reader that record every notice and progress report.
// Notices are answered with the answer set for their code, else with
// default_answer.
class ReaderLog {
 public:
  explicit ReaderLog(NyxArchiveReader& reader, int default_answer = 0, std::map<std::uint32_t, int> answers = {});
  ~ReaderLog();
  ReaderLog(const ReaderLog&) = delete;
  ReaderLog& operator=(const ReaderLog&) = delete;

  std::vector<std::uint32_t> Codes() const;
  const std::vector<Notice>& Notices() const { return notices_; }
  // (done, total) of every progress report.
  const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Progress() const { return progress_; }
  void Clear();

 private:
  static int OnNotify(std::uint32_t code, std::string name, NyxArchiveReader* reader);
  static int OnProgress(std::uint64_t done, std::uint64_t total, NyxArchiveReader* reader);

  NyxArchiveReader& reader_;
  int default_answer_;
  std::map<std::uint32_t, int> answers_;
  std::vector<Notice> notices_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_;
};

// The code of the NyxException that operation throws; -1 when it throws
// none.
int ThrownCode(const std::function<void()>& operation);

Bytes ToBytes(const std::string& text);

// Saves bytes as name inside dir and returns its path.
std::string SaveBytes(const TempDir& dir, const std::string& name, const Bytes& bytes);

// Little-endian fields of a byte image.
void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t value);
void PutU64At(Bytes& bytes, std::size_t at, std::uint64_t value);
std::uint32_t U32At(const Bytes& bytes, std::size_t at);
// Appending them: gca::AppendLe16, AppendLe32 and AppendLe64.

// zlib's CRC-32 of n bytes.
std::uint32_t ZlibCrc(const std::uint8_t* data, std::size_t n);
