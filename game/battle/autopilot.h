#pragma once
// The battle autopilot, for tests and unattended runs: it plays the
// player's tank through injected key presses only (never writing battle
// state or drawing random numbers): it turns toward the nearest enemy, finds
// angle and power with the computer player's search, aims and fires.

// Starts flying every later battle's tank 0. On the stage that is won only
// in transformed mode (stage 3) it first transforms.
void StartAutopilot();
void StopAutopilot();
