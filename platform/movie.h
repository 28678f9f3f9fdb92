#pragma once
// Movies: MPEG files (whatever FFmpeg reads) opened as graphs and played
// along the platform clock, their sound track on the audio device.

namespace platform {

// Opens the movie file, showing its first frame, not yet playing. Returns
// the movie's handle, or -1 when the file is missing or holds no decodable
// video.
int OpenMovie(const char* path);

// Starts the movie from its beginning (also when it is playing). Returns 0,
// or -1 for a handle that names no movie or when the file cannot be read
// again.
int StartMovie(int movie);

// Stops the movie at its current frame. Returns 0, or -1 for a handle that
// names no movie.
int StopMovie(int movie);

// 1 while the movie plays, 0 once it was stopped or has ended (its last
// frame has been shown for its full time), -1 for a handle that names no
// movie.
int MoviePlaying(int movie);

// Draws the movie's current frame (the frame due now while it plays)
// stretched over the rectangle from (x1, y1) to (x2, y2), right and bottom
// edges excluded, clipped to the back buffer, with the draw brightness.
// Returns 0, or -1 for a handle that names no movie.
int DrawMovieStretched(int x1, int y1, int x2, int y2, int movie);

// Stops and closes the movie; its handle names no movie afterwards. Returns
// 0, or -1 for a handle that names no movie.
int DeleteMovie(int movie);

}  // namespace platform
