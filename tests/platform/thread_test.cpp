/*
 * Tests threads that are created suspended, named by integer handles, and run their routine after
 * a resume. Most tests pass a Probe to Routine, which records in atomics what it saw; the creating
 * test reads them while the thread runs or after closing it. CloseThread waits for a resumed
 * routine to end, so a Probe on the test's stack must not go away before its handle is closed.
 * Success is 0 and refusal -1, and a created handle is at least 1.
 */
#include "platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/thread_test_seams.h"

namespace {

using platform::CloseThread;
using platform::CreateSuspendedThread;
using platform::ResumeThread;

// What one routine run saw.
struct Probe {
  // Set by the test just before the resume, for the routine to copy.
  std::atomic<bool> resumed_by_creator{false};
  std::atomic<bool> saw_resume{false};
  std::atomic<int> runs{0};
  // True by default so that the routine ends at once; a test that needs it held sets this to false
  // before creating the thread.
  std::atomic<bool> may_finish{true};
  std::atomic<bool> finished{false};
};

// Takes its copy of the flag before counting the run, so whoever sees the count at 1 also sees a
// settled saw_resume.
void Routine(void* argument) {
  Probe& probe = *static_cast<Probe*>(argument);
  probe.saw_resume = probe.resumed_by_creator.load();
  ++probe.runs;
  while (!probe.may_finish.load()) std::this_thread::yield();
  probe.finished = true;
}

TEST(SuspendedThread, RunsItsRoutineOnceAndOnlyAfterResume) {
  Probe probe;
  const int handle = CreateSuspendedThread(Routine, &probe);
  ASSERT_GE(handle, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // room to start too early
  EXPECT_EQ(probe.runs.load(), 0);
  probe.resumed_by_creator = true;
  EXPECT_EQ(ResumeThread(handle), 0);
  EXPECT_EQ(ResumeThread(handle), 0) << "resuming a running thread changes nothing";
  // The close waits for the routine, which makes the two reads below final.
  EXPECT_EQ(CloseThread(handle), 0);
  EXPECT_EQ(probe.runs.load(), 1);
  EXPECT_TRUE(probe.saw_resume.load());
}

TEST(SuspendedThread, CloseWaitsUntilTheRoutineHasEnded) {
  Probe probe;
  probe.may_finish = false;
  const int handle = CreateSuspendedThread(Routine, &probe);
  ASSERT_GE(handle, 1);
  ResumeThread(handle);
  while (probe.runs.load() == 0) std::this_thread::yield();
  // Lets the routine go only after 20 ms, while the close below is already waiting; a close that
  // did not wait would find finished still false.
  std::thread release([&probe] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    probe.may_finish = true;
  });
  EXPECT_EQ(CloseThread(handle), 0);
  EXPECT_TRUE(probe.finished.load());
  release.join();
}

TEST(SuspendedThread, ClosingANeverResumedThreadNeverRunsIt) {
  Probe probe;
  const int handle = CreateSuspendedThread(Routine, &probe);
  ASSERT_GE(handle, 1);
  // Closing must drop the suspended thread without letting it go: the count stays 0 and the handle
  // is unknown afterwards.
  EXPECT_EQ(CloseThread(handle), 0);
  EXPECT_EQ(probe.runs.load(), 0);
  EXPECT_EQ(ResumeThread(handle), -1) << "the handle is gone";
}

TEST(SuspendedThread, HandlesAreDistinctAndUnknownOnesAreRefused) {
  Probe first;
  Probe second;
  const int a = CreateSuspendedThread(Routine, &first);
  const int b = CreateSuspendedThread(Routine, &second);
  ASSERT_GE(a, 1);
  ASSERT_GE(b, 1);
  EXPECT_NE(a, b);
  // Resumes the second thread first, so a handle that led to the wrong thread would show in the
  // counts.
  ResumeThread(b);
  EXPECT_EQ(CloseThread(b), 0);
  EXPECT_EQ(second.runs.load(), 1);
  EXPECT_EQ(first.runs.load(), 0);
  EXPECT_EQ(CloseThread(b), -1);
  // The first thread is still usable after the other handle was closed.
  ResumeThread(a);
  EXPECT_EQ(CloseThread(a), 0);
  EXPECT_EQ(first.runs.load(), 1);
  for (int unknown : {0, -1, 1 << 30}) {
    EXPECT_EQ(ResumeThread(unknown), -1);
    EXPECT_EQ(CloseThread(unknown), -1);
  }
  EXPECT_EQ(CreateSuspendedThread(nullptr, nullptr), -1);
}

TEST(SuspendedThread, FailedCreationIsReportedAndNothingRuns) {
  Probe probe;
  platform::test::FailThreadCreation(true);
  EXPECT_EQ(CreateSuspendedThread(Routine, &probe), -1);
  // Must be switched back before the second half, which shows that a failed creation leaves
  // nothing behind that blocks the next.
  platform::test::FailThreadCreation(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(probe.runs.load(), 0);
  const int handle = CreateSuspendedThread(Routine, &probe);
  ASSERT_GE(handle, 1) << "creation works again";
  ResumeThread(handle);
  CloseThread(handle);
  EXPECT_EQ(probe.runs.load(), 1);
}

int g_self_handle = -1;
// Starts at 1, which is neither the success nor the refusal value, so the test can wait for it to
// change.
std::atomic<int> g_self_close_result{1};

// Reads the handle from a global that the test assigns before the resume; the thread cannot run
// earlier, so the value is there.
void ClosesItself(void*) { g_self_close_result = CloseThread(g_self_handle); }

TEST(SuspendedThread, ThreadMayCloseItsOwnHandle) {
  g_self_handle = CreateSuspendedThread(ClosesItself, nullptr);
  ASSERT_GE(g_self_handle, 1);
  ResumeThread(g_self_handle);
  while (g_self_close_result.load() == 1) std::this_thread::yield();
  EXPECT_EQ(g_self_close_result.load(), 0);
  // The thread's own close has already used up the handle, so a second one is refused.
  EXPECT_EQ(CloseThread(g_self_handle), -1);
}

}  // namespace
