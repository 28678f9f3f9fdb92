#include "resources/bitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace resources {
namespace {

// The start-up picture: a turtle tank on a green hill firing across a
// valley at a tank on the far side, under an evening sky.
constexpr int kPictureWidth = 192;
constexpr int kPictureHeight = 156;

struct Rgb {
  int r, g, b;
};

std::uint32_t Pixel(Rgb c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
         static_cast<std::uint32_t>(c.b);
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return Rgb{static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
             static_cast<int>(a.b + (b.b - a.b) * t)};
}

class Canvas {
 public:
  Canvas() : pixels_(static_cast<std::size_t>(kPictureWidth * kPictureHeight)) {}

  void Put(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight) {
      pixels_[static_cast<std::size_t>(y * kPictureWidth + x)] = Pixel(c);
    }
  }
  void Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y) {
      for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
      }
    }
  }
  void Box(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) Put(i, j, c);
    }
  }
  // A line of the given thickness from (x1, y1) to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, double thickness, Rgb c) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    for (double s = 0; s <= length; s += 0.5) {
      const double t = length > 0 ? s / length : 0;
      Ellipse(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, thickness / 2, thickness / 2, c);
    }
  }

  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

 private:
  std::vector<std::uint32_t> pixels_;
};

// The ground's top row at each column: a hill on the left, a valley with a
// crater, and a ridge on the right.
double GroundTop(int x) {
  double top = 112 - 14 * std::sin(x * 0.028 + 0.3) - 5 * std::sin(x * 0.09 + 1.7);
  const double crater = (x - 104) / 11.0;
  if (std::abs(crater) < 1) top += 7 * std::sqrt(1 - crater * crater);
  return top;
}

void DrawLandscape(Canvas& canvas) {
  const Rgb sky_top{38, 52, 120}, sky_low{236, 170, 120}, hills{96, 84, 128};
  const Rgb grass{72, 148, 58}, soil{128, 92, 56}, soil_dark{104, 72, 44};
  for (int y = 0; y < kPictureHeight; ++y) {
    const Rgb sky = Mix(sky_top, sky_low, std::min(1.0, y / 110.0));
    for (int x = 0; x < kPictureWidth; ++x) canvas.Put(x, y, sky);
  }
  canvas.Ellipse(150, 44, 14, 14, Rgb{255, 236, 170});
  for (int x = 0; x < kPictureWidth; ++x) {
    const int far = static_cast<int>(88 - 16 * std::sin(x * 0.05 + 2.2) - 6 * std::sin(x * 0.13));
    for (int y = far; y < kPictureHeight; ++y) canvas.Put(x, y, hills);
    const int top = static_cast<int>(GroundTop(x));
    for (int y = top; y < kPictureHeight; ++y) {
      const int depth = y - top;
      // Layers of soil that follow the ground's line.
      canvas.Put(x, y, depth < 4 ? grass : (depth + 2) / 8 % 2 == 1 ? soil_dark : soil);
    }
  }
}

// A tank standing on the ground at column x, its gun raised by angle
// (radians, pointing right when facing is 1, left when -1).
void DrawTank(Canvas& canvas, int x, double angle, int facing, Rgb body, Rgb dark, bool turtle) {
  const double ground = GroundTop(x);
  const Rgb tread{52, 52, 60}, wheel{150, 150, 160};
  canvas.Box(x - 13, static_cast<int>(ground) - 6, 26, 6, tread);
  for (int i = -10; i <= 10; i += 5) canvas.Ellipse(x + i, ground - 3, 1.6, 1.6, wheel);
  const double cy = ground - 8;
  const double muzzle_x = x + facing * std::cos(angle) * 18, muzzle_y = cy - 4 - std::sin(angle) * 18;
  canvas.Line(x, cy - 4, muzzle_x, muzzle_y, 3, dark);
  canvas.Ellipse(x, cy, 12, 8, dark);
  canvas.Ellipse(x, cy - 0.5, 11, 7, body);
  if (turtle) {
    // The shell's plates and the head looking out of the front.
    canvas.Ellipse(x, cy - 1, 4, 3, dark);
    canvas.Ellipse(x - 6, cy + 1, 2.5, 2, dark);
    canvas.Ellipse(x + 6, cy + 1, 2.5, 2, dark);
    canvas.Ellipse(x + facing * 14, cy + 1, 4, 3.2, Rgb{184, 208, 96});
    canvas.Put(x + facing * 15, static_cast<int>(cy), Rgb{16, 16, 16});
  }
}

// The shell's flight from (x1, y1) as a dotted arc, and the burst where it
// comes down at (x2, y2).
void DrawShot(Canvas& canvas, double x1, double y1, double x2, double y2) {
  const Rgb trail{255, 255, 240};
  constexpr int kDots = 14;
  constexpr double kRise = 40;  // how far the arc climbs above the straight line
  for (int step = 1; step < kDots; ++step) {
    const double t = static_cast<double>(step) / kDots;
    canvas.Ellipse(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t - 4 * kRise * t * (1 - t), 1.2, 1.2, trail);
  }
  canvas.Ellipse(x2, y2, 8, 6, Rgb{255, 168, 48});
  canvas.Ellipse(x2, y2, 5, 3.5, Rgb{255, 248, 200});
}

std::vector<std::uint32_t> DrawStartPicture() {
  Canvas canvas;
  DrawLandscape(canvas);
  constexpr int kTurtleX = 34, kEnemyX = 166;
  constexpr double kTurtleGun = 0.75;
  DrawTank(canvas, kEnemyX, 0.5, -1, Rgb{196, 72, 60}, Rgb{96, 32, 28}, false);
  DrawTank(canvas, kTurtleX, kTurtleGun, 1, Rgb{88, 176, 72}, Rgb{40, 96, 40}, true);
  DrawShot(canvas, kTurtleX + std::cos(kTurtleGun) * 20, GroundTop(kTurtleX) - 12 - std::sin(kTurtleGun) * 20,
           kEnemyX - 18, GroundTop(kEnemyX - 18) - 2);
  return canvas.pixels();
}

}  // namespace

const BitmapImage* FindBitmapResource(int id) {
  if (id != kStartDialogPicture) return nullptr;
  static const std::vector<std::uint32_t> pixels = DrawStartPicture();
  static const BitmapImage picture{kStartDialogPicture, pixels.data(), kPictureWidth, kPictureHeight};
  return &picture;
}

}  // namespace resources
