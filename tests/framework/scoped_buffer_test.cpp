// The holder frees its block on Release and at the end of its scope; the
// leak checker of the sanitizer build sees any block it forgets.
#include "framework/streams/scoped_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(ScopedBuffer, ReleaseFreesOnceAndEmptiesTheHolder) {
  NyxScopedBuffer buffer(new std::uint8_t[64]);
  ASSERT_NE(buffer.Get(), nullptr);
  buffer.Get()[63] = 1;
  buffer.Release();
  EXPECT_EQ(buffer.Get(), nullptr);
  buffer.Release();  // nothing left to free
  EXPECT_EQ(buffer.Get(), nullptr);
}

TEST(ScopedBuffer, ScopeEndFreesTheBlock) {
  for (int i = 0; i < 8; ++i) {
    NyxScopedBuffer buffer(new std::uint8_t[1 << 16]);
    buffer.Get()[0] = static_cast<std::uint8_t>(i);
  }
  const NyxScopedBuffer empty;
  EXPECT_EQ(empty.Get(), nullptr);
}

}  // namespace
