/*
 * Checks when boosters run their start and end actions, how the library finds them by kind, and
 * which offer the purchase button grants. Actions append their names to one journal, so a test
 * reads both what ran and in which order. A booster reacts only after the library's Init, and its
 * time runs only through the timer it names, so the Fixture initialises the library and the timer
 * manager before a test applies anything.
 */
#include "progression/boosters/boosters.h"

#include "framework/analytics/analytics_service.h"
#include "monetization/ads/ads_service.h"
#include "progression/boosters/gem_boosters.h"
#include "support/test_game.h"

namespace progression {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tests::TestGame;

/// Notes its name in the shared journal each time it runs.
class NoteAction final : public ScriptableAction {
 public:
  void Invoke() override { Journal().push_back(Name()); }
  // The static list outlives each TestGame, so entries of an earlier test would still be there.
  // Whoever builds a game here has to clear it first.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
};

// Both timers last two seconds, which the waits in the tests are measured against. Fast does not
// stack and Stacking does; no booster has the kind AutoCollect, so ApplyAutoCollect finds nothing
// to apply.
constexpr std::string_view kYaml = R"(
assets:
  - { type: Timer, name: FastTimer, mode: ONLINE, defaultCooldown: 2 }
  - { type: Timer, name: StackTimer, mode: ONLINE, defaultCooldown: 2 }
  - { type: NoteAction, each: [FastStart, FastEnd, StackStart, StackEnd] }
  - { type: RewardedBoosterVariable, name: PopupBooster }
  - { type: UIVoidEventChannel, name: OpenPopup }
  - { type: VoidEventChannel, name: FastFinished }
  - { type: RewardedBooster, name: Fast, timer: FastTimer, onBoosterStartActions: [FastStart], onBoosterEndActions: [FastEnd], finishedEvent: FastFinished, Type: Speed, currentPopupBooster: PopupBooster, openPopupEvent: OpenPopup }
  - { type: RewardedBooster, name: Stacking, timer: StackTimer, stackable: true, onBoosterStartActions: [StackStart], onBoosterEndActions: [StackEnd], Type: Income, currentPopupBooster: PopupBooster, openPopupEvent: OpenPopup }
  - { type: BoostersLibrary, name: Library, boostersDb: [Fast, Stacking] }
  - { type: ApplyBoosterAction, name: ApplyIncome, boosterType: Income, boostersLibrary: Library }
  - { type: ApplyBoosterAction, name: ApplyAutoCollect, boosterType: AutoCollect, boostersLibrary: Library }
objects:
  - name: Timers
    components: [TimerManager: { timerArray: [FastTimer, StackTimer] }]
)";

struct Fixture {
  // NoteAction exists only in this test, so it has to be registered for the content to name it as
  // an asset type.
  TestGame game{kYaml, {.addTypes = [](TypeList& types) { types.Add<NoteAction>(); }}};
  std::vector<std::string>& journal = NoteAction::Journal();

  Fixture() {
    journal.clear();
    game.GetAsset<BoostersLibrary>("Library").Init();
    game.Get<shell::TimerManager>("Timers").Init();
    // The finished event goes into the same journal as the actions, which lets the tests check
    // that it follows the end actions.
    game.GetAsset<VoidEventChannel>("FastFinished").AddListener(&game.owner, [this] {
      journal.emplace_back("finished");
    });
  }
  RewardedBooster& Get(std::string_view name) { return game.GetAsset<RewardedBooster>(name); }
};

TEST(Booster, ATemporaryStartEndsWithItsTimerAndAReapplyOnlyRestartsIt) {
  Fixture f;
  RewardedBooster& fast = f.Get("Fast");
  fast.Apply(EffectType::Temporary);
  EXPECT_TRUE(fast.Active());
  f.game.Wait(1.5f);
  fast.Apply(EffectType::Temporary);
  EXPECT_THAT(f.journal, ElementsAre("FastStart")) << "a booster that does not stack starts once";
  // A progress of 1 means the whole time is left, so the second Apply gave back the 1.5 seconds
  // already used.
  EXPECT_NEAR(fast.TimerProgress(), 1, 0.02);
  // Three seconds have now passed since the first start, more than the two-second timer, but only
  // 1.5 since the restart. The next wait takes that to 2.3 and ends the booster.
  f.game.Wait(1.5f);
  EXPECT_TRUE(fast.Active()) << "the time was given back in full";
  f.game.Wait(0.8f);
  EXPECT_FALSE(fast.Active());
  EXPECT_THAT(f.journal, ElementsAre("FastStart", "FastEnd", "finished"));
}

TEST(Booster, AStackableOneRunsItsStartActionsEachTime) {
  Fixture f;
  // The action looks its booster up in the library by kind, here Income, which is Stacking. Two
  // calls give two start entries, where Fast would give one.
  f.game.GetAsset<ApplyBoosterAction>("ApplyIncome").Invoke();
  f.game.GetAsset<ApplyBoosterAction>("ApplyIncome").Invoke();
  f.game.GetAsset<ApplyBoosterAction>("ApplyAutoCollect").Invoke();  // no booster of that kind: nothing
  EXPECT_THAT(f.journal, ElementsAre("StackStart", "StackStart"));
}

TEST(Booster, APassiveStartEndsTheTimerAndNeverEnds) {
  Fixture f;
  RewardedBooster& fast = f.Get("Fast");
  fast.Apply(EffectType::Passive);
  EXPECT_TRUE(f.game.GetAsset<shell::Timer>("FastTimer").Ended());
  // The booster is already running passively, so this neither runs the start actions again nor
  // makes it end: 2.5 seconds later, past the two-second cooldown, the journal still holds one
  // entry.
  fast.Apply(EffectType::Temporary);
  f.game.Wait(2.5f);
  EXPECT_TRUE(fast.Active());
  EXPECT_THAT(f.journal, ElementsAre("FastStart"));
}

TEST(Booster, EndActionsRunOnCancelAndAgainWhenTheTimerEndsAndAlsoWhenInactive) {
  Fixture f;
  RewardedBooster& fast = f.Get("Fast");
  fast.Cancel();
  EXPECT_THAT(f.journal, IsEmpty()) << "cancelling an inactive booster does nothing";
  fast.Apply(EffectType::Temporary);
  // Cancel runs the end actions at once but leaves the timer going. When that ends, two seconds
  // after the start, the end actions and the event come a second time, hence the two pairs in the
  // journal.
  fast.Cancel();
  EXPECT_FALSE(fast.Active());
  f.game.Wait(2.3f);
  EXPECT_THAT(f.journal, ElementsAre("FastStart", "FastEnd", "finished", "FastEnd", "finished"));
  // A timer that ends while its booster is off still runs the end actions.
  f.journal.clear();
  // The timer is started directly, without Apply, so the booster stays inactive throughout.
  f.game.GetAsset<shell::Timer>("FastTimer").StartTimer();
  f.game.Wait(2.3f);
  EXPECT_THAT(f.journal, ElementsAre("FastEnd", "finished"));
}

TEST(Booster, NothingHappensBeforeTheLibraryInitialisesIt) {
  // Built by hand because the Fixture's constructor would call the library's Init, and this test
  // needs a booster that has not had it.
  TestGame game{kYaml, {.addTypes = [](TypeList& types) { types.Add<NoteAction>(); }}};
  NoteAction::Journal().clear();
  game.GetAsset<RewardedBooster>("Fast").Apply(EffectType::Temporary);
  game.GetAsset<RewardedBooster>("Fast").OnTimerEnd();
  EXPECT_FALSE(game.GetAsset<RewardedBooster>("Fast").Active());
  EXPECT_THAT(NoteAction::Journal(), IsEmpty());
}

TEST(BoostersLibrary, IndexesRewardedBoostersByKindAndRefusesTwoOfOneKind) {
  Fixture f;
  auto& library = f.game.GetAsset<BoostersLibrary>("Library");
  EXPECT_EQ(library.TryGetRewardedBooster(BoosterType::Income), &f.Get("Stacking"));
  EXPECT_EQ(library.TryGetRewardedBooster(BoosterType::AutoCollect), nullptr);
  EXPECT_EQ(library.RewardedBoosters().size(), 2u);

  std::string yaml(kYaml);
  // The searched text is 12 characters long. It also occurs inside the boosterType of ApplyIncome,
  // but find returns the first match, which is Stacking's own Type, so Stacking becomes a second
  // Speed booster.
  yaml.replace(yaml.find("Type: Income"), 12, "Type: Speed");
  // Content with two of one kind is refused at load.
  try {
    // The constructor is expected to throw while loading, so the failure after it is reached only
    // if the content was accepted.
    TestGame twice{yaml, {.addTypes = [](TypeList& types) { types.Add<NoteAction>(); }}};
    ADD_FAILURE() << "two speed boosters were accepted";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("a second rewarded booster of the kind Speed"));
  }
}

// The products map has an offer for Speed alone, which leaves Income, the kind of Stacking, as the
// case without one. The objects header only keeps this valid on its own; the test cuts it off
// before merging.
constexpr std::string_view kPopupYaml = R"(
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Popup
        active: false
        components: [RectTransform, UIRewardedBoosterPopup: { currentPopupBooster: PopupBooster }]
        children:
          - name: Take
            components:
              - RectTransform
              - ui.Image
              - Button
              - UIPurchaseBoosterButton: { products: { Speed: FastOffer }, currentPopupBooster: PopupBooster, uIRewardedBoosterPopup: Popup }
)";

TEST(UIPurchaseBoosterButton, ForgetsTheLastOfferForAKindWithoutOneAndGrantsNothingThen) {
  // The fixture's content with the booster offer and the popup added.
  std::string scene(kYaml);
  // Inserting just before the objects key puts the offer at the end of the assets list.
  scene.insert(scene.find("objects:\n"),
               "  - { type: BoosterPurchase, name: FastOffer, ID: fastOffer, actions: [FastStart] }\n");
  // The 9 skips "objects:" and its line break in the scene. The 10 drops the same header from the
  // popup text plus the line break that opens the raw string, so Canvas and Timers end up in one
  // list.
  scene.insert(scene.find("objects:\n") + 9, std::string(kPopupYaml).substr(10));
  TestGame game{scene, {.addTypes = [](TypeList& types) { types.Add<NoteAction>(); }}};
  NoteAction::Journal().clear();
  auto& popup = game.Get<UIRewardedBoosterPopup>("Popup");
  auto& take = game.Get<UIPurchaseBoosterButton>("Popup/Take");
  // This makes Fast the current popup booster; the button picks its product from that when the
  // popup opens.
  game.GetAsset<RewardedBooster>("Fast").OpenPopup();
  popup.Open();
  EXPECT_EQ(take.Product(), &game.GetAsset<monetization::Purchase>("FastOffer"));
  popup.Close();
  game.GetAsset<RewardedBoosterVariable>("PopupBooster").SetValue(&game.GetAsset<RewardedBooster>("Stacking"));
  popup.Open();
  EXPECT_THAT(game.TakeErrors(), ElementsAre(::testing::HasSubstr("not contains in products")));
  EXPECT_EQ(take.Product(), nullptr) << "the first booster's offer would be granted and counted for this one";
  // With no product the click grants nothing, yet it still closes the popup.
  game.Get<Button>("Popup/Take").onClick.Invoke();
  EXPECT_THAT(NoteAction::Journal(), ElementsAre());
  EXPECT_FALSE(game.Find("Popup").IsActiveSelf());
  // The booster with an offer has it again.
  game.GetAsset<RewardedBoosterVariable>("PopupBooster").SetValue(&game.GetAsset<RewardedBooster>("Fast"));
  popup.Open();
  game.Get<Button>("Popup/Take").onClick.Invoke();
  // The library was not initialised in this test, so Fast itself cannot run its actions; the entry
  // comes from the actions of FastOffer.
  EXPECT_THAT(NoteAction::Journal(), ElementsAre("FastStart"));
}

}  // namespace
}  // namespace progression
