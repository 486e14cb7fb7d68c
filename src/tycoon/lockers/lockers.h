/*
 * Declares two kinds of lock driven by the same object count. The zone lock is a single component
 * that works out its state afresh, while the lobby lock is split: the model holds the texts,
 * threshold and saved flag, the view holds the scene references, and the controller connects them
 * to the service. The controller has to initialise the model before it asks whether the lobby is
 * open.
 */
#pragma once

// Locks that tycoon progress opens. A progress zone lock blocks a way until a number of objects are unlocked, showing
// the count meanwhile, and opens again at each launch from the restored count. A lobby lock removes its barrier on the
// purchase that reaches its count, and remembers in the save document that it is open.

#include "tycoon/objects/tycoon_object.h"

namespace tycoon {

// Keeps no saved state of its own: whether the zone is open follows from the count alone.
class TycoonProgressZoneLockerController final : public Component {
 public:
  static void Describe(Schema<TycoonProgressZoneLockerController>& s) {
    s.Required("identifierZone", &TycoonProgressZoneLockerController::identifierZone);
    s.Field("countTycoonObjectForOpenZone", &TycoonProgressZoneLockerController::countTycoonObjectForOpenZone);
    s.Field("boundsCollider", &TycoonProgressZoneLockerController::boundsCollider);
    s.Field("lockVisualHolder", &TycoonProgressZoneLockerController::lockVisualHolder);
    s.Field("unlockCountText", &TycoonProgressZoneLockerController::unlockCountText);
    s.Field("unlockingObjects", &TycoonProgressZoneLockerController::unlockingObjects);
  }

  void CheckUnlockTycoonObjectHandler();
  [[nodiscard]] std::string GetUnlockedObjectUIValue() const;
  [[nodiscard]] bool IsLocked() const { return isLocked; }

 private:
  void OnCreate() override;
  void OnUpdate() override;

  std::string identifierZone;
  // Reaching this number is enough; with 10, the tenth object opens the zone.
  int countTycoonObjectForOpenZone = 10;
  Ref<Collider> boundsCollider;
  Ref<SceneObject> lockVisualHolder;
  Ref<WorldText> unlockCountText;
  std::vector<Ref<SceneObject>> unlockingObjects;
  bool isLocked = true;
  // The last count seen, not a live value. It starts at 0, so any other count from the service is
  // noticed as a change on the first update.
  int currentUnlockedTycoonObjects = 0;
  // Not owned; set in OnCreate and used by every later update while the zone is locked.
  TycoonObjectsService* service = nullptr;
};

/// A lobby's terms, name, count and saved state.
class LobbyModel final : public Asset {
 public:
  static void Describe(Schema<LobbyModel>& s) {
    s.Required("LobbyTerm", &LobbyModel::LobbyTerm);
    s.Required("NameLobbyTerm", &LobbyModel::NameLobbyTerm);
    s.Required("BelongsTerm", &LobbyModel::BelongsTerm);
    s.Required("PlayerNameTerm", &LobbyModel::PlayerNameTerm);
    s.Required("UnlockTerm", &LobbyModel::UnlockTerm);
    s.Field("objectsToUnlock", &LobbyModel::objectsToUnlock);
    s.Required("lobbyName", &LobbyModel::lobbyName);
  }

  // Must run before the state is read or written, because it builds the save key. The key comes
  // from the name, so "North" gives "Northlock"; two lobbies with the same name would share one
  // state, and renaming a lobby changes its key.
  void Init() {
    unlockSaveKey = lobbyName + "lock";
    LoadState();
  }
  void LoadState() {
    // Cleared first so that the result comes from the document and not from what the asset held
    // before.
    isUnlocked = false;
    SaveSystem::Instance().TryGetBool(unlockSaveKey, isUnlocked);
  }
  void SaveState() { SaveSystem::Instance().SetBool(unlockSaveKey, isUnlocked); }
  // Writes the flag through to the save document at once; the caller does not need SaveState as
  // well.
  void Unlock() {
    isUnlocked = true;
    SaveState();
  }
  [[nodiscard]] int ObjectsToUnlock() const { return objectsToUnlock; }
  [[nodiscard]] bool IsUnlocked() const { return isUnlocked; }
  [[nodiscard]] const std::string& LobbyName() const { return lobbyName; }

  Term LobbyTerm, NameLobbyTerm, BelongsTerm, PlayerNameTerm, UnlockTerm;

 private:
  bool isUnlocked = false;
  int objectsToUnlock = 10;
  std::string lobbyName;
  std::string unlockSaveKey;
};

// Holds references only. The text is still written after Body has been destroyed, so TextMesh
// should not sit beneath Body.
class LobbyLockerView final : public Component {
 public:
  static void Describe(Schema<LobbyLockerView>& s) {
    s.Required("Body", &LobbyLockerView::Body);
    s.Required("TextMesh", &LobbyLockerView::TextMesh);
  }
  Ref<SceneObject> Body;
  Ref<WorldText> TextMesh;
};

class LobbyLockerController final : public Component {
 public:
  static void Describe(Schema<LobbyLockerController>& s) {
    s.Required("model", &LobbyLockerController::model);
    s.Sibling("view", &LobbyLockerController::view);
  }

  void UnlockObjectHandler();
  void OpenLobby();
  [[nodiscard]] std::string GetLobbyDescription() const;

 private:
  void OnCreate() override;
  void OnStart() override;
  // Builds the whole text anew from the model and the service, so it is called after either of
  // them changes.
  void Refresh() { view->TextMesh->text = GetLobbyDescription(); }

  Ref<LobbyModel> model;
  Ref<LobbyLockerView> view;
  TycoonObjectsService* service = nullptr;
};

}  // namespace tycoon
