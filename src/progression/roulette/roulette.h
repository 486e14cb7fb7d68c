#pragma once

// The roulette: a prize wheel of pieces, each a reward with a chance. After a rewarded advertisement the wheel spins
// for a fixed time and stops with one piece under the pointer, which is the piece paid, at the end of the spin. The
// first spins of a player follow a scripted list of pieces; later ones are drawn by the pieces' weights. A count of
// all spins is saved under "ROULETTE_SPINNED". A cooldown timer then blocks the next spin. The popup is opened by a
// zone on the Square that the player walks into.
//
// The wheel is drawn in the interface: its pieces and separators ride a ring whose angle is the wheel's turn, so that
// the icons stay upright. An angle of 0 puts piece 0 under the pointer at the top; piece i sits i piece-angles
// clockwise from it, and the wheel turning by a positive angle brings the pieces counter-clockwise.

#include "engine/audio/audio.h"
#include "engine/tween/tween.h"
#include "progression/rewards/rewards.h"
#include "shell/ui/screens.h"

namespace progression {

/// One piece of the wheel, in wheel order.
struct WheelPiece {
  static void Describe(Schema<WheelPiece>& s);

  Ref<Reward> reward;
  float Chance = 100;
  /// Its place on the wheel, set when the wheel is set up.
  int Index = 0;
  /// The weight of the pieces up to and including this one.
  double _weight = 0;
};

/// The view of one piece: its rarity's colour, the reward's icon and count.
class UIWheelPiece final : public Component {
 public:
  static void Describe(Schema<UIWheelPiece>& s);
  void SetPiece(const WheelPiece& piece);

  Ref<ui::Image> background;
  Ref<ui::Image> icon;
  Ref<Label> countMesh;
};

/// The wheel: builds its pieces and separators when created, spins to a picked piece and pays it when it stops.
class PickerWheel final : public Component {
 public:
  static void Describe(Schema<PickerWheel>& s);

  static constexpr std::string_view kSpinsKey = "ROULETTE_SPINNED";

  void ResetWheel();
  /// Ignored while a spin runs.
  void Spin();
  [[nodiscard]] bool IsSpinning() const { return spinning; }
  /// Degrees; see the file's head.
  [[nodiscard]] float Angle() const { return angle; }
  void SetAngle(float degrees);
  /// The piece nearest the pointer at the present angle.
  [[nodiscard]] int PieceUnderPointer() const;
  /// The scripted entry for this spin, else a draw by weight; counts the spin in the save document.
  int GetRandomPieceIndex();
  /// Where a spin that lands on `index` ends, from the angle 0: the piece's own angle less two turns a second.
  [[nodiscard]] float TargetAngle(int index) const;

  TemplateOf<RectTransform> lineTemplate;
  Ref<SceneObject> linesParent;
  Ref<SceneObject> PickerWheelTransform;
  Ref<SceneObject> wheelCircle;
  TemplateOf<UIWheelPiece> wheelPieceTemplate;
  Ref<SceneObject> wheelPiecesParent;
  Ref<VoidEventChannel> onSpinStartEvent, onSpinEndEvent;
  Ref<AudioSource> audioSource;
  int spinDuration = 8;  // seconds
  float wheelSize = 1;
  /// The ring's radius in canvas units, at a wheel size of 1.
  float radius = 200;
  std::vector<WheelPiece> wheelPieces;
  std::vector<int> randomList;

 private:
  void OnLoaded(Checks& checks) override;
  void OnCreate() override;
  void OnTick();

  bool spinning = false;
  float pieceAngle = 0, halfPieceAngle = 0;
  double accumulatedWeight = 0;
  RandomSource rand;
  std::vector<int> nonZeroChancesIndices;
  std::vector<Ref<RectTransform>> pieceViews, lineViews;
  float angle = 0;
  float previousAngle = 0, currentAngle = 0;
  bool onLine = false;
  Tween spin;
};

/// The roulette's popup: a spin button once the cooldown has ended, the cooldown while it runs, and a spinning text
/// in place of the close button while the wheel turns. It reads the wheel's spinning state each time it opens, so a
/// popup closed mid-spin and opened again still knows the wheel is turning.
class UIRoulettePopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UIRoulettePopup>& s);

  void Open() override;
  void Close() override;
  void Refresh();
  void SpinWithAds();
  [[nodiscard]] bool Spinning() const { return isSpining; }

  Event<> OnSpinEnded;
  Ref<Timer> timer;
  std::vector<int> randomList;
  std::vector<WheelPiece> slots;
  Ref<Button> spinButton;
  Ref<PickerWheel> roulette;
  Ref<Button> closeButton;
  Ref<VoidEventChannel> onRouletteSpinEnd;
  Ref<SceneObject> cooldownVisual;
  Ref<SceneObject> spinningText;

 private:
  void OnLoaded(Checks& checks) override;
  void OnCreate() override;
  void OnSpinEnd();
  void OnSpinAllowed(bool success);

  bool isSpining = false;
  Lifetime openLife;
};

/// A zone on the Square: the player walking in opens the roulette, unless a screen or a popup is open already.
class RouletteInteractableZone final : public Component {
 public:
  static void Describe(Schema<RouletteInteractableZone>& s);

  Ref<UIVoidEventChannel> OnEnterZone;
  Ref<BoolVariable> isPopupShowed, isScreenShowed;

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// The prize under the pointer, read from the wheel's angle as it turns.
class UIWheelPointerPrize final : public Component {
 public:
  static void Describe(Schema<UIWheelPointerPrize>& s);

  Ref<PickerWheel> wheel;
  Ref<Label> countMesh;
  Ref<ui::Image> icon;

 private:
  void OnUpdate() override;

  int shown = -1;
};

void AddRouletteTypes(TypeList& types);

}  // namespace progression
