// The lock wrapper: mutual exclusion and re-entry by the holding thread; run
// under ThreadSanitizer.
#include "framework/util/critical_section.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(CriticalSection, GuardsAPlainCounter) {
  NyxCriticalSection lock;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        lock.Enter();
        ++counter;
        lock.Leave();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
}

TEST(CriticalSection, TheHolderMayEnterAgain) {
  NyxCriticalSection lock;
  int value = 0;
  lock.Enter();
  lock.Enter();  // would deadlock on a lock that is not re-entrant
  value = 1;
  lock.Leave();
  // Still held once: another thread waits until the last Leave.
  std::thread other([&] {
    lock.Enter();
    value = 2;
    lock.Leave();
  });
  value = 3;
  lock.Leave();
  other.join();
  EXPECT_EQ(value, 2);
}

}  // namespace
