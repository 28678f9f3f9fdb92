#pragma once
// The full-screen movie player: the opening movie and the special-shot movies.

// Plays the MPEG file over the whole screen until it ends. With skip
// non-zero a pad key or Return stops it; with fade non-zero such a skip
// also starts a fade-out. Returns 1 when the movie ended or was skipped
// (also when it cannot be opened), -99 when the program must end.
int PlayMovieScene(const char* path, int skip, int fade);
