#include "media/music.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "media/error_report.h"
#include "media/game_links.h"
#include "platform/log.h"
#include "platform/test_trace.h"

GMusicStateRecord GMusicState = {nullptr, nullptr, -1};

namespace {

// The game and its story scripts give paths with either separator; the file
// system wants "/".
std::string FileSystemPath(const char* path) {
  std::string converted(path);
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  return converted;
}

void HaltAndFree() {
  Mix_HaltMusic();
  Mix_FreeMusic(GMusicState.song);
  GMusicState.song = nullptr;
}

}  // namespace

void PlayGMusic(const char* path, int mode) {
  if (path == nullptr) path = GMusicState.lastPath;
  if (path == nullptr) return;
  // Copied first: path may be the last path itself.
  char* copy = static_cast<char*>(std::malloc(std::strlen(path) + 1));
  if (copy == nullptr) return;
  std::strcpy(copy, path);
  platform::test::Trace("music %s %d", copy, mode);

  if (GMusicState.song != nullptr) HaltAndFree();
  GMusicState.song = Mix_LoadMUS(FileSystemPath(copy).c_str());
  if (GMusicState.song == nullptr) {
    ReportGError("%s", Mix_GetError());
    GMusicState.state = -1;
    platform::LogPrintf("PlayGMusic: can't start '%s'", copy);
    std::free(copy);
    return;
  }
  std::free(GMusicState.lastPath);
  GMusicState.lastPath = copy;
  if (GameOptions.soundOff == 0) Mix_PlayMusic(GMusicState.song, mode == 1 ? -1 : 1);
  GMusicState.state = 0;
}

void StopGMusic() {
  if (GMusicState.state == -1) return;
  platform::test::Trace("music stop");
  HaltAndFree();
  GMusicState.state = -1;
}
