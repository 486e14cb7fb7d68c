/*
 * Counts gameplay events towards targets and shows the result on the HUD. A raised event reaches
 * the manager's OnEvent, which adds its amount to the achievements it names; an achievement raises
 * Completed on reaching its target, and Updated once the count is stored. The manager answers
 * Completed by starting the successors, while the list asset passes Updated on to the view, which
 * picks what to draw. The manager's OnStart fills the lookup that events need, and a view enabled
 * earlier waits for the list's Initialized. List and view hold plain pointers to objects that the
 * manager owns.
 */
#include "progression/achievements/achievements.h"

#include "engine/content/loader.h"
#include "engine/tween/scene_tweens.h"

namespace progression {

namespace {

constexpr std::string_view kManager = "AchievementsManager";

}  // namespace

// AchievementConfiguration

void AchievementConfiguration::Describe(Schema<AchievementConfiguration>& s) {
  // Id() dereferences the identifier without a test, so a configuration cannot do without one.
  s.Required("identifier", &AchievementConfiguration::identifier);
  s.Field("nextAchievementsIdentifiers", &AchievementConfiguration::nextAchievementsIdentifiers);
  s.Field("isFirstInChain", &AchievementConfiguration::isFirstInChain);
  s.Field("description", &AchievementConfiguration::description);
  s.Field("icon", &AchievementConfiguration::icon);
  s.Field("listenIfLocked", &AchievementConfiguration::listenIfLocked);
  s.Field("targetValue", &AchievementConfiguration::targetValue);
}

std::string AchievementConfiguration::Description() const {
  std::string format = description.empty() ? std::string() : Localisation::Current().Translate(description);
  try {
    // The format is known only at run time, hence fmt::runtime, which moves its checking from
    // compile time to this call. "Collect {0} apples" with a target of 5 gives "Collect 5 apples".
    // A malformed translation, or one that asks for {1}, throws, and the raw translated text is
    // returned instead.
    return fmt::format(fmt::runtime(format), targetValue);
  } catch (const fmt::format_error&) {
    return format;
  }
}

// Achievement

void Achievement::LoadState() {
  AchievementSaveData saved;
  if (SaveSystem::Instance().TryGetAchievement(Id(), saved)) {
    // A saved state is assigned directly, with no event raised, so an achievement that was
    // completed in an earlier session does not announce itself again.
    State = static_cast<AchievementStates>(saved.State);
    CurrentValue = saved.Progress;
  } else if (configuration->IsFirstInChain()) {
    StartProgress();
  }
}

void Achievement::StartProgress() {
  // A successor that is already running or completed keeps its count and state when another
  // predecessor names it.
  if (State != AchievementStates::Locked) return;
  // A locked count can already be high enough when it comes from a save: 4 saved against a target
  // that is now 3 completes here without passing through InProgress.
  if (CurrentValue >= TargetValue()) {
    SetCompleted();
    return;
  }
  State = AchievementStates::InProgress;
  Save();
}

void Achievement::IncreaseValue(int amount) {
  if (State == AchievementStates::Completed) return;
  if (State == AchievementStates::Locked && !configuration->ListenIfLocked()) return;
  // A plain sum of two ints could overflow, which is undefined behaviour in C++.
  CurrentValue = SaturatingAdd(CurrentValue, amount);
  // Completing comes before Updated, because Completed starts the successors synchronously. When
  // the view refreshes on Updated, it already finds the next achievement in progress.
  if (CurrentValue >= TargetValue()) SetCompleted();
  Save();
  Updated.Invoke();
}

void Achievement::SetCompleted() {
  State = AchievementStates::Completed;
  // Overshoot is dropped: a count of 3 raised by 4 against a target of 5 is stored and shown as 5,
  // not 7.
  CurrentValue = TargetValue();
  // The record is written before the listeners run, so whatever they start follows a completion
  // that is already stored.
  Save();
  Completed.Invoke();
}

void Achievement::Save() const {
  SaveSystem::Instance().SetAchievement(Id(), {.Progress = CurrentValue, .State = static_cast<int>(State)});
}

// AchievementsListSO

void AchievementsListSO::OnEnable() {
  // The pointers belong to a manager that may be gone, so they are forgotten, and views wait for
  // the next Initialize.
  initialized = false;
  achievements.clear();
}

void AchievementsListSO::Initialize(std::vector<Achievement*> list) {
  achievements = std::move(list);
  for (Achievement* achievement : achievements) {
    // Any achievement's change is passed on as the list's own, so that a view needs a single
    // subscription and no knowledge of the separate achievements.
    achievement->Updated.AddListener(this, [this] { Updated.Invoke(); }, achievement->Life());
  }
  // Set before the event, so that a listener asking IsInitialized gets true.
  initialized = true;
  Initialized.Invoke();
}

std::vector<Achievement*> AchievementsListSO::ActiveAchievements() const {
  std::vector<Achievement*> active;
  for (Achievement* achievement : achievements) {
    if (achievement->State == AchievementStates::InProgress) active.push_back(achievement);
  }
  return active;
}

// AchievementsManager

void AchievementsManager::Describe(Schema<AchievementsManager>& s) {
  s.Field("achievementConfigurations", &AchievementsManager::achievementConfigurations);
  s.Required("achievementsListSO", &AchievementsManager::achievementsListSO);
  s.Required("achievementsEventChannel", &AchievementsManager::achievementsEventChannel);
}

Achievement* AchievementsManager::Find(int id) const {
  const auto found = achievements.find(id);
  return found == achievements.end() ? nullptr : found->second;
}

void AchievementsManager::OnEnable() {
  ListenWhileEnabled(achievementsEventChannel->Action, &AchievementsManager::OnEvent);
}

void AchievementsManager::OnStart() {
  std::vector<Achievement*> list;
  // The order of the configurations is the order of the published list, and so decides which of
  // several achievements in progress the HUD shows.
  for (const Ref<AchievementConfiguration>& configuration : achievementConfigurations) {
    auto achievement = std::make_unique<Achievement>(*configuration);
    achievement->LoadState();
    Achievement* raw = achievement.get();
    raw->Completed.AddListener(this, [this, raw] { StartNext(*raw); });
    // The first configuration with an id wins. A later one is reported and destroyed at the end of
    // this pass, without entering the map, the list or the owners.
    if (achievements.contains(raw->Id())) {
      DebugDispatcher::LogError(
          fmt::format("{}: There are 2 or more achievements with same identifier! {}", kManager, raw->Id()));
      continue;
    }
    achievements.emplace(raw->Id(), raw);
    list.push_back(raw);
    // Moving the unique_ptr leaves the achievement at its address, so the pointers in the map, the
    // list and the Completed listener stay valid even when this vector grows.
    owned.push_back(std::move(achievement));
  }
  // Published only once the loop is done, so the view's first refresh chooses among the complete
  // list.
  achievementsListSO->Initialize(std::move(list));
}

void AchievementsManager::OnEvent(const AchievementEventData& data) {
  // The amount goes in full to every identifier found, not shared among them; an identifier listed
  // twice is counted twice.
  for (const Ref<AchievementIdentifier>& identifier : data.Identifiers) {
    if (!identifier) continue;
    if (Achievement* achievement = Find(identifier->Id())) {
      achievement->IncreaseValue(data.IncreaseAmount);
    } else {
      DebugDispatcher::LogError(
          fmt::format("{}: Recieved event for achievement with id {}, but has no achievement with this id", kManager,
                      identifier->Id()));
    }
  }
}

// Runs inside the predecessor's Completed event. A successor that completes at once in
// StartProgress raises its own Completed, so this method is entered again and works down the chain
// before returning.
void AchievementsManager::StartNext(const Achievement& completed) {
  for (const Ref<AchievementIdentifier>& next : completed.Configuration().NextAchievementIdentifiers()) {
    if (Achievement* achievement = Find(next->Id())) {
      achievement->StartProgress();
    } else {
      DebugDispatcher::LogError(
          fmt::format("{}: Tried to set achievement with id {} to in progress, but found no such achievement", kManager,
                      next->Id()));
    }
  }
}

// AchievementProgressBarView

void AchievementProgressBarView::Describe(Schema<AchievementProgressBarView>& s) {
  // The required references are dereferenced without a test below; completedMarkImage is optional
  // and is tested before each use.
  s.Required("progressBarImage", &AchievementProgressBarView::progressBarImage);
  s.Field("emptyProgressBarColor", &AchievementProgressBarView::emptyProgressBarColor);
  s.Field("filledProgressBarColor", &AchievementProgressBarView::filledProgressBarColor);
  s.Field("completedCheckmarkTargetColor", &AchievementProgressBarView::completedCheckmarkTargetColor);
  s.Required("completedMarkImageTransform", &AchievementProgressBarView::completedMarkImageTransform);
  s.Field("completedMarkImage", &AchievementProgressBarView::completedMarkImage);
  s.Required("progressText", &AchievementProgressBarView::progressText);
  s.Field("progressBarColorAnimationEase", &AchievementProgressBarView::progressBarColorAnimationEase);
  s.Field("progressBarSizeAnimationEase", &AchievementProgressBarView::progressBarSizeAnimationEase);
  s.Field("checkmarkAnimationEase", &AchievementProgressBarView::checkmarkAnimationEase);
  s.Field("progressAnimationDuration", &AchievementProgressBarView::progressAnimationDuration);
  s.Field("checkmarkAnimationDuration", &AchievementProgressBarView::checkmarkAnimationDuration);
}

void AchievementProgressBarView::SetProgress(int current, int target) {
  progressText->SetText(fmt::format("{}/{}", current, target));
  // The previous animation would otherwise go on writing to the same image and compete with the
  // new one.
  fillTween.Kill();
  colorTween.Kill();
  // The casts avoid integer division, where 3 of 4 would be 0 instead of 0.75. The clamp keeps the
  // share within the bar, and a target of zero or less counts as full, which also avoids dividing
  // by zero.
  const float share = target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f) : 1;
  const ui::Image& bar = *progressBarImage;
  // Starts from the fill now on screen rather than from the last target, so a change that arrives
  // in mid-animation carries on without a jump. The colour below does the same.
  fillTween = TweenFromTo<float>(Life(), bar.fillAmount, share, progressAnimationDuration, [this](float fill) {
                if (progressBarImage) progressBarImage->fillAmount = fill;
              }).SetEase(progressBarSizeAnimationEase);
  colorTween = TweenFromTo<Color>(Life(), bar.color, Lerp(emptyProgressBarColor, filledProgressBarColor, share),
                                  progressAnimationDuration,
                                  [this](Color color) {
                                    if (progressBarImage) progressBarImage->color = color;
                                  })
                   .SetEase(progressBarColorAnimationEase);
}

void AchievementProgressBarView::SetCompleted(bool completed) {
  completedMarkImageTransform->SetActive(completed);
  // Killed before the early return, so that hiding the mark also stops an animation still under
  // way.
  checkmarkTween.Kill();
  checkmarkColorTween.Kill();
  if (!completed) return;
  SceneObject& mark = *completedMarkImageTransform;
  mark.SetLocalScale(Vec3(0));
  checkmarkTween = ScaleTo(mark, Vec3(1), checkmarkAnimationDuration).SetEase(checkmarkAnimationEase);
  if (completedMarkImage) {
    // The fade starts from the target colour with zero alpha, so only the opacity changes and no
    // other tint shows on the way.
    Color start = completedCheckmarkTargetColor;
    start.a = 0;
    completedMarkImage->color = start;
    checkmarkColorTween =
        TweenFromTo<Color>(Life(), start, completedCheckmarkTargetColor, checkmarkAnimationDuration, [this](Color c) {
          if (completedMarkImage) completedMarkImage->color = c;
        }).SetEase(checkmarkAnimationEase);
  }
}

void AchievementProgressBarView::OnDestroy() {
  // The tweens' callbacks capture this view, so none may run after it is destroyed.
  fillTween.Kill();
  colorTween.Kill();
  checkmarkTween.Kill();
  checkmarkColorTween.Kill();
}

// AchievementView

void AchievementView::Describe(Schema<AchievementView>& s) {
  s.Required("achievementList", &AchievementView::achievementList);
  s.Required("achievementDescription", &AchievementView::achievementDescription);
  s.Field("achievementIcon", &AchievementView::achievementIcon);
  s.Required("progressBarView", &AchievementView::progressBarView);
  s.Field("content", &AchievementView::content);
  s.Field("refreshDelayAfterComplete", &AchievementView::refreshDelayAfterComplete);
  s.Method("Refresh", &AchievementView::Refresh);
}

void AchievementView::OnEnable() {
  // The language may have changed while the view was hidden behind a screen.
  Retranslate();
  // The view may be enabled before or after the manager's OnStart. If the list is already
  // published, its Initialized event has passed and will not come for this view, so the refresh is
  // made directly.
  if (achievementList->IsInitialized()) {
    Refresh();
  } else {
    Show(false);
    ListenWhileEnabled(achievementList->Initialized, &AchievementView::Refresh);
  }
  ListenWhileEnabled(achievementList->Updated, &AchievementView::Refresh);
  ListenWhileEnabled(Localisation::Current().OnLanguageChanged, &AchievementView::Retranslate);
}

void AchievementView::Retranslate() {
  // Uses drawnAchievement, not currentAchievement: while a completed achievement is on show,
  // currentAchievement has already moved on to the next or to null.
  if (drawnAchievement) achievementDescription->SetText(drawnAchievement->Configuration().Description());
}

void AchievementView::Show(bool show) { (content ? *content : Self()).SetActive(show); }

void AchievementView::Refresh() {
  // Updates during the check mark's display are dropped. Nothing is lost, because Draw's task
  // calls Refresh when the time is up, and that reads the list's current state.
  if (refreshLocked) return;
  const std::vector<Achievement*> active = achievementList->ActiveAchievements();
  Achievement* next = active.empty() ? nullptr : active.front();
  if (!next) DebugDispatcher::LogWarning("achievementList: No active achievement found!");
  // The achievement being followed has just completed and a successor is waiting: the completed
  // one is drawn now, and the successor is remembered for the refresh after the delay.
  if (next && currentAchievement && currentAchievement->State == AchievementStates::Completed) {
    Draw(*currentAchievement);
    currentAchievement = next;
  } else if (next) {
    // A newly chosen achievement is only remembered, not drawn. At the start the last value is the
    // largest int, so once the choice is made, the next refresh with a count of 1 differs from it
    // and draws. An update of some other achievement leaves the value equal and redraws nothing.
    if (currentAchievement != next || next->CurrentValue == lastAchievementValue) {
      currentAchievement = next;
    } else {
      Draw(*next);
    }
  } else if (currentAchievement) {
    // The last achievement was completed with none to follow. Clearing the pointer makes the
    // refresh after the delay take the final branch and hide the view.
    Draw(*currentAchievement);
    currentAchievement = nullptr;
  } else {
    Show(false);
  }
}

void AchievementView::Draw(Achievement& achievement) {
  Show(true);
  const bool completed = achievement.State == AchievementStates::Completed;
  progressBarView->SetCompleted(completed);
  if (completed) {
    refreshLocked = true;
    // The view is a parameter and not a capture on purpose: a coroutine copies its parameters into
    // its own frame, while captures would live in this temporary lambda, which is gone by the time
    // the task resumes.
    Run([](AchievementView* view) -> Task {
      co_await RealSeconds(view->refreshDelayAfterComplete);
      view->refreshLocked = false;
      view->Refresh();
    }(this));
  }
  lastAchievementValue = achievement.CurrentValue;
  if (achievementIcon) achievementIcon->sprite = achievement.Configuration().icon;
  drawnAchievement = &achievement;
  achievementDescription->SetText(achievement.Configuration().Description());
  progressBarView->SetProgress(achievement.CurrentValue, achievement.TargetValue());
}

// AchievementRaiser

void AchievementRaiser::Describe(Schema<AchievementRaiser>& s) {
  s.Required("achievementsEventChannel", &AchievementRaiser::achievementsEventChannel);
  s.Field("achievementIdentifiers", &AchievementRaiser::achievementIdentifiers);
  s.Field("amount", &AchievementRaiser::amount);
  s.Method("Raise", &AchievementRaiser::Raise);
}

void AchievementRaiser::Raise() {
  achievementsEventChannel->Invoke({.Identifiers = achievementIdentifiers, .IncreaseAmount = amount});
}

void AddAchievementTypes(TypeList& types) {
  // Achievement itself is not listed: it is not authored content, and the manager makes it in
  // OnStart.
  types.Add<AchievementConfiguration, AchievementsListSO, AchievementsManager, AchievementProgressBarView,
            AchievementView, AchievementRaiser>();
}

}  // namespace progression
