/*
 * Checks the services that call registered objects once per tick, and the play-time counter and
 * cooldown timers built on them. Registering and unregistering only queue a change, which the next
 * UpdateLocal applies before it calls the objects. The Registry tests tick a service by hand and
 * compare a journal of names; the others let a component in a scene tick it each frame and reach
 * it through ServiceLocator.
 */
#include "framework/services/update_services.h"

#include "framework/services/service_locator.h"
#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tests::TestGame;

/// Writes its name into a shared journal at each tick.
struct Probe final : Object, IUpdatable {
  Probe(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
  // Set by the test to make a probe count as dead while it still exists, which the service treats
  // differently from a probe that was destroyed.
  [[nodiscard]] bool IsAlive() const override { return alive; }
  void UpdateLocal() override { journal.push_back(name); }

  std::string name;
  std::vector<std::string>& journal;
  bool alive = true;
};

struct Registry : ::testing::Test {
  // Declared before the probes, which keep a reference to it. The service comes last, so it is
  // destroyed while the probes still exist.
  std::vector<std::string> journal;
  Probe a{"a", journal}, b{"b", journal}, c{"c", journal};
  UpdateLocalService service;

  std::vector<std::string> Tick() {
    service.UpdateLocal();
    // Hands over the journal and leaves it empty, so each expectation sees the names of one tick
    // only.
    return std::exchange(journal, {});
  }
};

TEST_F(Registry, ChangesTakeEffectAtTheNextTickInRegistrationOrder) {
  service.RegisterObject(a);
  service.RegisterObject(b);
  service.RegisterObject(c);
  EXPECT_EQ(service.TryGetObject(), nullptr) << "queued objects are not listed yet";
  EXPECT_THAT(Tick(), ElementsAre("a", "b", "c"));

  service.RegisterObject(b);
  EXPECT_THAT(Tick(), ElementsAre("a", "b", "c", "b")) << "registered twice, ticked twice";
  service.UnRegisterObject(b);
  EXPECT_THAT(Tick(), ElementsAre("a", "c", "b")) << "one removal takes out the first listing";

  Probe d{"d", journal};
  service.RegisterObject(d);
  // Both changes fall between two ticks and cancel out, so d is never called.
  service.UnRegisterObject(d);
  EXPECT_THAT(Tick(), ElementsAre("a", "c", "b"));
  EXPECT_THAT(service.GetObjectsByPredicate([&](const IUpdatable& x) { return &x != &c; }), ElementsAre(&a, &b));
}

TEST_F(Registry, ADeadObjectIsSkippedButStaysAndAGoneOneLeaves) {
  service.RegisterObject(a);
  service.RegisterObject(b);
  a.alive = false;
  EXPECT_THAT(Tick(), ElementsAre("b"));
  a.alive = true;
  EXPECT_THAT(Tick(), ElementsAre("a", "b"));

  {
    // Destroyed at the end of the block without being unregistered; the service has to notice this
    // itself and drop the listing.
    Probe gone{"gone", journal};
    service.RegisterObject(gone);
    EXPECT_THAT(Tick(), ElementsAre("a", "b", "gone"));
  }
  EXPECT_THAT(Tick(), ElementsAre("a", "b"));
  EXPECT_EQ(service.GetObjectsByPredicate([](const IUpdatable&) { return true; }).size(), 2u);
}

TEST_F(Registry, RegisteringDuringATickWaitsForTheNext) {
  struct Spawner final : Object, IUpdatable {
    UpdateLocalService* service;
    IUpdatable* next;
    [[nodiscard]] bool IsAlive() const override { return true; }
    void UpdateLocal() override { service->RegisterObject(*next); }
  } spawner;
  spawner.service = &service;
  spawner.next = &a;
  service.RegisterObject(spawner);
  EXPECT_THAT(Tick(), IsEmpty());
  // The spawner registers a again during this tick, but that listing waits for a third one, so the
  // name appears once.
  EXPECT_THAT(Tick(), ElementsAre("a"));
}

constexpr std::string_view kYaml = R"(
assets:
  - { type: FloatVariable, name: PlayTime }
objects:
  - { name: Services, components: [UpdateLocalServiceMonoComponent] }
)";

TEST(UpdateLocalServiceMonoComponent, RegistersTheServiceAtInitAndTicksItEachFrame) {
  TestGame game(kYaml);
  EXPECT_THROW(ServiceLocator::Get<IUpdateService>(), MissingService);
  game.Get<UpdateLocalServiceMonoComponent>("Services").Init();
  PlayTimeService playTime(game.GetAsset<FloatVariable>("PlayTime"));
  ServiceLocator::Get<IUpdateService>().RegisterObject(playTime);
  Time::SetScale(0);
  // Four frames of 0.25 seconds give 1.0 although the time scale is 0, so the counter uses
  // unscaled time.
  game.Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(game.GetAsset<FloatVariable>("PlayTime").Value(), 1.0f) << "counts while paused";
}

TEST(CooldownTimerService, ATimerEndsOnceInTheTickAfterItRanOutAndWaitsWhilePaused) {
  TestGame game(kYaml);
  game.Get<UpdateLocalServiceMonoComponent>("Services").Init();
  CooldownTimerService timers;
  ServiceLocator::Get<IUpdateService>().RegisterObject(timers);
  int ended = 0;
  CoolDownTimer timer(1.0f, {&game.owner, [&] { ++ended; }});
  timers.RegisterObject(timer);
  // Four ticks use up the whole second, but the callback waits for the tick that finds no time
  // left.
  game.Frames(4, 0.25f);
  EXPECT_EQ(ended, 0);
  game.Frames(1, 0.25f);
  EXPECT_EQ(ended, 1) << "the fifth tick ends it";
  game.Frames(3, 0.25f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(timer.IsAlive());

  CoolDownTimer paused(0.5f, {&game.owner, [&] { ++ended; }}, true);
  timers.RegisterObject(paused);
  game.Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(paused.CurrentTime(), 0.5f);
  paused.SetPause(false);
  // Two ticks use up the 0.5 seconds left from the pause, and the third ends the timer.
  game.Frames(3, 0.25f);
  EXPECT_EQ(ended, 2);

  // Would run out within the first 0.25 second frame, so three frames are enough to show that the
  // callback never comes.
  CoolDownTimer dropped(0.1f, {&game.owner, [&] { ++ended; }});
  timers.RegisterObject(dropped);
  timers.UnRegisterObject(dropped);
  game.Frames(3, 0.25f);
  EXPECT_EQ(ended, 2) << "a removed timer is disposed without its callback";
  EXPECT_FALSE(dropped.IsAlive());
}

}  // namespace
}  // namespace framework
