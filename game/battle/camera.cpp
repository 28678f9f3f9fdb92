#include "game/battle/camera.h"

#include <cstdlib>

#include "game/battle/battle_state.h"

namespace {

constexpr int kHalfViewWidth = 320;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 400;
constexpr int kAboveCentre = 266;  // rows of the view above its centre
constexpr int kBelowCentre = 133;  // rows the lower clamp allows below the centre
constexpr int kStateFlying = 4;

// Background offset of a camera coordinate; a map exactly as large as the
// view on that axis has nothing to scroll, so its offset is 0.
int Parallax(int camera, int background, int map, int view) {
  return map == view ? 0 : camera * (background - view) / (map - view);
}

int Sign(int v) { return v >= 0 ? 1 : -1; }

// How far one axis glides this frame toward distance d with value v: 4, 8
// or 16 pixels (carrying v's sign) by how near the tank is, else v itself.
int GlideStep(int d, int v, bool near, bool very_near) {
  if (very_near && d > 4) return 4 * Sign(v);
  if (near && d > 8) return 8 * Sign(v);
  if (d > 16) return 16 * Sign(v);
  return v;
}

// The moves of both axes when one distance is the longer: when the longer
// value over the shorter distance (whole division) comes to more than 2,
// the longer axis takes that quotient as its value and the shorter one a
// single pixel.
void GlideAxes(int longer, int shorter, bool near, bool very_near, int* long_move, int* short_move) {
  if (shorter == 0) {
    *long_move = GlideStep(std::abs(longer), longer, near, very_near);
    *short_move = 0;
    return;
  }
  int long_value = longer;
  int short_value = shorter;
  const int q = longer / std::abs(shorter);
  if (q > 2) {
    long_value = q;
    short_value = Sign(shorter);
  }
  *long_move = GlideStep(std::abs(longer), long_value, near, very_near);
  *short_move = GlideStep(std::abs(shorter), short_value, near, very_near);
}

}  // namespace

int SetCamera(int cx, int cy, int mode) {
  if (mode == 1) {
    if (cx == -1) cx = MapWidth / 2;
    if (cy == -1) cy = MapHeight / 2;
  }
  if (cx - kHalfViewWidth < 0) {
    cx = kHalfViewWidth;
  } else if (cx + kHalfViewWidth > MapWidth) {
    cx = MapWidth - kHalfViewWidth;
  }
  if (cy - kAboveCentre < 0) {
    cy = kAboveCentre;
  } else if (cy + kBelowCentre > MapHeight) {
    cy = MapHeight - kBelowCentre;
  }
  const int old_x = CameraX;
  const int old_y = CameraY;
  CameraX = cx - kHalfViewWidth;
  CameraY = cy - kAboveCentre;
  ParallaxX = Parallax(CameraX, BackgroundWidth, MapWidth, kViewWidth);
  ParallaxY = Parallax(CameraY, BackgroundHeight, MapHeight, kViewHeight);
  return CameraX != old_x || CameraY != old_y ? 1 : 0;
}

int ScrollCamera(int dx, int dy) { return SetCamera(CameraX + dx + kHalfViewWidth, CameraY + dy + kAboveCentre, 0); }

int FollowCamera(int tank) {
  const Tank& t = Tanks[tank];
  const int bullets = t.tripleShot != 0 ? 3 : t.doubleShot != 0 ? 2 : 1;
  for (int j = 0; j < bullets; ++j) {
    if (t.state == kStateFlying && t.vx[j] != 0 && t.vy[j] != 0) {
      if (t.carried[j] != 0 && StageEvent.column != -1) return SetCamera(StageEvent.column, CarriedY[j], 0);
      return SetCamera(t.trailX[j][0], t.trailY[j][0], 0);
    }
    if (Explosion[j].frame != -1) return SetCamera(Explosion[j].x, Explosion[j].y, 0);
  }

  const int cx = CameraX + kHalfViewWidth;
  const int cy = CameraY + kAboveCentre;
  int dx = t.x - cx;
  int dy = t.y - cy;
  const bool near = std::abs(dx) < 320 && std::abs(dy) < 240;
  const bool very_near = std::abs(dx) < 160 && std::abs(dy) < 120;
  if (cx - kHalfViewWidth < 0 || cx + kHalfViewWidth > MapWidth) dx = 0;
  if (cy - kAboveCentre < 0 || cy + kBelowCentre > MapHeight) dy = 0;

  int move_x = 0;
  int move_y = 0;
  if (std::abs(dy) < std::abs(dx)) {
    GlideAxes(dx, dy, near, very_near, &move_x, &move_y);
  } else if (std::abs(dy) > std::abs(dx)) {
    GlideAxes(dy, dx, near, very_near, &move_y, &move_x);
  } else {
    move_x = GlideStep(std::abs(dx), dx, near, very_near);
    move_y = GlideStep(std::abs(dx), dy, near, very_near);
  }
  return SetCamera(cx + move_x, cy + move_y, 0);
}
