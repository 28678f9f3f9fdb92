// A file stream over a named pipe, where the system delivers bytes in pieces
// and a signal can interrupt a waiting read: Read still gathers the whole
// request and reports no failure. Open refuses a pipe by name, so the stream
// is handed the pipe's descriptor. Run under ThreadSanitizer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "framework/streams/file.h"
#include "tests/framework/file_probe.h"
#include "tests/framework/temp_dir_fixture.h"

namespace {

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

void WriteAll(int fd, const std::string& text) {
  EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

std::atomic<int> retry_calls{0};
int CountingHook(int, NyxFile*) {
  ++retry_calls;
  return 0;
}

void OnSignal(int) {}

// Opens the pipe for reading (waiting for a writer) into file.
bool OpenPipe(NyxFile& file, const std::string& fifo) {
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  NyxFileProbe::Adopt(file, fd);
  return true;
}

TEST(FilePipe, ReadGathersPiecesUntilTheCountThenSeesTheEnd) {
  TempDir dir;
  const std::string fifo = dir.Join("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    WriteAll(fd, "abc");
    Pause();
    WriteAll(fd, "defgh");
    Pause();
    WriteAll(fd, "ij");
    ::close(fd);
  });
  NyxFile file;
  ASSERT_TRUE(OpenPipe(file, fifo));
  std::string buffer(8, '\0');
  EXPECT_EQ(file.Read(buffer.data(), 8), 8u);
  EXPECT_EQ(buffer, "abcdefgh");
  EXPECT_EQ(file.Read(buffer.data(), 8), 2u);  // the writer closed after two more
  EXPECT_EQ(buffer.substr(0, 2), "ij");
  EXPECT_EQ(file.Read(buffer.data(), 8), 0u);
  EXPECT_EQ(file.IsEof(), 1u);
  writer.join();
}

TEST(FilePipe, InterruptedReadsAreResumedWithoutAskingTheHook) {
  struct sigaction action {};
  action.sa_handler = OnSignal;  // no SA_RESTART: a waiting read fails with EINTR
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  // A reader that gave up early must fail the test, not end it by SIGPIPE.
  const auto previous_pipe = signal(SIGPIPE, SIG_IGN);
  retry_calls = 0;
  SetFileRetryHook(CountingHook);

  TempDir dir;
  const std::string fifo = dir.Join("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> opened{false};
  std::string result;
  std::uint32_t count = 0;
  std::thread reader([&] {
    NyxFile file;
    if (!OpenPipe(file, fifo)) return;
    opened = true;
    result.assign(6, '\0');
    count = file.Read(result.data(), 6);
  });
  const int fd = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  while (!opened) Pause();
  for (int i = 0; i < 3; ++i) {
    Pause();  // the reader waits in read(2) by now
    pthread_kill(reader.native_handle(), SIGUSR1);
  }
  WriteAll(fd, "abc");
  Pause();
  pthread_kill(reader.native_handle(), SIGUSR1);
  WriteAll(fd, "def");
  reader.join();
  ::close(fd);
  SetFileRetryHook(nullptr);
  sigaction(SIGUSR1, &previous, nullptr);
  signal(SIGPIPE, previous_pipe);

  EXPECT_EQ(count, 6u);
  EXPECT_EQ(result, "abcdef");
  EXPECT_EQ(retry_calls, 0);
}

}  // namespace
