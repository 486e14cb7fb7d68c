/*
 * Exercises the small helpers for random draws, money, scene objects, transforms, described fields
 * and components. Most tests load the same small scene: a spawner that copies a template at two
 * points into a container and removes the copies after half a second. The spawner doubles as the
 * subject for field access and for clearing children. Pure calculations, such as cents and
 * documentation attributes, run without a game.
 */
#include "framework/helpers/extensions.h"

#include "framework/helpers/collision_provider.h"
#include "framework/helpers/documentation.h"
#include "support/test_game.h"

namespace framework {
namespace {

using tests::TestGame;

constexpr std::string_view kYaml = R"(
templates:
  - { name: Sparkle }
objects:
  - name: Spawner
    components:
      - EffectSpawnerComponent:
          spawnParticleEffectTemplate: Sparkle
          container: /Effects
          spawnPoints: [/Left, /Right]
          timeToDestroy: 0.5
  - { name: Effects }
  - { name: Left, position: [-2, 0, 0] }
  - { name: Right, position: [2, 0, 1] }
)";

// Both bounds are part of the range. If the draws are even, the chance that 200 of them miss one
// of three values is about 3 * (2/3)^200, so a failure points to the range and not to bad luck.
TEST(Randomizer, WholeDrawsReachBothEnds) {
  TestGame game(kYaml);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Randomizer::RandomInt(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // The largest possible bound, where computing an exclusive end as max + 1 would overflow an int.
  EXPECT_EQ(Randomizer::RandomInt(INT_MAX, INT_MAX), INT_MAX);
  const std::vector<int> empty;
  EXPECT_THROW(Randomizer::RandomElement(empty), std::out_of_range);
}

// None comes first and is the value the draw must never return.
enum class Weather { None, Sun, Rain };
enum class Only { One };

TEST(Randomizer, EnumDrawsPassOverTheFirstValue) {
  TestGame game(kYaml);
  std::set<Weather> seen;
  for (int i = 0; i < 100; ++i) seen.insert(Randomizer::RandomEnumValue<Weather>());
  EXPECT_EQ(seen, (std::set<Weather>{Weather::Sun, Weather::Rain}));
  // With its first value passed over, Only has nothing left to draw, which is an error like the
  // empty vector above.
  EXPECT_THROW(Randomizer::RandomEnumValue<Only>(), std::out_of_range);
}

TEST(CurrencyExtensions, CentsCutTowardZeroAndRefuseWhatDoesNotFit) {
  // The fraction of a cent is dropped: 199.9 becomes 199 and -1.5 becomes -1.
  EXPECT_EQ(CurrencyExtensions::ConvertToCents(1.999), 199);
  EXPECT_EQ(CurrencyExtensions::ConvertToCents(-0.015), -1);
  // 30 million makes 3,000,000,000 cents, more than the 2,147,483,647 an int can hold. The type of
  // the argument decides what follows: a floating value throws, while a whole number wraps to
  // 3,000,000,000 - 2^32 = -1,294,967,296.
  EXPECT_THROW(CurrencyExtensions::ConvertToCents(3e7), std::overflow_error);
  EXPECT_EQ(CurrencyExtensions::ConvertToCents(30'000'000), static_cast<int>(3'000'000'000u));
}

TEST(DocumentationAttribute, TakesTheCommentFromWhereTheLastValueFirstStands) {
  const DocumentationAttribute plain("a", "note");
  EXPECT_EQ(plain.SegmentType, (std::vector<std::string>{"a"}));
  const DocumentationAttribute listed("a", std::vector<std::string>{"b", "c"});
  EXPECT_EQ(listed.SegmentType, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(listed.Comment, "c");
  // The last value, "c", becomes the comment, but the entry taken out of the list is the first one
  // equal to it. From {c, b, c} that leaves {b, c} behind the leading "a".
  const DocumentationAttribute repeated("a", std::vector<std::string>{"c", "b", "c"});
  EXPECT_EQ(repeated.SegmentType, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(repeated.Comment, "c");
}

TEST(EffectSpawnerComponent, CopiesAtEachPointInOrderAndDestroysThemLater) {
  TestGame game(kYaml);
  game.Get<EffectSpawnerComponent>("Spawner").OnSpawn();
  const std::vector<SceneObject*> effects = game.Find("Effects").Children();
  // An ASSERT, because the lines below index the vector and must not run if a copy is absent.
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->Position(), Vec3(-2, 0, 0));
  EXPECT_EQ(effects[1]->Position(), Vec3(2, 0, 1));
  // Just past the spawner's timeToDestroy of 0.5 seconds.
  game.Wait(0.6f);
  EXPECT_TRUE(game.Find("Effects").Children().empty());
}

TEST(TransformUtils, ClearingChildrenDestroysThemAtTheEndOfTheFrame) {
  TestGame game(kYaml);
  game.Get<EffectSpawnerComponent>("Spawner").OnSpawn();
  TransformUtils::ClearChildrensAndTweens(game.Find("Effects"));
  // Both children are still listed right after the call, so code that clears and refills a
  // container in the same frame will meet the old ones.
  EXPECT_EQ(game.Find("Effects").Children().size(), 2u);
  game.Frames();
  EXPECT_TRUE(game.Find("Effects").Children().empty());
}

TEST(TransformExtensions, ChangeOneOrTwoCoordinatesAndKeepTheRest) {
  TestGame game(kYaml);
  SceneObject& point = game.Find("Right");
  // Left stands at (-2, 0, 0), so from here on world and local x differ by 2 and a helper that
  // mixed up the two spaces would show.
  point.SetParent(&game.Find("Left"));
  TransformExtensions::SetWorldXY(point, 5, 6);
  EXPECT_EQ(point.Position(), Vec3(5, 6, 1));
  TransformExtensions::AddWorldX(point, 1);
  TransformExtensions::AddWorldY(point, -1);
  EXPECT_EQ(point.Position(), Vec3(6, 5, 1));
  TransformExtensions::SetLocalX(point, 1);
  TransformExtensions::AddLocalY(point, 2);
  // World (6, 5, 1) is local (8, 5, 1). Setting x to 1 and adding 2 to y gives (1, 7, 1), which is
  // (-1, 7, 1) in the world.
  EXPECT_EQ(point.LocalPosition(), Vec3(1, 7, 1));
  EXPECT_EQ(point.Position(), Vec3(-1, 7, 1));
  TransformExtensions::SetScaleX(point, 2);
  TransformExtensions::LocalScaleY(point, 3);
  EXPECT_EQ(point.LocalScale(), Vec3(2, 3, 1));
}

TEST(ReflectionHelpers, ReachDescribedFieldsByNameAndTypeOnly) {
  TestGame game(kYaml);
  auto& spawner = game.Get<EffectSpawnerComponent>("Spawner");
  ReflectionHelpers::SetPrivateFieldValue(spawner, "timeToDestroy", 2.0f);
  EXPECT_EQ(ReflectionHelpers::GetPrivateFieldValue<float>(spawner, "timeToDestroy"), 2.0f);
  ReflectionHelpers::SetPrivateFieldValue(spawner, "timeToDestroy", 3);  // not a float: nothing happens
  // An unknown name is ignored on writing, just as a wrong type is, and reads back as nullopt. A
  // misspelt field therefore raises no error, and the caller has to check the result.
  ReflectionHelpers::SetPrivateFieldValue(spawner, "noSuchField", 3.0f);
  EXPECT_EQ(ReflectionHelpers::GetPrivateFieldValue<float>(spawner, "timeToDestroy"), 2.0f);
  EXPECT_EQ(ReflectionHelpers::GetPrivateFieldValue<float>(spawner, "noSuchField"), std::nullopt);
}

TEST(ComponentExtensions, AddsAComponentOnlyWhenThereIsNone) {
  TestGame game(kYaml);
  SceneObject& left = game.Find("Left");
  CollisionProvider& added = ComponentExtensions::GetOrAddComponent<CollisionProvider>(left);
  // Both helpers find the component that is already there: the address is the same, so no second
  // one was added.
  EXPECT_EQ(&EngineExtensions::GetOrAddMonoComponent<CollisionProvider>(&left), &added);
  EXPECT_THROW(EngineExtensions::GetOrAddMonoComponent<CollisionProvider>(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace framework
