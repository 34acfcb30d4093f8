#include "combat/Monster.h"
