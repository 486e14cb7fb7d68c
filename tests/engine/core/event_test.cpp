/*
 * Pins down who hears an Event, in what order, and when a subscription ends. The fixture's
 * listeners write into one shared journal, so a test subscribes them, raises the event and
 * compares the journal, which gives both the receivers and their order. The last test checks the
 * same tie to an owner's life for a single Callback.
 */
#include "engine/core/event.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

/// Writes who heard what into a shared journal.
struct Listener : Object {
  Listener(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
  void Hear(int value) { journal.push_back(fmt::format("{}:{}", name, value)); }
  void Ping() { journal.push_back(name); }

  std::string name;
  std::vector<std::string>& journal;
};

class EventTest : public ::testing::Test {
 protected:
  // Stands before the listeners because they take a reference to it; members are built in this
  // order and destroyed in reverse.
  std::vector<std::string> journal;
  Listener a{"a", journal}, b{"b", journal};
  Event<int> event;
};

TEST_F(EventTest, DeliversInSubscriptionOrderAndTwiceWhenAddedTwice) {
  event.AddListener(&b, &Listener::Hear);
  event.AddListener(&a, &Listener::Ping);
  event.AddListener(&b, &Listener::Hear);
  event.AddListener(&a, [&](int value) { journal.push_back(fmt::format("lambda:{}", value)); });
  event.Invoke(7);
  EXPECT_THAT(journal, ElementsAre("b:7", "a", "b:7", "lambda:7"));
}

// Hear was added for a both first and fourth; the fourth goes, so "a:1" still leads the journal.
// The lambda and Ping of the same owner stay until RemoveListeners.
TEST_F(EventTest, RemoveTakesTheLatestAdditionOfThatOwnersMethodOnly) {
  event.AddListener(&a, &Listener::Hear);
  event.AddListener(&b, &Listener::Hear);
  event.AddListener(&a, [&](int) { journal.push_back("middle"); });
  event.AddListener(&a, &Listener::Hear);
  event.AddListener(&a, &Listener::Ping);
  event.RemoveListener(&a, &Listener::Hear);
  event.Invoke(1);
  EXPECT_THAT(journal, ElementsAre("a:1", "b:1", "middle", "a"));

  journal.clear();
  event.RemoveListeners(&a);
  event.Invoke(2);
  EXPECT_THAT(journal, ElementsAre("b:2"));
}

TEST_F(EventTest, ARaiseGoesToTheListAsItStoodWhenItBegan) {
  Listener late{"late", journal};
  event.AddListener(&a, [&](int value) {
    journal.push_back(fmt::format("first:{}", value));
    // b has already been counted into this raise and still hears 1, while late has to wait for the
    // next one.
    event.RemoveListener(&b, &Listener::Hear);
    event.AddListener(&late, &Listener::Hear);
  });
  event.AddListener(&b, &Listener::Hear);
  event.Invoke(1);
  EXPECT_THAT(journal, ElementsAre("first:1", "b:1"));

  journal.clear();
  event.RemoveListeners(&a);
  event.Invoke(2);
  EXPECT_THAT(journal, ElementsAre("late:2"));
}

TEST_F(EventTest, NestedRaisesDeliverTheInnerPayloadFirst) {
  event.AddListener(&a, [&](int value) {
    journal.push_back(fmt::format("outer:{}", value));
    // The test on value ends the recursion: raise 2 runs through both listeners before raise 1
    // goes on to b.
    if (value == 1) event.Invoke(2);
  });
  event.AddListener(&b, &Listener::Hear);
  event.Invoke(1);
  EXPECT_THAT(journal, ElementsAre("outer:1", "outer:2", "b:2", "b:1"));
}

TEST_F(EventTest, AListenerWhoseOwnerOrScopeEndsIsNeverCalledAgainEvenMidRaise) {
  auto doomed = std::make_unique<Listener>("doomed", journal);
  Object scope;
  auto scoped = std::make_unique<Object>();
  // Unlike a removal during a raise, an owner's death takes effect at once: doomed comes next in
  // the list and is passed over.
  event.AddListener(&a, [&](int) { doomed.reset(); });
  event.AddListener(doomed.get(), &Listener::Hear);
  event.AddListener(&b, &Listener::Hear, scoped->Life());
  event.Invoke(1);
  EXPECT_THAT(journal, ElementsAre("b:1"));

  // b itself lives on, but its subscription was tied to scoped. HasListeners does not count such a
  // dead entry, hence false once a's is removed.
  scoped.reset();
  EXPECT_TRUE(event.HasListeners());
  event.RemoveListeners(&a);
  EXPECT_FALSE(event.HasListeners());
  event.Invoke(2);
  EXPECT_THAT(journal, ElementsAre("b:1"));
}

// Invoke lets the exception through; catching and logging it is left to the caller, as
// Runtime::Frame does.
TEST_F(EventTest, AListenersExceptionReachesTheRaiser) {
  event.AddListener(&a, [](int) { throw std::runtime_error("broken"); });
  EXPECT_THROW(event.Invoke(1), std::runtime_error);
}

TEST(CallbackTest, DoesNothingOnceItsOwnerIsGone) {
  int calls = 0;
  Callback<int> callback;
  callback(1);
  {
    Object owner;
    callback = Callback<int>(&owner, [&](int value) { calls += value; });
    EXPECT_TRUE(callback);
    callback(2);
  }
  EXPECT_FALSE(callback);
  callback(3);
  // calls sums the payloads, so 2 means that just the middle call arrived, not the one before the
  // assignment or the one after the owner's end.
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
