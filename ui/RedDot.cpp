/*
 * Ignores its argument and answers false for whichever kind is asked.
 */
#include "ui/RedDot.h"

bool RedDot::GetRedDot(RedDotType /*type*/) { return false; }
