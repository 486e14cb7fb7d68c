#pragma once

// Three small scene components around the save document: one that passes its "about to save" moment on to content,
// a manual save button that saves at most once in six seconds, and a read-out of the last save.

#include "engine/ui/widgets.h"
#include "framework/save/save_system.h"

namespace framework {

/// Raises `OnSaveCallback` just before every save of the document, while enabled.
class SaveCallback final : public Component {
 public:
  static void Describe(Schema<SaveCallback>& s) { s.Field("OnSaveCallback", &SaveCallback::OnSaveCallback); }

 private:
  void OnEnable() override {
    if (OnSaveCallback.HasListeners()) ListenWhileEnabled(SaveSystem::Instance().OnBeforeSave, &SaveCallback::Raise);
  }
  void Raise() { OnSaveCallback.Invoke(); }

  Reactions<> OnSaveCallback;
};

/// Saves when clicked, but only when six whole seconds have passed since the last manual save of any such button.
class UISaveButton final : public Component {
 public:
  static void Describe(Schema<UISaveButton>& s) { s.Sibling("button", &UISaveButton::button); }

  static constexpr double kMinimumSeconds = 6;

 private:
  /// Shared by every save button of the launch; the zero date at start.
  struct LastSave {
    DateTime when;
  };

  void OnEnable() override { ListenWhileEnabled(button->onClick, &UISaveButton::Click); }
  void Click();

  Ref<Button> button;
};

/// Shows "NOT SAVED (0)" until the first save, then the last save's time and the count of saves.
class UISaveInfo final : public Component {
 public:
  static void Describe(Schema<UISaveInfo>& s) { s.Sibling("mesh", &UISaveInfo::mesh); }

 private:
  void OnCreate() override;
  void OnPhysicsStep() override;

  Ref<Label> mesh;
  DateTime lastSave;
};

}  // namespace framework
