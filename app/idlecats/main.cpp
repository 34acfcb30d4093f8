// idlecats: runs the game headless (a fixed step per frame, as fast as the machine allows) or in a window.

#include <cstdio>

#include "app/idlecats/GameApp.h"
#include "app/idlecats/Options.h"

int main(int argc, char** argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return RunGame(*parsed.options);
}
