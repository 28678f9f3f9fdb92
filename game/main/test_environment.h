#pragma once
// The program's test switches, read from the environment once at start-up.
// Each is off unless its variable is set, and none changes what the game
// decides: KAME_TEST_CLOCK=virtual runs the clock only by the program's own
// waits; KAME_TEST_SEED=n seeds the random numbers with n;
// KAME_TEST_AUTOPILOT=1 lets the battle autopilot play the player's tank;
// KAME_TEST_FAIL_START=n fails the first n start-ups of the library;
// KAME_TEST_TRACE=path writes the test trace (platform/test_trace.h) there;
// KAME_TEST_INPUT=path plays the scripted input of that file
// (platform/test_input_script.h).
void ApplyTestEnvironment();
