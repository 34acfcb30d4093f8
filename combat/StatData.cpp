#include "combat/StatData.h"

void StatData::Init() {}
