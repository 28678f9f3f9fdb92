// The tanks' pose sheets: per type five sheets, one per tilt pose (pose 2
// level, 3 and 4 with the front raised, 1 and 0 with it lowered), each cell a
// 128 x 128 picture of the tank facing left with its ground contact point at
// (64, drawing offset). What a cell shows follows the battle's animation
// table: idle, firing, walking, weak, wreck and blocked, in normal and in
// transformed mode.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/mkdata/art.h"
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/cast.h"

namespace mkdata {
namespace {

enum class Action { kIdle, kWreck, kFiring, kWalking, kWeak, kBlocked };

struct Role {
  Action action = Action::kIdle;
  bool transformed = false;
  int frame = 0;
};

// The battle's animation table per type: for each action the cell sequence
// of the normal mode, then of the transformed mode where it differs.
struct Animations {
  std::vector<int> normal[6];
  std::vector<int> special[6];
};

const Animations& AnimationsOf(int type) {
  static const Animations kTable[kTankTypes] = {
      {{{0}, {8, 9, 10, 11}, {1}, {2, 3, 4}, {5, 6, 7}, {20, 21, 22}},
       {{12}, {}, {13}, {14, 15, 16}, {17, 18, 19}, {23, 24, 25}}},
      {{{0}, {8, 9, 10, 11}, {1}, {2, 3, 4}, {5, 6, 7}, {21, 22, 23}},
       {{12}, {}, {13}, {17, 18, 19, 20}, {14, 15, 16}, {24, 25, 26}}},
      {{{0}, {8, 9, 10, 11}, {1}, {2, 3, 4}, {5, 6, 7}, {21, 22, 23}},
       {{12}, {}, {13}, {14, 15, 16, 20}, {17, 18, 19}, {24, 25, 26}}},
      {{{0}, {8, 9, 10, 11}, {1}, {2, 3, 4}, {5, 6, 7}, {20, 21, 22}},
       {{12}, {}, {13}, {14, 15, 16}, {17, 18, 19}, {23, 24, 25}}},
      {{{0}, {1, 2, 3, 4}, {}, {}, {}, {}}, {}},
      {{{0}, {8, 9, 10, 11}, {1}, {2, 3, 4}, {5, 6, 7}, {}}, {}},
      {{{0}, {8, 9, 10, 11}, {1}, {2, 3, 4}, {5, 6, 7}, {}}, {}},
  };
  return kTable[type];
}

Role RoleOf(int type, int cell) {
  const Animations& a = AnimationsOf(type);
  for (int mode = 0; mode < 2; ++mode) {
    const std::vector<int>* actions = mode == 0 ? a.normal : a.special;
    for (int action = 0; action < 6; ++action) {
      const std::vector<int>& cells = actions[action];
      for (std::size_t f = 0; f < cells.size(); ++f) {
        if (cells[f] == cell) return {static_cast<Action>(action), mode == 1, static_cast<int>(f)};
      }
    }
  }
  throw std::logic_error("a tank cell without a role");
}

constexpr int kDrawDy[kTankTypes] = {80, 63, 78, 78, 80, 63, 62};
constexpr double kPoseTilt[5] = {-20, -10, 0, 10, 20};  // degrees; positive raises the front (left)

// The outline of each type, in pixels from the ground contact point, the
// tank facing left (x grows to the right, y downward).
struct Build {
  double half_length;  // of the hull
  double hull_height;
  double track_height;
  double turret_radius;
  double turret_x;  // turret centre behind the contact point
  double barrel_length;
  int barrels;
  bool commander;  // an antenna with a flag
  bool angular;    // sloped armour
};

constexpr Build kBuilds[kTankTypes] = {
    {30, 13, 12, 12, 4, 30, 1, false, false},  // DBLUE
    {34, 15, 13, 15, 6, 34, 1, false, false},  // TIGER
    {30, 12, 12, 12, 4, 30, 2, false, false},  // DUAL
    {32, 14, 13, 13, 5, 32, 1, false, true},   // BLACK
    {0, 0, 0, 0, 0, 0, 0, false, false},       // MATO, a target on a post
    {24, 10, 10, 9, 3, 22, 1, false, false},   // ZAKO
    {30, 13, 12, 12, 4, 28, 1, true, true},    // SIREI
};

class TankPainter {
 public:
  TankPainter(Sheet& sheet, Canvas& c, int type, int pose)
      : sheet_(sheet), c_(c), type_(type), origin_{64, static_cast<double>(kDrawDy[type])}, tilt_(kPoseTilt[pose]) {}

  void Paint(const Role& role) {
    if (type_ == 4) {
      PaintTarget(role);
      return;
    }
    const Build& b = kBuilds[type_];
    Rgb colour = TankColour(type_, role.transformed);
    if (role.action == Action::kWeak) colour = Blend(colour, {120, 112, 104}, 30);
    if (role.action == Action::kWreck) colour = Blend(colour, {88, 80, 72}, 55);
    const std::uint8_t body = sheet_.Unique(colour);
    const std::uint8_t outline = sheet_.Colour(kPlate);
    const std::uint8_t track = sheet_.Colour({88, 88, 104});
    const std::uint8_t wheel = sheet_.Colour({152, 152, 168});
    const std::uint8_t barrel = sheet_.Colour(Scale(TankColour(type_, role.transformed), 70));

    // A walking tank bobs; a blocked one rocks back; a wreck sags.
    double bob = role.action == Action::kWalking && role.frame % 2 == 1 ? -1 : 0;
    double rock = role.action == Action::kBlocked ? -4.0 * (role.frame + 1) : 0;
    if (role.action == Action::kWreck) rock = 6;

    // Barrel behind the turret, raised for firing, drooping for a wreck.
    const double aim = role.action == Action::kFiring ? 35 : role.action == Action::kWreck ? -15 : 20;
    const Point turret{b.turret_x, -b.track_height - b.hull_height - b.turret_radius * 0.4 + bob};
    for (int k = 0; k < b.barrels; ++k) {
      const double offset = b.barrels == 2 ? (k == 0 ? -3 : 3) : 0;
      const Point root{turret.x, turret.y + offset};
      const Point tip = Turn({root.x - b.barrel_length, root.y}, root, aim);
      Line(root, tip, 5, barrel, rock);
      if (role.action == Action::kFiring) {
        const Point flash = Map(tip, rock);
        FillStar(c_, flash.x, flash.y, 10, 4, 0, sheet_.Colour({248, 232, 96}));
      }
    }
    if (b.commander) {
      const Point base{turret.x + 6, turret.y - 4};
      const Point top{base.x + 4, base.y - 24};
      Line(base, top, 2, outline, rock);
      Polygon({top, {top.x + 12, top.y + 4}, {top.x, top.y + 8}}, sheet_.Colour({248, 216, 72}), rock);
    }

    // Turret, hull and tracks.
    Ellipse(turret, b.turret_radius + 1, b.turret_radius * 0.75 + 1, outline, rock);
    Ellipse(turret, b.turret_radius, b.turret_radius * 0.75, body, rock);
    const double hull_top = -b.track_height - b.hull_height + bob;
    const double hull_bottom = -b.track_height + 2 + bob;
    const double nose = b.angular ? 8 : 4;
    Polygon({{-b.half_length - 1, hull_bottom + 1}, {-b.half_length + nose - 1, hull_top - 1},
             {b.half_length - 2, hull_top - 1}, {b.half_length + 1, hull_bottom + 1}},
            outline, rock);
    Polygon({{-b.half_length, hull_bottom}, {-b.half_length + nose, hull_top}, {b.half_length - 3, hull_top},
             {b.half_length, hull_bottom}},
            body, rock);
    if (role.transformed) {
      // Transformed: gold armour plates and fins.
      const std::uint8_t gold = sheet_.Colour({248, 208, 80});
      Polygon({{-b.half_length + nose + 4, hull_top + 2}, {b.half_length - 8, hull_top + 2},
               {b.half_length - 12, hull_top + 6}, {-b.half_length + nose + 8, hull_top + 6}},
              gold, rock);
      Polygon({{b.half_length - 6, hull_top}, {b.half_length + 8, hull_top - 12}, {b.half_length + 2, hull_top}}, gold,
              rock);
    }
    const double track_top = -b.track_height + bob / 2;
    RoundedTrack(b.half_length + 2, track_top, track, rock);
    const int wheels = static_cast<int>(b.half_length / 9) + 2;
    for (int w = 0; w < wheels; ++w) {
      const double x = -b.half_length + 4 + w * (2 * b.half_length - 4) / (wheels - 1);
      const Point centre{x, track_top + b.track_height / 2};
      Ellipse(centre, b.track_height / 2 - 2, b.track_height / 2 - 2, wheel, rock);
      const Point spoke = Turn({centre.x + b.track_height / 2 - 3, centre.y}, centre, role.frame * 40.0 + w * 15);
      Line(centre, spoke, 1.5, track, rock);
    }

    PaintAction(role, turret, outline);
  }

 private:
  // Tank coordinates to cell coordinates: tilted about the contact point.
  Point Map(Point p, double rock) const {
    return Turn({origin_.x + p.x, origin_.y + p.y}, origin_, tilt_ + rock);
  }
  void Polygon(const std::vector<Point>& points, std::uint8_t c, double rock) {
    std::vector<Point> mapped;
    for (const Point& p : points) mapped.push_back(Map(p, rock));
    c_.FillPolygon(mapped, c);
  }
  void Line(Point a, Point b, double width, std::uint8_t c, double rock) { c_.Line(Map(a, rock), Map(b, rock), width, c); }
  void Ellipse(Point centre, double rx, double ry, std::uint8_t c, double rock) {
    std::vector<Point> points;
    for (int k = 0; k < 24; ++k) {
      const double a = k * 2 * 3.14159265358979 / 24;
      points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    Polygon(points, c, rock);
  }
  void RoundedTrack(double half, double top, std::uint8_t c, double rock) {
    const double h = kBuilds[type_].track_height;
    std::vector<Point> points;
    for (int k = 0; k <= 8; ++k) {
      const double a = 3.14159265358979 / 2 + k * 3.14159265358979 / 8;
      points.push_back({-half + h / 2 + h / 2 * std::cos(a), top + h / 2 + h / 2 * std::sin(a)});
    }
    for (int k = 0; k <= 8; ++k) {
      const double a = -3.14159265358979 / 2 + k * 3.14159265358979 / 8;
      points.push_back({half - h / 2 + h / 2 * std::cos(a), top + h / 2 + h / 2 * std::sin(a)});
    }
    Polygon(points, c, rock);
  }

  void PaintAction(const Role& role, Point turret, std::uint8_t outline) {
    switch (role.action) {
      case Action::kWalking: {
        // A puff of dust behind the tank.
        const double r = 4 + role.frame;
        c_.FillCircle(origin_.x + kBuilds[type_].half_length + 6, origin_.y - 4 - role.frame, r,
                      sheet_.Colour({200, 184, 152}));
        break;
      }
      case Action::kWeak:
      case Action::kWreck: {
        // Smoke rising over a damaged tank; flames on a wreck.
        const std::uint8_t smoke = sheet_.Colour({136, 136, 144});
        const Point top = Map({turret.x, turret.y - 10}, 0);
        for (int k = 0; k < 3; ++k) {
          c_.FillCircle(top.x + 5 * k - 5, top.y - 8 * k - 2 * role.frame, 4 + k, smoke);
        }
        if (role.action == Action::kWreck) {
          const Point base = Map({0, -kBuilds[type_].track_height - kBuilds[type_].hull_height}, 6);
          FillStar(c_, base.x, base.y, 9 + role.frame % 2 * 3, 4, role.frame * 20.0, sheet_.Colour({248, 136, 40}));
        }
        break;
      }
      case Action::kBlocked: {
        // An exclamation mark over the tank.
        const Point mark = Map({turret.x, turret.y - 26}, 0);
        c_.FillRect(static_cast<int>(mark.x) - 2, static_cast<int>(mark.y) - 10, 5, 12, outline);
        c_.FillRect(static_cast<int>(mark.x) - 2, static_cast<int>(mark.y) + 4, 5, 4, outline);
        break;
      }
      default: break;
    }
  }

  // The static target: a round board on a post; its wreck falls apart.
  void PaintTarget(const Role& role) {
    const std::uint8_t post = sheet_.Colour({152, 112, 72});
    const std::uint8_t white = sheet_.Colour({240, 236, 224});
    const double fall = role.action == Action::kWreck ? 15.0 * (role.frame + 1) : 0;
    Line({0, -4}, {0, -34}, 6, post, 0);
    Line({-14, -2}, {14, -2}, 4, post, 0);
    const Point centre = Map({0, -52}, 0);
    const Point board = Turn(centre, Map({0, -34}, 0), fall);
    Rgb red{216, 64, 56};
    if (role.action == Action::kWreck) red = Blend(red, {96, 80, 72}, 15 * (role.frame + 1));
    const std::uint8_t ring = sheet_.Unique(red);
    c_.FillEllipse(board.x, board.y, 24, 24 - fall / 4, sheet_.Colour(kPlate));
    c_.FillEllipse(board.x, board.y, 23, 23 - fall / 4, ring);
    c_.FillEllipse(board.x, board.y, 15, 15 - fall / 6, white);
    c_.FillEllipse(board.x, board.y, 8, 8 - fall / 10, ring);
  }

  Sheet& sheet_;
  Canvas& c_;
  int type_;
  Point origin_;
  double tilt_;
};

void PaintPoseSheets(Studio& studio, int type, const char* pattern) {
  for (int pose = 0; pose < 5; ++pose) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, pose + 1);
    Sheet sheet(studio, name);
    sheet.ForEachCell([&](Canvas& c, int cell) { TankPainter(sheet, c, type, pose).Paint(RoleOf(type, cell)); });
    sheet.Finish();
  }
}

}  // namespace

void PaintTankArt(Studio& studio) {
  PaintPoseSheets(studio, 0, "battle_chr/blue/dblue_%d.bmp");
  PaintPoseSheets(studio, 1, "battle_chr/tiger/tiger_0%d.bmp");
  PaintPoseSheets(studio, 2, "battle_chr/dual/dual_%d.bmp");
  PaintPoseSheets(studio, 3, "battle_chr/black/black_0%d.bmp");
  PaintPoseSheets(studio, 4, "battle_chr/mato/mato_0%d.bmp");
  PaintPoseSheets(studio, 5, "battle_chr/zako/zako_0%d.bmp");
  PaintPoseSheets(studio, 6, "battle_chr/sireikan/sirei_0%d.bmp");
}

}  // namespace mkdata
