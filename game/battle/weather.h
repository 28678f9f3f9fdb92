#pragma once
// Wind and weather: the wind that pushes bullets, changing only during
// computer turns, and the falling particles that show it.

// The wind and particles at a map load: every particle inactive, then the
// wind, its target, its timer and the spawn timer rolled.
void RollWind();

// One frame of spawning, moving and drawing particles, and of wind drift.
// Stage 0 has no wind.
void UpdateWeather(int stage);
