#pragma once
// The banner's and the boss alarm's animation: the object shows afresh, stays a moment, hides again.

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

engine::Routine IePlayOnce(engine::Ref<engine::GameObject> target, float seconds);
