/*
 * Checks that a SceneObjectPool reuses released scene objects, within a limit and without handing
 * out dead ones. The pool tests load the same small scene, take objects with Get and give them
 * back with Release. Where an object may be destroyed, a Ref tells whether it still exists, since
 * it then compares equal to null.
 */
#include "framework/pools/scriptable_pool.h"

#include "support/test_game.h"

namespace framework {
namespace {

using tests::TestGame;

constexpr std::string_view kYaml = R"(
templates:
  - { name: Tile }
assets:
  - { type: SceneObjectPool, name: Tiles, templateObject: Tile }
objects:
  - { name: Grid }
)";

TEST(SceneObjectPool, KeepsUpToItsMaximumAndDestroysTheRest) {
  TestGame game(kYaml);
  auto& pool = game.GetAsset<SceneObjectPool>("Tiles");
  std::vector<Ref<SceneObject>> taken;
  // Twelve are taken so that two exceed the ten the pool keeps; the frames after the releases let
  // those two be destroyed.
  for (int i = 0; i < 12; ++i) taken.emplace_back(pool.Get());
  for (const Ref<SceneObject>& tile : taken) pool.Release(*tile);
  game.Frames();
  EXPECT_EQ(std::ranges::count_if(taken, [](const Ref<SceneObject>& tile) { return tile != nullptr; }), 10);

  std::set<SceneObject*> kept;
  for (const Ref<SceneObject>& tile : taken) {
    if (tile) kept.insert(tile.Get());
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(kept.contains(&pool.Get())) << "reuses a kept object";
}

TEST(SceneObjectPool, AReleasedObjectIsParkedAndComesBackWithItsPosition) {
  TestGame game(kYaml);
  auto& pool = game.GetAsset<SceneObjectPool>("Tiles");
  SceneObject& tile = pool.Get();
  tile.SetParent(&game.Find("Grid"));
  // Release resets the rotation but leaves the local position, so the next user finds (1, 2, 3)
  // until it sets its own.
  tile.SetLocalPosition({1, 2, 3});
  tile.SetLocalAngles({0, 90, 0});
  pool.Release(tile);
  EXPECT_FALSE(tile.IsActiveSelf());
  EXPECT_EQ(tile.Parent(), nullptr);
  EXPECT_NEAR(glm::angle(tile.LocalRotation()), 0, 1e-5);

  SceneObject& again = pool.Get();
  EXPECT_EQ(&again, &tile);
  EXPECT_TRUE(again.IsActiveSelf());
  EXPECT_EQ(again.LocalPosition(), Vec3(1, 2, 3));
}

TEST(SceneObjectPool, AnObjectThatDiedWhileKeptIsNeverHandedOut) {
  TestGame game(kYaml);
  auto& pool = game.GetAsset<SceneObjectPool>("Tiles");
  SceneObject& first = pool.Get();
  Ref<SceneObject> dead = pool.Get();
  pool.Release(first);
  pool.Release(*dead);
  // Dies while the pool holds it. Get must pass over it, so the pool yields first and then has to
  // make a new object.
  dead->DestroyNow();
  EXPECT_EQ(&pool.Get(), &first);
  SceneObject& fresh = pool.Get();
  EXPECT_NE(&fresh, &first);
  EXPECT_TRUE(fresh.IsActive());
}

TEST(SOProvider, GivesNothingAtRunTimeAndSaysSo) {
  TestGame game(kYaml);
  EXPECT_TRUE(SOProvider<SceneObject>().GetCollection().empty());
  EXPECT_THAT(game.TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("dont use soProvider runtime")));
}

}  // namespace
}  // namespace framework
