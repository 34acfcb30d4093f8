#include "engine/base/Log.h"

int main() {
  engine::Log::Info("idlecats");
  return 0;
}
