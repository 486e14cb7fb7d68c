/*
 * Covers the entity world: filters, reuse of ids, parents and the order of systems. The fixture's
 * five entities get the ids 0 to 4, which the tests write as plain numbers. The hardest rule is
 * that a world may change while a filter is being walked, and one test runs a table of such
 * changes over both ways to walk. Kept filters, which hold a running list of their matches, have
 * their order checked apart.
 */
#include "engine/ecs/world.h"

#include <gmock/gmock.h>

namespace engine::ecs {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

struct Fruit {
  int weight = 0;
};
struct Grown {};
struct Cropped {};

std::vector<Entity> Walk(World& world) {
  std::vector<Entity> seen;
  for (Entity e : world.Filter<Fruit, Grown>().Exclude<Cropped>()) seen.push_back(e);
  return seen;
}

/// Five grown fruits, 0 to 4, with 2 cropped.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    for (int i = 0; i < 5; ++i) {
      const Entity e = world.Create();
      // The weight is ten times the id, so a component that ends up with the wrong entity shows.
      world.Add<Fruit>(e, {i * 10});
      world.Add<Grown>(e);
    }
    world.Add<Cropped>(2);
  }
  World world;
};

TEST_F(WorldTest, FiltersTakeIncludedAndLeaveExcluded) {
  EXPECT_THAT(Walk(world), ElementsAre(0, 1, 3, 4));
  world.Remove<Grown>(3);
  world.Remove<Cropped>(2);
  // Entity 2 now matches and 3 no longer does; after such changes the order of a plain filter is
  // not promised.
  EXPECT_THAT(Walk(world), UnorderedElementsAre(0, 1, 2, 4));
  EXPECT_EQ(world.Get<Fruit>(4).weight, 40);
  EXPECT_THROW(world.Get<Cropped>(1), std::logic_error);
  EXPECT_THROW(world.Add<Grown>(0), std::logic_error);
  EXPECT_EQ(world.Find<Cropped>(1), nullptr);
}

TEST_F(WorldTest, IdsAreReusedWithANewGeneration) {
  const EntityRef old = world.RefTo(3);
  world.Delete(3);
  EXPECT_FALSE(world.IsAlive(old));
  EXPECT_FALSE(world.Has<Fruit>(3));
  const Entity reused = world.Create();
  // A freed id is handed out before a new one. The old reference stays dead because it also holds
  // the generation, so it can't be taken for the new entity 3. The next Create finds no free id
  // and gives 5.
  EXPECT_EQ(reused, 3);
  EXPECT_FALSE(world.IsAlive(old));
  EXPECT_FALSE(world.Resolve(old));
  EXPECT_EQ(world.Resolve(world.RefTo(reused)), 3);
  EXPECT_EQ(world.Create(), 5);
  EXPECT_EQ(world.Count(), 6u);
}

/// Each case changes the world while the walk stands on entity 1; all must give each other entity once, whether the
/// walk goes through a pool or through the kept list of the filter's matches.
TEST_F(WorldTest, ChangesDuringAWalkNeverSkipOrRepeatOthers) {
  struct Case {
    std::string_view name;
    std::function<void(World&)> change;
    // What the walk must give, including 0 and 1, which it has passed or reached before the change
    // acts.
    std::vector<Entity> seen;
  };
  const Case cases[] = {
      {"remove the current one's component", [](World& w) { w.Remove<Fruit>(1); }, {0, 1, 3, 4}},
      {"delete the current one", [](World& w) { w.Delete(1); }, {0, 1, 3, 4}},
      {"delete one already seen", [](World& w) { w.Delete(0); }, {0, 1, 3, 4}},
      {"delete one ahead", [](World& w) { w.Delete(3); }, {0, 1, 4}},
      {"exclude one ahead", [](World& w) { w.Add<Cropped>(4); }, {0, 1, 3}},
      {"crop the current one", [](World& w) { w.Add<Cropped>(1); }, {0, 1, 3, 4}},
      {"clear a pool", [](World& w) { w.PoolOf<Grown>().Clear(); }, {0, 1}},
      {"uncrop one ahead", [](World& w) { w.Remove<Cropped>(2); }, {0, 1, 2, 3, 4}},
      {"a new match",
       [](World& w) {
         // Nothing matches until the second Add; the new entity then gets id 5 and is met by the
         // same walk.
         const Entity e = w.Create();
         w.Add<Grown>(e);
         w.Add<Fruit>(e);
       },
       {0, 1, 3, 4, 5}},
  };
  for (const bool kept : {false, true}) {
    for (const Case& c : cases) {
      // A fresh world for each case, since the change leaves it altered. Weights equal ids here,
      // which the check after the walk relies on.
      World world;
      for (int i = 0; i < 5; ++i) {
        const Entity e = world.Create();
        world.Add<Fruit>(e, {i});
        world.Add<Grown>(e);
      }
      world.Add<Cropped>(2);
      const auto filter = world.Filter<Fruit, Grown>().Exclude<Cropped>();
      std::vector<Entity> seen;
      // Both arms of the conditional need one type, hence View around the plain filter.
      for (Entity e : kept ? filter.Kept() : View(filter)) {
        seen.push_back(e);
        if (e == 1) c.change(world);
      }
      // A kept walk meets an entity that came to match during it at the end.
      if (kept) std::ranges::sort(seen);
      EXPECT_EQ(seen, c.seen) << c.name << (kept ? ", kept" : "");
      // Once the walk is over, the pools are whole again, and the kept list names what matches.
      std::vector<Entity> after = Walk(world);
      // Entity 5, from the last case, was given a default Fruit and so weighs 0; the others must
      // still have the weight they began with.
      for (Entity e : after) EXPECT_EQ(world.Get<Fruit>(e).weight, e < 5 ? e : 0) << c.name;
      std::vector<Entity> keptAfter;
      // In the rounds with kept false the kept list is asked for here for the first time, after
      // the change; in the others it has lived through it. Both must agree with a plain walk.
      for (Entity e : world.Filter<Fruit, Grown>().Exclude<Cropped>().Kept()) keptAfter.push_back(e);
      EXPECT_THAT(keptAfter, ::testing::UnorderedElementsAreArray(after)) << c.name;
    }
  }
}

TEST_F(WorldTest, AKeptFilterListsItsMatchesInTheOrderTheyCame) {
  const auto kept = [this] {
    std::vector<Entity> seen;
    for (Entity e : world.Filter<Fruit>().Exclude<Grown>().Kept()) seen.push_back(e);
    return seen;
  };
  // All five are still Grown, so nothing matches. Asking now also starts the list before the
  // matches come, so that their order is recorded.
  EXPECT_THAT(kept(), ::testing::IsEmpty());
  world.Remove<Grown>(3);
  world.Remove<Grown>(1);
  EXPECT_THAT(kept(), ElementsAre(3, 1));
  world.Add<Grown>(3);
  world.Delete(1);
  const Entity fresh = world.Create();
  world.Add<Fruit>(fresh);
  // 3 was grown again and left the list, and 1 was deleted, so the reused id 1 is the single match
  // before this line. Emptying the pool brings in 0, 2, 3 and 4 behind it.
  world.PoolOf<Grown>().Clear();
  const std::vector<Entity> all = kept();
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(all.front(), fresh) << "the first to come, then the rest as the pool was emptied";
  EXPECT_THAT(all, UnorderedElementsAre(0, 1, 2, 3, 4));
}

TEST_F(WorldTest, DeletingAParentDeletesItsChildren) {
  world.SetParent(1, 0);
  world.SetParent(2, 1);
  world.SetParent(3, 0);
  // A second parent replaces the first: 3 leaves the children of 0 and so survives the deletion of
  // 0.
  world.SetParent(3, 4);
  // 2 hangs under 1 and 1 under 0, so this would close a ring.
  EXPECT_THROW(world.SetParent(0, 2), std::logic_error);
  EXPECT_THAT(world.ChildrenOf(0), ElementsAre(1));
  world.Delete(0);
  EXPECT_FALSE(world.IsAlive(1));
  EXPECT_FALSE(world.IsAlive(2));
  EXPECT_TRUE(world.IsAlive(3));
  EXPECT_EQ(world.ParentOf(3), 4);
  world.Delete(3);
  EXPECT_TRUE(world.ChildrenOf(4).empty());
}

struct Journal {
  std::vector<std::string> lines;
};

class Named : public System {
 public:
  Named(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
  void Init(World&) override { journal.lines.push_back("init " + name); }
  void Run(World&) override { journal.lines.push_back("run " + name); }

 private:
  Journal& journal;
  std::string name;
};

class TwoSystems : public Module {
 public:
  explicit TwoSystems(Journal& journal) : journal(journal) {}
  void Init(Systems& systems) override {
    systems.Add<Named>(journal, "b");
    systems.Add<Named>(journal, "c");
  }
  Journal& journal;
};

TEST_F(WorldTest, SystemsRunInOrderWithGroupsAndDeletionSteps) {
  Journal journal;
  // The group's condition captures this by reference and is asked again on each Run, so changing
  // it later switches the group on. Init reaches the grouped system even while it is false.
  bool inGarden = false;
  TwoSystems module(journal);
  Systems systems(world);
  systems.Add<Named>(journal, "a");
  systems.Add(module)
      .AddGroup([&] { return inGarden; }, [&](Systems& nested) { nested.Add<Named>(journal, "grouped"); })
      .DeleteEach<Grown>();
  systems.Init();
  systems.Run();
  EXPECT_THAT(journal.lines, ElementsAre("init a", "init b", "init c", "init grouped", "run a", "run b", "run c"));
  // The deletion step leaves no journal line; its trace is the emptied pool.
  EXPECT_EQ(world.PoolOf<Grown>().Size(), 0u);
  journal.lines.clear();
  inGarden = true;
  systems.Run();
  EXPECT_THAT(journal.lines, ElementsAre("run a", "run b", "run c", "run grouped"));
}

TEST_F(WorldTest, EachHandsOverTheComponents) {
  int total = 0;
  world.Filter<Fruit, Grown>().Exclude<Cropped>().Each([&](Entity, Fruit& fruit, Grown&) { total += fruit.weight; });
  // The 20 of entity 2 is missing because it is cropped. Each passes the included components, not
  // the excluded one.
  EXPECT_EQ(total, 0 + 10 + 30 + 40);
}

}  // namespace
}  // namespace engine::ecs
