/*
 * Connects buttons to event channels and shared variables, in both directions: commands from
 * channels show, hide or redraw a button, and presses go out as true and releases as false.
 * Buttons with an Init subscribe there, so they react to nothing until it has been called;
 * InteractiveButtonInitializer makes that call for the objects in its list. The toggle and the
 * cursor hider keep a state and bring what is visible in line with it.
 */
#include "shell/ui/buttons.h"

#include "engine/content/loader.h"
#include "engine/input/input.h"

namespace shell {

void InteractiveUIButton::Init() {
  Listen(showButtonEvent->Action, &InteractiveUIButton::Show);
  Listen(drawButtonEvent->Action, &InteractiveUIButton::Draw);
  Listen(button->onClick, &InteractiveUIButton::Click);
  isInitialized = true;
}

// Without a sprite the request is ignored, whether it asks to show or to hide.
void InteractiveUIButton::Show(bool show) {
  if (icon->sprite) button->Self().SetActive(show);
}

void InteractiveUIButton::OnButtonPressed() {
  if (buttonPressedEvent) buttonPressedEvent->Invoke(true);
}

void InteractiveUIButton::OnButtonReleased() {
  if (buttonPressedEvent) buttonPressedEvent->Invoke(false);
}

void UIInteractButton::Init() {
  Listen(button->onClick, &UIInteractButton::Click);
  Listen(showHideInteractButton->Action, &UIInteractButton::Apply);
}

// The icon is replaced even by a command that hides the button.
void UIInteractButton::Apply(const ShowHideInteractButtonCommand& command) {
  icon->sprite = command.Icon;
  Self().SetActive(command.IsShow);
}

void UIInteractButton::OnButtonPressed() {
  if (buttonPressedEvent) buttonPressedEvent->Invoke(true);
}

void UIInteractButton::OnButtonReleased() {
  if (buttonPressedEvent) buttonPressedEvent->Invoke(false);
}

void InteractiveButtonInitializer::OnLoaded(Checks& checks) {
  for (const Ref<SceneObject>& button : buttons) {
    checks.Expect(button && button->Get<IInitializable>(), "buttons",
                  button ? fmt::format("{} has nothing to initialise", button->Name()) : "an empty entry");
  }
}

// Follows the order of the list and skips the entries that OnLoaded reports, so one bad entry does
// not keep the others from their Init.
void InteractiveButtonInitializer::OnCreate() {
  for (const Ref<SceneObject>& button : buttons) {
    if (!button) continue;
    if (IInitializable* initializable = button->Get<IInitializable>()) initializable->Init();
  }
}

void UIToggleVirtualButton::OnCreate() {
  if (availableBoolVariable) Listen(availableBoolVariable->OnValueChanged, &UIToggleVirtualButton::ApplyAvailable);
}

void UIToggleVirtualButton::ApplyAvailable() {
  if (availableBoolVariable) Self().SetActive(availableBoolVariable->Value());
}

// Raises the event even when the state stays the same. Listeners run before the visuals change; if
// one sets the state again, UpdateVisuals still shows the latest, as it reads `_state`.
void UIToggleVirtualButton::SetState(bool state) {
  _state = state;
  onToggleStateChanged.Invoke(_state);
  UpdateVisuals();
}

void UIToggleVirtualButton::UpdateVisuals() {
  if (onStateTransform) onStateTransform->SetActive(_state);
  if (offStateTransform) offStateTransform->SetActive(!_state);
}

void UICursorHider::OnCreate() {
  if (isGamePaused) Listen(isGamePaused->OnValueChanged, &UICursorHider::ShowCursor);
  if (showCursorEvent) Listen(showCursorEvent->Action, &UICursorHider::ShowCursor);
}

void UICursorHider::OnUpdate() {
  if (showCursorKey.empty() || !Input::Current().GetKeyDown(showCursorKey)) return;
  // Decides by the shared variable, not by a count of key presses, so after an event has shown the
  // cursor the next press hides it.
  if (isCursorHided->Value()) {
    ShowCursor();
  } else {
    HideCursor();
  }
}

// Lock, visibility and the shared variable change together here and in HideCursor; setting one
// alone would make the next key press toggle the wrong way.
void UICursorHider::ShowCursor() {
  Input::Current().cursorLocked = false;
  Input::Current().cursorVisible = true;
  isCursorHided->SetValue(false);
}

void UICursorHider::HideCursor() {
  Input::Current().cursorLocked = true;
  Input::Current().cursorVisible = false;
  isCursorHided->SetValue(true);
}

}  // namespace shell
