#pragma once
// A test fixture with the library started in a window under the dummy video
// driver, the virtual clock and a captured log.
#include <gtest/gtest.h>

#include "platform/library.h"
#include "platform/test_seams.h"

class StartedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::UseVirtualClock(1000);
    platform::ChangeWindowMode(1);
    ASSERT_EQ(platform::StartLibrary(), 0);
  }
  void TearDown() override {
    platform::EndLibrary();
    platform::test::UseRealClock();
  }
};
