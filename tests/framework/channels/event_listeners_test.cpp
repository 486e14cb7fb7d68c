/*
 * Raises void channels and checks how the listener components in the scene react, and how an
 * EventTrigger raises channels itself. The Fixture adds its own counting listeners to the reaction
 * lists authored in the YAML, so heard, local and order show how often and in what sequence those
 * lists ran. The two listener types differ in lifetime: EventListener stays subscribed until its
 * object is destroyed, VoidEventListener only while it is enabled.
 */
#include "framework/channels/event_listeners.h"

#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::ElementsAre;
using tests::TestGame;

constexpr std::string_view kYaml = R"(
assets:
  - { type: VoidEventChannel, name: A }
  - { type: VoidEventChannel, name: B }
  - { type: VoidEventChannel, name: C }
  - { type: IntVariable, name: Heard }
  - { type: IntVariable, name: Local }
objects:
  - name: Any
    components: [EventListener: { EventList: [A, B, B], OnEventInvoke: [Heard ResetValue] }]
  - name: OnlyC
    components: [VoidEventListener: { scriptableEvent: C, OnEvent: [Local ResetValue] }]
  - name: Trigger
    components: [EventTrigger: { EventList: [A, C] }]
)";

/// Counts the reactions through listeners that the test adds to the authored lists.
struct Fixture {
  // Must be declared first, because the constructor body looks up components in it. The listeners
  // added there capture this, so a Fixture has to stay where it was built.
  TestGame game{kYaml};
  int heard = 0;
  int local = 0;
  std::vector<std::string> order;

  Fixture() {
    // A reaction list is an event: code may add to it.
    auto& any = game.Get<EventListener>("Any");
    any.OnEventInvoke.AddListener(&game.owner, [this] { ++heard, order.push_back("any"); });
    auto& onlyC = game.Get<VoidEventListener>("OnlyC");
    onlyC.OnEvent.AddListener(&game.owner, [this] { ++local, order.push_back("c"); });
  }
  void Raise(std::string_view channel) { game.GetAsset<VoidEventChannel>(channel).Invoke(); }
};

TEST(EventListener, RunsOncePerRaiseOfEachListingAndEndsWithItsObject) {
  Fixture f;
  f.Raise("A");
  f.Raise("B");
  // One run for A and two for B, since each listing is a subscription of its own.
  EXPECT_EQ(f.heard, 3) << "B is listed twice";
  f.game.Get<EventListener>("Any").SetEnabled(false);
  f.Raise("A");
  EXPECT_EQ(f.heard, 4) << "stays subscribed while disabled";
  // Destroying the object, unlike disabling the component, ends the subscriptions, so the next
  // raise leaves heard at 4.
  f.game.Find("Any").DestroyNow();
  f.Raise("A");
  EXPECT_EQ(f.heard, 4);
}

TEST(VoidEventListener, HearsOnlyWhileEnabledAndOnceAfterReenabling) {
  Fixture f;
  auto& listener = f.game.Get<VoidEventListener>("OnlyC");
  listener.SetEnabled(false);
  f.Raise("C");
  EXPECT_EQ(f.local, 0);
  // The raise missed while disabled is not made up for, and enabling again leaves one
  // subscription, not two: the next raise gives 1.
  listener.SetEnabled(true);
  f.Raise("C");
  EXPECT_EQ(f.local, 1);
}

TEST(EventTrigger, RaisesItsChannelsInOrderEachToTheEnd) {
  Fixture f;
  f.game.Get<EventTrigger>("Trigger").Trigger();
  // The reactions to A finish before C is raised, so "any" comes before "c" as in the trigger's
  // list.
  EXPECT_THAT(f.order, ElementsAre("any", "c"));
}

}  // namespace
}  // namespace framework
