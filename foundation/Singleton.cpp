/*
 * Holds the part of the singleton base that does not depend on the manager's type: screen
 * orientation, the start of the first stage, and the two helpers Instance uses to create a missing
 * manager.
 */
#include "foundation/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Application.h"

void SingletonBase::OnApplicationPause(bool /*paused*/) {
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
  engine::Screen::autorotateToPortrait = false;
  engine::Screen::autorotateToPortraitUpsideDown = false;
  engine::Screen::autorotateToLandscapeLeft = true;
  engine::Screen::autorotateToLandscapeRight = true;
}

void SingletonBase::GameStart() {
  // The hook is tested before the call, so an unfilled hook and a flow that reports false end in
  // the same error.
  if (!startFirstStageFlow || !startFirstStageFlow())
    engine::Log::Error("GameStart: no StageFlowManager in the scene");
}

bool SingletonBase::ActiveSceneIsLogin() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active && active->name() == "Login";
}

std::string SingletonBase::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
