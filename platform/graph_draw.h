#pragma once
// Drawing graphs into the draw target. Every draw is clipped to the draw
// target and to the graph (a source rectangle may reach beyond the graph;
// only its part inside is drawn), and every pixel goes through the draw
// brightness and the blend mode. With transparent non-zero, the graph's
// 0x0000 pixels are not drawn. Each returns 0, or -1 without drawing for a
// handle that is not a live graph.

namespace platform {

// The graph with its top-left at (x, y); mirrored left to right when
// mirrored is non-zero.
int DrawGraphAt(int x, int y, int handle, int transparent, int mirrored);

// The width x height part at (sx, sy) of the graph with its top-left at
// (dx, dy); with mirrored non-zero the part is mirrored left to right.
int DrawGraphPart(int dx, int dy, int sx, int sy, int width, int height, int handle, int transparent,
                  int mirrored);

// The whole graph scaled to fill the rectangle from (x1, y1) to (x2, y2),
// right and bottom edges excluded (nearest pixel; nothing when x2 <= x1 or
// y2 <= y1).
int DrawGraphStretched(int x1, int y1, int x2, int y2, int handle, int transparent);

}  // namespace platform
