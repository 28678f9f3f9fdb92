/*
 * Checks the game's icon pixel by pixel through the alpha in the top byte of its ARGB values, and
 * that unknown ids give null.
 */
#include "resources/icons.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(IconResource, GameIconIsA32PixelSquareWithATransparentBorder) {
  const resources::IconImage* icon = resources::FindIconResource(resources::kGameIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->id, 101);
  ASSERT_EQ(icon->width, 32);
  ASSERT_EQ(icon->height, 32);
  int opaque = 0;
  for (int i = 0; i < 32 * 32; ++i) {
    const std::uint32_t alpha = icon->argb[i] >> 24;
    // Partly transparent pixels are refused: alpha is 0 or 255.
    EXPECT_TRUE(alpha == 0 || alpha == 0xFF) << "pixel " << i;
    if (alpha == 0xFF) ++opaque;
  }
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(icon->argb[i] >> 24, 0u) << "top row";
    // The rows lie one after another, 32 pixels each, so i * 32 is the first pixel of row i.
    EXPECT_EQ(icon->argb[i * 32] >> 24, 0u) << "left column";
  }
  EXPECT_EQ(icon->argb[16 * 32 + 16] >> 24, 0xFFu) << "the middle is drawn";
  // More than 341 of the 1024 pixels must be drawn.
  EXPECT_GT(opaque, 32 * 32 / 3);
}

TEST(IconResource, UnknownIdsHaveNoIcon) {
  EXPECT_EQ(resources::FindIconResource(0), nullptr);
  EXPECT_EQ(resources::FindIconResource(102), nullptr);
}

}  // namespace
