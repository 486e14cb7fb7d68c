#pragma once

// The five states of a grove (see wood_chopping.h), one object each, made by the controller when it starts. Each holds
// the controller as its context and reaches the grove only through it. The controller hands zone entries and exits and
// the reward popup's answer to the current state alone.
//
// Initialize numbers the trees and resumes the saved grove: at its regrowth, at its reward, or ready to chop.
// ReadyChopping waits for the player in the zone. Chopping holds the tool in the player's hand and chops while the
// interact button is held. AddReward offers the grove's gold, more after an advertisement. Growing counts the regrowth
// down, saving each whole second, and offers to finish it for an advertisement.

#include "minigames/chopping/lumber.h"
#include "minigames/frame/popups.h"
#include "progression/skins/skins.h"
#include "world/abilities/abilities.h"

namespace minigames {

class WoodChoppingController;

/// What every state of a grove shares: its context, and the events it may answer while current.
class WoodChoppingStateBase : public IState {
 public:
  explicit WoodChoppingStateBase(WoodChoppingController& context) : context(context) {}
  void Enter() override {}
  void Tick() override {}
  void Exit() override {}
  virtual void OnEnterZone() {}
  virtual void OnLostZone() {}
  virtual void OnRewardAnswer(bool /*withAds*/) {}

 protected:
  WoodChoppingController& context;
};

class InitializeState final : public WoodChoppingStateBase {
 public:
  using WoodChoppingStateBase::WoodChoppingStateBase;
  void Enter() override;
};

class ReadyChoppingState final : public WoodChoppingStateBase {
 public:
  using WoodChoppingStateBase::WoodChoppingStateBase;
  void Enter() override;
  void OnEnterZone() override;
};

class ChoppingState final : public WoodChoppingStateBase {
 public:
  using WoodChoppingStateBase::WoodChoppingStateBase;
  void Enter() override;
  void Tick() override;
  void Exit() override;
  void OnEnterZone() override;
  void OnLostZone() override;
  /// The interact button's channel: whether it is held.
  void SetInteractButtonPressed(bool pressed) { interactButtonPressed = pressed; }

 private:
  void TakeTool();
  void ShowInteractButton(bool show);
  void SendProgress(bool animate, bool open = true);
  void StartChop();
  void Land();

  Ref<progression::Skin> currentSkinInRightHand;
  bool toolTaken = false, hasAxe = true, interactButtonPressed = false;
  /// A chop is under way; it lands when `chopLeft` runs out.
  bool isAnimationPlayed = false;
  /// The animatable of the player who chops; null when the player has none.
  world::IAnimatable* playerAnimatable = nullptr;
  int currentDamage = 1, tree = -1;
  /// Logs of the grove so far, and of the last hit.
  int currentChoppedLogs = 0, countAddedLog = 0;
  /// Seconds until the chop under way lands.
  float chopLeft = 0;
  LumberData* lumberData = nullptr;
};

class AddRewardState final : public WoodChoppingStateBase {
 public:
  using WoodChoppingStateBase::WoodChoppingStateBase;
  void Enter() override;
  void Exit() override;
  void OnEnterZone() override;
  void OnRewardAnswer(bool withAds) override;

 private:
  void Open();
  void Pay(bool multiplied);

  int64_t income = 0;
  bool opened = false, waitingEntry = false;
  LumberData* lumberData = nullptr;
};

class GrowingState final : public WoodChoppingStateBase {
 public:
  using WoodChoppingStateBase::WoodChoppingStateBase;
  void Enter() override;
  void Tick() override;
  void Exit() override;
  void OnEnterZone() override;
  [[nodiscard]] const MiniGameTimer& Countdown() const { return growingTimer; }

 private:
  void OnTimerAnswer(RewardPopupNameEvent answer);
  void Finish();

  MiniGameTimer growingTimer;
  float saveInterval = 1;  // seconds
  float timeSinceLastSave = 0;
  bool isGrowing = false;
  LumberData* lumberData = nullptr;
};

}  // namespace minigames
