/*
 * Plays one battle from loading to fade-out and returns 1 for a win, -1 for a loss or a given-up
 * battle, and 0 when the program is closed while it is undecided. RunBattle loads the map, then
 * the cast, then applies stage rules and creates the buttons, because each step uses the one
 * before. Each frame reads input, checks the outcome, draws the field, lets the current tank act
 * by its state, updates all tanks and draws the panel. Computer tanks write their choices into the
 * same pad word as the player's keys, so both share the moving and firing code.
 */
#include "game/battle/battle_scene.h"

#include <cstdlib>

#include "game/battle/battle_frame_observer.h"
#include "game/battle/battle_panel.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/battle_view.h"
#include "game/battle/camera.h"
#include "game/battle/computer_player.h"
#include "game/battle/explosions.h"
#include "game/battle/idle_figure.h"
#include "game/battle/movement.h"
#include "game/battle/shot.h"
#include "game/battle/stage_events.h"
#include "game/battle/stage_info.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "game/battle/turn_order.h"
#include "game/main/save_data.h"
#include "game/main/screen_trace.h"
#include "game/scenes/movie_scene.h"
#include "media/buttons.h"
#include "media/fade.h"
#include "media/game_clock.h"
#include "media/image_slots.h"
#include "media/input_poll.h"
#include "media/music.h"
#include "media/sound_slots.h"
#include "platform/clock.h"
#include "platform/input_mouse.h"
#include "platform/input_pad.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace {

// Shortest length of a frame in milliseconds, about 30 frames a second.
constexpr int kFrameMs = 33;
// Bit of padWord that starts and holds the charge.
constexpr int kPadFire = 0x2000;
constexpr int kMovieGuardFrames = 15;

// Base cells of the mode buttons on the panel-light sheet, by character type.
constexpr int kNormalModeCell[kCharacterTypeCount] = {2, 5, 8, 2};
// Each button uses its base cell and the next two.
constexpr int kTransformedModeCell[kCharacterTypeCount] = {11, 14, 17, 20};

void AddToSide(int* list, int* count, int tank) {
  // A full list leaves the tank out, though it keeps its place in Tanks.
  if (*count < kSideTankCount) list[(*count)++] = tank;
}

// The order fixes the indexes: the player is tank 0, which the whole battle relies on, then come
// allies, then enemies.
void LoadCast(int stage) {
  PlayerSideCount = EnemySideCount = TankCount = 0;
  platform::LogPrintf("tank load: %d.", stage);
  FreeTankSounds();
  ShuffleStartPositions();
  LoadTank(TankCount, CurrentCharacter, 0, 0, stage);
  AddToSide(PlayerSideTanks, &PlayerSideCount, TankCount++);
  // From stage 13 on, types 0 to 2 except the player's own join its side under computer control:
  // two tanks, or three when the player's type is 3.
  if (stage >= 13) {
    for (int type = 0; type < 3; ++type) {
      if (type == CurrentCharacter) continue;
      LoadTank(TankCount, type, 1, 0, stage);
      AddToSide(PlayerSideTanks, &PlayerSideCount, TankCount++);
    }
  }
  ShuffleStartPositions();
  // Each character is the type digit of one enemy: "112" loads types 1, 1 and 2. The last place of
  // Tanks is never filled from here.
  for (const char* enemy = StageInfo[stage].enemies; *enemy != '\0' && TankCount < kMaxTanks - 1; ++enemy) {
    LoadTank(TankCount, *enemy - '0', 1, 1, stage);
    AddToSide(EnemySideTanks, &EnemySideCount, TankCount++);
  }
  // Runs after both sides are complete, since every tank gets a full copy of the opposing list.
  for (int t = 0; t < TankCount; ++t) {
    bool player_side = false;
    for (int i = 0; i < PlayerSideCount; ++i) player_side = player_side || PlayerSideTanks[i] == t;
    const int* foes = player_side ? EnemySideTanks : PlayerSideTanks;
    Tanks[t].foeCount = player_side ? EnemySideCount : PlayerSideCount;
    for (int i = 0; i < Tanks[t].foeCount; ++i) Tanks[t].foes[i] = foes[i];
  }
  for (int k = 0; k < kTankItemSlots; ++k) Tanks[0].items[k] = GarageSlots[k];
}

// Must follow LoadCast, whose life values it overrides.
void ApplyStageRules(int stage) {
  StageEvent = StageEventRecord{kStageEventNone, -1, 0, 0, 0};
  switch (stage) {
    case 2:
      // No allies join before stage 13, so tank 1 is the first enemy. Both life values are set
      // because the outcome is judged by shownLife.
      Tanks[1].life = Tanks[1].shownLife = 1;
      break;
    case 7:
      Tanks[0].life = Tanks[0].shownLife = 100;
      break;
    case 10:
      StageEvent.kind = kStageEventFireWall;
      break;
    case 11:
      StageEvent.kind = kStageEventTornado;
      PlaceStageEventColumn();
      break;
    case 12:
      StageEvent.kind = kStageEventFog;
      break;
    case 13:
    case 14:
      // The remainder and the 1 keep the kind within 1 to 3, even if RandomInt(3) can return 3
      // itself.
      StageEvent.kind = platform::RandomInt(3) % 3 + 1;
      break;
    default:
      break;
  }
  if (stage >= 10) StageEvent.timer = platform::RandomInt(150) + 60;
}

// Reads the cells in ModeButtons, so they must be set first. The number after the size is the id
// that Act receives. Buttons with -1 for a sheet have no picture of their own and lie over parts
// that the panel draws.
void CreateBattleButtons() {
  const int n = ModeButtons.normalCell;
  const int t = ModeButtons.transformedCell;
  const int lights = PanelImages.lights;
  ResetButtons();
  CreateButton(kButtonPush, 518, 391, 32, 32, 2, -1, -1, -1, -1, -1, 0);
  ModeButtons.normalSlot = CreateButton(kButtonPush, 0, 448, 32, 32, 3, lights, n, n + 1, n + 1, n + 2, 0);
  ModeButtons.transformedSlot = CreateButton(kButtonPush, 117, 448, 32, 32, 4, lights, t, t + 1, t + 1, t + 2, 0);
  CreateButton(kButtonPush, 139, 372, 48, 48, 5, -1, -1, -1, -1, -1, 0);
  CreateButton(kButtonPush, 571, 400, 58, 58, 6, -1, -1, -1, -1, -1, 0);
  CreateButton(kButtonPush, 225, 436, 320, 18, 1, -1, -1, -1, -1, -1, 0);
  CreateButton(kButtonPush, 576, 464, 48, 16, 99, BattleImages.panelExit, 0, 1, 1, -1, 0);
  for (int k = 0; k < kTankItemSlots; ++k) CreateButton(kButtonPush, 189 + 35 * k, 395, 32, 24, 7 + k, -1, -1, -1, -1, -1, 0);
  // A battle starts in normal mode, and the button of the active mode is the disabled one.
  SetButtonState(ModeButtons.normalSlot, kButtonDisabled);
}

// Decides the battle while it is undecided; true when this frame decided it.
bool DecideOutcome(int stage) {
  // Judged by the shown life, so the battle goes on until the display has caught up with the
  // damage.
  if (Tanks[0].shownLife <= 0 || TurnLimit == -1) {
    BattleResult = -1;
    return true;
  }
  bool enemy_counts = false;
  bool number_showing = false;
  for (int i = 0; i < EnemySideCount; ++i) {
    const Tank& enemy = Tanks[EnemySideTanks[i]];
    // A beaten enemy still counts while its damage number is pending, which delays the win until
    // the number is gone.
    if (enemy.shownLife > 0 || enemy.popupDamage != 0) enemy_counts = true;
    if (enemy.popupDamage > 0) number_showing = true;
  }
  if (!enemy_counts) {
    // Beating stage 3 in normal mode is a loss.
    BattleResult = stage == 3 && Tanks[0].special != 1 ? -1 : 1;
    return true;
  }
  bool explosions_idle = true;
  for (const ExplosionSlot& slot : Explosion) explosions_idle = explosions_idle && slot.frame == -1;
  // The last shot may still win: the limit turns to -1 only when the shot has landed, explosions
  // have ended and no damage number shows. The next frame then decides the loss.
  if (!number_showing && Tanks[0].state != 4 && explosions_idle && TurnLimit == 0) TurnLimit = -1;
  return false;
}

void AngleKeys() {
  // Up wins when both directions are held.
  if (Tanks[0].stun != 0) return;
  if ((GInputState.padWord & platform::kPadUp) != 0) {
    StepAngle(0, +1);
  } else if ((GInputState.padWord & platform::kPadDown) != 0) {
    StepAngle(0, -1);
  }
}

// The mouse-edge scroll steps: near the right edge, near the left edge while
// the mouse is above the panel, near the top, and one step at the bottom.
int ScrollStepX(int mx, int my) {
  if (mx > 630) return 8;
  if (mx > 620) return 4;
  if (mx > 610) return 2;
  // Over the panel's lower part the left edge does not scroll, because the normal mode button lies
  // there. The right-edge tests come first and therefore work at every height.
  if (my >= 448) return 0;
  if (mx < 10) return -8;
  if (mx < 20) return -4;
  if (mx < 30) return -2;
  return 0;
}

int ScrollStepY(int my) {
  // Just the last two rows scroll down, so the panel's lower buttons stay usable.
  if (my > 477) return 8;
  if (my < 10) return -8;
  if (my < 20) return -4;
  if (my < 30) return -2;
  return 0;
}

// The scroll cursor's cell and offset for a scroll direction.
ScrollCursorRecord ScrollCursorFor(int dx, int dy) {
  // Signs become indexes 0, 1 and 2: dx 4 with dy 0 picks [2][1], cell 7 at offset -32, -16. The
  // offsets pull the 32-pixel cell back from the right and bottom edges.
  const int sx = dx < 0 ? 0 : dx == 0 ? 1 : 2;
  const int sy = dy < 0 ? 0 : dy == 0 ? 1 : 2;
  static const ScrollCursorRecord kCursors[3][3] = {
      // dy < 0             dy == 0            dy > 0
      {{2, 0, 0}, {3, 0, -16}, {4, 0, -32}},      // dx < 0
      {{1, -16, 0}, {0, 0, 0}, {5, -16, -32}},    // dx == 0
      {{8, -32, 0}, {7, -32, -16}, {6, -32, -32}}  // dx > 0
  };
  return kCursors[sx][sy];
}

void MoveCamera(int mx, int my) {
  ScrollCursor = ScrollCursorRecord{0, 0, 0};
  // Mouse scrolling waits until the camera has reached the current tank. Every step of a tank
  // clears CameraArrived, so the camera follows again.
  if (CameraArrived == 0) {
    if (FollowCamera(CurrentTank) == 0) CameraArrived = 1;
    return;
  }
  const int dx = ScrollStepX(mx, my);
  const int dy = ScrollStepY(my);
  // The arrow appears only when ScrollCamera reports a nonzero result; otherwise the plain cursor
  // set above stays.
  if (ScrollCamera(dx, dy) != 0) ScrollCursor = ScrollCursorFor(dx, dy);
}

void DrawTurnMarker(int tank) {
  const Tank& t = Tanks[tank];
  // In fog an enemy's marker would give its position away. The animation count below runs on
  // regardless.
  if (!(t.side == 1 && FogActive())) {
    DrawGDivImage(TurnMarker.cell, t.x - CameraX - 8, t.y - CameraY - 90, BattleImages.turnCursor, 0);
  }
  // A new cell every 8 frames, so the five cells repeat after 40.
  if (++TurnMarker.count % 8 == 0) TurnMarker.cell = (TurnMarker.cell + 1) % 5;
}

void PlayOnce(int sound) {
  // The moving sound is requested on every frame of a held key; without this test it would restart
  // each time.
  if (CheckGSound(sound) == 0) PlayGSound(sound, kGSoundOnce);
}

void ReadyTank(int t, bool* turn_started) {
  // The flag lives for the whole battle, so this opens the first turn only.
  if (!*turn_started) {
    ChangeTurn(t);
    *turn_started = true;
  }
  DrawTurnMarker(t);
  Tank& tank = Tanks[t];
  // A reference, so what the computer writes here is read by the shared code below.
  int& pad = GInputState.padWord;
  if (tank.controller == 1) {
    // Keeps the player's keys from driving a computer tank.
    pad = 0;
    // A tank that cannot shoot has nothing left to do here: a move costs 10, and spending the last
    // 10 gives no step.
    if (tank.moveLeft <= 10 && TankSpec[tank.type].maxPower == 0) {
      ChangeTurn(-1);
    } else {
      switch (RunComputerTurn(t)) {
        case kComputerEndTurn:
          ChangeTurn(-1);
          break;
        case kComputerFire:
          pad = kPadFire;
          break;
        case kComputerStep:
          pad = tank.facing == 1 ? platform::kPadLeft : platform::kPadRight;
          break;
        default:
          break;
      }
    }
  }
  // 1 is left and -1 is right, as in facing; left wins when both are held.
  const int dir = (pad & platform::kPadLeft) != 0 ? 1 : (pad & platform::kPadRight) != 0 ? -1 : 0;
  // Turning round without movement left is not a move attempt.
  if (ChangeDir(t, dir) != 0 && t == 0 && tank.shownMove == 0) pad = 0;
  if ((pad & (platform::kPadLeft | platform::kPadRight)) != 0) {
    PlayOnce(TankSounds[t][tank.special != 0 ? 1 : 0]);
    // Movement is charged on every second frame. Starting with 30, it drops to 20 and 10 with a
    // step each, then to 0, where no step is taken.
    if (FrameCount % 2 == 0) {
      AddMoveDelay(t);
      tank.moveLeft = tank.moveLeft > 10 ? tank.moveLeft - 10 : 0;
      int stepped = 0;
      if (tank.moveLeft > 0) {
        stepped = MoveStep(t, dir, 1);
        if (stepped != 0) CameraArrived = 0;
      }
      // Without movement left no step is taken, which blocks the player's tank too.
      if (t == 0 && stepped == 0) {
        PlayGSound(TankSounds[0][2], kGSoundOnce);
        tank.state = 80;
        tank.animCount = 0;
      }
    }
  }
  // The shot limit binds the player alone. Coming after the movement code, a fire press replaces a
  // blocked state set in the same frame.
  if ((pad & kPadFire) != 0 && (t != 0 || TurnLimit > 0)) {
    tank.state = 3;
    tank.animCount = 0;
    tank.power = 0;
    tank.charge = 0.0;
  }
}

void ChargingTank(int t) {
  DrawTurnMarker(t);
  Tank& tank = Tanks[t];
  // A computer tank holds fire exactly until its planned power; the
  // player's keys never reach its charge.
  if (tank.controller == 1) GInputState.padWord = tank.power < tank.aiPower ? kPadFire : 0;
  const bool held = (GInputState.padWord & kPadFire) != 0;
  bool release = false;
  // A short tap still charges to power 5. Charge grows by 0.5 a frame: 0.5 gives power 1, 1.0
  // gives 2, and 4.0, on the eighth frame, gives 5.
  if (held || tank.power < 5) {
    tank.charge += 0.5;
    tank.power = static_cast<int>(tank.charge) + 1;
    // Full power fires by itself, even while the key is held.
    release = tank.power >= tank.maxPower;
  } else {
    release = true;
  }
  if (!release) return;
  tank.state = 4;
  tank.animCount = 0;
  tank.lastPower = tank.power;
  tank.bulletSprite = GetShotSprite(t);
  AddShotDelay(t);
  PlayGSound(TankSounds[t][3], kGSoundOnce);
  // Counts the player's shots only, and 99 stands for no limit. At 0, DecideOutcome waits for this
  // shot to play out.
  if (t == 0 && TurnLimit > 0 && TurnLimit != 99) --TurnLimit;
}

void StepShownTilts() {
  // Shown values follow the real ones by one step every 6 frames, for all tanks, so a slope change
  // of 3 takes up to 18 frames to appear.
  if (FrameCount % 6 != 0) return;
  for (int i = 0; i < TankCount; ++i) {
    Tank& t = Tanks[i];
    if (t.shownTilt < t.tilt) ++t.shownTilt;
    if (t.shownTilt > t.tilt) --t.shownTilt;
    if (t.shownSlope < t.slope) ++t.shownSlope;
    if (t.shownSlope > t.slope) --t.shownSlope;
  }
}

void RunEffect(EffectRecord* effect, int sheet, int dx, int dy, int frames) {
  // A position of -1, -1 marks an effect that is not running.
  if (effect->x == -1 && effect->y == -1) return;
  DrawGDivImage(effect->frame, effect->x - CameraX - dx, effect->y - CameraY - dy, sheet, 0);
  // Each cell stays for two frames, so 14 cells last about 28. After the last one the record goes
  // back to idle.
  if (FrameCount % 2 == 0) ++effect->frame;
  if (effect->frame >= frames) *effect = EffectRecord{-1, -1, 0};
}

void PaceFrame(std::uint32_t* frame_mark) {
  // Unsigned subtraction stays right when the millisecond counter wraps. A frame that took 20 ms
  // waits 13 more; a late one does not wait, and its lost time is not made up.
  const std::uint32_t elapsed = platform::NowMs() - *frame_mark;
  if (elapsed < static_cast<std::uint32_t>(kFrameMs)) platform::WaitMs(kFrameMs - static_cast<int>(elapsed));
  *frame_mark = platform::NowMs();
}

void StopEventSounds() {
  if (SoundTable[kSoundTornado] != -1) StopGSound(SoundTable[kSoundTornado]);
  if (SoundTable[kSoundFireWall] != -1) StopGSound(SoundTable[kSoundFireWall]);
}

// Every way out of RunBattle passes through here, including a failed map load.
int LeaveBattle() {
  FreeMapImages();
  FreeTankSprites();
  StopEventSounds();
  ShowGCursor();
  return BattleResult;
}

}  // namespace

int RunBattle(int stage) {
  const ScreenTrace trace("RunBattle", stage);
  const StageInfoRecord& info = StageInfo[stage];
  // No limit, unless the stage's turnLimit text replaces it below.
  TurnLimit = 99;
  SetGScreenSwitch(0);
  PlayGMusic(info.music, 1);
  platform::LogPrintf("map load: %d.", stage);
  BattleResult = 0;
  if (LoadBattleMap(stage) != 0) {
    // Without its terrain or background the battle cannot be played.
    platform::LogPrintf("map load failed: %d.", stage);
    SetGScreenSwitch(1);
    BattleResult = -1;
    return trace.Leave(LeaveBattle());
  }
  SetCamera(-1, 0, 1);
  if (info.turnLimit[0] != '\0') TurnLimit = std::atoi(info.turnLimit);
  SetGScreenSwitch(1);

  LoadCast(stage);
  ApplyStageRules(stage);
  // Must come before CreateBattleButtons, which copies these cells into the buttons.
  ModeButtons.normalCell = kNormalModeCell[CurrentCharacter];
  ModeButtons.transformedCell = kTransformedModeCell[CurrentCharacter];
  CreateBattleButtons();

  std::uint32_t frame_mark = platform::NowMs();
  CurrentTank = 0;
  TurnTankType = -1;
  FrameCount = 0;
  // The first frames move the camera to tank 0 before the mouse can scroll.
  CameraArrived = 0;
  SetFade(2, 0, 16);
  platform::SetDrawTarget(platform::kBackBufferTarget);
  HideGCursor();
  BattleResult = 0;
  StartGClock();
  platform::SetMousePosition(320, 340);
  TurnSeconds = -1;
  TransformEffect = ItemEffect = EffectRecord{-1, -1, 0};
  HitCount = ShotCount = 0;
  QueuedMovie = nullptr;
  TransformMovieShown = 0;
  bool turn_started = false;
  TurnMarker = TurnMarkerRecord{0, 0};  // each battle's marker starts at its first cell
  IdleFrames = 0;
  // -1 marks an idle slot; DecideOutcome waits for all slots to reach it after the last shot.
  for (ExplosionSlot& slot : Explosion) slot.frame = -1;
  SetGCountdown(20);
  if (platform::ProcessMessages() != 0) return trace.Leave(LeaveBattle());

  for (;;) {
    UpdateGClock();
    UpdateFade();
    UpdateGInput();
    int mx = 0;
    int my = 0;
    platform::GetMousePosition(&mx, &my);

    if (BattleResult == 0) {
      // Deciding only starts the fade. The battle keeps running with its input cleared until the
      // screen is dark, and then the loop ends.
      if (DecideOutcome(stage)) {
        StopGClock();
        SetFade(1, 256, 16);
      }
    } else if (GetFadeBright() == 0) {
      break;
    } else {
      ClearGInput();
    }

    if ((GInputState.changeMask & kGKeyTab) != 0) RadarShown = 1 - RadarShown;
    // Runs on every turn, so the player can aim while others play.
    AngleKeys();
    MoveCamera(mx, my);
    DrawBattleField(stage);
    if (CurrentTank == 0) {
      // Keys still held from a movie are dropped: 15 counts down to 1 over 14 player frames, and
      // the next frame lets input through.
      if (MovieInputGuard != 0 && --MovieInputGuard > 0) GInputState.padWord = 0;
      // The second call in a player's frame, so a held key moves the angle twice as fast as during
      // other turns.
      AngleKeys();
    }

    // Kept in a local because the handlers may pass the turn on within this frame.
    const int t = CurrentTank;
    switch (Tanks[t].state) {
      case 2:
        ReadyTank(t, &turn_started);
        break;
      case 3:
        ChargingTank(t);
        break;
      case 4:
        DrawTurnMarker(t);
        break;
      default:
        break;
    }
    StepShownTilts();
    for (int i = 0; i < TankCount; ++i) UpdateTank(i);
    RunIdleFigure();
    // 134 is half of the 268-pixel cell, which centres the effect on its position.
    RunEffect(&TransformEffect, BattleImages.transformEffect, 134, 134, 14);
    RunEffect(&ItemEffect, BattleImages.itemEffect, 96, 128, 12);
    UpdateExplosions();
    // Drawn after the field and effects, so the panel covers them.
    UpdateBattlePanel();

    platform::ShowBackBuffer();
    PaceFrame(&frame_mark);
    ++FrameCount;
    // Played between frames, so the frame that queued it is complete and shown.
    if (QueuedMovie != nullptr) {
      PlayMovieScene(QueuedMovie, 1, 0);
      QueuedMovie = nullptr;
      MovieInputGuard = kMovieGuardFrames;
    }
    // Kept until after the observers, so they also see the last frame when the program closes.
    const bool closing = platform::ProcessMessages() != 0;
    NotifyBattleFrame();
    if (closing) break;
  }
  return trace.Leave(LeaveBattle());
}
