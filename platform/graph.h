#pragma once
// Graphs: pictures in system memory that draws read from. Every graph is
// RGB565 with rows top-down and a pitch of exactly 2 x width bytes; the
// pixel 0x0000 (black) is the transparent colour. A handle stays valid
// until its graph is deleted; afterwards every operation refuses it, even
// once the table has handed its place to a new graph.

namespace platform {

// At most this many graphs live at once.
constexpr int kMaxGraphs = 3000;

// A graph from the BMP file image of size bytes at image: an uncompressed
// 8-bit palette bitmap, rows bottom-up or top-down, at most 16384 pixels a
// side. The image is read during the call only. Returns the graph's handle,
// or -1 with a log line for a malformed image or a full table.
int CreateGraphFromBmp(const void* image, int size);

// Cuts count cells of cell_width x cell_height from the BMP image's
// picture, taken row by row from a grid of across x down cells that starts
// at the picture's top-left (count may be less than across x down), and
// writes their handles to handles[0..count-1]. Returns 0, or -1 with a log
// line and no graph made when the image is malformed, the grid is larger
// than the picture or the table has no room for all the cells.
int CreateDividedGraphsFromBmp(const void* image, int size, int count, int across, int down, int cell_width,
                               int cell_height, int* handles);

// A black graph of width x height (each 1..16384). Returns its handle, or
// -1 with a log line.
int CreateEmptyGraph(int width, int height);

// Deletes a graph. Returns 0, or -1 for a handle that is not a live graph.
int DeleteGraph(int handle);

// Deletes every graph, whoever made it, and ends every open movie.
// Returns 0.
int DeleteAllGraphs();

// The graph's size. Returns 0, or -1 (nothing written) for a handle that is
// not a live graph or a null pointer.
int GetGraphSize(int handle, int* width, int* height);

// Direct access to the graph's pixels: *pixels gets its first row, *pitch
// the bytes from one row to the next (2 x width). The pixels stay where
// they are until the graph is deleted. Returns 0, or -1 (nothing written)
// for a handle that is not a live graph or a null pointer.
int LockGraph(int handle, int* pitch, void** pixels);

// Ends direct access. Returns 0, or -1 for a handle that is not a live graph.
int UnlockGraph(int handle);

// Bits per pixel of the screen and of every graph: 16.
int GetScreenColorDepth();

}  // namespace platform
