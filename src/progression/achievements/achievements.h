#pragma once

// Achievements: counters with a target, arranged in chains. Gameplay raises the achievements channel with identifiers
// and an amount; the manager owns one Achievement per configuration, loads and saves its progress under the
// identifier's id, and starts the next ones of a chain when one completes. An achievement is Locked until it is the
// first of its chain with nothing saved, or until its predecessor completes; a locked one that listens while locked
// counts all the same and may complete before it is ever started. Progress is written at every change without saving
// the document: it reaches storage with the next save. The list asset publishes the achievements to the HUD view,
// which shows the first one in progress with an animated bar, and a completed one with a check mark for a moment.

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "framework/channels/event_channel.h"
#include "progression/layer.h"

namespace progression {

enum class AchievementStates : int32_t { Locked = -1, InProgress = 0, Completed = 1 };

/// One achievement as authored: its identifier, target, description (a format whose {0} is the target) and the
/// achievements that its completion starts.
class AchievementConfiguration final : public Asset {
 public:
  static void Describe(Schema<AchievementConfiguration>& s);

  /// The translated description with the target in place of {0}.
  [[nodiscard]] std::string Description() const;
  [[nodiscard]] const std::vector<Ref<AchievementIdentifier>>& NextAchievementIdentifiers() const {
    return nextAchievementsIdentifiers;
  }
  [[nodiscard]] bool IsFirstInChain() const { return isFirstInChain; }
  /// Counts progress while still locked.
  [[nodiscard]] bool ListenIfLocked() const { return listenIfLocked; }

  Ref<AchievementIdentifier> identifier;
  std::vector<Ref<AchievementIdentifier>> nextAchievementsIdentifiers;
  bool isFirstInChain = false;
  std::string description;
  Sprite icon;
  bool listenIfLocked = false;
  int targetValue = 1;
};

/// The running state of one configured achievement.
class Achievement final : public Object {
 public:
  explicit Achievement(const AchievementConfiguration& configuration) : configuration(&configuration) {}

  /// Takes the saved record; with none, a first-in-chain achievement starts.
  void LoadState();
  /// Only while locked: completes at once when the count already reaches the target.
  void StartProgress();
  /// Nothing once completed, nor while locked unless it listens while locked.
  void IncreaseValue(int amount);
  void SetCompleted();

  [[nodiscard]] const AchievementConfiguration& Configuration() const { return *configuration; }
  [[nodiscard]] int Id() const { return configuration->identifier->Id(); }
  [[nodiscard]] int TargetValue() const { return configuration->targetValue; }

  Event<> Completed;
  Event<> Updated;
  AchievementStates State = AchievementStates::Locked;
  int CurrentValue = 0;

 private:
  void Save() const;

  const AchievementConfiguration* configuration;
};

/// The achievements of the launch, as the manager made them, for the HUD.
class AchievementsListSO final : public Asset {
 public:
  static void Describe(Schema<AchievementsListSO>&) {}

  void Initialize(std::vector<Achievement*> list);
  /// Those in progress, in list order.
  [[nodiscard]] std::vector<Achievement*> ActiveAchievements() const;
  [[nodiscard]] const std::vector<Achievement*>& Achievements() const { return achievements; }
  [[nodiscard]] bool IsInitialized() const { return initialized; }

  Event<> Updated;
  Event<> Initialized;

 private:
  void OnEnable() override;

  std::vector<Achievement*> achievements;
  bool initialized = false;
};

/// Owns the achievements of its configurations, counts the channel's events and chains completions.
class AchievementsManager final : public Component {
 public:
  static void Describe(Schema<AchievementsManager>& s);

  [[nodiscard]] Achievement* Find(int id) const;

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnEvent(const AchievementEventData& data);
  void StartNext(const Achievement& completed);

  std::vector<Ref<AchievementConfiguration>> achievementConfigurations;
  Ref<AchievementsListSO> achievementsListSO;
  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<std::unique_ptr<Achievement>> owned;
  std::map<int, Achievement*> achievements;
};

/// The bar, its count text and the check mark of the HUD view. The bar's image fills horizontally.
class AchievementProgressBarView final : public Component {
 public:
  static void Describe(Schema<AchievementProgressBarView>& s);

  /// "current/target", with the fill and its colour easing towards the share.
  void SetProgress(int current, int target);
  void SetCompleted(bool completed);

 private:
  void OnDestroy() override;

  Ref<ui::Image> progressBarImage;
  Color emptyProgressBarColor{0.9f, 0.55f, 0.25f, 1};
  Color filledProgressBarColor{0.36f, 0.72f, 0.36f, 1};
  Color completedCheckmarkTargetColor{1, 1, 1, 1};
  Ref<SceneObject> completedMarkImageTransform;
  Ref<ui::Image> completedMarkImage;
  Ref<Label> progressText;
  Ease progressBarColorAnimationEase = Ease::OutQuad, progressBarSizeAnimationEase = Ease::OutQuad;
  Ease checkmarkAnimationEase = Ease::OutBack;
  float progressAnimationDuration = 2;
  float checkmarkAnimationDuration = 1.5f;
  Tween fillTween, colorTween, checkmarkTween, checkmarkColorTween;
};

/// The HUD's achievement: the first one in progress, drawn at its changes; a completed one stays with its check mark
/// for `refreshDelayAfterComplete` seconds of real time before the next is shown. Hidden until there is one to show.
class AchievementView final : public Component {
 public:
  static void Describe(Schema<AchievementView>& s);

  void Refresh();

 private:
  void OnEnable() override;
  void Draw(Achievement& achievement);
  /// Shows the drawn achievement's description in the language now chosen.
  void Retranslate();
  void Show(bool show);

  Ref<AchievementsListSO> achievementList;
  Ref<Label> achievementDescription;
  Ref<ui::Image> achievementIcon;
  Ref<AchievementProgressBarView> progressBarView;
  /// What is shown and hidden; the view's own object when left out.
  Ref<SceneObject> content;
  float refreshDelayAfterComplete = 2;
  Achievement* currentAchievement = nullptr;
  /// The achievement whose description is on show.
  Achievement* drawnAchievement = nullptr;
  int lastAchievementValue = std::numeric_limits<int>::max();
  bool refreshLocked = false;
};

/// Raises the achievements channel with its identifiers, for content reactions: `RideAchievement Raise`.
class AchievementRaiser final : public Asset {
 public:
  static void Describe(Schema<AchievementRaiser>& s);
  void Raise();

  Ref<AchievementsEventChannel> achievementsEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIdentifiers;
  int amount = 1;
};

void AddAchievementTypes(TypeList& types);

}  // namespace progression
