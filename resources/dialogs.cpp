#include "resources/dialogs.h"

#include <array>

#include "resources/bitmaps.h"
#include "resources/title_text.h"

namespace resources {
namespace {

using platform::DialogItemKind;
using platform::kNoItemId;

// "ＭＳ 明朝"
constexpr char kDialogFont[] = "\x82\x6c\x82\x72 \x96\xbe\x92\xa9";

platform::DialogPicture PictureOf(int id) {
  const BitmapImage* bitmap = FindBitmapResource(id);
  if (bitmap == nullptr) return platform::DialogPicture{nullptr, 0, 0};
  return platform::DialogPicture{bitmap->argb, bitmap->width, bitmap->height};
}

// The start-up dialog, in dialog units. Button 1002 comes first, so it has
// the focus when the dialog opens.
struct StartDialog {
  platform::DialogPicture picture = PictureOf(kStartDialogPicture);
  std::array<platform::DialogItem, 7> items{{
      // "全 体 画 面"
      {DialogItemKind::kPushButton, kFullScreenButton, "\x91\x53 \x91\xcc \x89\xe6 \x96\xca", nullptr, 123, 26, 105, 14,
       true},
      {DialogItemKind::kPicture, kNoItemId, nullptr, &picture, 118, 64, 110, 96, false},
      // "ウィンドウ画面"
      {DialogItemKind::kPushButton, kWindowButton, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x89\xe6\x96\xca", nullptr,
       123, 43, 105, 14, true},
      // "終了"
      {DialogItemKind::kPushButton, kQuitButton, "\x8f\x49\x97\xb9", nullptr, 171, 160, 57, 14, true},
      // " 説明 "
      {DialogItemKind::kGroupBox, kNoItemId, " \x90\xe0\x96\xbe ", nullptr, 7, 7, 103, 167, false},
      // "選択してください"
      {DialogItemKind::kText, kNoItemId, "\x91\x49\x91\xf0\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2", nullptr,
       163, 9, 65, 10, false},
      // "右のボタンから選択してください。", replaced by the help texts while the
      // dialog runs.
      {DialogItemKind::kText, kHelpText,
       "\x89\x45\x82\xcc\x83\x7b\x83\x5e\x83\x93\x82\xa9\x82\xe7\x91\x49\x91\xf0\x82\xb5\x82\xc4\x82\xad\x82"
       "\xbe\x82\xb3\x82\xa2\x81\x42",
       nullptr, 15, 18, 86, 149, false},
  }};
  platform::DialogTemplate layout{kTitleText, kDialogFont, 10, 235, 181, items};
};

}  // namespace

const platform::DialogTemplate* FindDialogResource(int id) {
  if (id != kStartDialog) return nullptr;
  static const StartDialog dialog;
  return &dialog.layout;
}

}  // namespace resources
