#include "foundation/EventManager.h"

// The bus holds only its event objects; every one is built with it.
