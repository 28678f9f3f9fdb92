/*
 * Takes two error codes through construction, copying, a throw of the copy and a catch by value,
 * checking that the code survives and the message stays empty, then pins their numeric values.
 */
#include "framework/util/exception.h"

#include <gtest/gtest.h>

namespace {

TEST(NyxExceptionTest, CarriesItsCodeAndAnEmptyMessageThroughCopyAndThrow) {
  for (const std::int32_t code : {NyxException::ReadFailed, NyxException::WriteFailed}) {
    const NyxException original(code);
    const NyxException copy = original;
    EXPECT_EQ(original.GetCode(), code);
    EXPECT_EQ(copy.GetCode(), code);
    EXPECT_TRUE(copy.GetMessage().empty());
    try {
      throw copy;
    } catch (NyxException caught) {
      EXPECT_EQ(caught.GetCode(), code);
      EXPECT_TRUE(caught.GetMessage().empty());
    }
  }
  EXPECT_EQ(NyxException::ReadFailed, 5);
  EXPECT_EQ(NyxException::WriteFailed, 6);
}

}  // namespace
