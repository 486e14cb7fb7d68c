/*
 * Takes an object from locked to available to unlocked, and tells the plate, the wallet, the
 * income counter, the save and analytics on the way. MakeBeUnlockable sets up the plate and then
 * checks the save; the plate only reports that a player stepped on, and the object decides whether
 * that buys anything. A purchase and a restore both pass through Reveal, which makes the next
 * objects available, so a saved chain unfolds by recursion inside one call. The flags
 * `canBeUnlocked` and `unlocked` are what stop an object from passing a stage twice.
 */
#include "tycoon/objects/tycoon_object.h"

#include "engine/audio/audio.h"
#include "engine/content/command.h"
#include "engine/tween/scene_tweens.h"
#include "framework/analytics/analytics_service.h"
#include "framework/helpers/number_text.h"
#include "framework/services/service_locator.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "world/can_disable_own_physics.h"

namespace tycoon {

bool TycoonObject::Validate() { return ValidateFields(TypeOf<TycoonObject>(), this, Self().Name()); }

namespace {

void DesignEvent(std::string_view name) {
  if (AnalyticsService* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

void SetCollidersEnabled(SceneObject& root, bool enabled, bool includeInactive) {
  for (Collider* collider : root.GetAllInChildren<Collider>(includeInactive)) collider->SetEnabled(enabled);
}

}  // namespace

// Service

void TycoonObjectsService::RegisterObject(TycoonObject& object) {
  objects.emplace_back(&object);
  // A restored object is unlocked before it registers, so it is counted here and sends no event. A
  // locked one is counted by UnlockReact when it is bought.
  if (object.IsUnlocked()) {
    ++unlockedObjects;
  } else {
    object.OnUnlockForAnalytics.AddListener(this, &TycoonObjectsService::UnlockReact);
  }
}

void TycoonObjectsService::UnlockReact(TycoonObject& object) {
  // The number includes restored objects: with 12 restored, the first purchase reports 13. With
  // the limit at 40, number 39 still carries the area, the object and the play time, while number
  // 40 is sent bare.
  const int n = ++unlockedObjects;
  if (AnalyticsService* analytics = ServiceLocator::Find<AnalyticsService>()) {
    if (n < detailEventLimit) {
      analytics->NewDesignEvent(
          fmt::format("{} {}:{}:{}", UnlockObjectEventName, n, object.GetAreaID(), object.GetObjectID()),
          playTime ? playTime->Value() : 0.0f);
    } else {
      analytics->NewDesignEvent(fmt::format("{} {}", UnlockObjectEventName, n));
    }
  }
  OnUnlockObject.Invoke();
}

Task TycoonServiceRegistration::Register(const ServiceLocatorInitializer& initializer) {
  ServiceLocator::SetService(std::make_shared<TycoonObjectsService>(playTime));
  DebugDispatcher::Log("TycoonObjectsService initialized", initializer.Name());
  co_return;
}

// Plate

void TycoonButton::Init(TycoonObject& owner) {
  // Set before anything else, because the text and price methods below read the owner through it.
  tycoonObject = &owner;
  ApplyLocalization();
  // The name follows the language when the player changes it.
  Localisation::Current().OnLanguageChanged.RemoveListener(this, &TycoonButton::ApplyLocalization);
  Localisation::Current().OnLanguageChanged.AddListener(this, &TycoonButton::ApplyLocalization);
  if (owner.IsRewarded()) {
    ApplyRewardVisual();
    // Removing first keeps a second Init from leaving two listeners. The direct call afterwards
    // shows the present state, since the listener reacts only to later changes.
    rewardFreeVar->OnValueChanged.RemoveListener(this, &TycoonButton::OnRewardFreeChanged);
    rewardFreeVar->OnValueChanged.AddListener(this, &TycoonButton::OnRewardFreeChanged);
    OnRewardFreeChanged();
  } else {
    // Must come before the wallet check, which compares against the price cached here.
    ApplyPrice();
    walletVar->OnValueChanged.RemoveListener(this, &TycoonButton::OnWalletAmountChanged);
    walletVar->OnValueChanged.AddListener(this, &TycoonButton::OnWalletAmountChanged);
    OnWalletAmountChanged();
  }
}

void TycoonButton::ApplyLocalization() {
  if (!tycoonObject) return;
  const TycoonObject& owner = *tycoonObject;
  if (nameMesh) nameMesh->text = owner.ObjectName() ? owner.ObjectName().Text() : std::string();
  if (!incomeMesh) return;
  incomeMesh->text = owner.IsRewarded() ? "(+" + MathUtils::RoundInt(owner.GemsIncome()) + " <sprite=2>)"
                                        : "(+" + TycoonUtils::RoundLong(owner.Income()) + "<sprite=1>)";
}

void TycoonButton::ApplyPrice() {
  unlockPrice = tycoonObject->UnlockPrice();
  if (priceMesh) priceMesh->text = "<sprite=0> " + TycoonUtils::RoundLong(unlockPrice);
}

void TycoonButton::OnWalletAmountChanged() {
  // A wallet that holds exactly the price counts as enough, the same rule as in the purchase
  // itself.
  if (walletVar->Value() < unlockPrice) {
    ApplyNotEnoughMoneyVisual();
  } else {
    ApplyEnoughMoneyVisual();
  }
}

void TycoonButton::ApplyEnoughMoneyVisual() { ApplyMoneyVisual(enoughColor, enoughPriceColor); }

void TycoonButton::ApplyNotEnoughMoneyVisual() { ApplyMoneyVisual(notEnoughColor, notEnoughPriceColor); }

void TycoonButton::ApplyMoneyVisual(Color sprites, Color price) {
  if (rewardHolder) rewardHolder->SetActive(false);
  if (priceHolder) priceHolder->SetActive(true);
  Tint(sprites);
  if (priceMesh) priceMesh->color = price;
}

void TycoonButton::ApplyRewardVisual() {
  if (priceHolder) priceHolder->SetActive(false);
  if (rewardHolder) rewardHolder->SetActive(true);
  Tint(rewardedColor);
}

void TycoonButton::OnRewardFreeChanged() {
  if (priceHolder) priceHolder->SetActive(false);
  if (rewardHolder) rewardHolder->SetActive(!rewardFreeVar->Value());
}

void TycoonButton::Tint(Color sprites) {
  for (Mesh* mesh : {buttonSprite.Get(), iconSprite.Get(), priceBackgroundSprite.Get()}) {
    // The version goes up only when the colour really changes, so a wallet change that leaves the
    // tint alone does not mark the mesh as changed.
    if (!mesh || mesh->color == sprites) continue;
    mesh->color = sprites;
    ++mesh->version;
  }
}

void TycoonButton::OnTriggerEnter(Collider& other) {
  if (other.Self().HasTag(playerTag)) OnPlayerEntered.Invoke();
}

void TycoonButton::OnDestroy() {
  // Both variables are cleared whichever of them Init listened to; the plate does not remember the
  // branch.
  rewardFreeVar->OnValueChanged.RemoveListeners(this);
  walletVar->OnValueChanged.RemoveListeners(this);
  Localisation::Current().OnLanguageChanged.RemoveListeners(this);
}

// Object

void TycoonObject::OnLoaded(Checks& checks) {
  // This is also the key of the saved flag, so changing either part makes an existing save miss
  // the object. The parts are simply joined: area "A_1" with object "2" and area "A" with object
  // "1_2" both give TYCOON_OBJECT_A_1_2, which the uniqueness check catches.
  id = fmt::format("TYCOON_OBJECT_{}_{}", AreaID, ObjectID);
  checks.Unique("tycoon object id", id);
  // The rewarded route never touches the wallet, so a price here would have no effect.
  checks.Expect(!rewarded || unlockPrice == 0, "unlockPrice", "a rewarded object costs 0");
  checks.Expect(unlockPrice >= 0 && income >= 0, "unlockPrice", "prices and incomes are not negative");
  for (const Ref<TycoonObject>& next : nextObjects) {
    checks.Expect(static_cast<bool>(next), "nextObjects", "has an empty element");
  }
}

void TycoonObject::OnCreate() {
  if (unlockableOnAwake) MakeBeUnlockable();
}

void TycoonObject::OnDestroy() {
  // The counter lists a modifier stored inside this object, so it has to be taken out before the
  // object goes.
  if (incomeModifier) incomeCounter->RemoveModifier(*incomeModifier, true);
  isRewardedAvailable->OnValueChanged.RemoveListeners(this);
  rewardFreeVar->OnValueChanged.RemoveListeners(this);
}

void TycoonObject::MakeBeUnlockable() {
  // Available once: a second route must not list, register or charge the object again.
  if (!unlockButton || canBeUnlocked || unlocked) return;
  objectList->List().emplace_back(this);
  // Set before the listeners and the calls below, because OnRewardAvailabilityChanged and the
  // plate's handler do nothing while it is false.
  canBeUnlocked = true;
  unlockButton->Init(*this);
  unlockButton->Self().SetActive(true);
  unlockButton->OnPlayerEntered.AddListener(this, &TycoonObject::TycoonButton_OnPlayerEntered);
  if (rewarded) {
    isRewardedAvailable->OnValueChanged.AddListener(this, &TycoonObject::OnRewardAvailabilityChanged);
    rewardFreeVar->OnValueChanged.AddListener(this, &TycoonObject::OnRewardAvailabilityChanged);
    OnRewardAvailabilityChanged();
  }
  OnAvailable.Invoke();
  // Last on purpose: a saved object unlocks inside this call, which takes it off the list again
  // and clears `unlockButton`, so nothing after it may use the plate.
  Init();
}

void TycoonObject::Init() {
  bool saved = false;
  // Until the tutorial is complete a saved flag is ignored and the object stays for sale.
  // Registration follows the restore, so in a saved chain A, B, C the service receives C first and
  // A last.
  if (SaveSystem::Instance().TryGetBool(id, saved) && saved && tutorialCompleted->Value()) SilentUnlock();
  ServiceLocator::Get<TycoonObjectsService>().RegisterObject(*this);
}

void TycoonObject::OnRewardAvailabilityChanged() {
  if (!canBeUnlocked || unlocked || !unlockButton) return;
  // With neither an advertisement ready nor free rewards the plate is hidden, and it returns when
  // either variable changes.
  unlockButton->Self().SetActive(rewardFreeVar->Value() || isRewardedAvailable->Value());
}

void TycoonObject::TycoonButton_OnPlayerEntered() {
  if (!canBeUnlocked || unlocked) return;
  if (rewarded) {
    if (rewardFreeVar->Value()) {
      Unlock();
      return;
    }
    // The player can step off and on again while the advertisement runs; this prevents a second
    // request.
    if (adShowing) return;
    DebugDispatcher::Log("TycoonObject " + Name());
    monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
    if (!ads) {
      OnRewardedClose(false);
      return;
    }
    // Raised before the request, so an answer that comes back within the call still clears it.
    adShowing = true;
    ads->ShowRewarded(Name(), Callback<bool>(this, &TycoonObject::OnRewardedClose));
    return;
  }
  if (unlockWallet->Value() < unlockPrice) return;
  // The money leaves before the unlock, so everything Unlock sets off, its save included, already
  // sees the lower balance.
  unlockWallet->SetValue(SaturatingSubtract(unlockWallet->Value(), unlockPrice));
  Unlock();
}

void TycoonObject::OnRewardedClose(bool success) {
  // Cleared on failure too, so stepping on the plate again can make another attempt.
  adShowing = false;
  DesignEvent(fmt::format("Rewarded TycoonObject:{}:{}", Name(), success ? "SUCCESS" : "FAIL"));
  if (success) Unlock();
}

void TycoonObject::Reveal(bool animate) {
  auto& list = objectList->List();
  // An object unlocked directly, without having become available, is not on the list; then nothing
  // is erased.
  if (const auto found = std::ranges::find(list, Ref<TycoonObject>(this)); found != list.end()) list.erase(found);
  unlocked = true;
  canBeUnlocked = false;
  // Runs while the plate still exists, because moving pieces start from its position.
  SetUnlockingObjectsActive(true, animate);
  if (unlockButton) {
    unlockButton->OnPlayerEntered.RemoveListener(this, &TycoonObject::TycoonButton_OnPlayerEntered);
    unlockButton->Self().Destroy();
    unlockButton->Self().SetActive(false);
    unlockButton = nullptr;
  }
  // At launch this recurses through the saved objects, which are all revealed before this one's
  // income is added. A loop in `nextObjects` ends here, since `unlocked` is already set.
  MakeNextObjectsAvailable();
  UpdateIncome();
}

void TycoonObject::Unlock() {
  if (unlocked) return;
  Reveal(true);
  PlayUnlockEffect();
  DesignEvent(fmt::format("Unlock:{}:{}", AreaID, ObjectID));
  if (tycoonObjectOpenedEventChannel) tycoonObjectOpenedEventChannel->Invoke({tycoonObjectTag});
  OnUnlockForAnalytics.Invoke(*this);
  if (rewarded) {
    isRewardedAvailable->OnValueChanged.RemoveListeners(this);
    rewardFreeVar->OnValueChanged.RemoveListeners(this);
    if (gemsIncomeVar) gemsIncomeVar->SetValue(SaturatingAdd(gemsIncomeVar->Value(), gemsIncome));
  }
  SaveSystem::Instance().SetBool(id, true);
  OnUnlock.Invoke();
  if (OnInterAdRequest) OnInterAdRequest->Invoke();
  // Saved after OnUnlock and the other events, so whatever their listeners stored goes out
  // together with the flag.
  SaveSystem::Instance().Save();
}

void TycoonObject::PlayUnlockEffect() {
  if (!unlockEffect) return;
  // Activated before the searches below, which skip inactive children and would otherwise find no
  // emitters or sources.
  unlockEffect->SetActive(true);
  for (ParticleEmitter* emitter : unlockEffect->GetAllInChildren<ParticleEmitter>(false)) emitter->Emit(puffCount);
  for (AudioSource* source : unlockEffect->GetAllInChildren<AudioSource>(false)) source->Play();
}

void TycoonObject::SilentUnlock() {
  if (unlocked) return;
  Reveal(false);
  // Raised instead of OnUnlock, so a listener that must notice restores as well has to subscribe
  // to both, as the gate below does.
  OnSilentUnlock.Invoke();
  if (rewarded) {
    isRewardedAvailable->OnValueChanged.RemoveListeners(this);
    rewardFreeVar->OnValueChanged.RemoveListeners(this);
    if (gemsIncomeVar) gemsIncomeVar->SetValue(SaturatingAdd(gemsIncomeVar->Value(), gemsIncome));
  }
}

void TycoonObject::SetUnlockingObjectsActive(bool active, bool animate) {
  const Vec3 platePosition = unlockButton ? unlockButton->Self().Position() : Self().Position();
  // The loop walks its own copy of the list, so a piece that changes the hierarchy when activated
  // cannot disturb it.
  const std::vector<SceneObject*> pieces = unlockingObjectsParent->Children();
  for (SceneObject* piece : pieces) {
    piece->SetActive(active);
    if (animate && isAnimated) AnimatePiece(*piece, platePosition);
  }
}

void TycoonObject::AnimatePiece(SceneObject& piece, Vec3 platePosition) {
  // The tweens may outlast the piece, so their endings check this reference before touching it.
  Ref<SceneObject> kept(&piece);
  TrySetPhysicsEnabled(piece, false);
  // The authored scale is read before it is overwritten: a piece of scale 2 drops to `startScale`
  // and grows back to 2. The position below is handled in the same way.
  const Vec3 scale = piece.LocalScale();
  piece.SetLocalScale(startScale);
  ScaleTo(piece, scale, duration).SetEase(scaleEase).OnComplete([kept] {
    if (kept) TrySetPhysicsEnabled(*kept, true);
  });
  if (!moveFromButton) return;
  const Vec3 position = piece.Position();
  piece.SetPosition(platePosition);
  SetCollidersEnabled(piece, false, false);
  MoveTo(piece, position, duration).SetEase(moveEase).OnComplete([kept] {
    if (kept) SetCollidersEnabled(*kept, true, true);
  });
}

void TycoonObject::MakeNextObjectsAvailable() {
  for (const Ref<TycoonObject>& next : nextObjects) {
    if (next) next->MakeBeUnlockable();
  }
}

void TycoonObject::UpdateIncome() {
  // The modifier doubles as the mark that the income was added, so a second call cannot add it
  // twice.
  if (incomeModifier) return;
  incomeModifier.emplace();
  incomeModifier->value = income;
  incomeModifier->guid = Guid::New();
  incomeCounter->AddModifier(*incomeModifier);
  incomeCounter->GetCalculatedValue();
}

void TycoonObject::TrySetPhysicsEnabled(SceneObject& target, bool enabled) {
  if (auto* owner = target.GetInChildren<world::ICanDisableOwnPhysics>(true)) owner->SetPhysicsEnabled(enabled);
}

// Gate and checker

void TycoonObjectCombinatorTycoonObjectCombinator::OnCreate() {
  objectsUnlocked = 0;
  totalUnlockObjects = static_cast<int>(targetTycoonObjects.size());
  for (const Ref<TycoonObject>& target : targetTycoonObjects) {
    // Targets may be unlocked before or after the gate is created: with three targets, one already
    // unlocked, the count starts at 1 and two events complete it.
    if (target->IsUnlocked()) {
      ++objectsUnlocked;
      continue;
    }
    target->OnUnlock.AddListener(this, &TycoonObjectCombinatorTycoonObjectCombinator::OnTargetObjectUnlock);
    target->OnSilentUnlock.AddListener(this, &TycoonObjectCombinatorTycoonObjectCombinator::OnTargetObjectUnlock);
  }
  // An empty target list gives 0 == 0 and opens the gate at once.
  if (objectsUnlocked == totalUnlockObjects) UnlockNextObjects();
}

void TycoonObjectCombinatorTycoonObjectCombinator::OnTargetObjectUnlock() {
  if (++objectsUnlocked == totalUnlockObjects) UnlockNextObjects();
}

void TycoonObjectCombinatorTycoonObjectCombinator::UnlockNextObjects() {
  for (const Ref<TycoonObject>& object : objectsToUnlock) object->MakeBeUnlockable();
}

void CheckTycoonObjectUnlock::CheckUnlock() {
  if (tycoonObject->IsUnlocked()) onSuccess->Invoke();
}

}  // namespace tycoon
