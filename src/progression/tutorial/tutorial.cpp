/*
 * Drives the tutorial as a chain of callbacks. TryStartStage picks a stage, StartActiveStage
 * listens to its end and starts it, and whatever ends the stage comes back through OnStageEnded,
 * which tries the next index. A dialogue goes the long way round: the window raises the dialogue's
 * own OnDialogueEnded, its stage hears that and ends, and the manager moves on. Cursor animators
 * and touch providers meet a stage only through channels, matched by tutorial identifier. The
 * skipped flag ties window and manager together: Skip sets it, OnSkipped answers the change, and
 * TryStartStage starts nothing while it is set.
 */
#include "progression/tutorial/tutorial.h"

#include "engine/content/loader.h"

namespace progression {

namespace {

void Design(const std::string& name) {
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) analytics->NewDesignEvent(name);
}

void SetAll(const OrderedMap<Ref<BoolVariable>, bool>& variables) {
  for (const auto& [variable, value] : variables) {
    if (variable) variable->SetValue(value);
  }
}

}  // namespace

// Stage

void DialogueStage::Describe(Schema<DialogueStage>& s) {
  s.Field("characterImage", &DialogueStage::characterImage);
  s.Required("_text", &DialogueStage::_text);
  s.Field("_name", &DialogueStage::_name);
  s.Field("pcOnly", &DialogueStage::pcOnly);
}

void TutorialDialogue::Describe(Schema<TutorialDialogue>& s) {
  s.Field("OnDialogueEnded", &TutorialDialogue::OnDialogueEnded);
  s.Field("stages", &TutorialDialogue::stages);
}

void TutorialStage::Describe(Schema<TutorialStage>& s) {
  s.Required("stageName", &TutorialStage::stageName);
  s.Field("OnStageStarted", &TutorialStage::OnStageStarted);
  s.Field("OnStageEnded", &TutorialStage::OnStageEnded);
  s.Field("stageStartEvent", &TutorialStage::stageStartEvent);
  s.Field("stageEndEvent", &TutorialStage::stageEndEvent);
  s.Field("endCondition", &TutorialStage::endCondition);
  s.Field("hint", &TutorialStage::hint);
  s.Field("hintText", &TutorialStage::hintText);
  s.Field("delayedStart", &TutorialStage::delayedStart);
  s.Field("delay", &TutorialStage::delay);
  s.Field("button", &TutorialStage::button);
  s.Field("duration", &TutorialStage::duration);
  s.Field("endTriggerEvent", &TutorialStage::endTriggerEvent);
  s.Field("endEventIdentifier", &TutorialStage::endEventIdentifier);
  s.Field("AnimatorEventChannel", &TutorialStage::AnimatorEventChannel);
  s.Field("dialogue", &TutorialStage::dialogue);
  s.Field("modifyVariablesOnStart", &TutorialStage::modifyVariablesOnStart);
  s.Field("variablesStartMap", &TutorialStage::variablesStartMap);
  s.Field("modifyVariablesOnEnd", &TutorialStage::modifyVariablesOnEnd);
  s.Field("variablesEndMap", &TutorialStage::variablesEndMap);
}

void TutorialStage::ShowCursor(bool playing) const {
  if (AnimatorEventChannel && endEventIdentifier) {
    AnimatorEventChannel->Invoke({.AnimationId = endEventIdentifier->Id(), .IsPlaying = playing});
  }
}

void TutorialStage::StartStage(Object& owner) {
  Design("Tutorial:" + stageName + ":Start");
  // Read before Begin, which makes Running true; read after it, every start would look like a
  // repeat and no stage would subscribe.
  const bool again = Running();
  if (!again) listening = Lifetime::Begin();
  switch (endCondition) {
    case TutorialStageEndCondition::TIMER:
      timer = duration;
      break;
    case TutorialStageEndCondition::EVENT:
      if (endTriggerEvent && !again) {
        endTriggerEvent->Action.AddListener(
            &owner,
            [this](int id) {
              if (endEventIdentifier && id == endEventIdentifier->Id()) EndStage();
            },
            listening);
      }
      ShowCursor(true);
      break;
    case TutorialStageEndCondition::BUTTON_CLICK:
      if (button && !again) button->onClick.AddListener(&owner, [this] { EndStage(); }, listening);
      break;
    case TutorialStageEndCondition::DIALOGUE:
      if (!again) dialogue.OnDialogueEnded.AddListener(&owner, [this] { EndStage(); }, listening);
      break;
    case TutorialStageEndCondition::INSTANT:
      break;
  }
  // Subscriptions come first, so an end raised in answer to these flags or events is heard.
  if (modifyVariablesOnStart) SetAll(variablesStartMap);
  OnStageStarted.Invoke();
  if (stageStartEvent) stageStartEvent->Invoke();
  if (endCondition == TutorialStageEndCondition::INSTANT) EndStage();
}

void TutorialStage::EndStage() {
  if (!Running()) return;
  // Ended before the effects go out: one that raises the end condition again finds Running false
  // and cannot end the stage twice.
  listening.End();
  if (endCondition == TutorialStageEndCondition::EVENT) ShowCursor(false);
  if (modifyVariablesOnEnd) SetAll(variablesEndMap);
  Design("Tutorial:" + stageName + ":End");
  // The manager may start the next stage inside this call, so stageEndEvent can go out after that
  // stage's start effects.
  OnStageEnded.Invoke();
  if (stageEndEvent) stageEndEvent->Invoke();
}

void TutorialStage::Tick(float deltaTime) {
  if (!Running()) return;
  // With a duration of 1 and frames of 0.25 the timer goes 0.75, 0.5, 0.25, 0 and the stage ends
  // on the fourth tick; a duration of 0 ends it on the first.
  timer -= deltaTime;
  if (timer <= 0) EndStage();
}

// Dialogue window

void UITutorialDialogue::Describe(Schema<UITutorialDialogue>& s) {
  s.Field("OnDialogueStarted", &UITutorialDialogue::OnDialogueStarted);
  s.Field("OnDialogueEnded", &UITutorialDialogue::OnDialogueEnded);
  s.Required("tutorialSkipped", &UITutorialDialogue::tutorialSkipped);
  s.Field("tutorialCompleted", &UITutorialDialogue::tutorialCompleted);
  s.Required("isMobile", &UITutorialDialogue::isMobile);
  s.Required("dialogueWindow", &UITutorialDialogue::dialogueWindow);
  s.Field("characterImage", &UITutorialDialogue::characterImage);
  s.Required("textMesh", &UITutorialDialogue::textMesh);
  s.Field("nameMesh", &UITutorialDialogue::nameMesh);
  s.Required("continueButton", &UITutorialDialogue::continueButton);
  s.Required("skipButton", &UITutorialDialogue::skipButton);
  s.Method("Continue", &UITutorialDialogue::Continue);
  s.Method("Hide", &UITutorialDialogue::Hide);
  s.Method("Skip", &UITutorialDialogue::Skip);
}

void UITutorialDialogue::OnCreate() {
  if (!dialogue) dialogueWindow->SetActive(false);
  Listen(continueButton->onClick, &UITutorialDialogue::Continue);
  Listen(skipButton->onClick, &UITutorialDialogue::Skip);
}

// Keeps a plain pointer, so the dialogue must outlive its time on screen; the manager passes one
// held in its own stage list. Showing a second dialogue over an open one replaces it without
// raising the first one's end.
void UITutorialDialogue::Show(TutorialDialogue& newDialogue) {
  dialogue = &newDialogue;
  dialogueWindow->SetActive(true);
  OnDialogueStarted.Invoke();
  ShowStage(0);
}

void UITutorialDialogue::ShowStage(size_t index) {
  if (!dialogue) return;
  while (index < dialogue->stages.size() && dialogue->stages[index].pcOnly && isMobile->Value()) ++index;
  if (index >= dialogue->stages.size()) {
    Hide();
    return;
  }
  currentStage = index;
  const DialogueStage& stage = dialogue->stages[index];
  if (characterImage) {
    characterImage->Self().SetActive(static_cast<bool>(stage.characterImage));
    characterImage->sprite = stage.characterImage;
  }
  // Terms, so that the lines follow a change of language.
  textMesh->term = stage._text;
  if (nameMesh) nameMesh->term = stage._name;
}

void UITutorialDialogue::Continue() {
  if (dialogue && dialogueWindow->IsActive()) ShowStage(currentStage + 1);
}

void UITutorialDialogue::Hide() {
  dialogueWindow->SetActive(false);
  // Cleared before the events, since a listener may open the next dialogue from inside them and a
  // later reset would wipe it. A second Hide finds null and raises only the window's own event.
  TutorialDialogue* ended = std::exchange(dialogue, nullptr);
  OnDialogueEnded.Invoke();
  if (ended) ended->OnDialogueEnded.Invoke();
}

void UITutorialDialogue::Skip() {
  // The flag goes first, so the manager has unsubscribed and run the remaining stages before Hide
  // raises the dialogue's end. Hiding first would end the stage the usual way and start the next
  // one.
  tutorialSkipped->SetValue(true);
  dialogueWindow->SetActive(false);
  Hide();
}

// Hint

void UITutorialHint::Describe(Schema<UITutorialHint>& s) {
  s.Required("hintMesh", &UITutorialHint::hintMesh);
  s.Required("text", &UITutorialHint::text);
}

void UITutorialHint::Show(const Term& term) {
  hintMesh->term = term;
  text->SetActive(true);
  active = true;
}

void UITutorialHint::Hide() {
  text->SetActive(false);
  active = false;
}

// Cursor

void TutorialCursorAnimator::Describe(Schema<TutorialCursorAnimator>& s) {
  s.Required("identifier", &TutorialCursorAnimator::identifier);
  s.Required("cursorTransform", &TutorialCursorAnimator::cursorTransform);
  s.Required("startTransform", &TutorialCursorAnimator::startTransform);
  s.Required("targetTransform", &TutorialCursorAnimator::targetTransform);
  s.Field("loopParams", &TutorialCursorAnimator::loopParams);
  s.Field("moveParams", &TutorialCursorAnimator::moveParams);
  s.Required("showAnimationEvent", &TutorialCursorAnimator::showAnimationEvent);
}

void TutorialCursorAnimator::OnCreate() {
  cursorTransform->Self().SetActive(false);
  Listen(showAnimationEvent->Action, &TutorialCursorAnimator::OnCommand);
}

void TutorialCursorAnimator::OnCommand(const AnimatorCommand& command) {
  if (command.AnimationId != identifier->Id()) return;
  // Killed for a show as well as a hide: a repeated show would otherwise leave two tweens moving
  // the same hand.
  tween.Kill();
  if (!command.IsPlaying) {
    cursorTransform->Self().SetActive(false);
    return;
  }
  cursorTransform->Self().SetActive(true);
  RectTransform& cursor = *cursorTransform;
  cursor.position = startTransform->position;
  tween = TweenFromTo<Vec2>(Life(), startTransform->position, targetTransform->position, moveParams.Duration,
                            [&cursor](Vec2 at) { cursor.position = at; });
  moveParams.Apply(tween).SetLoops(loopParams.Loops, loopParams.Type);
}

// Touch provider

void TutorialTouchProvider::Describe(Schema<TutorialTouchProvider>& s) {
  s.Required("identifier", &TutorialTouchProvider::identifier);
  s.Field("onTouchEvent", &TutorialTouchProvider::onTouchEvent);
  s.Field("joystick", &TutorialTouchProvider::joystick);
  s.Field("touchZone", &TutorialTouchProvider::touchZone);
  s.Method("Touch", &TutorialTouchProvider::Touch);
}

void TutorialTouchProvider::OnCreate() {
  if (joystick) Listen(joystick->joystickOutputEvent, &TutorialTouchProvider::OnOutput);
  if (touchZone) Listen(touchZone->touchZoneOutputEvent, &TutorialTouchProvider::OnOutput);
}

// A resting finger, a release and a disabled control all send zero.
void TutorialTouchProvider::OnOutput(Vec2 output) {
  if (output != Vec2(0)) Touch();
}

// A moving stick comes here on each non-zero output, so the identifier can be raised many times;
// the stage it ends stops listening at the first.
void TutorialTouchProvider::Touch() {
  if (onTouchEvent) onTouchEvent->Invoke(identifier->Id());
}

// Manager

void TutorialManager::Describe(Schema<TutorialManager>& s) {
  s.Field("OnTutorialAlreadyCompleted", &TutorialManager::OnTutorialAlreadyCompleted);
  s.Required("tutorialCompleted", &TutorialManager::tutorialCompleted);
  s.Required("hint", &TutorialManager::hint);
  s.Required("dialogueWindow", &TutorialManager::dialogueWindow);
  s.Required("tutorialSkipped", &TutorialManager::tutorialSkipped);
  s.Field("tutorialSkippedEvent", &TutorialManager::tutorialSkippedEvent);
  s.Field("rewardedFirstButton", &TutorialManager::rewardedFirstButton);
  s.Field("stages", &TutorialManager::stages);
  s.Method("StartTutorial", &TutorialManager::StartTutorial);
}

void TutorialManager::OnStart() {
  if (tutorialCompleted->Value()) {
    OnTutorialAlreadyCompleted.Invoke();
    return;
  }
  // Besides having nothing to run, an empty list would make size() - 1 wrap round to the largest
  // size_t.
  if (stages.empty()) return;
  lastStageIndex = stages.size() - 1;
  // Read before following: the first read raises a change, and a skip saved earlier is no skip now.
  (void)tutorialSkipped->Value();
  TryStartStage(0);
  Listen(*tutorialSkipped, &TutorialManager::OnSkipped);
}

void TutorialManager::TryStartStage(size_t index) {
  if (tutorialSkipped->Value() || index >= stages.size()) return;
  // Set before any delay, so that a skip during the wait knows where to begin.
  activeStageIndex = index;
  activeStageTimer = false;
  delayedStart.Cancel();
  if (!stages[index].delayedStart) {
    StartActiveStage();
    return;
  }
  // The lambda captures nothing: a coroutine keeps its parameters in its own frame, while captures
  // would die with the temporary lambda at the end of this statement.
  delayedStart = Run([](TutorialManager& self, float delay) -> Task {
    co_await Seconds(delay);
    self.StartActiveStage();
  }(*this, stages[index].delay));
}

void TutorialManager::StartActiveStage() {
  const size_t index = *activeStageIndex;
  TutorialStage& stage = stages[index];
  activeStageTimer = stage.endCondition == TutorialStageEndCondition::TIMER;
  // Subscribed before StartStage, because an INSTANT stage ends inside that call.
  stage.OnStageEnded.AddListener(this, [this, index] {
    if (activeStageIndex == index) OnStageEnded();
  });
  stage.StartStage(*this);
  // An instant stage has already handed over to the next one, which shows its own.
  if (activeStageIndex != index) return;
  // Comes after StartStage, which subscribes to the dialogue's end; a dialogue with no line to
  // show ends inside this call.
  if (stage.endCondition == TutorialStageEndCondition::DIALOGUE) dialogueWindow->Show(stage.dialogue);
  if (stage.hint) hint->Show(stage.hintText);
}

void TutorialManager::OnUpdate() {
  if (activeStageTimer && activeStageIndex) stages[*activeStageIndex].Tick(Time::Delta());
}

void TutorialManager::OnStageEnded() {
  const size_t index = *activeStageIndex;
  stages[index].OnStageEnded.RemoveListeners(this);
  activeStageTimer = false;
  hint->Hide();
  // With three stages lastStageIndex is 2: the ends of 0 and 1 try the next stage, the end of 2
  // destroys the object.
  if (index >= lastStageIndex) {
    activeStageIndex.reset();
    Self().Destroy();
    return;
  }
  TryStartStage(index + 1);
}

void TutorialManager::OnSkipped() {
  if (!activeStageIndex) return;
  if (tutorialSkippedEvent) tutorialSkippedEvent->Invoke();
  const size_t from = *activeStageIndex;
  // Let go before the loop: otherwise the EndStage below would also run OnStageEnded, which
  // destroys the object if this is the last stage.
  stages[from].OnStageEnded.RemoveListeners(this);
  activeStageIndex.reset();
  activeStageTimer = false;
  delayedStart.Cancel();
  hint->Hide();
  // With five stages and a skip during stage 2, this runs 2, 3 and 4 in order, ignoring their
  // delays. An INSTANT stage has ended inside StartStage, so its EndStage does nothing; an EVENT
  // stage shows and hides its cursor at once.
  for (size_t i = from; i < stages.size(); ++i) {
    stages[i].StartStage(*this);
    stages[i].EndStage();
  }
  // Done after the loop, so that a stage effect cannot turn the button back on.
  if (rewardedFirstButton) rewardedFirstButton->SetActive(false);
}

void TutorialEventAction::Describe(Schema<TutorialEventAction>& s) {
  s.Required("channel", &TutorialEventAction::channel);
  s.Required("identifier", &TutorialEventAction::identifier);
  s.Method("Invoke", &TutorialEventAction::Invoke);
}

void AddTutorialTypes(TypeList& types) {
  types.Add<UITutorialDialogue, UITutorialHint, TutorialCursorAnimator, TutorialTouchProvider, TutorialManager,
            TutorialEventAction>();
}

}  // namespace progression
