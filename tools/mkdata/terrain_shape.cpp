/*
 * Holds each stage's start slots and derives from them a ground bitmap that puts footing under
 * every slot. GroundOf drops repeated slots and sorts the rest into two kinds: a slot with a lower
 * one close by gets a floating ledge, and the others become anchors. Surface runs a curve through
 * the anchors, the columns below it are filled, and the ledges are drawn last. y grows downward
 * throughout, so a hill means a smaller y.
 */
#include "tools/mkdata/terrain_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/mkdata/member_list.h"

namespace mkdata {
namespace {

constexpr int kStand = 12;        // the ground lies this far below a slot
constexpr int kNeighbourhood = 64;  // a slot with a lower one this near gets a ledge
constexpr int kLedgeHalfWidth = 44;
constexpr int kLedgeThickness = 20;

// How much each stage's surface rises and falls between its slots, and how
// much it ripples.
constexpr double kHill[kStages] = {90, 60, 120, 140, 80, 100, 70, 150, 110, 60, 130, 40, 90, 120, 100};
constexpr double kRipple[kStages] = {6, 10, 4, 12, 8, 5, 9, 7, 11, 6, 3, 8, 10, 5, 9};

struct Anchor {
  double x;
  double surface;
};

// Stage 7 lists the point 800, 510 four times. Repeats would add anchors at the same x and shift
// the index by which Surface chooses between hill and valley.
std::vector<MapPoint> Unique(const std::vector<MapPoint>& slots) {
  std::vector<MapPoint> out;
  for (const MapPoint& p : slots) {
    const bool seen = std::any_of(out.begin(), out.end(), [&](const MapPoint& q) { return q.x == p.x && q.y == p.y; });
    if (!seen) out.push_back(p);
  }
  return out;
}

// In stage 6 the slot 550, 240 has 610, 470 only 60 to the side and lower, so it gets a ledge.
// Slots of equal height do not count as lower, so neighbours on level ground all stay anchors.
bool HasLowerNeighbour(const MapPoint& p, const std::vector<MapPoint>& slots) {
  return std::any_of(slots.begin(), slots.end(),
                     [&](const MapPoint& q) { return std::abs(q.x - p.x) <= kNeighbourhood && q.y > p.y; });
}

// The height of the ground at any x. It needs at least one anchor and no two at the same x;
// GroundOf ensures both, because the lowest slot never has a lower neighbour and the upper of two
// slots in one column becomes a ledge.
class Surface {
 public:
  Surface(int stage, std::vector<Anchor> anchors) : stage_(stage), anchors_(std::move(anchors)) {
    // The slot tables are not in order of x, but At searches from left to right.
    std::sort(anchors_.begin(), anchors_.end(), [](const Anchor& a, const Anchor& b) { return a.x < b.x; });
  }

  double At(double x) const {
    const Anchor& first = anchors_.front();
    const Anchor& last = anchors_.back();
    double y;
    if (x <= first.x) {
      // t goes from 0 at the slot to 1 at the map's side; the floor of 1 avoids a division by zero
      // for a slot right on the edge.
      y = first.surface - EdgeHill(first, (first.x - x) / std::max(1.0, first.x));
    } else if (x >= last.x) {
      y = last.surface - EdgeHill(last, (x - last.x) / std::max(1.0, kMapWidth - last.x));
    } else {
      // x lies before the last anchor here, so the search stops before running off the end.
      std::size_t i = 0;
      while (anchors_[i + 1].x < x) ++i;
      y = Between(i, x);
    }
    // At least 24 rows of air stay above the surface and 40 rows of ground below it.
    return std::clamp(y, 24.0, kMapHeight - 40.0);
  }

 private:
  // Beyond the outermost slots the ground climbs toward the map's sides.
  double EdgeHill(const Anchor& a, double t) const {
    // The climb stops at y 60. A slot already higher, such as 1400, 20 in stage 12 with its ground
    // at 32, gives a negative rise, which the next line turns into flat ground.
    const double rise = std::min(kHill[stage_], a.surface - 60);
    return std::max(0.0, rise) * (1 - std::cos(std::numbers::pi * t)) / 2;
  }

  // From one slot's ground to the next: a smooth step with a hill or a valley
  // between them; both vanish at the slots, where the ground is level.
  double Between(std::size_t i, double x) const {
    const Anchor& a = anchors_[i];
    const Anchor& b = anchors_[i + 1];
    const double gap = b.x - a.x;
    const double t = (x - a.x) / gap;
    const double step = a.surface + (b.surface - a.surface) * (1 - std::cos(std::numbers::pi * t)) / 2;
    const double bump = std::sin(std::numbers::pi * t);
    // Close slots get only a small bump: in stage 0 the 50 between x 300 and 350 allow 12.5
    // instead of 90.
    const double amplitude = std::min(kHill[stage_], gap * 0.25);
    const bool room_above = std::min(a.surface, b.surface) - amplitude > 80;
    // Hills and valleys alternate from gap to gap, and odd stages start with a valley. A hill that
    // would reach y 80 or higher becomes a valley instead.
    const double sign = (i + static_cast<std::size_t>(stage_)) % 2 == 0 && room_above ? -1 : 1;
    const double ripple = kRipple[stage_] * std::sin(x / (23.0 + stage_ * 3));
    // Squaring the bump makes its slope vanish at both slots as well as its height.
    return step + bump * bump * (sign * amplitude + ripple);
  }

  int stage_;
  std::vector<Anchor> anchors_;
};

}  // namespace

// Slots are where tanks start, each 12 above its ground; the reference is to a static table and
// stays valid.
const std::vector<MapPoint>& StartSlots(int stage) {
  static const std::vector<MapPoint> kSlots[kStages] = {
      {{800, 700}, {1000, 700}, {1150, 700}, {1200, 700}, {300, 765}, {350, 765}, {400, 765}, {600, 765}},
      {{840, 235}, {840, 235}, {1000, 300}, {1000, 300}, {430, 735}, {280, 735}, {180, 735}, {110, 735}},
      {{900, 645}, {900, 645}, {1050, 575}, {1050, 575}, {70, 495}, {250, 780}, {600, 695}, {600, 695}},
      {{1200, 680}, {1200, 680}, {1300, 750}, {1350, 770}, {130, 560}, {220, 560}, {610, 355}, {700, 355}},
      {{150, 440}, {330, 260}, {330, 725}, {560, 700}, {630, 355}, {880, 390}, {800, 725}, {1000, 700}},
      {{865, 590}, {960, 520}, {1070, 575}, {1300, 525}, {350, 570}, {210, 580}, {420, 620}, {540, 620}},
      {{240, 150}, {350, 500}, {610, 470}, {550, 240}, {820, 150}, {940, 500}, {1200, 470}, {1330, 240}},
      {{800, 510}, {800, 510}, {800, 510}, {800, 510}, {265, 335}, {265, 500}, {1230, 265}, {1230, 520}},
      {{180, 750}, {180, 750}, {180, 750}, {180, 750}, {440, 475}, {600, 785}, {800, 710}, {1000, 630}},
      {{240, 170}, {240, 450}, {600, 280}, {720, 300}, {890, 300}, {1010, 300}, {1300, 230}, {1300, 480}},
      {{160, 510}, {270, 510}, {460, 595}, {640, 595}, {770, 465}, {1100, 465}, {1200, 545}, {1400, 545}},
      {{120, 430}, {250, 430}, {470, 430}, {500, 430}, {700, 430}, {1000, 430}, {1200, 430}, {1440, 430}},
      {{250, 260}, {470, 20}, {700, 20}, {1200, 260}, {330, 260}, {850, 20}, {1000, 20}, {1400, 20}},
      {{140, 440}, {500, 645}, {900, 90}, {1100, 280}, {465, 90}, {720, 280}, {1050, 520}, {1400, 280}},
      {{100, 140}, {720, 185}, {1250, 170}, {1300, 440}, {250, 140}, {820, 185}, {1400, 160}, {1400, 430}},
  };
  if (stage < 0 || stage >= kStages) throw std::out_of_range("no such stage");
  return kSlots[stage];
}

std::vector<std::uint8_t> GroundOf(int stage) {
  // StartSlots throws for a bad stage here, before the number indexes the hill and ripple tables.
  const std::vector<MapPoint> slots = Unique(StartSlots(stage));
  std::vector<Anchor> anchors;
  std::vector<MapPoint> ledges;
  for (const MapPoint& p : slots) {
    if (HasLowerNeighbour(p, slots)) {
      ledges.push_back(p);
    } else {
      anchors.push_back({static_cast<double>(p.x), static_cast<double>(p.y + kStand)});
    }
  }
  const Surface surface(stage, anchors);
  // One byte per pixel, row by row: 1 is ground, 0 is air.
  std::vector<std::uint8_t> ground(static_cast<std::size_t>(kMapWidth) * kMapHeight, 0);
  auto set = [&](int x, int y) {
    // The bounds check lets a ledge near the map's side be cut off instead of wrapping into the
    // next row.
    if (x >= 0 && y >= 0 && x < kMapWidth && y < kMapHeight) ground[static_cast<std::size_t>(y) * kMapWidth + x] = 1;
  };
  for (int x = 0; x < kMapWidth; ++x) {
    const int top = static_cast<int>(std::lround(surface.At(x + 0.5)));
    for (int y = top; y < kMapHeight; ++y) set(x, y);
  }
  // A ledge: flat on top where the tank lands, rounded underneath.
  for (const MapPoint& p : ledges) {
    for (int dx = -kLedgeHalfWidth; dx <= kLedgeHalfWidth; ++dx) {
      const double u = static_cast<double>(dx) / kLedgeHalfWidth;
      // Measured from the ledge's ground line, the top sinks by 3 at either end, while the
      // underside rises from 20 in the middle to 8 at the ends.
      const int top = p.y + kStand + static_cast<int>(std::lround(3 * u * u));
      const int bottom = p.y + kStand + static_cast<int>(std::lround(kLedgeThickness * (1 - 0.6 * u * u)));
      for (int y = top; y <= bottom; ++y) set(p.x + dx, y);
    }
  }
  return ground;
}

}  // namespace mkdata
