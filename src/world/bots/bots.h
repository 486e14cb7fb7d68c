#pragma once

// Wandering bots that look like other players. The manager spawns its bots at the start of the scene, each on a random
// active waypoint with a random nickname over its head, and moves every walking bot in one pass a frame. A bot's brain
// walks it along a random path over the waypoint graph, rests two to five seconds, and walks again. Bots place their
// transforms directly and never move a capsule; they stand on the Bot layer, which zones ignore, and carry nothing by
// which a zone would know the player. Their skins are left to the skin feature: a spawned bot's root is all it needs.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "world/controls/input_data.h"

namespace world {

/// Plain text from content, such as a JSON document.
class TextAsset final : public Asset {
 public:
  static void Describe(Schema<TextAsset>& s) { s.Field("text", &TextAsset::text); }
  std::string text;
};

/// A node of the bots' walking graph. Paths tell waypoints apart by `Index` alone; empty neighbour slots are allowed.
class Waypoint final : public Component {
 public:
  static void Describe(Schema<Waypoint>& s) {
    s.Field("Index", &Waypoint::Index);
    s.Field("neighbors", &Waypoint::neighbors);
  }
  [[nodiscard]] bool IsActive() const { return Self().IsActive(); }

  int Index = 0;
  std::vector<Ref<Waypoint>> neighbors;
};

/// Random walks over the waypoint graph that never revisit an index.
struct Pathfinder {
  static constexpr int MinPathLength = 2, MaxPathLength = 20;
  /// From `start`, between the two lengths, ending early in a dead end; empty when it would hold only `start`, or
  /// when `start` is missing or inactive (with a warning).
  [[nodiscard]] static std::vector<Ref<Waypoint>> FindPath(Waypoint* start);
};

enum class WorkerState : int32_t { Free, Busy, Completed };

/// A bot's body: where it stands on the graph and the path it walks. Its own InputData carries its move, so that the
/// body animates as the player's does.
class Worker : public Component {
 public:
  static void Describe(Schema<Worker>& s);

  /// Stands the bot on `waypoint`.
  void SetWaypoint(Waypoint* waypoint);
  void SetPath(std::vector<Ref<Waypoint>> path);
  /// Turns toward `position` by the fraction `RotationSpeed` × `seconds`.
  void RotateTo(Vec3 position, float seconds);
  virtual void Initialize();
  /// Shows `nickname` on the label over the head.
  void SetNickname(const std::string& nickname);

  WorkerState _state = WorkerState::Free;
  Ref<Waypoint> CurrentWaypoint, TargetWaypoint, PreviousWaypoint;
  std::vector<Ref<Waypoint>> Path;
  int CurrentIndex = 0;
  float Speed = 3;          ///< units per second
  float RotationSpeed = 3;  ///< turn rate factor
  std::unique_ptr<InputData> Input;
  bool IsActive = false;
  Ref<WorldText> nicknameLabel;
};

/// The animated bot body: ground check and animator as the player's character, footsteps from the walk clip.
class BotController final : public Worker {
 public:
  static void Describe(Schema<BotController>& s);

  void OnFootstep();
  void OnLand();
  [[nodiscard]] bool Grounded() const { return grounded; }

  float GroundedOffset = -0.14f, GroundedRadius = 0.28f;
  LayerMask GroundLayers;
  float SpeedChangeRate = 10, MotionSpeedMultiplier = 1;
  Ref<engine::Animator> animator;
  Ref<SoundClip> LandingAudioClip;
  std::vector<Ref<SoundClip>> FootstepAudioClips;
  Ref<FloatVariable> FootstepAudioVolume;
  Ref<AudioSource> footstepSource;

 private:
  void OnUpdate() override;
  void Play(const SoundClip* clip);

  bool grounded = true;
  float animationBlend = 0;
};

/// Sits on a bot's animated figure and passes the walk clip's events up to the body.
class BotAnimationEvents final : public Component {
 public:
  static void Describe(Schema<BotAnimationEvents>& s) {
    s.Required("controller", &BotAnimationEvents::controller);
    s.Method("OnFootstep", &BotAnimationEvents::OnFootstep);
    s.Method("OnLand", &BotAnimationEvents::OnLand);
  }
  void OnFootstep() { controller->OnFootstep(); }
  void OnLand() { controller->OnLand(); }

  Ref<BotController> controller;
};

/// Moves every walking bot toward its next waypoint, all in one pass; a bot that finishes its path is completed and
/// swapped out of the list.
class MovementSystem {
 public:
  /// Gives the worker a new path from where it stands; without one it is completed at once, with a warning.
  void AddWorker(Worker& worker);
  /// Cuts the worker's path, so that the next tick completes it.
  void RemoveWorker(Worker& worker);
  void Tick(float seconds);
  void Free() { activeWorkers.clear(); }
  [[nodiscard]] size_t ActiveCount() const { return activeWorkers.size(); }

 private:
  static bool Move(Worker& worker, float seconds);

  std::vector<Ref<Worker>> activeWorkers;
};

class GlobalAIManager;

/// A bot's brain: walk a path, rest two to five seconds of game time, walk again, until freed.
class HomerBrain final : public Component {
 public:
  enum class BrainState : int32_t { Inactive, Initializing, Idle, Moving };

  static void Describe(Schema<HomerBrain>& s) { s.Required("_worker", &HomerBrain::_worker); }

  void Initialize(GlobalAIManager& manager, Waypoint* startPoint);
  void Free();
  [[nodiscard]] BrainState State() const { return _state; }
  [[nodiscard]] Worker& Body() const { return *_worker; }

  Ref<Worker> _worker;

 private:
  Task Behave();

  MovementSystem* _movementSystem = nullptr;
  BrainState _state = BrainState::Inactive;
  bool _isRunning = false;
  TaskHandle loop;
};

/// Spawns `startSpawnBots` bots from its templates at the start, 0.05 s apart, and ticks their movement every frame.
/// An empty template list or nickname list, or a graph without waypoints, is logged and passed over.
class GlobalAIManager final : public Component {
 public:
  static void Describe(Schema<GlobalAIManager>& s);

  void SpawnBot();
  /// A random active waypoint, or `defaultWaypoint` when a draw per waypoint finds none.
  [[nodiscard]] Waypoint* GetRandomActiveWp() const;
  [[nodiscard]] MovementSystem& Movement() { return *_movementSystem; }
  [[nodiscard]] const std::vector<std::string>& Nicknames() const { return nicknames; }
  [[nodiscard]] const std::vector<Ref<HomerBrain>>& Workers() const { return workers; }

  Ref<SceneObject> _workerContainer;
  Ref<TextAsset> _nicknamesJsonText;
  std::vector<Ref<Template>> botTemplates;
  Ref<Template> defaultBotTemplate;
  std::vector<Ref<Waypoint>> _waypoints;
  Ref<Waypoint> defaultWaypoint;
  int startSpawnBots = 0;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  Task SpawnAll();

  std::vector<Ref<HomerBrain>> workers;
  std::unique_ptr<MovementSystem> _movementSystem;
  int _spawnedWorks = 0;
  std::vector<std::string> nicknames;
};

/// Keeps the name labels over the bots' heads readable: each frame, nearest first, a label shows only where it is whole
/// on the screen and overlaps no label shown before it and none of the HUD's visible elements; the others fade out,
/// and fade back in once they are clear.
class NameLabelSpacer final : public Component {
 public:
  static void Describe(Schema<NameLabelSpacer>& s);

  /// Every world text below it is a name label.
  Ref<SceneObject> labels;
  /// The HUD: its visible images and texts, short of those that span the screen, keep labels off them.
  Ref<SceneObject> hud;
  /// Of a label's full opacity, per second.
  float fadeSpeed = 5;

  /// Whether the label shows now, or fades toward showing.
  [[nodiscard]] bool Shown(const WorldText& label) const;

 private:
  void OnLateUpdate() override;

  struct Faded {
    Ref<WorldText> label;
    float alpha = 1, outlineAlpha = 1;  // the label's own
    float shown = 1;                    // 0 to 1
  };
  std::map<const WorldText*, Faded> faded;
  std::set<const WorldText*> showing;
  /// The main camera, looked for again only once it is gone or inactive: the look walks the whole scene.
  Ref<SceneObject> eye;
};

void AddBotTypes(TypeList& types);

}  // namespace world
