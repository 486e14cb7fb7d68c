/*
 * Limits manual saves by a launch-wide time and polls the save system to refresh the label.
 */
#include "framework/save/save_components.h"

namespace framework {

// The time is stored before saving, so a save that throws still starts the wait.
void UISaveButton::Click() {
  DateTime& last = PerLaunch<LastSave>().when;
  const DateTime now = DateTime::Now();
  if (std::floor(now.SecondsSince(last)) < kMinimumSeconds) return;
  last = now;
  SaveSystem::Instance().Save();
}

// If a save already exists, the first physics step fills the label instead.
void UISaveInfo::OnCreate() {
  if (SaveSystem::Instance().LastSave() == lastSave) mesh->SetText("NOT SAVED (0)");
}

void UISaveInfo::OnPhysicsStep() {
  const SaveSystem& saves = SaveSystem::Instance();
  if (saves.LastSave() == lastSave) return;
  lastSave = saves.LastSave();
  mesh->SetText(fmt::format("{} ({})", lastSave.ToString(), saves.SavesCount));
}

}  // namespace framework
