#pragma once
// The stage events of the last stages: a fire wall or tornado column, or
// fog, that comes and goes during computer turns.

// Places the event's column at the tanks' centre with its rest time and
// creep target, as at an event start (without its sound).
void PlaceStageEventColumn();

// One frame of the event cycle and the drawing of its column.
void UpdateStageEvent();
