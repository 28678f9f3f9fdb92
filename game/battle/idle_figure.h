#pragma once
// The idle figure: a small character beside the player's tank that plays
// one of its animations when the player does nothing for a while.

// One frame of the idle count and the figure (the battle frame's idle step).
void RunIdleFigure();
