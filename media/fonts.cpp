/*
 * Owns two font handles and draws text with them in fixed colours. The handles start at -1, so
 * each Create function must run before its Draw function; RestoreGScreen runs both again after
 * deleting all graphs.
 */
#include "media/fonts.h"

#include "platform/color.h"
#include "platform/font.h"

int SmallFont = -1;
int LargeFont = -1;

namespace {

// "MSゴシック" in Shift-JIS.
constexpr char kFace[] = "MS\x83\x53\x83\x56\x83\x62\x83\x4E";
constexpr int kThickness = 1;

int Remake(int& font, int size) {
  // Overwriting the handle first would lose the old font.
  if (font != -1) platform::ReleaseFont(font);
  font = platform::CreateFontFromFace(kFace, size, kThickness, platform::kFontEdged);
  return font;
}

void Draw(int font, int x, int y, const char* text) {
  platform::DrawStringToHandle(x, y, text, platform::GetColor(255, 255, 255), font, platform::GetColor(0, 0, 255));
}

}  // namespace

int CreateSmallFont() { return Remake(SmallFont, 10); }

int CreateLargeFont() { return Remake(LargeFont, 18); }

void DrawSmallText(int x, int y, const char* text) { Draw(SmallFont, x, y, text); }

void DrawLargeText(int x, int y, const char* text) { Draw(LargeFont, x, y, text); }
