// The message pump and frames shown from a second thread while the main
// thread works, as during loading.
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/color.h"
#include "platform/detail/frame_handover.h"
#include "platform/screen.h"
#include "platform/shapes.h"
#include "platform/test_seams.h"
#include "started_library.h"

namespace {

// The close is injected once, yet each later call must still answer -1, including one from a
// thread that never saw the event arrive. A plain int is enough for other_result because join
// orders the thread's write before the read.
TEST_F(StartedLibrary, CloseIsStickyOnEveryThread) {
  EXPECT_EQ(platform::ProcessMessages(), 0);
  platform::test::InjectWindowClose();
  EXPECT_EQ(platform::ProcessMessages(), -1);
  EXPECT_EQ(platform::ProcessMessages(), -1);
  int other_result = 0;
  std::thread other([&] { other_result = platform::ProcessMessages(); });
  other.join();
  EXPECT_EQ(other_result, -1);
}

TEST_F(StartedLibrary, SecondThreadSeesACloseThatTheMainThreadPumped) {
  std::atomic<int> seen{0};
  std::atomic<bool> stop{false};
  // Only this thread calls ProcessMessages. The main thread takes the close in through
  // ServiceMainThread, so the loop below ends only once that close has become visible here.
  std::thread other([&] {
    while (!stop.load()) {
      if (platform::ProcessMessages() != 0) {
        seen.store(1);
        return;
      }
      platform::Sleep(1);
    }
  });
  platform::test::InjectWindowClose();
  while (seen.load() == 0) platform::detail::ServiceMainThread();
  stop.store(true);
  other.join();
  EXPECT_EQ(seen.load(), 1);
}

TEST_F(StartedLibrary, InactiveWindowDoesNotPauseWhenKeptRunning) {
  platform::SetKeepRunningWhileInactive(true);
  // The keep-running flag is set before the focus goes. In the other order the pump could wait for
  // an event that nobody sends. For the same reason focus is given back before the last call.
  platform::test::InjectFocus(false);
  EXPECT_EQ(platform::ProcessMessages(), 0);
  platform::SetKeepRunningWhileInactive(false);
  platform::test::InjectFocus(true);
  EXPECT_EQ(platform::ProcessMessages(), 0);
}

TEST_F(StartedLibrary, InactiveWindowWaitsUntilActiveOrClosed) {
  for (bool close : {false, true}) {
    platform::test::InjectFocus(false);
    std::atomic<bool> sent{false};
    std::thread other([&] {
      // The delay lets the main thread enter ProcessMessages first. The flag is stored before the
      // event is sent, so a pump woken by that event finds it true.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      sent.store(true);
      if (close) {
        platform::test::InjectWindowClose();
      } else {
        platform::test::InjectFocus(true);
      }
    });
    const int result = platform::ProcessMessages();
    EXPECT_TRUE(sent.load());  // the pump did not return before the event came
    EXPECT_EQ(result, close ? -1 : 0);
    other.join();
  }
}

TEST_F(StartedLibrary, SecondThreadDrawsAndShowsWhileTheMainThreadWorks) {
  std::atomic<int> state{0};  // 0 running, 1 stop asked, 2 stopped
  std::atomic<int> frames{0};
  std::thread loader([&] {
    int i = 0;
    while (platform::ProcessMessages() == 0 && state.load() == 0) {
      platform::ClearDrawScreen();
      // The box wraps around: at i % 600 = 599 its right edge is 639, still on the screen.
      platform::DrawBox(i % 600, 100, i % 600 + 40, 140, platform::GetColor(0, 255, 0), 1);
      platform::ShowBackBuffer();
      frames.fetch_add(1);
      platform::Sleep(10);
      ++i;
    }
    state.store(2);
  });
  // The main thread works and presents handed-over frames meanwhile.
  while (frames.load() < 20) platform::detail::ServiceMainThread();
  int expected = 0;
  // The exchange fails if the loader has already left its loop and stored 2, which would mean that
  // its pump reported something other than 0.
  ASSERT_TRUE(state.compare_exchange_strong(expected, 1));
  // Nothing is serviced during this wait, so the loader must be able to finish the frame it is in,
  // ShowBackBuffer included, without help from the main thread.
  while (state.load() != 2) {
  }
  loader.join();
  platform::ShowBackBuffer();
  EXPECT_GE(frames.load(), 20);
}

}  // namespace
