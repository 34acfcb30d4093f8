// An include that reaches up a layer: the layer check must name this file and the header.
#include "hud/GameScreen.h"
