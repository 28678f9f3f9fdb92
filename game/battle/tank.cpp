/*
 * Storage for the battle's shared tank records and sound slots, zeroed at program start.
 */
#include "game/battle/tank.h"

Tank Tanks[kMaxTanks] = {};
int TankSounds[kMaxTanks][kTankSoundCount] = {};
