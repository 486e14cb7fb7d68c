#include "engine/core/runtime.h"

#include "engine/core/log.h"

namespace engine {

namespace {

/// A longer frame is taken as this long, so that a stall does not throw the game forward.
constexpr float kMaxFrame = 1.0f / 3;
/// Lets a step fall due despite the rounding of float frame times.
constexpr double kStepSlack = 1e-6;

std::vector<Runtime*>& LiveRuntimes() {
  static std::vector<Runtime*> live;
  return live;
}

/// Gives each of the launch's random sources a seed of its own from the one seed.
uint64_t SeedFor(uint64_t seed, uint64_t purpose) {
  return RandomSource(seed ^ purpose * 0xd1b54a32d192ed03).NextBits();
}

}  // namespace

Runtime::Runtime(const LaunchOptions& options)
    : seed(options.seed),
      random(SeedFor(options.seed, 0)),
      systemRandom(SeedFor(options.seed, 1)),
      guidRandom(SeedFor(options.seed, 2)),
      clockAtLaunch(options.clock) {
  LiveRuntimes().push_back(this);
}

Runtime::~Runtime() {
  Guarded([&] { On(Phase::Shutdown).Invoke(); });
  while (!instances.empty()) {
    auto [slot, instance] = std::move(instances.back());
    instances.pop_back();
    if (slots[slot] == instance.get()) slots[slot] = nullptr;
    instance.reset();
  }
  std::erase(LiveRuntimes(), this);
}

Runtime& Runtime::Current() {
  if (LiveRuntimes().empty()) throw std::logic_error("nothing runs outside a Runtime: make one first");
  return *LiveRuntimes().back();
}

bool Runtime::HasCurrent() { return !LiveRuntimes().empty(); }

std::string_view Runtime::Version() { return BRAMBLETON_VERSION; }

void Runtime::Frame(float seconds) {
  if (!(seconds > 0)) seconds = 0;
  realNow += seconds;
  ++frameCount;
  unscaledDelta = held ? 0 : std::min(seconds, kMaxFrame);
  delta = unscaledDelta * timeScale;
  unscaledNow += unscaledDelta;
  now += delta;

  Run(Phase::Input);
  Run(Phase::Overlay);
  if (!held) {
    RunPhysicsSteps();
    for (Phase phase :
         {Phase::Update, Phase::Tasks, Phase::Tweens, Phase::Animation, Phase::LateUpdate, Phase::Camera}) {
      Run(phase);
    }
  }
  Run(Phase::Layout);
  Run(Phase::Audio);
  Run(Phase::Destruction);
}

void Runtime::SetFocus(bool focus) {
  if (focus == focused) return;
  focused = focus;
  OnFocusChanged.Invoke(focus);
}

size_t Runtime::NewSlot() {
  static size_t count = 0;
  return count++;
}

void Runtime::ThrowNotProvided(const std::type_info& type) {
  throw std::logic_error(fmt::format("{} cannot make itself: provide one to the launch first", TypeName(type)));
}

void Runtime::Keep(size_t slot, std::shared_ptr<void> instance) {
  if (slots.size() <= slot) slots.resize(slot + 1, nullptr);
  slots[slot] = instance.get();
  instances.emplace_back(slot, std::move(instance));
}

void Runtime::Run(Phase phase) {
  Guarded([&] { On(phase).Invoke(); });
}

void Runtime::RunPhysicsSteps() {
  // Steps that a stall left owing are dropped rather than run in a burst.
  physicsDebt = std::min(physicsDebt + delta, static_cast<double>(kMaxFrame));
  const float frameDelta = delta;
  delta = Time::kPhysicsStep;
  while (physicsDebt + kStepSlack >= Time::kPhysicsStep) {
    physicsDebt -= Time::kPhysicsStep;
    Run(Phase::BeforePhysics);
    Run(Phase::Physics);
  }
  physicsDebt = std::max(physicsDebt, 0.0);
  delta = frameDelta;
}

}  // namespace engine
