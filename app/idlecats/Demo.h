#pragma once
// The demo scene shown until the game's own scenes exist: walkers crossing the field and a spawner
// routine that waits between waves.

#include <string>

namespace engine {
class Scene;
}

void BuildDemoScene(engine::Scene& scene);
std::string DemoProgressLine();  // one line of what the demo holds now
