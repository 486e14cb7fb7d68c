/*
 * Dresses and animates the promo character, photographs it into a PNG, and switches interface
 * parts on keypad presses. On creation the bot loads its applicator before putting the outfit on,
 * then swaps the idle clip. A screenshot runs in a fixed order: remember the camera, change it,
 * draw, read the pixels back, write the file; the camera is restored on leaving, whichever return
 * is taken. The two keypad components work in two steps, first gathering a list and later
 * switching what that list holds, so the switching keys do nothing until a list exists.
 */
#include "progression/promo/promo.h"

#include <filesystem>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "platform/preferences.h"

namespace progression {

namespace {

/// Puts a camera back as it was when it goes, however the picture went.
class CameraState {
 public:
  explicit CameraState(Camera& camera)
      : camera(camera),
        enabled(camera.IsEnabled()),
        clear(camera.clear),
        background(camera.background),
        depth(camera.depth) {}
  // Copying is barred because a second copy would write the old settings back again when it went.
  CameraState(const CameraState&) = delete;
  CameraState& operator=(const CameraState&) = delete;
  ~CameraState() {
    camera.clear = clear;
    camera.background = background;
    camera.depth = depth;
    camera.SetEnabled(enabled);
  }

 private:
  Camera& camera;
  bool enabled;
  ClearMode clear;
  Color background;
  int depth;
};

}  // namespace

void PromoBot::OnCreate() {
  if (!animator) animator = Self().Get<Animator>();
  applicator->Load();
  for (const Ref<Skin>& skin : outfit) {
    if (skin) SetSkin(*skin);
  }
  // The outfit is already on here, so a bot without a controller or clip is still dressed and just
  // keeps its usual idle.
  if (!animator || !animator->controller || !animationClip) return;
  idleSwap = std::make_unique<AnimatorOverride>();
  idleSwap->controller = animator->controller;
  for (const AnimatorState& state : animator->controller->states) {
    // Either name is enough: a state called "Idle" with a clip of another name is swapped, and so
    // is another state that plays the clip "Idle".
    if (state.clip && (state.name == "Idle" || state.clip->Name() == "Idle")) {
      idleSwap->clips.push_back({state.clip, animationClip});
    }
  }
  // The bot keeps ownership of the override through `idleSwap`; the animator is handed a reference
  // to it.
  animator->SetOverrides(Ref<AnimatorOverride>(idleSwap.get()));
}

std::string PromoBot::FileName(std::string_view prefix, DateTime moment) {
  // "2025-01-31T12:00:05.25" becomes "2025-01-31_12_00_05_250": the date's dots and colons turn into "_".
  std::string text = moment.ToString();
  text = text.substr(0, text.find('.'));
  std::ranges::replace(text, 'T', '_');
  std::ranges::replace(text, '.', '_');
  std::ranges::replace(text, ':', '_');
  // Whole milliseconds since the start of the tick count, reduced to those within the second: a
  // quarter second gives 250. There is no zero padding, so 5 milliseconds end the name in
  // "_5.png".
  const int64_t millisecond = (moment.ticks / (DateTime::kTicksPerSecond / 1000)) % 1000;
  return fmt::format("{}{}_{}.png", prefix, text, millisecond);
}

std::string PromoBot::Screenshot() {
  const CameraState restore(*screenshotCamera);
  Renderer* renderer = Renderer::Current();
  if (!renderer) {
    LogError("PromoBot: there are no graphics to take the screenshot with");
    return {};
  }
  std::filesystem::path path = FileName(screenshotPath, DateTime::Now());
  if (path.is_relative()) path = std::filesystem::path(PerLaunch<platform::PreferenceStore>().Folder()) / path;
  screenshotCamera->clear = ClearMode::Color;
  screenshotCamera->background = Color{0, 0, 0, 0};
  screenshotCamera->depth = std::numeric_limits<int>::max();
  screenshotCamera->SetEnabled(true);
  // The picture shows the character alone, with none of the interface over it.
  CanvasDrawList::Current().Clear();
  renderer->Draw(kWidth, kHeight);
  const Image image = renderer->ReadPixels();
  std::error_code failed;
  // The prefix may hold folders, as "promo/Promo_" does, and they are made on demand. Failure
  // comes back in `failed` instead of as an exception, and then no write is tried.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failed);
  if (failed || !SavePng(image, path.string())) {
    LogError("PromoBot: cannot write the screenshot {}", path.string());
    return {};
  }
  LogInfo("PromoBot: screenshot written to {}", path.string());
  return path.string();
}

void PromoCanvasDisabler::OnUpdate() {
  const Input& input = Input::Current();
  if (input.GetKeyDown("Keypad 1")) {
    // Gathering afresh drops the earlier list, so canvases created since the last press are found
    // too.
    canvasList.clear();
    for (Canvas* canvas : Scene::Current().FindComponents<Canvas>(true)) canvasList.emplace_back(canvas);
  }
  for (const auto& [key, on] : {std::pair{"Keypad 2", false}, std::pair{"Keypad 3", true}}) {
    if (!input.GetKeyDown(key)) continue;
    for (const Ref<Canvas>& canvas : canvasList) {
      if (canvas) canvas->SetEnabled(on);
    }
  }
}

void PromoLocalizationDisabler::OnUpdate() {
  const Input& input = Input::Current();
  if (input.GetKeyDown("Keypad 4")) {
    for (Label* label : Scene::Current().FindComponents<Label>(true)) {
      // The object is listed, not the label, so switching it off also hides whatever hangs below
      // it. Earlier entries stay in the list.
      if (label->term) localizeList.emplace_back(&label->Self());
    }
  }
  for (const auto& [key, on] : {std::pair{"Keypad 5", false}, std::pair{"Keypad 6", true}}) {
    if (!input.GetKeyDown(key)) continue;
    for (const Ref<SceneObject>& object : localizeList) {
      if (object) object->SetActive(on);
    }
  }
}

void AddPromoTypes(TypeList& types) { types.Add<PromoBot, PromoCanvasDisabler, PromoLocalizationDisabler>(); }

}  // namespace progression
