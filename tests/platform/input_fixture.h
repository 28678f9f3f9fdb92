#pragma once
// A started library for the input tests: events injected by a test reach the
// platform with the next message pump.
#include <gtest/gtest.h>

#include "platform/library.h"
#include "platform/messages.h"
#include "platform/test_seams.h"

class StartedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::UseVirtualClock(0);
    platform::ChangeWindowMode(1);
    ASSERT_EQ(platform::StartLibrary(), 0);
  }
  void TearDown() override { platform::EndLibrary(); }

  static void Pump() { ASSERT_EQ(platform::ProcessMessages(), 0); }
};
