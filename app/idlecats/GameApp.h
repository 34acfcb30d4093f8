#pragma once
// Runs idlecats with its options; returns the process exit code.

#include "app/idlecats/Options.h"

int RunGame(const AppOptions& options);
