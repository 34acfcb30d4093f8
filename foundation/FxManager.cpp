#include "foundation/FxManager.h"
