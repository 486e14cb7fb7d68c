/*
 * Checks how Lifetime and Ref follow an Object that dies before they do, and how TypeName shortens
 * a C++ type name. The first two tests hold the watcher outside a block and the watched object
 * inside it, so that leaving the block ends the object alone.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

namespace garden::ecs {
struct Fruit {};
}  // namespace garden::ecs

namespace engine {
namespace {

struct Shop : Object {
  int opened = 0;
};

TEST(LifetimeTest, CopiesWatchOneFlagThatOutlivesTheOwner) {
  Lifetime copy;
  // A Lifetime taken from no object counts as dead, not as unlimited.
  EXPECT_FALSE(copy.IsAlive());
  {
    Shop shop;
    copy = shop.Life();
    Lifetime second = copy;
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(second, shop.Life());
  }
  EXPECT_FALSE(copy.IsAlive());
}

TEST(RefTest, ReadsAsNullOnceTheObjectIsGoneAndThenThrows) {
  Ref<Shop> ref;
  EXPECT_EQ(ref.Get(), nullptr);
  {
    Shop shop;
    ref = &shop;
    ref->opened = 2;
    EXPECT_EQ(ref.Get(), &shop);
    EXPECT_EQ(shop.opened, 2);
  }
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
  // Get and the bool test report a dead object quietly; the arrow throws instead of reaching into
  // freed memory.
  EXPECT_THROW(ref->opened++, std::logic_error);
}

TEST(TypeNameTest, DropsLayerNamespacesAndJoinsNestedNamesWithDots) {
  EXPECT_EQ(TypeName(typeid(Shop)), "(anonymous namespace).Shop");
  // The outer garden or engine goes and ecs stays, also inside template arguments, where Ref loses
  // its own engine as well.
  EXPECT_EQ(TypeName(typeid(garden::ecs::Fruit)), "ecs.Fruit");
  EXPECT_EQ(TypeName(typeid(Ref<garden::ecs::Fruit>)), "Ref<ecs.Fruit>");
  EXPECT_EQ(TypeName(typeid(int)), "int");
}

}  // namespace
}  // namespace engine
