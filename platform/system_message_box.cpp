/*
 * Turns the Shift-JIS text and title into UTF-8 once, then gives them to standard error before
 * SDL's box, because the box call blocks until the user closes it and the words must be out by
 * then.
 */
#include "platform/system_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/sjis_text.h"
#include "platform/test_trace.h"

namespace platform {

void ShowMessageBox(const char* sjis_text, const char* sjis_title, MessageBoxIcon icon) {
  test::Trace("msgbox %s: %s", sjis_title, sjis_text);
  const std::string text = SjisToUtf8(sjis_text);
  const std::string title = SjisToUtf8(sjis_title);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  std::fflush(stderr);
  const Uint32 flags = icon == MessageBoxIcon::kError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
