#pragma once
// The two languages of every player text; the name is what "Locale" stores.

#include "foundation/EnumNames.h"

GAME_ENUM(LanguageType, Ko, En)
