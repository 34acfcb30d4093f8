#pragma once
// The target handed to a cat's attack effect routine.

#include "engine/core/Object.h"

class Monster;

struct FxData {
  engine::Ref<Monster> Targetmonster;
};
