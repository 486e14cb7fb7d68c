/*
 * Drives the offer buttons, the purchase popup and the starter-pack invoker through the variables
 * and channels that connect them. A button puts its offer in a shared variable and raises an open
 * event, the popup reads that variable when it opens, and confirming makes the purchase. The
 * invoker works apart from them: it waits for its cooldown and for a free screen, then raises its
 * own event. The tests invoke buttons and set flags directly, and look at the resulting flags,
 * labels, counts and errors.
 */
#include "monetization/offers/offers.h"

#include "support/test_game.h"

namespace monetization {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tests::TestGame;

/// An offer popup with two offers that switch flags, a HUD button for each (one missing its label), and a starter-pack
/// invoker on a 2-second cooldown.
constexpr std::string_view kYaml = R"(
assets:
  - { type: BoolVariable, each: [GotA, GotB, Available, PopupShowed, ScreenShowed, PackShowed, Lock] }
  - { type: SetBoolVariableValue, name: GiveA, value: true, variable: GotA }
  - { type: SetBoolVariableValue, name: GiveB, value: true, variable: GotB }
  - { type: NoAdsPurchase, name: OfferA, ID: a, title: t.a, description: t.a, actions: [GiveA] }
  - { type: NoAdsPurchase, name: OfferB, ID: b, title: t.b, description: t.b, actions: [GiveB] }
  - { type: StarterPackPurchase, name: Pack, ID: pack }
  - { type: PurchaseVariable, name: Current }
  - { type: UIVoidEventChannel, each: [OpenOffer, OpenPack] }
terms:
  t.a: [Offer A]
  t.b: [Offer B]
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: ButtonA
        components:
          - RectTransform
          - ui.Image
          - Button
          - UIPurchaseButton: { purchase: OfferA, currentPurchase: Current, isAvailable: Available, button: ., openPopupEventChannel: OpenOffer, iconSprite: ., label: ./Label }
        children: [{ name: Label, components: [RectTransform, Label] }]
      - name: Broken
        components:
          - RectTransform
          - ui.Image
          - UIPurchaseButton: { purchase: OfferB, isAvailable: Available, openPopupEventChannel: OpenOffer, iconSprite: . }
      - name: Popup
        active: false
        components:
          - RectTransform
          - UIPurchasePopup: { currentPurchase: Current, description: ./Text, confirmButton: ./Confirm, cancelButton: ./Cancel }
        children:
          - { name: Text, components: [RectTransform, Label] }
          - { name: Confirm, components: [RectTransform, ui.Image, Button] }
          - { name: Cancel, components: [RectTransform, ui.Image, Button] }
  - name: Invoker
    components:
      - StarterPackPopupInvoker: { lockShowPack: Lock, isPopupShowed: PopupShowed, isScreenShowed: ScreenShowed, starterPack: Pack, showEvent: OpenPack, cooldown: 2, isStarterPackShowed: PackShowed }
)";

// The game loads in its member initialiser, so the listeners are added to a loaded scene. The
// single frame at the end lets the components run once. By then the button with missing references
// has logged its error, which the tests on other subjects take out first.
struct Fixture {
  TestGame game{kYaml};
  int opened = 0, packs = 0;

  Fixture() {
    // The popup opens as the interface controller would open it.
    game.GetAsset<UIVoidEventChannel>("OpenOffer").AddListener(&game.owner, [this] {
      ++opened;
      game.Get<UIPurchasePopup>("Popup").Open();
    });
    game.GetAsset<UIVoidEventChannel>("OpenPack").AddListener(&game.owner, [this] { ++packs; });
    game.Frames(1);
  }
  // The click event is invoked directly, so no pointer position or hit test is involved.
  void Click(std::string_view button) { game.Get<Button>(button).onClick.Invoke(); }
  bool Got(std::string_view flag) { return game.GetAsset<BoolVariable>(flag).Value(); }
};

TEST(Offers, AButtonMissingAReferenceLogsOnceAndGoesWhileTheOtherFollowsItsFlag) {
  Fixture f;
  EXPECT_THAT(f.game.TakeErrors(), ElementsAre(HasSubstr("Missing references in UIPurchaseButton Broken")));
  // Another frame must add no second error: a check repeated on each update would fill the log.
  f.game.Frames(1);
  EXPECT_THAT(f.game.TakeErrors(), ::testing::IsEmpty());
  SceneObject& button = f.game.Find("ButtonA");
  EXPECT_FALSE(button.IsActiveSelf()) << "not available";
  f.game.GetAsset<BoolVariable>("Available").SetValue(true);
  // No frame runs between setting the flag and this check, so the button has to react to the
  // change of the variable itself, even while its own object is inactive.
  EXPECT_TRUE(button.IsActiveSelf());
  EXPECT_EQ(f.game.Get<Label>("ButtonA/Label").text, "Offer A");
}

TEST(Offers, ThePopupGrantsOnConfirmationOnlyAndShowsTheOfferHeldWhenItOpens) {
  Fixture f;
  f.game.TakeErrors();
  f.game.GetAsset<BoolVariable>("Available").SetValue(true);
  // The click goes through the whole chain: the offer is stored, the channel raised, and the
  // listener of the fixture opens the popup.
  f.Click("ButtonA");
  EXPECT_EQ(f.opened, 1);
  EXPECT_TRUE(f.game.Find("Popup").IsActiveSelf());
  f.Click("Popup/Cancel");
  EXPECT_FALSE(f.game.Find("Popup").IsActiveSelf());
  EXPECT_FALSE(f.Got("GotA")) << "cancelling grants nothing";
  // The offer is replaced without a button. The popup must take what the variable holds at this
  // opening, not OfferA left from the cancelled one.
  f.game.GetAsset<PurchaseVariable>("Current").SetValue(&f.game.GetAsset<Purchase>("OfferB"));
  f.game.GetAsset<UIVoidEventChannel>("OpenOffer").Invoke();
  EXPECT_EQ(f.game.Get<Label>("Popup/Text").text, "Offer B");
  f.Click("Popup/Confirm");
  EXPECT_TRUE(f.Got("GotB"));
  // Confirming now must not also grant the offer that was cancelled earlier, as it would if a
  // handler from the first opening were still attached.
  EXPECT_FALSE(f.Got("GotA"));
  EXPECT_EQ(f.game.GetAsset<Purchase>("OfferB").Count(), 1);
}

TEST(Offers, TheStarterPackWaitsForNoPopupAndComesOnceUnlessOwned) {
  Fixture f;
  f.game.TakeErrors();
  f.game.GetAsset<BoolVariable>("PopupShowed").SetValue(true);
  // Three seconds outlast the 2-second cooldown, so only the popup is holding the pack back.
  f.game.Wait(3);
  EXPECT_EQ(f.packs, 0) << "held back while a popup is open";
  f.game.GetAsset<BoolVariable>("PopupShowed").SetValue(false);
  // Two frames are enough once the popup has gone, so the cooldown kept running behind it and did
  // not start again.
  f.game.Frames(2);
  EXPECT_EQ(f.packs, 1);
  EXPECT_TRUE(f.Got("PackShowed"));
  f.game.Wait(3);
  EXPECT_EQ(f.packs, 1) << "once per load";

  // Ownership is the saved purchase count, which lasts through the relaunch. The flag is false
  // again in the new launch and stays so after the cooldown has passed, since an owned pack is not
  // offered.
  f.game.GetAsset<Purchase>("Pack").MakePurchase();
  f.game.Relaunch();
  f.game.Wait(3);
  EXPECT_FALSE(f.Got("PackShowed"));
  // The incomplete button logs again because the scene was loaded anew. It is the only error, so
  // skipping an owned pack is silent.
  EXPECT_THAT(f.game.TakeErrors(), ElementsAre(HasSubstr("Broken")));
}

}  // namespace
}  // namespace monetization
