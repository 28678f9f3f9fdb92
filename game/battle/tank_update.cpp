/*
 * Runs and draws one tank for one frame. UpdateTank lets the tank's state choose a sprite cell,
 * then applies falling and death in the pit, then shows the damage number, and draws the tank
 * last. The state steps share anim, animCount and frame, and a step that starts an animation
 * recognises its first frame by animCount 0. The damage number also sets the red draw brightness
 * for the sprite that follows, so each path out of UpdateTank restores it.
 */
#include <algorithm>
#include <cstring>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/movement.h"
#include "game/battle/shot.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "game/battle/turn_order.h"
#include "media/fade.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "media/sound_slots.h"
#include "platform/draw_state.h"

namespace {

constexpr int kPadLeft = 0x2;
constexpr int kPadRight = 0x4;
constexpr int kWalkFrameTime = 6;
constexpr int kWreckFrameTime = 8;
constexpr int kLastLoopFrame = 3;
constexpr int kFallPerFrame = 5;
constexpr int kPitDeath = 63;       // rows below the map at which a falling tank dies
constexpr int kNumberFrames = 63;   // a damage number stands this long after the hit
constexpr int kTintFrames = 48;     // and the tank blinks red this long
constexpr int kTintBlink = 8;
constexpr int kNumberRise = 20;
constexpr int kNumberHeight = 88;
constexpr int kDigitWidth = 8;
constexpr int kMinusCell = 21;
constexpr int kFirstDigitCell = 10;
constexpr int kWeakPercent = 30;
constexpr int kGaugeCells = 30;
constexpr int kGaugeDx = 16;
constexpr int kGaugeDy = 8;

// The values index TankAnimations, so they must follow its order.
enum Animation { kIdle = 0, kWreck = 1, kWalking = 3, kWeak = 4, kBlocked = 5 };

// May return a marker instead of a sprite cell; callers that can reach one must test for it before
// drawing.
int Cell(const Tank& t, int anim) { return TankAnimations[t.type][anim][t.special][t.frame]; }
int IdleCell(const Tank& t) { return TankAnimations[t.type][kIdle][t.special][0]; }

// Plays the blocked animation on a fixed timetable. For type 0 in normal mode, cell 20 shows for
// counts 0 to 9, 21 for 10 to 29 and 22 for 30 to 49; at 50 the end marker returns the tank to
// ready. Types with a single cell end at count 10.
int BlockedReaction(Tank& t) {
  if (t.animCount == 0) {
    t.anim = kBlocked;
    t.frame = 0;
  }
  if (t.animCount == 10) t.frame = 1;
  if (t.animCount == 30) t.frame = 2;
  if (t.animCount == 50) t.frame = 3;
  const int cell = Cell(t, t.anim);
  if (cell == kAnimationOver) {
    t.anim = kIdle;
    t.state = 2;
    return IdleCell(t);
  }
  t.animCount += 1;
  return cell;
}

// Only animates: the pad decides between standing and walking, and the tank's position is not
// touched here.
int ReadyStep(Tank& t) {
  if ((GInputState.padWord & (kPadLeft | kPadRight)) == 0) {
    t.anim = kIdle;
    t.frame = 0;
    return IdleCell(t);
  }
  t.anim = kWalking;
  t.animCount += 1;
  if (t.animCount % kWalkFrameTime == 0) {
    t.frame += 1;
    // Rows may be shorter than four cells, so the marker is tested as well: {0, R} goes back to
    // frame 0 as soon as frame 1 is reached.
    if (t.frame > kLastLoopFrame || Cell(t, kWalking) == kAnimationRestart) t.frame = 0;
  }
  return Cell(t, kWalking);
}

int DeadStep(int tank) {
  Tank& t = Tanks[tank];
  if (t.animCount == 0) {
    t.anim = kWreck;
    t.frame = 0;
    t.life = 0;
  }
  t.animCount += 1;
  // Frames run 0 to 3 and wrap, so the restart marker at index 4 is never read.
  if (t.animCount % kWreckFrameTime == 0) t.frame = t.frame >= kLastLoopFrame ? 0 : t.frame + 1;
  const int cell = Cell(t, kWreck);
  // A tank that dies during its shot stops its bullets; as the current tank
  // its shot then ends (the turn passes) once its explosions have ended.
  if (AnyBulletFlying(t)) {
    StopAllBullets(t);
    EndShotWhenOver(tank);
  }
  return cell;
}

// Moves one pixel at a time, so the tank stops exactly on the ground instead of sinking in. A
// standing tank finds ground on the first test, which refreshes its tilt each frame. CameraArrived
// is cleared only after a full five-pixel fall.
void Fall(int tank) {
  Tank& t = Tanks[tank];
  for (int i = 0; i < kFallPerFrame; ++i) {
    if (IsSolid(t.x, t.y + 1, 0) != 0) {
      t.tilt = ProbeSlope(tank);
      if (t.state == 0) t.state = 2;
      return;
    }
    t.y += 1;
  }
  CameraArrived = 0;
}

// The check for state 99 makes the sound, the death and the turn change happen once, though the
// tank stays below the limit.
void DieInPit(int tank) {
  Tank& t = Tanks[tank];
  if (t.y < MapHeight + kPitDeath || t.state == 99) return;
  PlayGSound(SoundTable[kSoundTankFall], kGSoundOnce);
  t.state = 99;
  // Makes DeadStep start the wreck animation from its beginning.
  t.animCount = 0;
  t.shownLife = 0;
  // Must come before ChangeTurn, which picks among tanks with life above 0 and could otherwise
  // hand the turn back to this one.
  t.life = 0;
  if (tank == CurrentTank) ChangeTurn(-1);
}

void ShowDamageNumber(Tank& t) {
  if (t.popupDamage <= 0) return;
  t.popupAge += 1;
  if (t.popupAge > kNumberFrames) {
    t.popupDamage = 0;
    return;
  }
  // Bounded, because the text may fill all eight characters without a terminator.
  const int length = static_cast<int>(strnlen(t.damageText, sizeof t.damageText));
  // Four pixels per character is half of the digit width, which centres the number: "-120" starts
  // 16 pixels left of the tank and uses cells 21, 11, 12 and 10.
  const int x = t.x - 4 * length - CameraX;
  // Rises one pixel every two frames and stops after 20, at age 40.
  const int y = t.y - std::min(t.popupAge / 2, kNumberRise) - kNumberHeight - CameraY;
  for (int i = 0; i < length; ++i) {
    const char ch = t.damageText[i];
    const int cell = ch == '-' ? kMinusCell : kFirstDigitCell + (ch - '0');
    DrawGDivImage(cell, x + kDigitWidth * i, y, BattleImages.damageDigits, 0);
  }
  if (t.popupAge <= kTintFrames) {
    const int pale = t.popupAge % kTintBlink < kTintBlink / 2 ? 64 : 128;
    platform::SetDrawBrightness(255, pale, pale);
  }
}

// Goes back to the current fade level rather than full brightness, so ending a tint does not undo
// a screen fade.
void RestoreBrightness() {
  const int fade = GetFadeBright();
  platform::SetDrawBrightness(fade, fade, fade);
}

// Shown life as a share of the maximum, in whole steps of `steps`.
int LifeShare(const Tank& t, int steps) { return t.maxLife > 0 ? t.shownLife * steps / t.maxLife : 0; }

void DrawTank(const Tank& t, int cell) {
  // During a teleport shot the sprite is hidden, but the life gauge below is still drawn.
  if (t.state != 4 || t.teleportShot == 0) {
    DrawGDivImage(cell, t.x - t.drawDx - CameraX, t.y - t.drawDy - CameraY, t.poseSheets[t.shownTilt],
                  t.facing != 1 ? 1 : 0);
  }
  RestoreBrightness();
  // The gauge's 30 cells run from full (0) to a thirtieth (29); a tank
  // below that keeps the last cell until its shown life is gone.
  if (t.shownLife <= 0) return;
  // With shown life 475 of 950 the share is 15, so cell 15 is drawn; with 10 of 950 it is 0, and
  // cell 30 is held at 29.
  const int gauge = std::min(kGaugeCells - LifeShare(t, kGaugeCells), kGaugeCells - 1);
  DrawGDivImage(gauge, t.x - kGaugeDx - CameraX, t.y + kGaugeDy - CameraY, BattleImages.lifeGauge, 0);
}

}  // namespace

void UpdateTank(int tank) {
  Tank& t = Tanks[tank];
  int cell = IdleCell(t);
  switch (t.state) {
    case 80:
      cell = BlockedReaction(t);
      break;
    case 2:
      cell = ReadyStep(t);
      break;
    case 99:
      cell = DeadStep(tank);
      break;
    case 4:
      cell = RunShotPhase(tank);
      break;
    default:
      break;
  }
  Fall(tank);
  DieInPit(tank);
  ShowDamageNumber(t);
  // Only an idle tank changes to the weak look. With a maximum of 950, shown life 285 is 30
  // percent and still normal, 284 rounds down to 29 and is weak.
  if (t.anim == kIdle && LifeShare(t, 100) < kWeakPercent) cell = Cell(t, kWeak);
  // In fog, enemy tanks are still updated but not drawn.
  if (FogActive() && t.side == 1) {
    RestoreBrightness();
    return;
  }
  DrawTank(t, cell);
}
