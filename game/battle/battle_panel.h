#pragma once
// The battle panel: its drawing, the turn clock, and the player's buttons,
// function keys and actions.

void UpdateBattlePanel();
