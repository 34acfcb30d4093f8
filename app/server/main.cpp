#include "engine/base/Log.h"

int main() {
  engine::Log::Info("idlecats-server");
  return 0;
}
