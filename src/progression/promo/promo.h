#pragma once

// The promo character and the keypad tools used while store pictures are taken. PromoBot stands on a stage of its own
// far from the farm, dressed through an applicator of its own that saves nothing, and plays a clip of its own in place
// of the idle one. Its Screenshot draws its camera alone into a 1920 by 1080 picture on a transparent ground and
// writes it as a PNG named after the moment, in one fixed form with no path separator in it. Two keypad tools hide
// the interface canvases and the translated texts while such pictures are taken.

#include "engine/animation/animation.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "progression/skins/skins.h"

namespace progression {

/// A dressed display character with a screenshot tool for store pictures.
class PromoBot final : public Component {
 public:
  static constexpr int kWidth = 1920, kHeight = 1080;

  static void Describe(Schema<PromoBot>& s) {
    s.Field("screenshotPath", &PromoBot::screenshotPath);
    s.Required("screenshotCamera", &PromoBot::screenshotCamera);
    s.Field("animationClip", &PromoBot::animationClip);
    s.Field("animator", &PromoBot::animator);
    s.Required("applicator", &PromoBot::applicator);
    s.Field("outfit", &PromoBot::outfit);
    s.Method("SetSkin", &PromoBot::SetSkin);
    s.Method("TakeOffSkin", &PromoBot::TakeOffSkin);
    s.Method("OnFootstep", &PromoBot::OnFootstep);
    s.Method("Screenshot", &PromoBot::Screenshot);
  }

  void SetSkin(Skin& skin) { applicator->SetSkin(skin.type, &skin); }
  void TakeOffSkin(SkinType type) { applicator->SetSkin(type, nullptr); }
  void OnFootstep() {}
  /// Writes the picture and returns its file, or an empty text, having logged why, when it could not be made. The
  /// camera goes back to how it was either way.
  std::string Screenshot();

  /// `screenshotPath`, then the moment as "2025-01-31_12-00-05_" and its millisecond, then ".png". A relative path
  /// is taken from the data folder.
  [[nodiscard]] static std::string FileName(std::string_view prefix, DateTime moment);

  std::string screenshotPath = "promo/Promo_";
  Ref<Camera> screenshotCamera;
  Ref<AnimationClip> animationClip;
  Ref<Animator> animator;
  Ref<SkinApplicator> applicator;
  /// Put on after the applicator loads.
  std::vector<Ref<Skin>> outfit;

 private:
  void OnCreate() override;

  std::unique_ptr<AnimatorOverride> idleSwap;
};

/// Keypad 1 gathers every interface canvas of the loaded scenes, inactive ones included; 2 switches them off, 3 on.
class PromoCanvasDisabler final : public Component {
 public:
  static void Describe(Schema<PromoCanvasDisabler>& s) { s.Field("canvasList", &PromoCanvasDisabler::canvasList); }

  std::vector<Ref<Canvas>> canvasList;

 private:
  void OnUpdate() override;
};

/// Keypad 4 adds the object of every translated text to the list; 5 switches them off, 6 on.
class PromoLocalizationDisabler final : public Component {
 public:
  static void Describe(Schema<PromoLocalizationDisabler>& s) {
    s.Field("localizeList", &PromoLocalizationDisabler::localizeList);
  }

  std::vector<Ref<SceneObject>> localizeList;

 private:
  void OnUpdate() override;
};

void AddPromoTypes(TypeList& types);

}  // namespace progression
