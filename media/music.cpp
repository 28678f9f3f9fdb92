#include "media/music.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "media/error_report.h"
#include "media/game_links.h"
#include "platform/log.h"
#include "platform/regular_file.h"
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

// The song file as the mixer reads it: through the descriptor that was
// opened and checked, so that nothing but a regular file of a sane size
// reaches the mixer and nothing can change between the check and the read.
// Null, with the reason as SDL's error, when there is none.
SDL_RWops* OpenSongFile(const std::string& path) {
  const int fd = platform::OpenRegularFileToRead(path.c_str(), platform::kMaxMediaFileBytes);
  if (fd < 0) {
    SDL_SetError("Couldn't open %s: %s", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    SDL_SetError("Couldn't open %s: %s", path.c_str(), std::strerror(errno));
    close(fd);
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromFP(file, SDL_TRUE);
  if (source == nullptr) std::fclose(file);
  return source;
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
  SDL_RWops* source = OpenSongFile(FileSystemPath(copy));
  // The mixer closes the source, whether the song loads or not.
  GMusicState.song = source != nullptr ? Mix_LoadMUS_RW(source, 1) : nullptr;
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
