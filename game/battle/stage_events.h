#pragma once
// The stage events of the last stages: a fire wall or tornado column, or
// fog, that comes and goes during computer turns.

// Places the event's column at the tanks' centre with its rest time and
// creep target, as at an event start (without its sound).
void PlaceStageEventColumn();

// One frame of the event cycle of stage 0..14 and the drawing of its
// column: the event waits, starts, creeps and ends only while a computer
// tank has the turn.
void UpdateStageEvent(int stage);
