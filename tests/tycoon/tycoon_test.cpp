/*
 * Plays a tiny tycoon level, described in inline YAML, through purchases, advertisements, waiting
 * and relaunches, and checks the wallet, income, saves and scene objects that result. The fixture
 * loads the level once per test, with recorded analytics and an unlock-counting service registered
 * before loading. Tests then call the plate handlers directly, let time pass with game.Wait, and
 * read shared variables back from the assets. A relaunch restores progress from the save, and
 * listeners are added again after it. The door test at the end uses its own scene, in which
 * characters are moved into and out of a physics trigger.
 */
#include "framework/analytics/analytics_service.h"
#include "framework/services/service_locator.h"
#include "framework/support/recording_analytics.h"
#include "monetization/ads/ads_service.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "support/test_game.h"
#include "tycoon/income/tycoon_income.h"
#include "tycoon/lockers/lockers.h"
#include "tycoon/objects/tycoon_door.h"

namespace tycoon {
namespace {

using tests::TestGame;

// A small base: 1 is free and opens 2 and 3, which both open 4 (two routes to one object), and whose AND gate opens 5;
// 6 is rewarded and opened by 1. The store follows 1; the progress lock and the lobby open at two unlocks.
constexpr std::string_view kYaml = R"(
terms:
  t.lobby: [Lobby]
  t.name: [Club]
  t.owner: [Owner]
  t.you: [You]
  t.unlock: [Unlocked]
assets:
  - { type: TycoonObjectListSO, name: TycoonObjects }
  - { type: TycoonStorageListSO, name: TycoonStores }
  - { type: ObscuredLongVariable, name: PlayerGold, saving: true }
  - { type: ObscuredIntVariable, name: PlayerGems, saving: true }
  - { type: ObscuredIntVariable, name: TycoonGemsIncome }
  - { type: ShowReceiveItemAnimationEventChannel, name: ShowReceiveItemAnimation }
  - { type: ObscuredLongVariable, name: TycoonIncome }
  - { type: LongVariable, name: TycoonIncomePlain }
  - { type: LongModifiableCounter, name: TycoonIncomeCounter, baseValueVariable: TycoonIncomePlain, obscuredBaseValueVariable: TycoonIncome, useObscuredValue: true }
  - { type: ObscuredLongVariable, name: TycoonStorage }
  - { type: ObscuredDoubleVariable, name: TycoonMultiplier, _defaultValue: 1 }
  - { type: BoolVariable, each: [RewardedObjectsFree, IsRewardedAvailable, TycoonAutoCollect] }
  - { type: BoolVariable, name: TutorialCompleted, saving: true }
  - { type: VoidEventChannel, name: OnInterAdRequest }
  - { type: BoolVariable, name: IsRewardedVideoAvailable }
  - { type: VoidEventChannel, name: OnRewardedAdShowed }
  - { type: ShowInfoPopupEventChannel, name: ShowInfoPopup }
  - { type: IntVariable, name: AdsCounter }
  - { type: FloatVariable, name: PlayTime }
  - { type: LobbyModel, name: Club, lobbyName: Club, objectsToUnlock: 2, LobbyTerm: t.lobby, NameLobbyTerm: t.name, BelongsTerm: t.owner, PlayerNameTerm: t.you, UnlockTerm: t.unlock }
templates:
  - name: Item
    params: { id: ~, price: 0, income: 0, gems: 0, next: [], rewarded: false, awake: false }
    components:
      - TycoonObject: { AreaID: Farm, ObjectID: $id, unlockableOnAwake: $awake, unlockPrice: $price, income: $income, gemsIncome: $gems, gemsIncomeVar: TycoonGemsIncome, nextObjects: $next, rewarded: $rewarded, isRewardedAvailable: IsRewardedAvailable, tutorialCompleted: TutorialCompleted, rewardFreeVar: RewardedObjectsFree, unlockingObjectsParent: ./Pieces, unlockButton: ./Plate, unlockEffect: ./Fx, puffCount: 5, OnInterAdRequest: OnInterAdRequest, objectList: TycoonObjects, unlockWallet: PlayerGold, incomeCounter: TycoonIncomeCounter, OnUnlock: [TutorialCompleted SetValue true] }
    children:
      - { name: Pieces, children: [{ name: Piece, active: false, scale: [2, 2, 2] }] }
      - { name: Fx, active: false, components: [ParticleEmitter: { rate: 0 }] }
      - { name: Plate, active: false, components: [TycoonButton: { walletVar: PlayerGold, rewardFreeVar: RewardedObjectsFree }] }
objects:
  - name: Rewarded
    components:
      - RewardedAdsManager: { IsRewadedAvailable: IsRewardedVideoAvailable, OnRewardedAdShowed: OnRewardedAdShowed, cooldown: 0, showInfoPopupEventChannel: ShowInfoPopup, adsCounter: AdsCounter, playTime: PlayTime }
  - name: Farm
    children:
      - { template: Item, name: "1", id: "1", awake: true, income: 2, next: [/Farm/2, /Farm/3, /Farm/6] }
      - { template: Item, name: "2", id: "2", price: 30, income: 3, next: [/Farm/4] }
      - { template: Item, name: "3", id: "3", price: 50, income: 5, next: [/Farm/4] }
      - { template: Item, name: "4", id: "4", price: 10, income: 7 }
      - { template: Item, name: "5", id: "5", price: 10, income: 11 }
      - { template: Item, name: "6", id: "6", rewarded: true, gems: 5 }
      - { name: Gate, components: [TycoonObjectCombinatorTycoonObjectCombinator: { targetTycoonObjects: [/Farm/2, /Farm/3], objectsToUnlock: [/Farm/5] }] }
  - name: Store
    components:
      - TycoonWalletStorage: { button: ./Button, walletVar: PlayerGold, storageVar: TycoonStorage, incomeVar: TycoonIncome, linkedTycoonObject: /Farm/1, visual: ./Visual, storageList: TycoonStores }
    children:
      - { name: Visual }
      - { name: Button, components: [TycoonStorageButton] }
  - name: Manager
    components:
      - TycoonManager: { walletVar: PlayerGold, incomeVar: TycoonIncome, storageVar: TycoonStorage, gemsVar: PlayerGems, gemsIncome: TycoonGemsIncome, multiplier: TycoonMultiplier, isAutoCollect: TycoonAutoCollect, showReceiveItemAnimationEventChannel: ShowReceiveItemAnimation }
      - TycoonSaver: { tutorialCompleted: TutorialCompleted, saveCooldown: 5 }
  - name: Orchard
    components:
      - TycoonProgressZoneLockerController: { identifierZone: Orchard, countTycoonObjectForOpenZone: 2, boundsCollider: ./Barrier, lockVisualHolder: ./Barrier, unlockingObjects: [./Open] }
    children:
      - { name: Barrier, components: [BoxCollider: { size: [1, 1, 1] }] }
      - { name: Open }
  - name: Lobby
    components: [LobbyLockerView: { Body: ./Body, TextMesh: ./Label }, LobbyLockerController: { model: Club }]
    children:
      - { name: Body }
      - { name: Label, components: [WorldText: { size: 0.3 }] }
)";

// Object 1 is the only item with awake set, so tests start by buying it; it costs nothing and
// gives an income of 2. Buying it also sets TutorialCompleted through the template's OnUnlock
// entry, which matters to the tests that relaunch.
class TycoonTest : public ::testing::Test {
 protected:
  TycoonTest() {
    // Subscribed in the constructor body because the channel can be found only after the member
    // `game` has loaded the assets.
    game.GetAsset<VoidEventChannel>("OnInterAdRequest").AddListener(&game.owner, [this] { ++interstitials; });
  }

  TestGame::Options Services() {
    // One recorder is given for both the game and the app analytics, so `recording->lines` holds
    // whatever either of them was told. The callback captures the fixture and reads its
    // `recording` member when the game runs it.
    return {.beforeLoad = [this] {
      Runtime::Current().Provide<platform::GameAnalytics>(recording);
      Runtime::Current().Provide<platform::AppAnalytics>(recording);
      ServiceLocator::SetService(std::make_shared<AnalyticsService>());
      ServiceLocator::SetService(std::make_shared<TycoonObjectsService>(nullptr));
    }};
  }
  /// Registers the advertising service over the stand-in, whose placeholder ends at once.
  monetization::StandInAds& Ads() {
    auto& ads = PerLaunch<monetization::StandInAds>();
    ads.placeholderSeconds = 0;
    auto service = std::make_shared<monetization::MediationAdsService>("inter", "reward", "");
    RunTask(game.owner.Life(), service->Init());
    ServiceLocator::SetService<monetization::IAdsService>(service);
    game.Get<monetization::RewardedAdsManager>("Rewarded").Init();
    game.Wait(0.2f);
    return ads;
  }

  TycoonObject& Object(std::string_view id) { return game.Get<TycoonObject>(fmt::format("Farm/{}", id)); }
  SceneObject& Piece(std::string_view id) { return game.Find(fmt::format("Farm/{}/Pieces/Piece", id)); }
  bool PlateShown(std::string_view id) {
    // Find on a scene object gives a pointer that may be null, while game.Find gives a reference.
    // A plate that is missing therefore counts as not shown, just like one that is inactive.
    SceneObject* plate = game.Find(fmt::format("Farm/{}", id)).Find("Plate");
    return plate && plate->IsActive();
  }
  // Calls the plate's handler directly, with no player or physics involved, and whether or not the
  // plate is shown. That lets a test enter the same plate twice in a row to prove that the second
  // entry does nothing.
  void Step(std::string_view id) { Object(id).TycoonButton_OnPlayerEntered(); }
  ObscuredLongVariable& Var(std::string_view name) { return game.GetAsset<ObscuredLongVariable>(name); }
  bool Saved(std::string_view id) {
    bool saved = false;
    // The key joins the area and object ids, so object 2 is looked up as TYCOON_OBJECT_Farm_2. A
    // key that was never written and a key stored as false both give false.
    return SaveSystem::Instance().TryGetBool(fmt::format("TYCOON_OBJECT_Farm_{}", id), saved) && saved;
  }
  int Unlocked() { return ServiceLocator::Get<TycoonObjectsService>().UnlockedObjects(); }

  /// What the analytics services were told.
  std::shared_ptr<tests::RecordingAnalytics> recording = std::make_shared<tests::RecordingAnalytics>();
  // Must stay declared after `recording`: members are built in declaration order, and the callback
  // from Services() hands out `recording` while the game loads.
  TestGame game{kYaml, Services()};
  int interstitials = 0;
};

TEST_F(TycoonTest, TheFreeObjectIsBoughtOnceWithAnAnimationItsFlagAndAnInterstitialRequest) {
  EXPECT_TRUE(PlateShown("1"));
  EXPECT_FALSE(PlateShown("2"));
  Step("1");
  // The repeated entry must leave no trace: further down there is one interstitial request, one
  // unlock, and an income of 2 rather than 4.
  Step("1");
  EXPECT_TRUE(Object("1").IsUnlocked());
  EXPECT_TRUE(Piece("1").IsActive());
  // Checked before any time passes, while the growth is still at its start. The piece is authored
  // at scale 2, so a value below 1 shows that it was shrunk first and didn't simply appear.
  EXPECT_LT(Piece("1").LocalScale().x, 1.0f) << "the piece grows from small";
  // The emitter's own rate is 0, so all five particles come from the burst, whose size is the
  // template's puffCount.
  EXPECT_EQ(game.Get<ParticleEmitter>("Farm/1/Fx").Particles().size(), 5u) << "one puff";
  game.Wait(1);
  EXPECT_FLOAT_EQ(Piece("1").LocalScale().x, 2.0f);
  EXPECT_TRUE(Saved("1"));
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(Unlocked(), 1);
  EXPECT_EQ(Var("TycoonIncome").Value(), 2);
  EXPECT_TRUE(PlateShown("2"));
  EXPECT_TRUE(PlateShown("3"));
}

TEST_F(TycoonTest, MoneyBuysOnlyWhatTheWalletCoversAndIsTakenOnce) {
  Step("1");
  auto& gold = Var("PlayerGold");
  // Object 2 costs 30. With 29 the purchase is refused and the wallet keeps all 29; with exactly
  // 30 it goes through and leaves 0, so the comparison has to include equality.
  gold.SetValue(29);
  Step("2");
  EXPECT_FALSE(Object("2").IsUnlocked());
  EXPECT_EQ(gold.Value(), 29);
  gold.SetValue(30);
  Step("2");
  EXPECT_TRUE(Object("2").IsUnlocked());
  EXPECT_EQ(gold.Value(), 0);
  gold.SetValue(100);
  Step("3");
  // Object 3 costs 50, so the first entry takes 100 down to 50. A second charge would bring it to
  // 0.
  Step("3");
  EXPECT_EQ(gold.Value(), 50);
  EXPECT_EQ(Unlocked(), 3);
}

TEST_F(TycoonTest, AnObjectReachedByTwoRoutesIsListedChargedAndCountedOnce) {
  Step("1");
  Var("PlayerGold").SetValue(1000);
  Step("2");
  Step("3");
  auto& list = game.GetAsset<TycoonObjectListSO>("TycoonObjects").List();
  // Objects 2 and 3 both name 4 in their next lists, so it is opened twice by now. The list holds
  // Ref values, which is why the object is wrapped in one before it is counted.
  EXPECT_EQ(std::ranges::count(list, Ref<TycoonObject>(&Object("4"))), 1);
  Step("4");
  Step("4");
  // The wallet ends at 910 and the income at 17. The gate has opened object 5 as well, but it
  // isn't bought, so neither its price of 10 nor its income of 11 is in the sums.
  EXPECT_EQ(Var("PlayerGold").Value(), 1000 - 30 - 50 - 10);
  EXPECT_EQ(Var("TycoonIncome").Value(), 2 + 3 + 5 + 7);
  EXPECT_EQ(Unlocked(), 4);
}

TEST_F(TycoonTest, TheAndGateOpensOnlyOnceBothParentsAreUnlocked) {
  Step("1");
  Var("PlayerGold").SetValue(1000);
  // Object 5 is in no next list, so the gate is its only way to open. One unlocked parent out of
  // two must not be enough, and the parents are bought in the reverse of the order in which the
  // gate lists them.
  Step("3");
  EXPECT_FALSE(Object("5").CanBeUnlocked());
  EXPECT_FALSE(PlateShown("5"));
  Step("2");
  EXPECT_TRUE(Object("5").CanBeUnlocked());
  EXPECT_TRUE(PlateShown("5"));
}

TEST_F(TycoonTest, ARewardedPlateFollowsTheAdvertisementAndTheFreeFlag) {
  Step("1");
  auto& available = game.GetAsset<BoolVariable>("IsRewardedAvailable");
  auto& free = game.GetAsset<BoolVariable>("RewardedObjectsFree");
  // Object 1 has opened this object, but with no advertisement available and the free flag down
  // its plate stays hidden.
  EXPECT_FALSE(PlateShown("6"));
  available.SetValue(true);
  EXPECT_TRUE(PlateShown("6"));
  // Availability is withdrawn before the free flag is raised, so the next check rests on the free
  // flag alone.
  available.SetValue(false);
  free.SetValue(true);
  EXPECT_TRUE(PlateShown("6"));
  Step("6");
  EXPECT_TRUE(Object("6").IsUnlocked()) << "free rewarded objects need no advertisement";
}

TEST_F(TycoonTest, ARewardedObjectUnlocksOnlyAfterAnAdvertisementWatchedToItsEnd) {
  monetization::StandInAds& ads = Ads();
  Step("1");
  // The plate watches IsRewardedAvailable, while the ads manager is bound to
  // IsRewardedVideoAvailable, so the test raises the plate's variable by hand.
  game.GetAsset<BoolVariable>("IsRewardedAvailable").SetValue(true);
  // Both unfinished outcomes must leave the object locked and its plate in place, so that the
  // player can try again; the completed run below relies on exactly that.
  for (auto answer : {monetization::AdAnswer::Skip, monetization::AdAnswer::Fail}) {
    SCOPED_TRACE(EnumName(answer));
    ads.SetAnswer(monetization::AdFormat::Rewarded, answer);
    Step("6");
    game.Wait(1);
    EXPECT_FALSE(Object("6").IsUnlocked());
    EXPECT_TRUE(PlateShown("6"));
  }
  // Drains whatever errors the skipped and failed advertisements logged, so the completed run
  // starts without them.
  game.TakeErrors();
  ads.SetAnswer(monetization::AdFormat::Rewarded, monetization::AdAnswer::Complete);
  Step("6");
  game.Wait(1);
  EXPECT_TRUE(Object("6").IsUnlocked());
  // Object 1 has been earning for about three seconds, yet the wallet is still 0: income goes into
  // the store until it is collected, and the advertisement is the whole price of object 6.
  EXPECT_EQ(Var("PlayerGold").Value(), 0);
}

TEST_F(TycoonTest, ARewardedObjectPaysItsGemsEverySixtySecondsOfPlayAndNothingForTimeAway) {
  // Looks the asset up on every call instead of keeping a reference, because the same lambda is
  // used on both sides of the relaunch.
  const auto gems = [&] { return game.GetAsset<ObscuredIntVariable>("PlayerGems").Value(); };
  std::vector<ReceiveItemAnimationCommand> flown;
  // Kept as a lambda so that the same subscription can be made again on the relaunched game's
  // channel.
  const auto watch = [&] {
    game.GetAsset<ShowReceiveItemAnimationEventChannel>("ShowReceiveItemAnimation")
        .AddListener(&game.owner, [&](const ReceiveItemAnimationCommand& command) { flown.push_back(command); });
  };
  watch();
  game.GetAsset<BoolVariable>("RewardedObjectsFree").SetValue(true);
  Step("1");
  Step("6");
  ASSERT_TRUE(Object("6").IsUnlocked());
  EXPECT_EQ(game.GetAsset<ObscuredIntVariable>("TycoonGemsIncome").Value(), 5);
  // The waits bracket each payment by about a second: nothing at 59 s, 5 gems at 61 s, 10 at 121
  // s. Paying at purchase, or on a shorter period, would already fail the check at 59 s.
  game.Wait(59);
  EXPECT_EQ(gems(), 0);
  game.Wait(2);
  EXPECT_EQ(gems(), 5);
  ASSERT_EQ(flown.size(), 1u);
  EXPECT_EQ(flown[0].ItemId, TycoonManager::kGemItemId);
  EXPECT_EQ(flown[0].Count, 5);
  EXPECT_THAT(recording->lines, ::testing::Contains("game resource 1 GEMS 5 TYCOON GemsIncome"));
  game.Wait(60);
  EXPECT_EQ(gems(), 10);
  SaveSystem::Instance().Save();
  // An hour away pays nothing; the restored object pays again after a minute of play.
  game.Relaunch(3600);
  // The animations seen before the relaunch are dropped, so the final count of 1 covers the new
  // session alone. Had the 3600 s away been paid, that would be 60 payments of 5 and a balance of
  // 310 instead of 10.
  flown.clear();
  watch();
  EXPECT_EQ(gems(), 10);
  game.Wait(59);
  EXPECT_EQ(gems(), 10);
  game.Wait(2);
  EXPECT_EQ(gems(), 15);
  EXPECT_EQ(flown.size(), 1u);
}

TEST_F(TycoonTest, SavedUnlocksAreReplayedAtARelaunchWithoutEffects) {
  Step("1");
  Var("PlayerGold").SetValue(100);
  Step("2");
  Step("3");
  // An odd balance that no price explains: if the replay charged for objects 2 and 3 again, or
  // reset the wallet, it would no longer be 7.
  Var("PlayerGold").SetValue(7);
  SaveSystem::Instance().Save();
  game.Relaunch();
  EXPECT_EQ(SaveSystem::Instance().SavesCount, 0) << "the restore saves nothing";
  // The purchases before the relaunch raised the counter, so it starts again from zero along with
  // a new subscription.
  interstitials = 0;
  game.GetAsset<VoidEventChannel>("OnInterAdRequest").AddListener(&game.owner, [this] { ++interstitials; });
  for (std::string_view id : {"1", "2", "3"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Object(id).IsUnlocked());
    // No time has been waited since the relaunch, so the full scale of 2 shows that the piece was
    // put there at once and isn't growing.
    EXPECT_FLOAT_EQ(Piece(id).LocalScale().x, 2.0f) << "no animation";
    EXPECT_FALSE(game.Find(fmt::format("Farm/{}/Fx", id)).IsActive()) << "no puff";
  }
  EXPECT_TRUE(Object("5").CanBeUnlocked()) << "the gate follows restored parents";
  EXPECT_TRUE(Object("4").CanBeUnlocked());
  EXPECT_FALSE(Object("4").IsUnlocked());
  EXPECT_EQ(Var("PlayerGold").Value(), 7);
  EXPECT_EQ(Var("TycoonIncome").Value(), 2 + 3 + 5);
  // Gives a request that was merely put off to a later frame the chance to arrive before the count
  // is checked.
  game.Frames(2);
  EXPECT_EQ(interstitials, 0);
}

TEST_F(TycoonTest, SavedUnlocksWaitForTheTutorial) {
  Step("1");
  // Buying object 1 has just set this flag to true through OnUnlock, so it has to be put back
  // before saving. The save then holds an unlocked object and an unfinished tutorial, and the
  // object must come back locked with its plate on offer.
  game.GetAsset<BoolVariable>("TutorialCompleted").SetValue(false);
  SaveSystem::Instance().Save();
  game.Relaunch();
  EXPECT_FALSE(Object("1").IsUnlocked());
  EXPECT_TRUE(PlateShown("1"));
}

TEST_F(TycoonTest, IncomeTicksPerSecondOfGameTimeIntoTheStoreAndIsCollected) {
  Step("1");
  Var("PlayerGold").SetValue(100);
  Step("2");
  const int64_t start = Var("TycoonStorage").Value();
  // Objects 1 and 2 earn 2 + 3 = 5 a second, and 3.5 s contain three whole ticks, hence 15. The
  // extra half second keeps the check clear of a tick's edge.
  game.Wait(3.5f);
  EXPECT_EQ(Var("TycoonStorage").Value() - start, 3 * 5);
  // With the time scale at 0 the wait runs without game time passing. The scale is set back to 1
  // before the collection below.
  Time::SetScale(0);
  game.Wait(3);
  Time::SetScale(1);
  EXPECT_EQ(Var("TycoonStorage").Value() - start, 3 * 5) << "frozen while paused";
  const int64_t stored = Var("TycoonStorage").Value();
  game.Get<TycoonWalletStorage>("Store").TycoonStorageButton_OnPlayerEntered();
  EXPECT_EQ(Var("TycoonStorage").Value(), 0);
  // The wallet held 100 and object 2 took 30 of it, so the collection adds the stored sum to 70.
  EXPECT_EQ(Var("PlayerGold").Value(), 70 + stored);
}

// Money saved at the edge of its type holds there: an income tick, a collection and the gems income neither wrap nor
// overflow.
TEST_F(TycoonTest, MoneyAtTheEdgeOfItsTypeHoldsThere) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int kMostGems = std::numeric_limits<int>::max();
  game.GetAsset<BoolVariable>("RewardedObjectsFree").SetValue(true);
  Step("1");
  Var("PlayerGold").SetValue(100);
  Step("2");
  Step("6");
  // The limits are set after the purchases. The store is already full, gold is one short of its
  // limit, and gems are one short while the next payment is 5, so a plain addition would overflow
  // in each case.
  Var("TycoonStorage").SetValue(kMost);
  Var("PlayerGold").SetValue(kMost - 1);
  game.GetAsset<ObscuredIntVariable>("PlayerGems").SetValue(kMostGems - 1);
  // Long enough for some sixty income ticks and one gems payment, which falls at 60 s.
  game.Wait(61);
  EXPECT_EQ(Var("TycoonStorage").Value(), kMost);
  EXPECT_EQ(game.GetAsset<ObscuredIntVariable>("PlayerGems").Value(), kMostGems);
  game.Get<TycoonWalletStorage>("Store").TycoonStorageButton_OnPlayerEntered();
  EXPECT_EQ(Var("PlayerGold").Value(), kMost);
  // The store is emptied completely even though the wallet had room for only 1 more.
  EXPECT_EQ(Var("TycoonStorage").Value(), 0);
  game.GetAsset<BoolVariable>("TycoonAutoCollect").SetValue(true);
  // With automatic collection on, at least one more tick reaches a wallet that is already full,
  // and it has to stay there.
  game.Wait(1.5f);
  EXPECT_EQ(Var("PlayerGold").Value(), kMost);
}

TEST_F(TycoonTest, TheStoreShowsOnlyOnceItsObjectIsUnlocked) {
  EXPECT_FALSE(game.Find("Store/Button").IsActive());
  Step("1");
  EXPECT_TRUE(game.Find("Store/Button").IsActive());
  // The store is linked to object 1, and after that unlock it must be listed exactly once.
  EXPECT_EQ(game.GetAsset<TycoonStorageListSO>("TycoonStores").list.size(), 1u);
}

TEST_F(TycoonTest, TheSaverSavesOncePerPeriodOfGameTime) {
  // Counted relative to the saves made so far, so that any made while loading don't matter. The
  // cooldown is 5 s: the checks fall at 5.1 s and 10.1 s, just past the first and second period.
  const int saves = SaveSystem::Instance().SavesCount;
  game.Wait(5.1f);
  EXPECT_EQ(SaveSystem::Instance().SavesCount, saves + 1);
  game.Wait(5);
  EXPECT_EQ(SaveSystem::Instance().SavesCount, saves + 2);
}

TEST_F(TycoonTest, TheProgressLockAndTheLobbyOpenAtTheirCountAndStayOpen) {
  Step("1");
  // One of the two required unlocks is done, so the barrier stands and the label reads 1 / 2.
  game.Frames(2);
  EXPECT_TRUE(game.Find("Orchard/Barrier").IsActive());
  EXPECT_FALSE(game.Find("Orchard/Open").IsActive());
  EXPECT_THAT(game.Get<WorldText>("Lobby/Label").text, ::testing::HasSubstr("1 / 2"));
  Var("PlayerGold").SetValue(100);
  Step("2");
  game.Wait(1.5f);
  EXPECT_FALSE(game.Find("Orchard/Barrier").IsActive());
  EXPECT_TRUE(game.Find("Orchard/Open").IsActive());
  // Asked through the pointer-returning Find because the body is expected to be gone, not just
  // hidden.
  EXPECT_EQ(game.Find("Lobby").Find("Body"), nullptr);
  game.Relaunch();
  game.Frames(2);
  EXPECT_FALSE(game.Find("Orchard/Barrier").IsActive()) << "reopened from the restored count";
  EXPECT_EQ(game.Find("Lobby").Find("Body"), nullptr) << "the lobby remembers that it is open";
}

// A door whose trigger reaches 2 m in front of it, the player, and a cart that is not the player.
constexpr std::string_view kDoorYaml = R"(
layers: [Ground, Player]
objects:
  - { name: Ground, layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: { size: [40, 1, 40] }] }
  - name: Door
    position: [0, 0, 5]
    components: [BoxCollider: { size: [2, 2, 2], center: [0, 1, -1], trigger: true }, TycoonDoor: { leaf: ./Leaf, openAngle: 90, closeDelay: 1, duration: 0.2 }]
    children: [{ name: Leaf, rotation: [0, 30, 0] }]
  - { name: Player, layer: Player, tag: Player, components: [CharacterMover: { radius: 0.3, height: 1.6 }] }
  - { name: Cart, position: [20, 0, 20], components: [CharacterMover: { radius: 0.3, height: 1.6 }] }
)";

TEST(TycoonDoorTest, OpensWhileThePlayerIsNearAndShutsAMomentAfterTheyLeave) {
  TestGame game{kDoorYaml};
  SceneObject& leaf = game.Find("Door/Leaf");
  // The leaf rests at a yaw of 30 and opens by 90, so the test expects 30 when shut and 120 when
  // open; the opening angle is added to the authored rotation and doesn't replace it.
  const auto yaw = [&] { return EulerAngles(leaf.LocalRotation()).y; };
  // The trigger is centred 1 m in front of the door and spans z from 3 to 5, so z = 4 is its
  // middle. The test doesn't move the cart away again, so the later shutting also shows that a
  // cart doesn't hold the door open.
  game.Find("Cart").SetPosition({0, 0, 5 - 1});
  game.Wait(0.5f);
  EXPECT_NEAR(yaw(), 30, 0.1f) << "only the player opens it";

  game.Find("Player").SetPosition({0, 0, 5 - 1});
  game.Wait(0.5f);
  EXPECT_TRUE(game.Get<TycoonDoor>("Door").IsOpen());
  EXPECT_NEAR(yaw(), 120, 0.1f);

  // After 0.5 s the closeDelay of 1 s is still running and the leaf hasn't moved. After 1.5 s both
  // the delay and the 0.2 s swing are over.
  game.Find("Player").SetPosition({-10, 0, 0});
  game.Wait(0.5f);
  EXPECT_NEAR(yaw(), 120, 0.1f) << "it waits before it shuts";
  game.Wait(1);
  EXPECT_FALSE(game.Get<TycoonDoor>("Door").IsOpen());
  EXPECT_NEAR(yaw(), 30, 0.1f);

  // The player leaves for 0.5 s, less than the delay, and returns. The last wait outlasts the
  // delay, so a pending shutting that wasn't cancelled by the return would show up as a closed
  // door.
  game.Find("Player").SetPosition({0, 0, 5 - 1});
  game.Wait(0.1f);
  game.Find("Player").SetPosition({-10, 0, 0});
  game.Wait(0.5f);
  game.Find("Player").SetPosition({0, 0, 5 - 1});
  game.Wait(1.5f);
  EXPECT_NEAR(yaw(), 120, 0.1f) << "coming back in time keeps it open";
}

}  // namespace
}  // namespace tycoon
