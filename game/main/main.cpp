// The program: its whole life is WinMain's; the command line is not read.
#include "game/main/win_main.h"
#include "platform/test_trace.h"

int main() {
  const int code = WinMain();
  platform::test::Trace("exit %d", code);
  return code;
}
