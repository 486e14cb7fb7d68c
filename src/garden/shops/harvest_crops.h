#pragma once

// The seed-shop popup's harvest mode. A harvest field opens the popup with the crops of its collection, each as a
// card of icon, name, growing time and the gold it pays; a crop that is planted after a rewarded advertisement carries
// the advertisement's badge, and its button is live only while an advertisement can be shown. Choosing a card closes
// the popup and answers with that crop's id as PlantItem and the field's harvest type; the close button answers -1 as
// in the garden's mode. The seed cards of the garden's mode are hidden meanwhile, and the crop cards in that mode.

#include "engine/ui/widgets.h"
#include "framework/variables/variable.h"
#include "garden/layer.h"

namespace garden {

/// One crop that a harvest field offers.
struct HarvestCropRenderData {
  int Id = 0;
  /// The name of the crop's identifier; its card is "Crop" + it.
  std::string Identifier;
  std::string Name;
  Sprite Icon;
  /// Seconds.
  float GrowingTime = 0;
  /// Gold the grown crop pays.
  int64_t Income = 0;
  bool PlantByReward = false;
};

/// The words after the numbers of a growing time, in the language shown.
struct TimeUnits {
  std::string_view hours = "h", minutes = "min", seconds = "s";
};

/// "45 s", "2 min", "1 min 30 s", "1 h 5 min": whole seconds, cut toward zero.
std::string GrowingTimeText(float seconds, const TimeUnits& units = {});

/// One crop card; its button chooses the crop.
class UIHarvestCropCardView final : public Component {
 public:
  static void Describe(Schema<UIHarvestCropCardView>& s) {
    s.Required("icon", &UIHarvestCropCardView::icon);
    s.Required("labelText", &UIHarvestCropCardView::labelText);
    s.Required("growingTimeText", &UIHarvestCropCardView::growingTimeText);
    s.Field("hoursUnit", &UIHarvestCropCardView::hoursUnit);
    s.Field("minutesUnit", &UIHarvestCropCardView::minutesUnit);
    s.Field("secondsUnit", &UIHarvestCropCardView::secondsUnit);
    s.Field("incomeText", &UIHarvestCropCardView::incomeText);
    s.Required("plantButton", &UIHarvestCropCardView::plantButton);
    s.Field("adBadge", &UIHarvestCropCardView::adBadge);
    s.Field("rewardedAvailable", &UIHarvestCropCardView::rewardedAvailable);
  }

  void Init(const HarvestCropRenderData& crop);
  [[nodiscard]] int CropId() const { return cropId; }

  /// The crop's id.
  Event<int> Chosen;

 private:
  void OnEnable() override;
  void OnUpdate() override;

  Ref<ui::Image> icon;
  Ref<Label> labelText, growingTimeText, incomeText;
  /// The growing time's units; English ones where none is given.
  Term hoursUnit, minutesUnit, secondsUnit;
  Ref<Button> plantButton;
  Ref<SceneObject> adBadge;
  /// Whether a rewarded advertisement can be shown now; a crop planted after one waits for it.
  Ref<BoolVariable> rewardedAvailable;

  int cropId = 0;
  bool byReward = false;
};

}  // namespace garden
