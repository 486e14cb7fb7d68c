/*
 * Checks how PercentText turns a fraction into whole percent.
 */
#include "shell/scenes/scene_loader.h"

#include "support/test_game.h"

namespace shell {
namespace {

TEST(SceneLoader, PercentRoundsHalvesToEven) {
  EXPECT_EQ(SceneLoader::PercentText(0.456f), "46%");
  EXPECT_EQ(SceneLoader::PercentText(0.9f), "90%");
  // 12.5 goes down to 12, 37.5 up to 38.
  EXPECT_EQ(SceneLoader::PercentText(0.125f), "12%");
  EXPECT_EQ(SceneLoader::PercentText(0.375f), "38%");
}

}  // namespace
}  // namespace shell
