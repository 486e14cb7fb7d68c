#pragma once

// The tutorial: an ordered list of stages that a scene component runs once. Each stage sends a start and an end design
// event ("Tutorial:" + its name + ":Start" or ":End"), may set shared flags at its start and at its end (which is how
// it shows or hides game features), may show a hint, a dialogue or a looping hand cursor, and ends by a time, an event
// carrying its tutorial identifier, a button's click, the end of its dialogue, or at once. When the last stage ends the
// manager removes its object. The dialogue window has a skip button: a skip runs the start and end of every stage left,
// so their effects all apply, and nothing is tried after it. The manager does nothing when the completed flag is set at
// its start but raise `OnTutorialAlreadyCompleted`; the stages' flags or scene events set that flag.
//
// A stage listens at most once: started a second time (as a skip does to the active stage) it raises its start again
// but does not listen twice, and once ended it hears nothing, so a dialogue hidden by the skip cannot end it again.
// A skip also stops the countdown and cancels a stage still waiting for its delayed start. The skipped flag read at
// load is no skip: only a change of it is.

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "framework/variables/variable.h"
#include "progression/layer.h"
#include "shell/ui/tween_params.h"
#include "world/controls/input_data.h"

namespace progression {

enum class TutorialStageEndCondition : int32_t { TIMER = 0, EVENT = 1, BUTTON_CLICK = 2, DIALOGUE = 3, INSTANT = 4 };

/// One line of a dialogue: who speaks, what they say, and whether it is for computers only.
struct DialogueStage {
  static void Describe(Schema<DialogueStage>& s);

  [[nodiscard]] const std::string& text() const { return _text.Text(); }
  [[nodiscard]] const std::string& name() const { return _name.Text(); }

  Sprite characterImage;
  Term _text, _name;
  /// Skipped on phones.
  bool pcOnly = false;
};

struct TutorialDialogue {
  static void Describe(Schema<TutorialDialogue>& s);

  Reactions<> OnDialogueEnded;
  std::vector<DialogueStage> stages;
};

/// One step of the tutorial, as authored in the manager's list. `owner` owns its subscriptions.
struct TutorialStage {
  static void Describe(Schema<TutorialStage>& s);

  void StartStage(Object& owner);
  /// Nothing unless the stage runs.
  void EndStage();
  /// The countdown of a TIMER stage, once a frame.
  void Tick(float deltaTime);
  [[nodiscard]] bool Running() const { return listening.IsAlive(); }

  std::string stageName;
  Reactions<> OnStageStarted, OnStageEnded;
  Ref<VoidEventChannel> stageStartEvent, stageEndEvent;
  TutorialStageEndCondition endCondition = TutorialStageEndCondition::INSTANT;
  bool hint = false;
  Term hintText;
  bool delayedStart = false;
  float delay = 0;  // seconds
  Ref<Button> button;
  float duration = 0;  // seconds
  Ref<IntEventChannel> endTriggerEvent;
  Ref<TutorialIdentifier> endEventIdentifier;
  Ref<AnimatorEventChannel> AnimatorEventChannel;
  TutorialDialogue dialogue;
  bool modifyVariablesOnStart = false;
  OrderedMap<Ref<BoolVariable>, bool> variablesStartMap;
  bool modifyVariablesOnEnd = false;
  OrderedMap<Ref<BoolVariable>, bool> variablesEndMap;
  float timer = 0;  // seconds left

 private:
  void ShowCursor(bool playing) const;

  /// Alive from the start to the end.
  Lifetime listening;
};

/// The dialogue box: a speaker's name and picture, a line of text, a continue button and a skip button.
class UITutorialDialogue final : public Component {
 public:
  static void Describe(Schema<UITutorialDialogue>& s);

  void Show(TutorialDialogue& newDialogue);
  void Continue();
  void Hide();
  void Skip();

  Reactions<> OnDialogueStarted, OnDialogueEnded;

 private:
  void OnCreate() override;
  void ShowStage(size_t index);

  Ref<BoolVariable> tutorialSkipped;
  /// Not used.
  Ref<BoolVariable> tutorialCompleted;
  Ref<BoolVariable> isMobile;
  Ref<SceneObject> dialogueWindow;
  Ref<ui::Image> characterImage;
  Ref<Label> textMesh, nameMesh;
  Ref<Button> continueButton, skipButton;
  TutorialDialogue* dialogue = nullptr;
  size_t currentStage = 0;
};

/// A line of advice over the game; it follows a change of language.
class UITutorialHint final : public Component {
 public:
  static void Describe(Schema<UITutorialHint>& s);

  void Show(const Term& term);
  void Hide();

 private:
  Ref<Label> hintMesh;
  Ref<SceneObject> text;
  bool active = false;
};

/// A hand that slides from one place to another over and over while its identifier's stage waits.
class TutorialCursorAnimator final : public Component {
 public:
  static void Describe(Schema<TutorialCursorAnimator>& s);

 private:
  void OnCreate() override;
  void OnCommand(const AnimatorCommand& command);

  Ref<TutorialIdentifier> identifier;
  Ref<RectTransform> cursorTransform, startTransform, targetTransform;
  shell::TweenLoopParams loopParams;
  shell::TweenParams moveParams;
  Ref<AnimatorEventChannel> showAnimationEvent;
  Tween tween;
};

/// Raises its identifier on a channel when pressed, or when the stick or the look area that it watches moves.
class TutorialTouchProvider final : public Component, public PointerHandler {
 public:
  static void Describe(Schema<TutorialTouchProvider>& s);

  void Touch();
  void OnPointerDown(const UiPointer&) override { Touch(); }

 private:
  void OnCreate() override;
  void OnOutput(Vec2 output);

  Ref<TutorialIdentifier> identifier;
  Ref<IntEventChannel> onTouchEvent;
  Ref<UIVirtualJoystick> joystick;
  Ref<UIVirtualTouchZone> touchZone;
};

/// Runs the stages in order, shows their dialogues and hints, and applies what is left when the player skips.
class TutorialManager final : public Component {
 public:
  static void Describe(Schema<TutorialManager>& s);

  void StartTutorial() { TryStartStage(0); }

  Reactions<> OnTutorialAlreadyCompleted;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void TryStartStage(size_t index);
  void StartActiveStage();
  void OnStageEnded();
  void OnSkipped();

  Ref<BoolVariable> tutorialCompleted;
  Ref<UITutorialHint> hint;
  Ref<UITutorialDialogue> dialogueWindow;
  Ref<BoolVariable> tutorialSkipped;
  Ref<VoidEventChannelSO> tutorialSkippedEvent;
  Ref<SceneObject> rewardedFirstButton;
  std::vector<TutorialStage> stages;
  std::optional<size_t> activeStageIndex;
  bool activeStageTimer = false;
  size_t lastStageIndex = 0;
  TaskHandle delayedStart;
};

/// Raises a tutorial identifier on a channel, for scene events such as a purchase.
class TutorialEventAction final : public Asset {
 public:
  static void Describe(Schema<TutorialEventAction>& s);
  void Invoke() { channel->Invoke(identifier->Id()); }

  Ref<IntEventChannel> channel;
  Ref<TutorialIdentifier> identifier;
};

void AddTutorialTypes(TypeList& types);

}  // namespace progression
