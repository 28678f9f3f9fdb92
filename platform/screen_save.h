#pragma once
// Saving what has been drawn as a picture file.

namespace platform {

// Saves the part of the draw target from (x1, y1) to (x2, y2), right and
// bottom edges excluded and cut to the draw target, as a 24-bit BMP file
// at path. The file is written under a temporary name beside path, as a new
// file (whatever stood under that name is removed first, a link itself and
// never its target), and then renamed to it, so a reader sees the old file
// or the whole new one.
// Returns 0, or -1 with a log line for an empty part or a failed write.
int DrawScreenSave(int x1, int y1, int x2, int y2, const char* path);

}  // namespace platform
