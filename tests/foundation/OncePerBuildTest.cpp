/*
 * Checks that a named task is allowed to run once per application version, with its mark stored
 * through the save layer.
 */
#include "foundation/OncePerBuild.h"

#include "engine/core/Application.h"
#include "foundation/ObscuredPrefsTestFixture.h"

using OncePerBuildTest = SaveLayerTest;

TEST_F(OncePerBuildTest, TrueOncePerVersionAndAgainAfterReset) {
  const std::string version = engine::Application::version();
  EXPECT_TRUE(OncePerBuild::ShouldRun("UpdateNews"));
  EXPECT_FALSE(OncePerBuild::ShouldRun("UpdateNews"));
  EXPECT_TRUE(ObscuredPrefsManager::GetAllKeys().count("UpdateNews_v" + version)) << "kept through the save layer";
  engine::Application::SetVersion(version + ".1");
  EXPECT_TRUE(OncePerBuild::ShouldRun("UpdateNews")) << "a new version shows it again";
  // The version is global to the process, so the starting value goes back before Reset and before
  // later tests.
  engine::Application::SetVersion(version);
  OncePerBuild::Reset("UpdateNews");
  EXPECT_TRUE(OncePerBuild::ShouldRun("UpdateNews"));
}
