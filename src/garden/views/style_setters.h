#pragma once

// Rarity styles. A style setter restyles one interface element for an identifier id, in practice a rarity: a seed
// card hands its rarity to every setter below it, and each applies the first entry of its own table whose identifier
// has that id to the image or text on its object. Without a match the element stays as it is. A setter finds its
// target on first use, so an element below an inactive object can be styled too.

#include "engine/ui/widgets.h"
#include "framework/identifiers/identifier.h"
#include "garden/layer.h"

namespace garden {

class IVisualStileSetter {
 public:
  virtual ~IVisualStileSetter() = default;
  virtual void SetVisualStile(int stileId) = 0;
};

/// Hands the style to every setter on `root` and below it, inactive ones included.
inline void SetVisualStileBelow(const SceneObject& root, int stileId) {
  for (IVisualStileSetter* setter : root.GetAllInChildren<IVisualStileSetter>(true)) setter->SetVisualStile(stileId);
}

struct StileIdToColor {
  static void Describe(Schema<StileIdToColor>& s) {
    s.Required("stileId", &StileIdToColor::StileId);
    s.Field("color", &StileIdToColor::Color);
  }
  Ref<IdentifierContainer> StileId;
  engine::Color Color;
};

struct StileIdToSprite {
  static void Describe(Schema<StileIdToSprite>& s) {
    s.Required("stileId", &StileIdToSprite::StileId);
    s.Field("sprite", &StileIdToSprite::Sprite);
  }
  Ref<IdentifierContainer> StileId;
  engine::Sprite Sprite;
};

struct StileIdToText {
  static void Describe(Schema<StileIdToText>& s) {
    s.Required("stileId", &StileIdToText::StileId);
    s.Required("label", &StileIdToText::label);
  }
  /// In the current language.
  [[nodiscard]] const std::string& Label() const { return label.Text(); }

  Ref<IdentifierContainer> StileId;
  Term label;
};

/// The shared walk: find the target on first use, apply the first matching entry.
template <class Entry, class Target>
class VisualStileSetter : public Component, public IVisualStileSetter {
 public:
  void SetVisualStile(int stileId) final {
    if (!initialized) Initialize();
    if (!target) return;
    for (const Entry& entry : stilesMap) {
      if (entry.StileId && entry.StileId->Id() == stileId) {
        Apply(*target, entry);
        return;
      }
    }
  }

  std::vector<Entry> stilesMap;

 protected:
  virtual void Apply(Target& element, const Entry& entry) = 0;

 private:
  void OnCreate() override {
    if (!initialized) Initialize();
  }
  void Initialize() {
    target = Self().template Get<Target>();
    initialized = true;
  }

  Ref<Target> target;
  bool initialized = false;
};

class ImageColorVisualStileSetter final : public VisualStileSetter<StileIdToColor, ui::Image> {
 public:
  static void Describe(Schema<ImageColorVisualStileSetter>& s) {
    s.Field("stilesMap", &ImageColorVisualStileSetter::stilesMap);
  }

 private:
  void Apply(ui::Image& image, const StileIdToColor& entry) override { image.color = entry.Color; }
};

class ImageSpriteVisualStileSetter final : public VisualStileSetter<StileIdToSprite, ui::Image> {
 public:
  static void Describe(Schema<ImageSpriteVisualStileSetter>& s) {
    s.Field("stilesMap", &ImageSpriteVisualStileSetter::stilesMap);
  }

 private:
  void Apply(ui::Image& image, const StileIdToSprite& entry) override { image.sprite = entry.Sprite; }
};

class TextColorVisualStileSetter final : public VisualStileSetter<StileIdToColor, Label> {
 public:
  static void Describe(Schema<TextColorVisualStileSetter>& s) {
    s.Field("stilesMap", &TextColorVisualStileSetter::stilesMap);
  }

 private:
  void Apply(Label& label, const StileIdToColor& entry) override { label.color = entry.Color; }
};

class TextValueVisualStileSetter final : public VisualStileSetter<StileIdToText, Label> {
 public:
  static void Describe(Schema<TextValueVisualStileSetter>& s) {
    s.Field("stilesMap", &TextValueVisualStileSetter::stilesMap);
  }

 private:
  void Apply(Label& label, const StileIdToText& entry) override {
    label.term = {};
    label.SetText(entry.Label());
  }
};

}  // namespace garden
