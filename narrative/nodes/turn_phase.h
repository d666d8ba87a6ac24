#pragma once
// The phases of a battle turn, named by executable nodes. One definition serves the nodes and
// the battle engine.
#include "battles/engine/turn_phase.h"
