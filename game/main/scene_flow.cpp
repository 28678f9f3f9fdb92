/*
 * Drives the program as a state machine: a turn of the loop runs the screens of one scene and
 * turns their return codes into the next scene. The stage index is the only other state; a title
 * code can set it, a clear raises it, a retry keeps it, and giving up or reaching the ending puts
 * it back to 0. The screens come in as a table of function pointers, so the flow depends on their
 * codes alone.
 */
#include "game/main/scene_flow.h"

#include "game/battle/battle_scene.h"
#include "game/battle/stage_info.h"
#include "game/main/battle_rating.h"
#include "game/main/save_data.h"
#include "game/scenes/battle_continue.h"
#include "game/scenes/character_select.h"
#include "game/scenes/ending.h"
#include "game/scenes/title_menu.h"
#include "game/script/adv_scene.h"
#include "media/fade.h"

const GameScreens kGameScreens = {RunTitleMenu,     RunAdvScene, RunCharacterSelect, RunBattle,
                                  RunBattleContinue, RateBattle,  RunEnding};

namespace {

enum class Scene { kTitle, kStage, kBattle, kContinue, kClear, kEnding, kEnd };

constexpr int kEndProgram = -99;
constexpr int kFirstStageCode = 32;
constexpr const char* kEndingScript = "adv/ed_text.txt";

// Where a screen that may give up or end the program leads: -99 ends it,
// -1 goes back to the title at stage 0, anything else on to next.
Scene After(int code, Scene next, int* stage) {
  if (code == kEndProgram) return Scene::kEnd;
  if (code == -1) {
    *stage = 0;
    return Scene::kTitle;
  }
  return next;
}

}  // namespace

void RunSceneFlow(const GameScreens& screens) {
  int stage = 0;
  Scene scene = Scene::kTitle;
  while (scene != Scene::kEnd) {
    switch (scene) {
      case Scene::kTitle: {
        const int r = screens.titleMenu();
        if (r == -1 || r == kEndProgram) {
          scene = Scene::kEnd;
          break;
        }
        // Codes 32..46 pick stages 0..14, so 35 gives stage 3. Other codes leave stage as it is,
        // which is 0 on every way back to the title.
        if (r >= kFirstStageCode && r < kFirstStageCode + kStageCount) stage = r - kFirstStageCode;
        scene = Scene::kStage;
        break;
      }
      case Scene::kStage: {
        SetFade(2, 0, 16);
        // Only -99 stops here; a missing script (-1) still leads on to the character select.
        if (screens.advScene(StageInfo[stage].script) == kEndProgram) {
          scene = Scene::kEnd;
          break;
        }
        scene = After(screens.characterSelect(stage), Scene::kBattle, &stage);
        break;
      }
      case Scene::kBattle: {
        const int b = screens.battle(stage);
        // Zero is tested first, so a closing window counts as neither a loss nor a win.
        scene = b == 0 ? Scene::kEnd : b < 0 ? Scene::kContinue : Scene::kClear;
        break;
      }
      case Scene::kContinue:
        // The retry plays the stage's story again.
        scene = After(screens.battleContinue(), Scene::kStage, &stage);
        break;
      case Scene::kClear:
        if (screens.rateBattle(stage) == kEndProgram) {
          scene = Scene::kEnd;
          break;
        }
        ++stage;
        // Clearing stage index 14 makes stage 15, equal to kStageCount, so the ending follows.
        scene = stage < kStageCount ? Scene::kStage : Scene::kEnding;
        break;
      case Scene::kEnding:
        screens.advScene(kEndingScript);
        stage = 0;
        scene = screens.ending() == kEndProgram ? Scene::kEnd : Scene::kTitle;
        break;
      case Scene::kEnd:
        break;
    }
  }
}
