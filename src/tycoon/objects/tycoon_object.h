#pragma once

// Tycoon objects: the buildings, animals and machines of the base, hidden until bought. An object first becomes
// available, once, through one route (from the start, from the object before it, or from an AND gate); its purchase
// plate then shows its name, income and price. Walking onto the plate buys it with the wallet's money, after a
// rewarded advertisement, or for free when rewarded objects are free. The unlock shows its pieces, opens the next
// objects, adds its income, reports, stores a saved flag under its id and saves; it happens once. At launch, once the
// tutorial is complete, each saved unlock is replayed silently as its object becomes available: no animation,
// analytics, flag, interstitial or save, so one launch rebuilds the whole saved chain and its income.

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "framework/channels/event_channel.h"
#include "framework/modifiers/modifiable_counter.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"
#include "shell/services/service_locator_initializer.h"
#include "tycoon/layer.h"

namespace tycoon {

class TycoonObject;

/// The kind of an object, for achievements.
enum class TycoonObjectTag { None = 0, Chopping = 1, Harvest = 2 };

struct TycoonObjectOpenedEventData {
  TycoonObjectTag Tag = TycoonObjectTag::None;
};

class TycoonObjectOpenedEventChannel final : public EventChannel<TycoonObjectOpenedEventData> {};

/// The objects that can be bought now, in the order in which they became available; empty at every launch.
class TycoonObjectListSO final : public Asset {
 public:
  std::vector<Ref<TycoonObject>>& List() {
    isLoaded = true;
    return list;
  }
  /// True from the first access of the launch on.
  [[nodiscard]] bool IsLoaded() const { return isLoaded; }

 protected:
  void OnEnable() override {
    list.clear();
    isLoaded = false;
  }

 private:
  std::vector<Ref<TycoonObject>> list;
  bool isLoaded = false;
};

/// Counts the registered and unlocked objects of the launch and reports each purchase.
class TycoonObjectsService final : public Object {
 public:
  explicit TycoonObjectsService(Ref<FloatVariable> playTime) : playTime(std::move(playTime)) {}

  [[nodiscard]] int UnlockedObjects() const { return unlockedObjects; }
  [[nodiscard]] int CountAllObjects() const { return static_cast<int>(objects.size()); }
  void RegisterObject(TycoonObject& object);
  void UnlockReact(TycoonObject& object);

  /// After each unlock bought in this launch; restored ones do not raise it.
  Event<> OnUnlockObject;

  static constexpr std::string_view UnlockObjectEventName = "Unlock Object";
  int detailEventLimit = 40;

 private:
  std::vector<Ref<TycoonObject>> objects;
  int unlockedObjects = 0;
  Ref<FloatVariable> playTime;
};

/// The step of service registration that registers the tycoon's service, after the groves' storage.
class TycoonServiceRegistration final : public ServiceRegistrationStep {
 public:
  static void Describe(Schema<TycoonServiceRegistration>& s) {
    s.Required("playTime", &TycoonServiceRegistration::playTime);
  }
  Task Register(const ServiceLocatorInitializer& initializer) override;

 private:
  Ref<FloatVariable> playTime;
};

/// A purchase plate: a trigger pad that tells when the player steps on, with the object's name, income and price,
/// tinted by whether the wallet covers the price, or showing an advertisement badge.
class TycoonButton final : public Component {
 public:
  static void Describe(Schema<TycoonButton>& s) {
    s.Field("incomeMesh", &TycoonButton::incomeMesh);
    s.Required("walletVar", &TycoonButton::walletVar);
    s.Field("enoughColor", &TycoonButton::enoughColor);
    s.Field("notEnoughColor", &TycoonButton::notEnoughColor);
    s.Field("enoughPriceColor", &TycoonButton::enoughPriceColor);
    s.Field("notEnoughPriceColor", &TycoonButton::notEnoughPriceColor);
    s.Field("rewardedColor", &TycoonButton::rewardedColor);
    s.Required("rewardFreeVar", &TycoonButton::rewardFreeVar);
    s.Field("rewardHolder", &TycoonButton::rewardHolder);
    s.Field("priceHolder", &TycoonButton::priceHolder);
    s.Field("buttonSprite", &TycoonButton::buttonSprite);
    s.Field("iconSprite", &TycoonButton::iconSprite);
    s.Field("priceBackgroundSprite", &TycoonButton::priceBackgroundSprite);
    s.Field("nameMesh", &TycoonButton::nameMesh);
    s.Field("priceMesh", &TycoonButton::priceMesh);
    s.Field("OnPlayerEntered", &TycoonButton::OnPlayerEntered);
  }

  void Init(TycoonObject& owner);
  void ApplyLocalization();
  void ApplyPrice();
  void OnWalletAmountChanged();
  void ApplyRewardVisual();
  void OnRewardFreeChanged();

  Reactions<> OnPlayerEntered;
  static constexpr std::string_view playerTag = "Player";

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;
  void Tint(Color sprites);
  void ApplyEnoughMoneyVisual();
  void ApplyNotEnoughMoneyVisual();
  void ApplyMoneyVisual(Color sprites, Color price);

  Ref<WorldText> incomeMesh;
  Ref<ObscuredLongVariable> walletVar;
  Color enoughColor{0.45f, 0.85f, 0.35f, 1}, notEnoughColor{0.85f, 0.35f, 0.3f, 1};
  Color enoughPriceColor{1, 1, 1, 1}, notEnoughPriceColor{1, 0.55f, 0.5f, 1};
  Color rewardedColor{0.95f, 0.75f, 0.2f, 1};
  Ref<BoolVariable> rewardFreeVar;
  Ref<SceneObject> rewardHolder, priceHolder;
  Ref<Mesh> buttonSprite, iconSprite, priceBackgroundSprite;
  Ref<WorldText> nameMesh, priceMesh;
  Ref<TycoonObject> tycoonObject;
  int64_t unlockPrice = 0;
};

/// One object of the base: its pieces, its plate, its price or advertisement, its income and what it opens.
class TycoonObject final : public Component {
 public:
  static void Describe(Schema<TycoonObject>& s) {
    s.Field("OnAvailable", &TycoonObject::OnAvailable);
    s.Field("OnUnlock", &TycoonObject::OnUnlock);
    s.Field("OnSilentUnlock", &TycoonObject::OnSilentUnlock);
    s.Field("objectName", &TycoonObject::objectName);
    s.Required("AreaID", &TycoonObject::AreaID);
    s.Required("ObjectID", &TycoonObject::ObjectID);
    s.Field("unlockableOnAwake", &TycoonObject::unlockableOnAwake);
    s.Field("unlockPrice", &TycoonObject::unlockPrice);
    s.Field("income", &TycoonObject::income);
    s.Field("gemsIncome", &TycoonObject::gemsIncome);
    s.Field("nextObjects", &TycoonObject::nextObjects);
    s.Field("isAnimated", &TycoonObject::isAnimated);
    s.Field("duration", &TycoonObject::duration);
    s.Field("moveFromButton", &TycoonObject::moveFromButton);
    s.Field("moveEase", &TycoonObject::moveEase);
    s.Field("startScale", &TycoonObject::startScale);
    s.Field("scaleEase", &TycoonObject::scaleEase);
    s.Field("unlockEffect", &TycoonObject::unlockEffect);
    s.Field("puffCount", &TycoonObject::puffCount);
    s.Required("isRewardedAvailable", &TycoonObject::isRewardedAvailable);
    s.Field("rewarded", &TycoonObject::rewarded);
    s.Required("tutorialCompleted", &TycoonObject::tutorialCompleted);
    s.Required("rewardFreeVar", &TycoonObject::rewardFreeVar);
    s.Required("unlockingObjectsParent", &TycoonObject::unlockingObjectsParent);
    s.Field("unlockButton", &TycoonObject::unlockButton);
    s.Field("OnInterAdRequest", &TycoonObject::OnInterAdRequest);
    s.Required("objectList", &TycoonObject::objectList);
    s.Required("unlockWallet", &TycoonObject::unlockWallet);
    s.Required("incomeCounter", &TycoonObject::incomeCounter);
    s.Field("gemsIncomeVar", &TycoonObject::gemsIncomeVar);
    s.Field("tycoonObjectTag", &TycoonObject::tycoonObjectTag);
    s.Field("tycoonObjectOpenedEventChannel", &TycoonObject::tycoonObjectOpenedEventChannel);
    s.Method("MakeBeUnlockable", &TycoonObject::MakeBeUnlockable);
    s.Command("Validate", &TycoonObject::Validate);
    s.Method("Unlock", &TycoonObject::Unlock);
    s.Method("OnRewardedView", &TycoonObject::OnRewardedView);
  }

  void MakeBeUnlockable();
  /// Whether every reference and list entry holds something; logs the first that does not.
  bool Validate();
  void Unlock();
  void OnRewardedView() { Unlock(); }
  void SilentUnlock();
  void TycoonButton_OnPlayerEntered();
  void OnRewardedClose(bool success);
  void OnRewardAvailabilityChanged();
  void SetUnlockingObjectsActive(bool active, bool animate);
  void MakeNextObjectsAvailable();
  void UpdateIncome();
  /// Switches the physics of the first thing at or below `target` that owns its physics.
  static void TrySetPhysicsEnabled(SceneObject& target, bool enabled);

  [[nodiscard]] bool IsUnlocked() const { return unlocked; }
  [[nodiscard]] bool CanBeUnlocked() const { return canBeUnlocked; }
  [[nodiscard]] bool IsRewarded() const { return rewarded; }
  [[nodiscard]] int64_t UnlockPrice() const { return unlockPrice; }
  [[nodiscard]] int64_t Income() const { return income; }
  [[nodiscard]] int GemsIncome() const { return gemsIncome; }
  [[nodiscard]] const Term& ObjectName() const { return objectName; }
  [[nodiscard]] const std::string& ID() const { return id; }
  [[nodiscard]] const std::string& GetAreaID() const { return AreaID; }
  [[nodiscard]] const std::string& GetObjectID() const { return ObjectID; }
  /// The plate, or null once the object is unlocked.
  [[nodiscard]] TycoonButton* UnlockButton() const { return unlockButton.Get(); }

  /// With the object itself at a full unlock.
  Event<TycoonObject&> OnUnlockForAnalytics;
  Reactions<> OnAvailable;
  Reactions<> OnUnlock;
  Reactions<> OnSilentUnlock;

 private:
  void OnLoaded(Checks& checks) override;
  void OnCreate() override;
  void OnDestroy() override;
  void Init();
  /// The first steps that both unlocks share.
  void Reveal(bool animate);
  void AnimatePiece(SceneObject& piece, Vec3 platePosition);
  /// Shows the effect, puffs its emitters and plays its sounds: a bought unlock's, never a restored one's.
  void PlayUnlockEffect();

  bool unlocked = false;
  Term objectName;
  std::string id;
  std::string AreaID;
  std::string ObjectID;
  bool unlockableOnAwake = false;
  int64_t unlockPrice = 0;
  int64_t income = 0;
  int gemsIncome = 0;
  std::vector<Ref<TycoonObject>> nextObjects;
  bool canBeUnlocked = false;
  bool isAnimated = true;
  float duration = 0.6f;
  bool moveFromButton = false;
  Ease moveEase = Ease::OutQuad;
  Vec3 startScale{0.01f};
  Ease scaleEase = Ease::OutBack;
  /// Inactive until a bought unlock; its emitters puff `puffCount` particles and its sources play once.
  Ref<SceneObject> unlockEffect;
  int puffCount = 24;
  Ref<BoolVariable> isRewardedAvailable;
  bool rewarded = false;
  Ref<BoolVariable> tutorialCompleted;
  Ref<BoolVariable> rewardFreeVar;
  Ref<SceneObject> unlockingObjectsParent;
  Ref<TycoonButton> unlockButton;
  Ref<VoidEventChannel> OnInterAdRequest;
  Ref<TycoonObjectListSO> objectList;
  Ref<ObscuredLongVariable> unlockWallet;
  Ref<LongModifiableCounter> incomeCounter;
  Ref<ObscuredIntVariable> gemsIncomeVar;
  TycoonObjectTag tycoonObjectTag = TycoonObjectTag::None;
  Ref<TycoonObjectOpenedEventChannel> tycoonObjectOpenedEventChannel;

  /// Kept alive while the income counter lists it.
  std::optional<DefaultLongModifier> incomeModifier;
  bool adShowing = false;
};

/// An AND gate: makes its objects available once every one of its targets is unlocked, by purchase or by restore.
class TycoonObjectCombinatorTycoonObjectCombinator final : public Component {
 public:
  static void Describe(Schema<TycoonObjectCombinatorTycoonObjectCombinator>& s) {
    s.Field("targetTycoonObjects", &TycoonObjectCombinatorTycoonObjectCombinator::targetTycoonObjects);
    s.Field("objectsToUnlock", &TycoonObjectCombinatorTycoonObjectCombinator::objectsToUnlock);
  }

 private:
  void OnCreate() override;
  void OnTargetObjectUnlock();
  void UnlockNextObjects();

  std::vector<Ref<TycoonObject>> targetTycoonObjects;
  std::vector<Ref<TycoonObject>> objectsToUnlock;
  int objectsUnlocked = 0;
  int totalUnlockObjects = 0;
};

/// Runs an action when asked, if its object is unlocked.
class CheckTycoonObjectUnlock final : public Component {
 public:
  static void Describe(Schema<CheckTycoonObjectUnlock>& s) {
    s.Required("tycoonObject", &CheckTycoonObjectUnlock::tycoonObject);
    s.Required("onSuccess", &CheckTycoonObjectUnlock::onSuccess);
    s.Method("CheckUnlock", &CheckTycoonObjectUnlock::CheckUnlock);
  }
  void CheckUnlock();

 private:
  Ref<TycoonObject> tycoonObject;
  Ref<ScriptableAction> onSuccess;
};

}  // namespace tycoon
