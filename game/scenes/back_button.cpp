/*
 * Fixes the back button's height, size, id and sheet cells in one place.
 */
#include "game/scenes/back_button.h"

#include "media/buttons.h"

int CreateBackButton(int x, int sheet) {
  return CreateButton(kButtonPush, x, 448, 96, 32, kBackButtonId, sheet, 1, 2, 0, -1, 0);
}
