#pragma once
// What may stand under a file's name instead of a regular file, for the
// tests of everything that opens files by name, and a guard that ends a test
// program whose call waits on one instead of refusing it.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

enum class OddFile { kFifo, kDirectory, kLinkToDevZero, kDanglingLink };

struct OddFileCase {
  const char* name;
  OddFile kind;
};

inline constexpr OddFileCase kOddFiles[] = {
    {"a FIFO", OddFile::kFifo},
    {"a directory", OddFile::kDirectory},
    {"a link to /dev/zero", OddFile::kLinkToDevZero},
    {"a dangling link", OddFile::kDanglingLink},
};

// Makes kind under path, which must not exist yet; false when the system
// refuses.
bool PlantOddFile(const std::string& path, OddFile kind);

// Ends the program with a message naming what if the guard still stands
// after the deadline: a call that waits for a FIFO's writer, or reads a
// device that never ends, would otherwise stall the whole run.
class HangGuard {
 public:
  explicit HangGuard(std::string what, std::chrono::milliseconds deadline = std::chrono::seconds(1));
  ~HangGuard();
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool left_ = false;
  std::thread watcher_;
};
