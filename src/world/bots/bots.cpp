/*
 * Spawns bots, walks them along random paths over a waypoint graph and keeps name labels from
 * covering one another. GlobalAIManager starts a HomerBrain per bot; the brain's coroutine hands
 * its worker to the shared MovementSystem, waits until the worker's state is Completed, rests and
 * asks again. The manager's update ticks that system, which moves the bodies and writes the
 * distance left into each worker's Input, where BotController reads whether to animate walking.
 * NameLabelSpacer works apart from them, in late update.
 */
#include "world/bots/bots.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "framework/helpers/debug.h"

namespace world {

namespace {

constexpr float kArrival = 0.01f;

bool Usable(const Ref<Waypoint>& waypoint) { return waypoint && waypoint->IsActive(); }

}  // namespace

// A random walk that enters no Index twice. The drawn length counts the start, so a length of 4 is
// the start and three more; a dead end cuts the walk short. A walk that never leaves the start
// gives an empty path, which AddWorker takes as failure.
std::vector<Ref<Waypoint>> Pathfinder::FindPath(Waypoint* start) {
  if (!start || !start->IsActive()) {
    DebugDispatcher::LogWarning("[Pathfinder] Start waypoint is NULL or inactive!");
    return {};
  }
  const auto length = static_cast<size_t>(Random().Range(MinPathLength, MaxPathLength + 1));
  std::vector<Ref<Waypoint>> path{Ref<Waypoint>(start)};
  std::set<int> visited;
  Waypoint* current = start;
  std::vector<Waypoint*> candidates;
  while (true) {
    visited.insert(current->Index);
    if (path.size() >= length) break;
    candidates.clear();
    for (const Ref<Waypoint>& next : current->neighbors) {
      if (Usable(next) && !visited.contains(next->Index)) candidates.push_back(next.Get());
    }
    if (candidates.empty()) break;
    current = candidates[static_cast<size_t>(Random().Range(0, static_cast<int>(candidates.size())))];
    path.emplace_back(current);
  }
  if (path.size() < 2) return {};
  return path;
}

// Worker

void Worker::Describe(Schema<Worker>& s) {
  s.Field("Speed", &Worker::Speed);
  s.Field("RotationSpeed", &Worker::RotationSpeed);
  s.Field("nicknameLabel", &Worker::nicknameLabel);
}

void Worker::SetWaypoint(Waypoint* waypoint) {
  CurrentWaypoint = waypoint;
  PreviousWaypoint = waypoint;
  if (waypoint) Self().SetPosition(waypoint->Self().Position());
}

void Worker::SetPath(std::vector<Ref<Waypoint>> path) {
  // Read before the move below, which empties `path`.
  TargetWaypoint = path.empty() ? Ref<Waypoint>() : path.back();
  PreviousWaypoint = CurrentWaypoint;
  Path = std::move(path);
  CurrentIndex = 0;
  _state = WorkerState::Busy;
}

void Worker::RotateTo(Vec3 position, float seconds) {
  Vec3 direction = position - Self().Position();
  direction.y = 0;  // bots stay upright on slopes
  // Normalising a zero vector would give NaN, as when the target is straight above or is the spot
  // the bot stands on.
  if (glm::length(direction) < 1e-5f) return;
  Self().SetRotation(Slerp(Self().Rotation(), LookRotation(glm::normalize(direction)), RotationSpeed * seconds));
}

void Worker::Initialize() { Input = std::make_unique<InputData>(); }

void Worker::SetNickname(const std::string& nickname) {
  if (nicknameLabel) nicknameLabel->text = nickname;
}

// BotController

void BotController::Describe(Schema<BotController>& s) {
  s.Inherit<Worker>();
  s.Field("GroundedOffset", &BotController::GroundedOffset);
  s.Field("GroundedRadius", &BotController::GroundedRadius);
  s.Field("GroundLayers", &BotController::GroundLayers);
  s.Field("SpeedChangeRate", &BotController::SpeedChangeRate);
  s.Field("MotionSpeedMultiplier", &BotController::MotionSpeedMultiplier);
  s.Field("animator", &BotController::animator);
  s.Field("LandingAudioClip", &BotController::LandingAudioClip);
  s.Field("FootstepAudioClips", &BotController::FootstepAudioClips);
  s.Field("FootstepAudioVolume", &BotController::FootstepAudioVolume);
  s.Field("footstepSource", &BotController::footstepSource);
}

void BotController::OnUpdate() {
  const Vec3 foot = Self().Position() + Vec3(0, GroundedOffset, 0);
  grounded = Physics::Current().CheckSphere(foot, GroundedRadius, GroundLayers);
  // The length just tells moving from still: Move writes the distance left to the waypoint, not a
  // speed.
  const bool moving = Input && glm::length(Input->move) > 0;
  const float targetSpeed = moving ? Speed : 0;
  // Closes a share of the gap each frame: a rate of 10 at 0.02 s takes a fifth of it. Easing alone
  // would creep towards zero, so the next line cuts off the tail.
  animationBlend = Lerp(animationBlend, targetSpeed, Time::Delta() * SpeedChangeRate);
  if (animationBlend < 0.01f) animationBlend = 0;
  if (!animator) return;
  animator->SetBool("Grounded", grounded);
  animator->SetFloat("Speed", animationBlend);
  animator->SetFloat("MotionSpeed", MotionSpeedMultiplier * targetSpeed + 1);
}

void BotController::OnFootstep() {
  if (FootstepAudioClips.empty() || (animator && animator->BlendWeight() <= 0.5f)) return;
  const auto pick = SystemRandom().Range(0, static_cast<int>(FootstepAudioClips.size()));
  Play(FootstepAudioClips[static_cast<size_t>(pick)].Get());
}

void BotController::OnLand() { Play(LandingAudioClip.Get()); }

void BotController::Play(const SoundClip* clip) {
  if (!clip || !footstepSource) return;
  footstepSource->volume = FootstepAudioVolume ? FootstepAudioVolume->Value() : 1;
  footstepSource->PlayOneShot(const_cast<SoundClip*>(clip));
}

// MovementSystem

void MovementSystem::AddWorker(Worker& worker) {
  // A failed search marks the worker Completed without listing it, so its brain stops waiting,
  // rests and tries again.
  std::vector<Ref<Waypoint>> path = Pathfinder::FindPath(worker.CurrentWaypoint.Get());
  if (path.empty()) {
    DebugDispatcher::LogWarning("[MovementSystem] No valid path for " + worker.Name());
    worker._state = WorkerState::Completed;
    return;
  }
  worker.SetPath(std::move(path));
  // A second entry would move the worker twice a tick.
  if (std::ranges::find(activeWorkers, Ref<Worker>(&worker)) == activeWorkers.end())
    activeWorkers.emplace_back(&worker);
}

// Empties the path but leaves the list entry: the next Tick finds nothing to walk, marks the
// worker Completed and drops it.
void MovementSystem::RemoveWorker(Worker& worker) {
  if (std::ranges::find(activeWorkers, Ref<Worker>(&worker)) == activeWorkers.end()) return;
  worker.Path.clear();
  worker.CurrentIndex = 0;
}

void MovementSystem::Tick(float seconds) {
  // Runs from the back because a finished entry is overwritten by the last one. With three workers
  // and slot 1 done, the worker from slot 2, already moved this tick, takes its place and slot 0
  // comes next.
  for (size_t i = activeWorkers.size(); i-- > 0;) {
    Worker* worker = activeWorkers[i].Get();
    if (worker && Move(*worker, seconds)) continue;
    if (worker) worker->_state = WorkerState::Completed;
    activeWorkers[i] = activeWorkers.back();
    activeWorkers.pop_back();
  }
}

// Takes one step and returns whether waypoints remain. The path's first entry is the waypoint the
// worker already stands on, so the first call normally arrives at once and the second sets off.
bool MovementSystem::Move(Worker& worker, float seconds) {
  if (worker.Path.empty() || worker.CurrentIndex >= static_cast<int>(worker.Path.size())) return false;
  const Ref<Waypoint>& next = worker.Path[static_cast<size_t>(worker.CurrentIndex)];
  if (!next) return false;
  const Vec3 target = next->Self().Position();
  worker.RotateTo(target, seconds);
  SceneObject& body = worker.Self();
  body.SetPosition(MoveTowards(body.Position(), target, worker.Speed * seconds));
  const Vec3 left = target - body.Position();
  if (worker.Input) worker.Input->OnMove(Vec2(left.x, left.z));
  if (glm::length(left) < kArrival) {
    // Stays zero after the last waypoint, so the animation settles to standing; on a longer path
    // the next tick writes it again.
    if (worker.Input) worker.Input->OnMove(Vec2(0));
    worker.PreviousWaypoint = worker.CurrentWaypoint;
    worker.CurrentWaypoint = next;
    ++worker.CurrentIndex;
  }
  return worker.CurrentIndex < static_cast<int>(worker.Path.size());
}

// HomerBrain

void HomerBrain::Initialize(GlobalAIManager& manager, Waypoint* startPoint) {
  _movementSystem = &manager.Movement();
  _worker->SetWaypoint(startPoint);
  _worker->Initialize();
  const std::vector<std::string>& names = manager.Nicknames();
  if (!names.empty())
    _worker->SetNickname(names[static_cast<size_t>(Random().Range(0, static_cast<int>(names.size())))]);
  // Both are set before Behave runs, for its loop ends at once when not running or Inactive. The
  // waypoint is set earlier still, as paths are searched from it.
  _isRunning = true;
  _state = BrainState::Initializing;
  loop = Run(Behave());
}

void HomerBrain::Free() {
  _isRunning = false;
  _state = BrainState::Inactive;
  // The worker is let go first; cancelling then ends a loop that is suspended in one of its waits.
  if (_movementSystem && _worker) _movementSystem->RemoveWorker(*_worker);
  loop.Cancel();
}

// Goes from Initializing to Moving, then alternates Moving and Idle until Free. A failed path
// passes through Idle too, so the wait of 2 to just under 5 seconds keeps a bot without a path
// from searching every frame.
Task HomerBrain::Behave() {
  while (_isRunning && _state != BrainState::Inactive) {
    switch (_state) {
      case BrainState::Initializing:
        _state = BrainState::Moving;
        _worker->IsActive = true;
        break;
      case BrainState::Idle:
        co_await Seconds(static_cast<float>(Random().Range(2000, 5000)) / 1000);
        _state = BrainState::Moving;
        break;
      case BrainState::Moving:
        // AddWorker sets the state to Busy or Completed before it returns, so the wait below never
        // reads the Completed of the last path.
        _movementSystem->AddWorker(*_worker);
        while (_worker->_state != WorkerState::Completed) co_await NextFrame();
        _state = BrainState::Idle;
        break;
      case BrainState::Inactive:
        break;
    }
  }
}

// GlobalAIManager

void GlobalAIManager::Describe(Schema<GlobalAIManager>& s) {
  s.Required("_workerContainer", &GlobalAIManager::_workerContainer);
  s.Field("_nicknamesJsonText", &GlobalAIManager::_nicknamesJsonText);
  s.Field("botTemplates", &GlobalAIManager::botTemplates);
  s.Field("defaultBotTemplate", &GlobalAIManager::defaultBotTemplate);
  s.Field("_waypoints", &GlobalAIManager::_waypoints);
  s.Field("defaultWaypoint", &GlobalAIManager::defaultWaypoint);
  s.Field("startSpawnBots", &GlobalAIManager::startSpawnBots);
}

void GlobalAIManager::OnCreate() { _movementSystem = std::make_unique<MovementSystem>(); }

void GlobalAIManager::OnStart() {
  if (_nicknamesJsonText) {
    // Exceptions are switched off: malformed text gives a discarded value, which is no array and
    // ends in the warning below.
    const nlohmann::json names = nlohmann::json::parse(_nicknamesJsonText->text, nullptr, false);
    if (names.is_array()) {
      for (const nlohmann::json& name : names) {
        if (name.is_string()) nicknames.push_back(name.get<std::string>());
      }
    } else {
      DebugDispatcher::LogWarning("Bots: the nickname text is no JSON array of strings", Name());
    }
  }
  if (nicknames.empty()) DebugDispatcher::LogWarning("Bots: no nicknames, so the bots go without", Name());
  if (startSpawnBots <= 0) return;
  if (_waypoints.empty() && !defaultWaypoint) {
    DebugDispatcher::LogWarning("Bots: no waypoint to stand a bot on, so none is spawned", Name());
    return;
  }
  Run(SpawnAll());
}

Task GlobalAIManager::SpawnAll() {
  for (int i = 0; i < startSpawnBots; ++i) {
    if (i > 0) co_await Seconds(0.05f);
    SpawnBot();
  }
}

void GlobalAIManager::SpawnBot() {
  const Template* chosen = nullptr;
  if (!botTemplates.empty()) {
    chosen = botTemplates[static_cast<size_t>(Random().Range(0, static_cast<int>(botTemplates.size())))].Get();
  }
  if (!chosen) chosen = defaultBotTemplate.Get();
  if (!chosen) {
    DebugDispatcher::LogWarning("Bots: no bot template to spawn from", Name());
    return;
  }
  SceneObject& bot = chosen->Instantiate(_workerContainer.Get());
  auto* brain = bot.Get<HomerBrain>();
  if (!brain) {
    DebugDispatcher::LogError(fmt::format("Bots: the template {} has no brain", bot.Name()));
    bot.Destroy();
    return;
  }
  // Counts just the bots that were set up, so a template without a brain uses up no number.
  bot.SetName(fmt::format("Bot{}", _spawnedWorks + 1));
  brain->Initialize(*this, GetRandomActiveWp());
  DebugDispatcher::Log("Spawn Bot");
  ++_spawnedWorks;
  workers.emplace_back(brain);
}

// Draws with replacement, as many times as there are waypoints, so it can miss: with one usable of
// four, about 0.32 of calls (0.75 to the fourth) fall back to the default. The default is returned
// untested and may be null or inactive.
Waypoint* GlobalAIManager::GetRandomActiveWp() const {
  const int count = static_cast<int>(_waypoints.size());
  for (int i = 0; i < count; ++i) {
    const Ref<Waypoint>& drawn = _waypoints[static_cast<size_t>(Random().Range(0, count))];
    if (Usable(drawn)) return drawn.Get();
  }
  return defaultWaypoint.Get();
}

void GlobalAIManager::OnUpdate() {
  if (_movementSystem) _movementSystem->Tick(Time::Delta());
}

void GlobalAIManager::OnDestroy() {
  // Brains go first, since Free calls into the movement system, which is gone after the reset.
  for (const Ref<HomerBrain>& brain : workers) {
    if (brain) brain->Free();
  }
  if (_movementSystem) _movementSystem->Free();
  _movementSystem.reset();
}

// NameLabelSpacer

namespace {

// Strict tests: rectangles that share just an edge, such as 0 to 10 and 10 to 20, do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// Characters of a UTF-8 text.
size_t Characters(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and are left out, so a two-byte letter counts
  // once.
  return static_cast<size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// Where the HUD shows something: its visible images and texts, short of the clear ones and those that span most of
/// the screen, as the look area does.
std::vector<Rect> HudRects(const SceneObject& hud, Vec2 screen) {
  std::vector<Rect> rects;
  for (const Graphic* graphic : hud.GetAllInChildren<Graphic>()) {
    if (!graphic->IsActiveAndEnabled()) continue;
    const auto* image = dynamic_cast<const ui::Image*>(graphic);
    const bool seen = graphic->color.a > 0.05f || (image && image->sprite);
    const RectTransform* rect = graphic->Self().Get<RectTransform>();
    if (!seen || !rect || !rect->LaidOutBy()) continue;
    const Rect pixels = rect->ScreenRect();
    const Vec2 size = pixels.Size();
    // The limit is a quarter of the screen: at 1920 by 1080 a 960 by 540 panel still counts, and
    // anything larger is passed over.
    if (size.x * size.y > 0.25f * screen.x * screen.y) continue;
    rects.push_back(pixels);
  }
  return rects;
}

}  // namespace

void NameLabelSpacer::Describe(Schema<NameLabelSpacer>& s) {
  s.Required("labels", &NameLabelSpacer::labels);
  s.Field("hud", &NameLabelSpacer::hud);
  s.Field("fadeSpeed", &NameLabelSpacer::fadeSpeed);
}

bool NameLabelSpacer::Shown(const WorldText& label) const { return showing.contains(&label); }

// Measures each active label on the screen, lets them claim room around the HUD nearest first, and
// fades out those that find none. Without a camera or a screen size it returns early and the last
// result stands.
void NameLabelSpacer::OnLateUpdate() {
  if (!eye || !eye->IsActive()) eye = Scene::Current().FindWithTag("MainCamera");
  const Camera* camera = eye ? eye->Get<Camera>() : nullptr;
  const Vec2 screen = Input::Current().ScreenSize();
  if (!camera || screen.x <= 0 || screen.y <= 0) return;
  struct Placed {
    WorldText* label;
    float distance;
    std::optional<Rect> rect;
  };
  std::vector<Placed> placed;
  for (WorldText* label : labels->GetAllInChildren<WorldText>()) {
    if (!label->IsActiveAndEnabled()) continue;
    const Vec3 centre = label->Self().Position();
    Placed entry{label, Distance(centre, eye->Position()), std::nullopt};
    // Offsets along the camera's own up give the drawn height however the camera tilts. A point
    // that does not project leaves `rect` empty, and the label then fades out.
    const auto top = camera->WorldToScreen(centre + eye->Up() * (label->size / 2), screen);
    const auto bottom = camera->WorldToScreen(centre - eye->Up() * (label->size / 2), screen);
    if (top && bottom) {
      // As tall as it is drawn: no taller than a twentieth of the screen, as wide as its letters.
      const float height = std::min(std::abs(bottom->y - top->y), 0.05f * screen.y);
      // On a screen 1080 pixels high the height stops at 54, so a six-letter name is at most about
      // 275 wide (54 * 0.85 * 6).
      const float width = height * 0.85f * static_cast<float>(Characters(label->Shown()));
      const Vec2 middle = (*top + *bottom) / 2.0f, half{width / 2, height / 2};
      entry.rect = Rect{middle - half, middle + half};
    }
    placed.push_back(entry);
  }
  std::ranges::sort(placed, {}, &Placed::distance);
  std::vector<Rect> taken = hud ? HudRects(*hud, screen) : std::vector<Rect>{};
  showing.clear();
  std::map<const WorldText*, Faded> seen;
  // Unscaled time keeps the fade independent of the game's time scale; a speed of 4 at 0.02 s
  // moves it by 0.08.
  const float step = Clamp01(fadeSpeed * Time::UnscaledDelta());
  for (const Placed& entry : placed) {
    // Whole on the screen, too: a name cut by its edge is no name.
    const bool clear = entry.rect && entry.rect->min.x >= 0 && entry.rect->min.y >= 0 &&
                       entry.rect->max.x <= screen.x && entry.rect->max.y <= screen.y &&
                       std::ranges::none_of(taken, [&](const Rect& other) { return Overlap(*entry.rect, other); });
    if (clear) {
      // Claims its room at once though it may still be fading in; a label fading out claims none.
      taken.push_back(*entry.rect);
      showing.insert(entry.label);
    }
    const auto known = faded.find(entry.label);
    // First sight stores the label's own alphas and starts it fully shown. Later frames scale
    // those stored values, as scaling the current alpha would shrink it again every frame.
    Faded& fade = seen[entry.label] =
        known != faded.end() ? known->second : Faded{entry.label, entry.label->color.a, entry.label->outlineColor.a, 1};
    fade.shown = clear ? std::min(1.0f, fade.shown + step) : std::max(0.0f, fade.shown - step);
    entry.label->color.a = fade.alpha * fade.shown;
    entry.label->outlineColor.a = fade.outlineAlpha * fade.shown;
  }
  // A label hidden with its bot is forgotten, with its own look back.
  for (auto& [label, fade] : faded) {
    if (fade.label && !seen.contains(label)) {
      fade.label->color.a = fade.alpha;
      fade.label->outlineColor.a = fade.outlineAlpha;
    }
  }
  // Labels not seen this time drop out, so one that returns is taken as new, with its restored
  // alphas.
  faded = std::move(seen);
}

void AddBotTypes(TypeList& types) {
  types.Add<TextAsset, Waypoint, BotController, BotAnimationEvents, HomerBrain, GlobalAIManager, NameLabelSpacer>();
}

}  // namespace world
