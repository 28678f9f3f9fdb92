// The start-up dialog's template and its picture.
#include "resources/dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "resources/bitmaps.h"
#include "shift_jis_fixture.h"

namespace {

using platform::DialogItemKind;

// What one dialog item must look like. The position and size are in dialog units, not pixels, and
// an id of -1 marks the picture and the texts that have no id of their own.
struct ExpectedItem {
  DialogItemKind kind;
  int id;
  const char* text;  // UTF-8; null for the picture
  int x, y, width, height;
  bool tab_stop;
};

// The dialog's items, the button that gets the focus on opening first.
const ExpectedItem kExpectedItems[] = {
    {DialogItemKind::kPushButton, 1002, "全 体 画 面", 123, 26, 105, 14, true},
    {DialogItemKind::kPicture, -1, nullptr, 118, 64, 110, 96, false},
    {DialogItemKind::kPushButton, 1003, "ウィンドウ画面", 123, 43, 105, 14, true},
    {DialogItemKind::kPushButton, 1004, "終了", 171, 160, 57, 14, true},
    {DialogItemKind::kGroupBox, -1, " 説明 ", 7, 7, 103, 167, false},
    {DialogItemKind::kText, -1, "選択してください", 163, 9, 65, 10, false},
    {DialogItemKind::kText, 1006, "右のボタンから選択してください。", 15, 18, 86, 149, false},
};

TEST(DialogResource, StartDialogHasItsCaptionFontSizeAndItems) {
  const platform::DialogTemplate* dialog = resources::FindDialogResource(102);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Utf8Of(dialog->sjis_caption), "カメロ・進め！タスクキャプテン");
  EXPECT_EQ(Utf8Of(dialog->sjis_font_face), "ＭＳ 明朝");
  EXPECT_EQ(dialog->font_points, 10);
  EXPECT_EQ(dialog->width, 235);
  EXPECT_EQ(dialog->height, 181);
  // Stops the test on a different count, since the loop indexes both tables with the same number.
  // Items are compared by place, so a changed order fails too.
  ASSERT_EQ(dialog->items.size(), std::size(kExpectedItems));
  for (std::size_t i = 0; i < dialog->items.size(); ++i) {
    SCOPED_TRACE(i);
    const platform::DialogItem& item = dialog->items[i];
    const ExpectedItem& expected = kExpectedItems[i];
    EXPECT_EQ(item.kind, expected.kind);
    EXPECT_EQ(item.id, expected.id);
    // The picture has no expected text, and its item's text pointer is then left unchecked.
    if (expected.text != nullptr) {
      // Must come before the conversion, which builds a std::string and cannot take a null
      // pointer.
      ASSERT_NE(item.sjis_text, nullptr);
      EXPECT_EQ(Utf8Of(item.sjis_text), expected.text);
    }
    EXPECT_EQ(item.x, expected.x);
    EXPECT_EQ(item.y, expected.y);
    EXPECT_EQ(item.width, expected.width);
    EXPECT_EQ(item.height, expected.height);
    EXPECT_EQ(item.tab_stop, expected.tab_stop);
  }
}

TEST(DialogResource, ThePictureIsBitmap104) {
  const platform::DialogTemplate* dialog = resources::FindDialogResource(resources::kStartDialog);
  ASSERT_NE(dialog, nullptr);
  // Index 1 is the picture's place in the order of kExpectedItems; moving the item means changing
  // this number as well.
  const platform::DialogPicture* picture = dialog->items[1].picture;
  const resources::BitmapImage* bitmap = resources::FindBitmapResource(104);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(picture->argb, bitmap->argb);
  EXPECT_EQ(picture->width, bitmap->width);
  EXPECT_EQ(picture->height, bitmap->height);
}

// Opaque, varied, and small enough for its place at the dialog font's
// 7 x 13 pixel base units (110 x 96 units: 193 x 156 pixels).
TEST(BitmapResource, StartPictureIsAnOpaquePictureThatFitsItsPlace) {
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height: 110 * 7 / 4 = 192.5, rounded up to 193, and 96 * 13 / 8 = 156. The limits below are
  // these numbers, so a changed item size or font needs new ones.
  const resources::BitmapImage* bitmap = resources::FindBitmapResource(resources::kStartDialogPicture);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->id, 104);
  EXPECT_GT(bitmap->width, 100);
  EXPECT_LE(bitmap->width, 193);
  EXPECT_GT(bitmap->height, 80);
  EXPECT_LE(bitmap->height, 156);
  std::set<std::uint32_t> colours;
  for (int i = 0; i < bitmap->width * bitmap->height; ++i) {
    // The top byte of a pixel is its alpha. The assertion ends the test at the first pixel that is
    // not opaque, instead of reporting thousands.
    ASSERT_EQ(bitmap->argb[i] >> 24, 0xFFu) << "pixel " << i;
    colours.insert(bitmap->argb[i]);
  }
  // A picture filled with a single colour would leave one entry in the set.
  EXPECT_GT(colours.size(), 20u);
}

// Ids are looked up by kind: 104 is a bitmap and 102 a dialog, yet neither is found when asked for
// as the other.
TEST(DialogResource, UnknownIdsHaveNone) {
  EXPECT_EQ(resources::FindDialogResource(101), nullptr);
  EXPECT_EQ(resources::FindDialogResource(104), nullptr);
  EXPECT_EQ(resources::FindBitmapResource(102), nullptr);
  EXPECT_EQ(resources::FindBitmapResource(0), nullptr);
}

}  // namespace
