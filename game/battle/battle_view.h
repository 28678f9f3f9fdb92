#pragma once
// The battle screen's drawing: the field, the radar map and the aiming
// gauge with the tanks' shown life and movement.

// The background, weather, stage event and terrain of the battle view.
void DrawBattleField(int stage);

// The radar map in the top right corner, while RadarShown is 1.
void DrawRadar();

// The aiming arc and the bars of the tank; moves every tank's shown life
// and movement toward the real values (a tank whose shown life reaches 0
// dies here).
void DrawAimGauge(int tank);
