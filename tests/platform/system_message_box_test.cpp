/*
 * Checks that a message given in code page 932 reaches standard error as one UTF-8 line of the
 * form "title: text". The tests unset the display variables, then run the call inside
 * CaptureStderr, which swaps the file descriptor for a file and returns what landed there.
 */
#include "platform/system_message_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/system_fixture.h"

namespace {

// Runs body with standard error going to a file and returns what it wrote.
template <typename Body>
std::string CaptureStderr(Body body) {
  const std::string path = testing::TempDir() + "message_box_stderr.txt";
  // Text buffered earlier must go to the real standard error, not into the captured file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  std::FILE* file = std::fopen(path.c_str(), "w");
  // Replacing the descriptor instead of the stream also catches output that bypasses stdio.
  dup2(fileno(file), STDERR_FILENO);
  body();
  // Must come before the descriptor is put back, or text still buffered would miss the file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(file);
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MessageBox, WritesTitleAndTextAsOneUtf8LineToStandardError) {
  // No desktop to show a box on: the call must return by itself.
  const ScopedEnv display("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const struct {
    const char* text;
    const char* title;
    platform::MessageBoxIcon icon;
  } cases[] = {
      {"Sorry, Japanese only", "warning", platform::MessageBoxIcon::kInformation},
      {"複数のプログラムが起動されています。", "多重起動エラー", platform::MessageBoxIcon::kError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string text = Cp932(c.text);
    const std::string title = Cp932(c.title);
    const std::string written =
        CaptureStderr([&] { platform::ShowMessageBox(text.c_str(), title.c_str(), c.icon); });
    // Compares with the UTF-8 originals, so the conversion back from code page 932 is tested as
    // well.
    EXPECT_EQ(written, std::string(c.title) + ": " + c.text + "\n");
  }
}

TEST(MessageBox, NullTextsWriteEmptyOnes) {
  const ScopedEnv display("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  const std::string written =
      CaptureStderr([] { platform::ShowMessageBox(nullptr, nullptr, platform::MessageBoxIcon::kError); });
  // Only the separator and the line feed remain.
  EXPECT_EQ(written, ": \n");
}

}  // namespace
