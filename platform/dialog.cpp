/*
 * Runs one modal dialog at a time in a window of its own. ShowModalDialog checks the template,
 * opens the font, turns template units into pixels, sends the procedure kInit and then loops over
 * events until EndDialog marks the dialog as ended. The other public functions reach that dialog
 * through the running-dialog pointer and refuse handles that do not belong to it. DialogSession
 * gives everything back on each way out.
 */
#include "platform/dialog.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/detail/dialog_input.h"
#include "platform/detail/dialog_layout.h"
#include "platform/detail/dialog_paint.h"
#include "platform/detail/dialog_window.h"
#include "platform/detail/font_match.h"
#include "platform/detail/main_thread.h"
#include "platform/detail/scripted_input.h"
#include "platform/detail/video.h"
#include "platform/log.h"
#include "platform/sjis_text.h"

namespace platform {
namespace {

constexpr int kMaxItems = 250;    // item handles stay below the next dialog's
constexpr int kMaxPixels = 4096;  // of a side of the window or of a picture
constexpr int kMaxFontPixels = 256;
// Template coordinates are 16-bit, as in the window system's templates.
constexpr int kMaxUnits = 32767;
// How long the loop sleeps when nothing happens, so that the pump hook
// still runs now and then.
constexpr int kIdleWaitMs = 10;

bool InUnits(int value) { return value >= -kMaxUnits && value <= kMaxUnits; }

// The item's fault, or null when it can be shown.
const char* ItemFault(const DialogItem& item) {
  if (!InUnits(item.x) || !InUnits(item.y) || !InUnits(item.width) || !InUnits(item.height)) {
    return "an item out of bounds";
  }
  // A picture is judged by its image alone and may lack a text; every other kind needs one.
  if (item.kind == DialogItemKind::kPicture) {
    const DialogPicture* picture = item.picture;
    if (picture == nullptr || picture->argb == nullptr) return "a picture without an image";
    if (picture->width <= 0 || picture->height <= 0 || picture->width > kMaxPixels || picture->height > kMaxPixels) {
      return "a picture of a bad size";
    }
    return nullptr;
  }
  return item.sjis_text == nullptr ? "an item without a text" : nullptr;
}

// Logs a single fault. Of the checks on the dialog itself the last that fails is reported; items
// are examined only while no fault is known, so among them the first bad one is named.
bool TemplateCanBeShown(const DialogTemplate& dialog) {
  const char* fault = nullptr;
  if (dialog.sjis_caption == nullptr || dialog.sjis_font_face == nullptr) fault = "no caption or font face";
  if (dialog.items.size() > static_cast<std::size_t>(kMaxItems)) fault = "too many items";
  if (dialog.width <= 0 || dialog.height <= 0 || dialog.width > kMaxUnits || dialog.height > kMaxUnits) {
    fault = "a bad size";
  }
  for (const DialogItem& item : dialog.items) {
    if (fault == nullptr) fault = ItemFault(item);
  }
  if (fault != nullptr) LogPrintf("dialog: %s", fault);
  return fault == nullptr;
}

// The next dialog's handle; its items' handles follow it.
int NextHandle() {
  static int serial = 0;
  // The serial runs from 1 to 0x7FFFFF and then starts again at 1, so the shifted handle stays
  // positive and never becomes 0. Serial 1 gives 256 and serial 2 gives 512, which leaves 255
  // values between them for items.
  serial = serial % 0x7FFFFF + 1;
  return serial << 8;
}

// What a dialog holds of the video system and the font renderer, given
// back in reverse order whatever way the dialog ends.
class DialogSession {
 public:
  explicit DialogSession(detail::Dialog& dialog) : dialog_(dialog) {}
  DialogSession(const DialogSession&) = delete;
  DialogSession& operator=(const DialogSession&) = delete;

  // The order matters: the dialog is unregistered first, so that no handle leads to it while it is
  // taken apart. The glyph cache was built on the font and goes before it, the font must be closed
  // before TTF_Quit, and the window must go before the video subsystem.
  ~DialogSession() {
    detail::SetRunningDialog(nullptr);
    dialog_.glyphs.reset();
    if (dialog_.font != nullptr) TTF_CloseFont(dialog_.font);
    // SDL_ttf and SDL's subsystems count their starts, so quitting is tied to a successful start
    // and undoes only this session's share.
    if (renderer_started_) TTF_Quit();
    detail::CloseFontMatching();  // the next font search loads its data again
    if (dialog_.window != nullptr) SDL_DestroyWindow(dialog_.window);
    if (video_started_) {
      // Nothing the player did in the dialog is left for the game.
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  // The flag records success only, so the destructor does not quit a subsystem that failed to
  // start.
  bool StartVideo() {
    video_started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_started_) LogPrintf("dialog: %s", SDL_GetError());
    return video_started_;
  }

  bool StartRenderer() {
    renderer_started_ = TTF_Init() == 0;
    if (!renderer_started_) LogPrintf("dialog: %s", TTF_GetError());
    return renderer_started_;
  }

 private:
  detail::Dialog& dialog_;
  bool video_started_ = false;
  bool renderer_started_ = false;
};

// Needs StartRenderer to have succeeded. The font is stored in the dialog as soon as it is open,
// so the session closes it if a later step fails.
bool OpenFont(detail::Dialog& dialog, const DialogTemplate& source) {
  const std::string face = SjisToUtf8(source.sjis_font_face);
  const int pixels = detail::PointsToPixels(source.font_points);
  if (pixels <= 0 || pixels > kMaxFontPixels) {
    LogPrintf("dialog: bad font size %d", source.font_points);
    return false;
  }
  const detail::FontFile file = detail::FindJapaneseFont(face);
  if (file.path.empty()) {
    LogPrintf("dialog: no Japanese font for %s", face.c_str());
    return false;
  }
  dialog.font = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
  if (dialog.font == nullptr) {
    LogPrintf("dialog: cannot open %s: %s", file.path.c_str(), TTF_GetError());
    return false;
  }
  // Set before the glyph cache and the unit measurement use the font, because hinting can change
  // the glyphs' shapes and widths.
  TTF_SetFontHinting(dialog.font, TTF_HINTING_MONO);
  dialog.glyphs = std::make_unique<detail::GlyphCache>(dialog.font, false);
  dialog.units = detail::MeasureDialogUnits(dialog.font);
  return true;
}

// Needs the units that OpenFont measured, since the size in pixels depends on the font.
bool LayOut(detail::Dialog& dialog, const DialogTemplate& source) {
  const detail::PixelRect size = detail::ToPixels(dialog.units, 0, 0, source.width, source.height);
  // A template size that passed the unit check can still be too large in pixels; this check bounds
  // the buffer allocated below to 4096 x 4096 pixels.
  if (size.width <= 0 || size.height <= 0 || size.width > kMaxPixels || size.height > kMaxPixels) {
    LogPrintf("dialog: a window of %d x %d pixels", size.width, size.height);
    return false;
  }
  dialog.width = size.width;
  dialog.height = size.height;
  dialog.pixels.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
  for (const DialogItem& item : source.items) {
    const bool button = item.kind == DialogItemKind::kPushButton;
    // Each item becomes one control in template order, so a control's index is its item's index.
    // Only push buttons can be tab stops or have a procedure; a picture without a text gets an
    // empty one.
    dialog.controls.push_back(
        detail::DialogControl{item.kind, item.id, item.sjis_text != nullptr ? item.sjis_text : "", item.picture,
                              detail::ToPixels(dialog.units, item.x, item.y, item.width, item.height),
                              button && item.tab_stop, button ? &detail::StandardButtonProcedure : nullptr});
  }
  return true;
}

void Present(detail::Dialog& dialog) {
  // Fetched anew each time, because SDL invalidates a window's surface when the window is resized.
  SDL_Surface* target = SDL_GetWindowSurface(dialog.window);
  // Wraps the dialog's own pixels without copying them, at 2 bytes per pixel; the blit converts
  // them to the window's format.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(dialog.pixels.data(), dialog.width, dialog.height, 16,
                                                           dialog.width * 2, SDL_PIXELFORMAT_RGB565);
  if (target != nullptr && source != nullptr) {
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(dialog.window);
  }
  if (source != nullptr) SDL_FreeSurface(source);
}

void RunMessageLoop(detail::Dialog& dialog) {
  while (!dialog.ended) {
    // A copy, since the hook may replace itself.
    const std::function<void()> hook = detail::DialogPumpHook();
    if (hook) hook();
    detail::RunScriptedInput();
    SDL_PumpEvents();
    SDL_Event event;
    // Stops at the event that ends the dialog. Events still queued are then not handled here but
    // dropped when the session ends.
    while (!dialog.ended && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      detail::HandleDialogEvent(dialog, event);
    }
    // An ended dialog is not painted again, even if its last event changed it.
    if (dialog.ended) break;
    if (dialog.dirty) {
      detail::PaintDialog(dialog);
      Present(dialog);
    }
    // With a null event SDL only waits and leaves the event in the queue, so the next turn's
    // SDL_PeepEvents receives it.
    SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
  }
}

// The handle must match exactly, so one kept from an earlier dialog finds nothing while another
// runs.
detail::Dialog* Running(int dialog) {
  detail::Dialog* running = detail::RunningDialog();
  return running != nullptr && running->handle == dialog ? running : nullptr;
}

// Null when no dialog runs, when the handle names none of its controls, or when that control is
// not a push button.
detail::DialogControl* RunningButton(int button) {
  detail::Dialog* running = detail::RunningDialog();
  if (running == nullptr) return nullptr;
  const int index = detail::ControlOfWindow(*running, button);
  if (index < 0) return nullptr;
  detail::DialogControl& control = running->controls[static_cast<std::size_t>(index)];
  return control.kind == DialogItemKind::kPushButton ? &control : nullptr;
}

}  // namespace

// Returns the result given to EndDialog; -1 also reports that the dialog could not be shown.
int ShowModalDialog(const DialogTemplate* dialog, WindowProcedure procedure) {
  if (dialog == nullptr || procedure == nullptr) {
    LogPrintf("dialog: no template or procedure");
    return -1;
  }
  if (detail::RunningDialog() != nullptr || !detail::IsMainThread()) {
    LogPrintf("dialog: another dialog runs, or not on the main thread");
    return -1;
  }
  if (!TemplateCanBeShown(*dialog)) return -1;
  detail::Dialog running;
  running.handle = NextHandle();
  running.procedure = procedure;
  // Declared after running, so it is destroyed first, while the dialog it refers to still exists.
  // From here on each return cleans up through it.
  DialogSession session(running);
  // The steps build on each other from left to right, and the first failure skips the rest.
  if (!session.StartVideo() || !session.StartRenderer() || !OpenFont(running, *dialog) || !LayOut(running, *dialog)) {
    return -1;
  }
  const std::string caption = SjisToUtf8(dialog->sjis_caption);
  // Created hidden, so that the procedure can change texts and the icon during kInit before
  // anything is seen.
  running.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, running.width,
                                    running.height, SDL_WINDOW_HIDDEN);
  if (running.window == nullptr) {
    LogPrintf("dialog: %s", SDL_GetError());
    return -1;
  }
  // Must come before kInit, or the procedure's calls to GetDialogItem and the like would find no
  // running dialog.
  detail::SetRunningDialog(&running);
  // A nonzero answer asks for the focus to go to the first tab stop; after 0 the focus is left as
  // the procedure set it.
  if (procedure(running.handle, DialogMessage::kInit, 0, 0) != 0) {
    const auto first = std::find_if(running.controls.begin(), running.controls.end(),
                                    [](const detail::DialogControl& control) { return control.tab_stop; });
    if (first != running.controls.end()) {
      detail::FocusControl(running, static_cast<int>(first - running.controls.begin()));
    }
  }
  // A procedure that calls EndDialog during kInit ends the dialog without its window ever being
  // shown.
  if (!running.ended) {
    detail::PaintDialog(running);
    SDL_ShowWindow(running.window);
    SDL_RaiseWindow(running.window);
    Present(running);
    RunMessageLoop(running);
  }
  return running.result;
}

// Only marks the dialog, so a procedure may call it while handling a message. The window goes away
// when ShowModalDialog returns.
int EndDialog(int dialog, int result) {
  detail::Dialog* running = Running(dialog);
  if (running == nullptr) return -1;
  running->ended = true;
  running->result = result;
  return 0;
}

// When several items share an id, the first in template order is found. kNoItemId is refused up
// front, so items without an id cannot be looked up.
int GetDialogItem(int dialog, int id) {
  detail::Dialog* running = Running(dialog);
  if (running == nullptr || id == kNoItemId) return -1;
  for (std::size_t i = 0; i < running->controls.size(); ++i) {
    if (running->controls[i].id == id) return detail::WindowOfControl(*running, static_cast<int>(i));
  }
  return -1;
}

WindowProcedure GetButtonProcedure(int button) {
  const detail::DialogControl* control = RunningButton(button);
  return control != nullptr ? control->procedure : nullptr;
}

// Returns the replaced procedure, which the caller can call from the new one or put back later.
// Null means that nothing was changed.
WindowProcedure SetButtonProcedure(int button, WindowProcedure procedure) {
  detail::DialogControl* control = RunningButton(button);
  if (control == nullptr || procedure == nullptr) return nullptr;
  const WindowProcedure previous = control->procedure;
  control->procedure = procedure;
  return previous;
}

int SetDialogItemText(int dialog, int id, const char* sjis_text) {
  detail::Dialog* running = Running(dialog);
  if (running == nullptr || sjis_text == nullptr) return -1;
  const int item = GetDialogItem(dialog, id);
  if (item == -1) return -1;
  // GetDialogItem has just found this item, so turning its handle back into an index gives a valid
  // control.
  running->controls[static_cast<std::size_t>(detail::ControlOfWindow(*running, item))].sjis_text = sjis_text;
  // The message loop repaints on its next turn; during kInit the first paint shows the new text
  // anyway.
  running->dirty = true;
  return 0;
}

int SetDialogIcon(int dialog, const std::uint32_t* argb, int width, int height) {
  detail::Dialog* running = Running(dialog);
  if (running == nullptr || argb == nullptr || width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels) {
    return -1;
  }
  detail::SetArgbWindowIcon(running->window, argb, width, height);
  return 0;
}

}  // namespace platform
