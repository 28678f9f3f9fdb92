#include "game/battle/computer_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_state.h"
#include "game/battle/movement.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "media/image_slots.h"
#include "platform/test_seams.h"

namespace {

constexpr int kLeft = 1;
constexpr int kRight = -1;

class ComputerPlayerTest : public BattleMapTest {
 protected:
  // Stage 11 on the terrain without wind, with the sheets and sounds of
  // DBLUE and BLACK.
  void Load(const BattleTerrain& terrain) {
    AddTankMembers(0);
    AddTankMembers(3);
    LoadMap(11, terrain);
    Wind = 0;  // the map load rolls it
  }

  // A flat field with its ground from row 600.
  void LoadFlat() {
    BattleTerrain terrain;
    terrain.Ground(0, terrain.Width(), 600);
    Load(terrain);
  }

  // The player's tank 0 and the computer's tank 1 of the given type, each
  // the other's only foe.
  void PlaceDuel(int player_x, int player_y, int computer_x, int computer_y, int type = 0) {
    PlaceTank(0, 0, player_x, player_y, 0, 0);
    PlaceTank(1, type, computer_x, computer_y, 1, 1);
    Tanks[0].foeCount = 1;
    Tanks[0].foes[0] = 1;
    Tanks[1].foeCount = 1;
    Tanks[1].foes[0] = 0;
    CurrentTank = 1;
  }

  // Marks map point (x, y) of the loaded terrain as ground (1) or air (0).
  static void SetTerrain(int x, int y, unsigned char index) {
    unsigned char* pixels = GetGImageBits(TerrainImage);
    ASSERT_NE(pixels, nullptr);
    const int stride = (MapWidth + 3) / 4 * 4;
    pixels[(MapHeight - y - 1) * stride + x] = index;
  }

  static bool Logged(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  // The new points of a trial bullet until it passes the map's bottom or sides.
  static std::vector<MapPoint> TrialPoints(int tank, int angle, int power) {
    std::vector<MapPoint> points;
    const auto record = [](int x, int y, void* context) {
      auto& list = *static_cast<std::vector<MapPoint>*>(context);
      list.push_back({x, y});
      return x < 0 || x > MapWidth || y > MapHeight || list.size() >= 100000 ? 1 : 0;
    };
    FlyLoneBullet(LaunchTrialShot(tank, angle, power), StageEvent.kind, StageEvent.column, Wind, record, &points);
    return points;
  }
};

// 128 px or more on x and undamaged: the tank faces the target, plans with
// order 1, turns its barrel one degree a frame and fires.
TEST_F(ComputerPlayerTest, FarTargetIsAimedAtAndFired) {
  LoadFlat();
  PlaceDuel(772, 599, 900, 599);
  Tank& t = Tanks[1];
  t.facing = kRight;
  platform::test::ScriptRandom({0});
  Log();
  EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
  const std::vector<std::string> log = Log();
  EXPECT_TRUE(Logged(log, "Sel:0."));
  EXPECT_TRUE(Logged(log, "good."));
  EXPECT_TRUE(Logged(log, "change dir to: LEFT."));
  EXPECT_EQ(t.facing, kLeft);
  EXPECT_EQ(t.aiState, 2);
  EXPECT_EQ(t.aiTarget, 0);
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0);

  int angle = -1;
  int power = -1;
  const int found = Search(1, 1, &angle, &power, 772, 599, 1);
  ASSERT_GE(found, 0);
  EXPECT_EQ(t.aiAngle, angle);
  EXPECT_EQ(t.aiPower, power);
  // From the top of its range the barrel comes down one degree a frame.
  t.angle = t.maxAngle;
  ASSERT_LT(t.aiAngle, t.angle);
  const int start = t.angle;
  Log();
  for (int f = 1; f <= start - angle; ++f) {
    EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
    EXPECT_EQ(t.angle, start - f);
  }
  EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
  EXPECT_EQ(t.aiState, 1);
  t.slope = 3;
  EXPECT_EQ(RunComputerTurn(1), kComputerFire);
  EXPECT_EQ(t.aiState, 0);
  EXPECT_EQ(t.shownSlope, 3);
  const std::vector<std::string> aim_log = Log();
  EXPECT_EQ(std::count(aim_log.begin(), aim_log.end(), "angle: change angle -1."), start - angle);
  EXPECT_TRUE(Logged(aim_log, "angle: to shoot."));
}

TEST_F(ComputerPlayerTest, NearOrDamagedTanksMoveAwayWhenTheyMay) {
  LoadFlat();
  struct Case {
    const char* name;
    int player_x;
    int gotDamage;
    int moveLeft;
    int state;   // aiState after the plan
    int facing;
    const char* line;
  } cases[] = {
      {"127 px", 773, 0, 500, 3, kRight, "try to move."},
      {"128 px, damaged", 772, 1, 500, 3, kRight, "try to move."},
      {"127 px, no move left", 773, 0, 0, 2, kLeft, "can't move so shoot."},
  };
  for (const Case& c : cases) {
    PlaceDuel(c.player_x, 599, 900, 599);
    Tank& t = Tanks[1];
    t.facing = kLeft;
    t.gotDamage = c.gotDamage;
    t.moveLeft = c.moveLeft;
    platform::test::ScriptRandom({0, 5});
    Log();
    EXPECT_EQ(RunComputerTurn(1), kComputerBusy) << c.name;
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(Logged(log, "to near or got damage.")) << c.name;
    EXPECT_TRUE(Logged(log, c.line)) << c.name;
    EXPECT_EQ(t.aiState, c.state) << c.name;
    EXPECT_EQ(t.facing, c.facing) << c.name;
    EXPECT_EQ(t.gotDamage, 0) << c.name;
    if (c.state == 3) {
      EXPECT_EQ(t.aiSteps, 20) << c.name;
    }
    platform::test::ScriptRandom({});
  }
}

TEST_F(ComputerPlayerTest, TargetChoice) {
  LoadFlat();
  PlaceTank(0, 0, 700, 599, 0, 0);
  PlaceTank(1, 0, 800, 599, 1, 1);
  PlaceTank(2, 0, 900, 599, 0, 0);
  PlaceTank(3, 0, 1100, 599, 0, 0);
  Tank& t = Tanks[1];
  t.foeCount = 3;
  t.foes[0] = 2;
  t.foes[1] = 0;
  t.foes[2] = 3;
  struct Case {
    const char* name;
    int aiTarget;
    int dead;       // a foe killed before the plan, -1 none
    int lifeZero;   // a foe whose life is 0, -1 none
    const char* line;
  } cases[] = {
      {"a tie goes to the first listed", -1, -1, -1, "Sel:2."},
      {"dead foes are skipped", -1, 2, -1, "Sel:0."},
      {"so are foes without life", -1, -1, 2, "Sel:0."},
      {"the current target while it lives", 3, -1, -1, "Sel:3."},
      {"a current target without life is replaced", 3, -1, 3, "Sel:2."},
  };
  for (const Case& c : cases) {
    for (int i : {0, 2, 3}) {
      Tanks[i].life = 100;
      Tanks[i].state = 2;
    }
    if (c.dead != -1) Tanks[c.dead].state = 99;
    if (c.lifeZero != -1) Tanks[c.lifeZero].life = 0;
    t.aiTarget = c.aiTarget;
    t.aiState = 0;
    t.aiMoved = 0;
    platform::test::ScriptRandom({71, 0, 0});  // a forced move: no search
    Log();
    EXPECT_EQ(RunComputerTurn(1), kComputerBusy) << c.name;
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(Logged(log, c.line)) << c.name;
    EXPECT_TRUE(Logged(log, "search: force move.")) << c.name;
  }

  for (int i : {0, 2, 3}) Tanks[i].life = 0;
  t.aiState = 0;
  Log();
  EXPECT_EQ(RunComputerTurn(1), kComputerEndTurn);
  const std::vector<std::string> log = Log();
  EXPECT_TRUE(Logged(log, "Sel:-1."));
  EXPECT_TRUE(Logged(log, "Move: enemy not found"));
}

TEST_F(ComputerPlayerTest, ForcedMoveTurnsTowardOrAway) {
  LoadFlat();
  PlaceDuel(500, 599, 900, 599);
  Tank& t = Tanks[1];
  struct Case {
    int direction_draw;
    int facing;
  } cases[] = {{30, kLeft}, {29, kRight}, {100, kLeft}, {0, kRight}};
  for (const Case& c : cases) {
    t.aiState = 0;
    t.facing = -c.facing;
    platform::test::ScriptRandom({100, 15, c.direction_draw});
    EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
    EXPECT_EQ(t.aiState, 3);
    EXPECT_EQ(t.aiSteps, 30);
    EXPECT_EQ(t.facing, c.facing) << c.direction_draw;
  }
  // Once moved in this turn, no forced move is drawn.
  t.aiState = 0;
  t.aiMoved = 1;
  platform::test::ScriptRandom({100});
  EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
  EXPECT_EQ(t.aiState, 2);
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 1);
  platform::test::ScriptRandom({});
}

TEST_F(ComputerPlayerTest, EveryTrialLeavingTheMapEndsTheTurnWithoutAShot) {
  Load(BattleTerrain());  // all air
  PlaceDuel(-300, 599, 900, 599);
  Tank& t = Tanks[1];
  t.aiAngle = 7;
  t.aiPower = 33;
  platform::test::ScriptRandom({0});
  Log();
  EXPECT_EQ(RunComputerTurn(1), kComputerEndTurn);
  EXPECT_EQ(t.aiState, 0);
  EXPECT_EQ(t.aiAngle, 7);
  EXPECT_EQ(t.aiPower, 33);
  EXPECT_TRUE(Logged(Log(), "Search:-99,7,33."));
}

// Search over two trials of one angle whose bullets land on two chosen
// terrain pixels: the later landing replaces the first only when it is
// nearer on both axes.
TEST_F(ComputerPlayerTest, BestLandingIsNearerOnBothAxes) {
  Load(BattleTerrain());
  PlaceDuel(1500, 599, 300, 599);
  Tank& t = Tanks[1];
  t.facing = kRight;
  t.minAngle = 30;
  t.maxAngle = 31;
  t.maxPower = 22;  // trials (30, 20) and (30, 21)
  const std::vector<MapPoint> first = TrialPoints(1, 30, 20);
  const std::vector<MapPoint> second = TrialPoints(1, 30, 21);
  // Whether the flight meets p before it reaches stop.
  const auto meets_before = [](const std::vector<MapPoint>& points, MapPoint p, MapPoint stop) {
    for (const MapPoint& q : points) {
      if (q.x == stop.x && q.y == stop.y) return false;
      if (q.x == p.x && q.y == p.y) return true;
    }
    return false;
  };
  // A point a of the first flight's second half, and points of the second
  // flight at a's x and 30..70 px beyond it, at other heights, none met by
  // the first flight before a.
  const auto later_point = [&](MapPoint a, int min_dx, int max_dx) {
    for (const MapPoint& q : second) {
      if (q.x - a.x >= min_dx && q.x - a.x <= max_dx && q.y != a.y && q.y < MapHeight && !meets_before(first, q, a)) {
        return q;
      }
    }
    return MapPoint{-1, -1};
  };
  MapPoint a{-1, -1};
  MapPoint same_x{-1, -1};
  for (std::size_t i = first.size() / 2; i < first.size() && same_x.x == -1; ++i) {
    a = first[i];
    same_x = later_point(a, 0, 0);
  }
  const MapPoint nearer_x = later_point(a, 30, 70);
  ASSERT_NE(same_x.x, -1);
  ASSERT_NE(nearer_x.x, -1);
  ASSERT_TRUE(a.y >= 0 && a.y < MapHeight && a.x < MapWidth);

  struct Case {
    const char* name;
    MapPoint later;
    int power;  // of the best landing
  } cases[] = {{"equal dx, smaller dy: the first stays", same_x, 20},
               {"smaller on both axes: the later replaces it", nearer_x, 21}};
  for (const Case& c : cases) {
    ASSERT_FALSE(meets_before(second, a, c.later)) << c.name;
    SetTerrain(a.x, a.y, 1);
    SetTerrain(c.later.x, c.later.y, 1);
    const int target_x = a.x + 100;  // dx 100 and 100, or 100 and 30..70
    const int target_y = c.later.y;  // dy of the later landing 0
    int angle = -1;
    int power = -1;
    EXPECT_EQ(Search(1, 1, &angle, &power, target_x, target_y, 1), kTrialLanded) << c.name;
    EXPECT_EQ(angle, 30) << c.name;
    EXPECT_EQ(power, c.power) << c.name;
    SetTerrain(a.x, a.y, 0);
    SetTerrain(c.later.x, c.later.y, 0);
  }
}

// A trial tests only its new points, each against the open box of 20 px
// around the target. At power 200 the points lie 70 px apart, so only the
// first one can reach a target near it.
TEST_F(ComputerPlayerTest, TestShotTargetBox) {
  Load(BattleTerrain());
  PlaceDuel(1500, 599, 300, 599);
  Tanks[1].facing = kRight;
  const std::vector<MapPoint> points = TrialPoints(1, 5, 200);
  ASSERT_GE(points.size(), 2u);
  ASSERT_GT(points[1].x - points[0].x, 60);
  const MapPoint p = points[0];
  struct Case {
    int dx, dy;
    int result;
  } cases[] = {{19, 0, 0}, {-19, 0, 0}, {0, 19, 0}, {0, -19, 0}, {19, -19, 0}, {20, 0, -99},
               {-20, 0, -99}, {0, 20, -99}, {0, -20, -99}, {-19, 20, -99}};
  for (const Case& c : cases) {
    int dx = -1;
    int dy = -1;
    Log();
    EXPECT_EQ(TestShot(1, 5, 200, p.x + c.dx, p.y + c.dy, &dx, &dy, 0), c.result) << c.dx << "," << c.dy;
    if (c.result == 0) {
      const std::string line = "TestShot:r:0,x:" + std::to_string(p.x + c.dx) + ",y:" + std::to_string(p.y + c.dy) +
                               ",r:5,p:" + std::to_string(LaunchSpeed(200)) + ".";
      EXPECT_TRUE(Logged(Log(), line)) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(dx, -1);
  }
}

TEST_F(ComputerPlayerTest, TestShotLandsOnTheTerrainOnlyWithTheFlag) {
  LoadFlat();
  PlaceDuel(1500, 599, 300, 599);
  Tanks[1].facing = kRight;
  int dx = -1;
  int dy = -1;
  EXPECT_EQ(TestShot(1, 30, 30, 2000, 100, &dx, &dy, 0), kTrialLeftMap);
  EXPECT_EQ(dx, -1);
  ASSERT_EQ(TestShot(1, 30, 30, 2000, 100, &dx, &dy, 1), kTrialLanded);
  // The landing: the first new point in the ground, after the flight's point
  // in the air before it.
  const std::vector<MapPoint> points = TrialPoints(1, 30, 30);
  const auto landing = std::find_if(points.begin(), points.end(), [](MapPoint q) { return q.y >= 600; });
  ASSERT_NE(landing, points.end());
  EXPECT_EQ(dx, 2000 - landing->x);
  EXPECT_EQ(dy, landing->y - 100);
}

TEST_F(ComputerPlayerTest, ShootAfterAHitRepeatsAndBlackDoublesIt) {
  LoadFlat();
  struct Case {
    const char* name;
    int type;
    int items[4];
    const char* line;
    int itemsAfter[4];
    int volleys;
  } cases[] = {
      {"BLACK with a two-volley item", 3, {2, 3, 3, -1}, "shot: Black try to use double.", {2, -1, 3, -1}, 2},
      {"BLACK without", 3, {2, 2, -1, -1}, "shot: again.", {2, 2, -1, -1}, 0},
      {"another type never uses items", 0, {3, -1, -1, -1}, "shot: again.", {3, -1, -1, -1}, 0},
  };
  for (const Case& c : cases) {
    PlaceDuel(300, 599, 900, 599, c.type);
    Tank& t = Tanks[1];
    std::copy(c.items, c.items + 4, t.items);
    t.aiState = 1;
    t.hitLanded = 1;
    t.slope = -4;
    t.shownSlope = 0;
    const int delay = t.delay;
    ItemEffect = {-1, -1, 0};
    Log();
    EXPECT_EQ(RunComputerTurn(1), kComputerFire) << c.name;
    EXPECT_TRUE(Logged(Log(), c.line)) << c.name;
    EXPECT_EQ(t.aiState, 1) << c.name;
    EXPECT_EQ(t.hitLanded, 0) << c.name;
    EXPECT_EQ(t.shownSlope, -4) << c.name;
    EXPECT_TRUE(std::equal(c.itemsAfter, c.itemsAfter + 4, t.items)) << c.name;
    EXPECT_EQ(t.volleys, c.volleys) << c.name;
    const bool used = c.volleys == 2;
    EXPECT_EQ(t.delay, delay + (used ? 100 : 0)) << c.name;
    EXPECT_EQ(ItemEffect.x, used ? 900 : -1) << c.name;
    EXPECT_EQ(ItemEffect.y, used ? 599 : -1) << c.name;
  }
}

TEST_F(ComputerPlayerTest, DamageInTheShootStateRunsOrPlansAgain) {
  LoadFlat();
  struct Case {
    const char* name;
    int aiTarget;
    int aiMoved;
    std::vector<int> draws;
    int state;
    int facing;
  } cases[] = {
      {"runs away from the target", 0, 0, {69, 3, 69}, 3, kRight},
      {"runs toward it", 0, 0, {0, 3, 70}, 3, kLeft},
      {"no run drawn", 0, 0, {70}, 0, kLeft},
      {"moved already", 0, 1, {}, 0, kLeft},
      // After a teleport plan there is no target: the run takes x 0.
      {"no target: away from x 0", -1, 0, {0, 3, 0}, 3, kRight},
      {"no target: toward x 0", -1, 0, {0, 3, 99}, 3, kLeft},
  };
  for (const Case& c : cases) {
    PlaceDuel(300, 599, 900, 599);
    Tank& t = Tanks[1];
    t.facing = kLeft;
    t.aiState = 1;
    t.aiTarget = c.aiTarget;
    t.aiMoved = c.aiMoved;
    t.gotDamage = 1;
    t.hitLanded = 1;
    platform::test::ScriptRandom(c.draws);
    Log();
    EXPECT_EQ(RunComputerTurn(1), kComputerBusy) << c.name;
    const std::vector<std::string> log = Log();
    EXPECT_TRUE(Logged(log, "Shot: angle may changed.")) << c.name;
    EXPECT_EQ(Logged(log, "shoot: run move."), c.state == 3) << c.name;
    EXPECT_EQ(t.aiState, c.state) << c.name;
    EXPECT_EQ(t.facing, c.facing) << c.name;
    EXPECT_EQ(t.gotDamage, 0) << c.name;
    EXPECT_EQ(t.hitLanded, 1) << c.name;
    if (c.state == 3) {
      EXPECT_EQ(t.aiSteps, 18) << c.name;
    }
    EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0) << c.name;
  }
}

// Stage 11's side-1 start slots lie at (700, 430), (1000, 430), (1200, 430)
// and (1440, 430) on ground from row 431; the trials take slots 0, 2, 1.
class TeleportTest : public ComputerPlayerTest {
 protected:
  void SetUp() override {
    ComputerPlayerTest::SetUp();
    BattleTerrain terrain;
    terrain.Ground(0, terrain.Width(), 431);
    Load(terrain);
  }

  // BLACK, near its target and unable to move, with a teleport item.
  Tank& PlaceBlack(int x) {
    PlaceDuel(x + 50, 430, x, 430, 3);
    Tank& t = Tanks[1];
    t.facing = kRight;
    t.aiMoved = 1;
    t.items[0] = -1;
    t.items[1] = 2;
    t.items[2] = 2;
    t.items[3] = 3;
    const int order[4] = {0, 2, 1, 3};
    std::copy(order, order + 4, StartOrder);
    StartSlotCursor = 3;
    ItemEffect = {-1, -1, 0};
    return t;
  }
};

TEST_F(TeleportTest, TheFirstDirectHitOnAStartSlotIsTaken) {
  Tank& t = PlaceBlack(850);
  const int delay = t.delay;
  Log();
  EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
  const std::vector<std::string> log = Log();
  EXPECT_TRUE(Logged(log, "move: Black try to use teleport."));
  EXPECT_TRUE(Logged(log, "move: can't jump to 700,430."));  // slot 0, behind the tank
  EXPECT_TRUE(Logged(log, "move: jump to 1200,430."));       // slot 2
  EXPECT_FALSE(Logged(log, "can't move so shoot."));
  EXPECT_EQ(StartSlotCursor, 5);
  EXPECT_EQ(t.items[1], -1);
  EXPECT_EQ(t.items[2], 2);
  EXPECT_EQ(t.teleportShot, 1);
  EXPECT_EQ(t.aiTarget, -1);
  EXPECT_EQ(t.aiState, 2);
  EXPECT_EQ(t.facing, kRight);
  EXPECT_EQ(t.delay, delay + 100);
  EXPECT_EQ(ItemEffect.x, 850);
  EXPECT_EQ(ItemEffect.y, 430);
  EXPECT_EQ(ItemEffect.frame, 0);
  int angle = -1;
  int power = -1;
  ASSERT_EQ(Search(1, 3, &angle, &power, 1200, 430, 1), kTrialHit);
  EXPECT_EQ(t.aiAngle, angle);
  EXPECT_EQ(t.aiPower, power);
}

TEST_F(TeleportTest, ThreeMissedTrialsShootFromWhereItStands) {
  Tank& t = PlaceBlack(1300);  // the three slots tried lie behind it
  Log();
  EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
  const std::vector<std::string> log = Log();
  EXPECT_TRUE(Logged(log, "move: can't jump to 700,430."));
  EXPECT_TRUE(Logged(log, "move: can't jump to 1200,430."));
  EXPECT_TRUE(Logged(log, "move: can't jump to 1000,430."));
  EXPECT_FALSE(Logged(log, "move: can't jump to 1440,430."));
  EXPECT_TRUE(Logged(log, "can't move so shoot."));
  EXPECT_EQ(StartSlotCursor, 6);
  EXPECT_EQ(t.items[1], 2);
  EXPECT_EQ(t.teleportShot, 0);
  EXPECT_EQ(t.aiTarget, 0);
  EXPECT_EQ(t.aiState, 2);
}

// A tank too near its target and walled in on both sides: its move is
// blocked at once, it counts as moved, and it fires within its turn.
TEST_F(ComputerPlayerTest, NearTargetBlockedBothWaysFires) {
  BattleTerrain terrain;
  terrain.Ground(0, terrain.Width(), 600);
  terrain.Fill(794, 500, 797, 600);
  terrain.Fill(804, 500, 807, 600);
  Load(terrain);
  PlaceDuel(850, 599, 800, 599);
  Tank& t = Tanks[1];
  ASSERT_EQ(MoveStep(1, kLeft, 0), 0);
  ASSERT_EQ(MoveStep(1, kRight, 0), 0);
  platform::test::ScriptRandom({0, 0});
  int result = kComputerBusy;
  int frames = 0;
  while (result == kComputerBusy && frames < 600) {
    result = RunComputerTurn(1);
    ++frames;
  }
  EXPECT_EQ(result, kComputerFire) << frames;
  EXPECT_EQ(t.aiMoved, 1);
  EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0);
}

TEST_F(ComputerPlayerTest, AMoveOfSStepsLastsSFrames) {
  LoadFlat();
  PlaceDuel(300, 599, 900, 599);
  Tank& t = Tanks[1];
  t.aiState = 3;
  t.aiSteps = 4;
  Log();
  for (int f = 0; f < 4; ++f) EXPECT_EQ(RunComputerTurn(1), kComputerStep) << f;
  EXPECT_EQ(RunComputerTurn(1), kComputerBusy);
  EXPECT_EQ(t.aiState, 0);
  EXPECT_EQ(t.aiMoved, 1);
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "moving."), 4);

  // Without movement left the turn ends; the move goes on next turn.
  t.aiState = 3;
  t.aiSteps = 4;
  t.aiMoved = 0;
  t.moveLeft = 0;
  EXPECT_EQ(RunComputerTurn(1), kComputerEndTurn);
  EXPECT_EQ(t.aiState, 3);
  EXPECT_EQ(t.aiSteps, 3);
  EXPECT_EQ(t.aiMoved, 0);
}

TEST_F(ComputerPlayerTest, LedgeStepsOffOnlyOverGround) {
  struct Case {
    const char* name;
    bool floor;  // ground from row 700 beyond the ledge
    int draw;
    int result;
  } cases[] = {
      {"ground below, drawn > 70", true, 71, kComputerStep},
      {"ground below, drawn 70", true, 70, kComputerBusy},
      {"no ground below", false, 100, kComputerBusy},
  };
  for (const Case& c : cases) {
    BattleTerrain terrain;
    terrain.Ground(0, 802, 600);
    if (c.floor) terrain.Ground(802, terrain.Width(), 700);
    Load(terrain);
    PlaceDuel(300, 599, 800, 599);
    Tank& t = Tanks[1];
    t.facing = kRight;
    ASSERT_EQ(MoveStep(1, kRight, 0), -99) << c.name;
    t.aiState = 3;
    t.aiSteps = 10;
    platform::test::ScriptRandom({c.draw});
    EXPECT_EQ(RunComputerTurn(1), c.result) << c.name;
    EXPECT_EQ(t.aiState, c.result == kComputerStep ? 3 : 0) << c.name;
    EXPECT_EQ(t.aiMoved, c.result == kComputerStep ? 0 : 1) << c.name;
    EXPECT_EQ(platform::test::ScriptedRandomLeft(), 0) << c.name;
  }
}

TEST_F(ComputerPlayerTest, StateLineWhenTheTypeOrStateChanges) {
  LoadFlat();
  PlaceDuel(300, 599, 900, 599);
  PlaceTank(2, 3, 1000, 599, 1, 1);
  Tank& t = Tanks[1];
  t.aiState = 3;
  t.aiSteps = 5;
  t.aiAngle = 12;
  t.aiPower = 30;
  t.angle = 20;
  t.shownSlope = 1;  // leaves at 15.5 degrees
  t.hitLanded = 1;
  Tanks[2].aiState = 3;
  Tanks[2].aiSteps = 5;
  const std::string line = "SE(1(DBLUE):3,a15,r12,20,p30,h1,0).";
  const auto state_lines = [](const std::vector<std::string>& log) {
    return std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("SE(", 0) == 0; });
  };
  RunComputerTurn(2);  // BLACK in state 3
  Log();
  RunComputerTurn(1);
  std::vector<std::string> log = Log();
  EXPECT_TRUE(Logged(log, line));
  RunComputerTurn(1);
  EXPECT_EQ(state_lines(Log()), 0);
  RunComputerTurn(2);
  EXPECT_TRUE(Logged(Log(), "SE(2(BLACK):3,a0,r0,0,p0,h0,0)."));
}

TEST_F(ComputerPlayerTest, StepAngleKeepsTheRange) {
  LoadFlat();
  PlaceDuel(300, 599, 900, 599);
  Tank& t = Tanks[1];
  t.minAngle = 5;
  t.maxAngle = 40;
  struct Case {
    int angle, step, after;
  } cases[] = {{5, -1, 5}, {6, -1, 5}, {40, 1, 40}, {39, 1, 40}, {20, 30, 40}, {20, -30, 5}};
  for (const Case& c : cases) {
    t.angle = c.angle;
    StepAngle(1, c.step);
    EXPECT_EQ(t.angle, c.after) << c.angle << " " << c.step;
  }
}

TEST_F(ComputerPlayerTest, SearchOrders) {
  LoadFlat();
  PlaceDuel(1500, 599, 300, 599);
  Tank& t = Tanks[1];
  t.facing = kRight;
  t.minAngle = 10;
  t.maxAngle = 12;
  t.maxPower = 22;
  // Orders outside 1..3 run no trial.
  struct Case {
    int order;
    int result;
  } cases[] = {{0, 0}, {4, 0}, {-1, 0}};
  for (const Case& c : cases) {
    int angle = 77;
    int power = 66;
    Log();
    EXPECT_EQ(Search(1, c.order, &angle, &power, 800, 300, 1), c.result) << c.order;
    EXPECT_EQ(angle, 77) << c.order;
    EXPECT_EQ(power, 66) << c.order;
    EXPECT_TRUE(Logged(Log(), "Search:0,77,66.")) << c.order;
  }
  // Each order's first pair, at a target on that trial's first point.
  const int orders[3][2] = {{10, 20}, {12, 20}, {12, 22}};
  for (int order = 1; order <= 3; ++order) {
    const std::vector<MapPoint> points = TrialPoints(1, orders[order - 1][0], orders[order - 1][1]);
    int angle = -1;
    int power = -1;
    EXPECT_EQ(Search(1, order, &angle, &power, points[0].x, points[0].y, 1), kTrialHit) << order;
    EXPECT_EQ(angle, orders[order - 1][0]) << order;
    EXPECT_EQ(power, orders[order - 1][1]) << order;
  }
  // Empty ranges run no trial.
  t.maxPower = 20;
  int angle = 1;
  int power = 2;
  EXPECT_EQ(Search(1, 1, &angle, &power, 800, 300, 1), 0);
  EXPECT_EQ(angle, 1);
  EXPECT_EQ(power, 2);
}

}  // namespace
