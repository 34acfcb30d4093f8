#include "ui/CanvasSystem.h"
