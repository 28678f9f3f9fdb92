// Development preview: opens the platform window and shows a moving test
// pattern until the window is closed.
#include "platform/clock.h"
#include "platform/color.h"
#include "platform/library.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/shapes.h"

int main() {
  platform::ChangeWindowMode(1);
  platform::SetWindowTitle("kame preview");
  if (platform::StartLibrary() != 0) return 1;
  platform::SetDrawTarget(platform::kBackBufferTarget);
  for (int frame = 0; platform::ProcessMessages() == 0; ++frame) {
    platform::ClearDrawScreen();
    for (int i = 0; i < 8; ++i) {
      const int bar = platform::GetColor((i & 1) * 255, ((i >> 1) & 1) * 255, ((i >> 2) & 1) * 255);
      platform::DrawBox(i * 80, 0, i * 80 + 80, 400, bar, 1);
    }
    const int x = (frame * 4) % 640;
    platform::DrawBox(x, 400, x + 40, 480, platform::GetColor(255, 128, 0), 1);
    platform::DrawBox(0, 0, 640, 480, platform::GetColor(255, 255, 255), 0);
    platform::ShowBackBuffer();
    platform::WaitMs(16);
  }
  platform::EndLibrary();
  return 0;
}
