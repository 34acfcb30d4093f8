#include "combat/FxManager.h"
