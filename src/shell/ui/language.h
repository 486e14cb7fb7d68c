#pragma once

// The interface language. LocalizationData lists the languages that the game ships with and holds the current one; it
// keeps the player's choice in the preference store under a key of its own and restores it each launch. The language
// popup lists every language as a button and switches to the one tapped; the settings screen shows the current
// language on its language button.

#include "engine/ui/widgets.h"
#include "shell/ui/screens.h"

namespace shell {

/// The enumerator's name is the language's name in the localisation lookup.
enum class Language : uint8_t {
  English,
  Russian,
  Turkish,
  French,
  Italian,
  German,
  Spanish,
  Chineese,
  Portuguese,
  Korean,
  Japanese,
  Arab,
  Hindi,
  Indonesian,
};

/// One language as the interface shows it.
class LanguageContainer final : public Asset {
 public:
  static void Describe(Schema<LanguageContainer>& s) {
    s.Field("Flag", &LanguageContainer::Flag);
    s.Field("Language", &LanguageContainer::Language);
    s.Field("Name", &LanguageContainer::Name);
  }

  Sprite Flag;
  shell::Language Language = shell::Language::English;
  /// In the language itself: "Русский".
  std::string Name;
};

/// The languages of the game and the current one, restored from the preference store when the asset is enabled.
class LocalizationData final : public Asset {
 public:
  static constexpr std::string_view kPreferenceKey = "Language";

  static void Describe(Schema<LocalizationData>& s) {
    s.Field("currentLanguageContainer", &LocalizationData::currentLanguageContainer);
    s.Required("defaultLanguageContainer", &LocalizationData::defaultLanguageContainer);
    s.Field("LanguagesList", &LocalizationData::LanguagesList);
  }

  [[nodiscard]] LanguageContainer* CurrentLanguageContainer() const { return currentLanguageContainer.Get(); }
  /// Switches the lookup, keeps the choice, and raises OnCurrentLanguageChanged; the current one changes nothing.
  void SetCurrentLanguageContainer(LanguageContainer& container);
  /// The first container of that language; the default one, with an error, when there is none.
  LanguageContainer* GetLanguage(Language language);
  [[nodiscard]] const std::vector<Ref<LanguageContainer>>& Languages() const { return LanguagesList; }

  Event<> OnCurrentLanguageChanged;

 private:
  void OnEnable() override;
  void Select(LanguageContainer& container);

  Ref<LanguageContainer> currentLanguageContainer;
  Ref<LanguageContainer> defaultLanguageContainer;
  std::vector<Ref<LanguageContainer>> LanguagesList;
};

/// A language's flag and name; tapped, it reports itself.
class UILanguageButton final : public Component {
 public:
  static void Describe(Schema<UILanguageButton>& s) {
    s.Field("background", &UILanguageButton::background);
    s.Field("flagIcon", &UILanguageButton::flagIcon);
    s.Field("checkIcon", &UILanguageButton::checkIcon);
    s.Required("languageNameMesh", &UILanguageButton::languageNameMesh);
    s.Required("button", &UILanguageButton::button);
    s.Field("selectedBackgroundColor", &UILanguageButton::selectedBackgroundColor);
    s.Field("defaultBackgroundColor", &UILanguageButton::defaultBackgroundColor);
  }

  void SetLanguage(LanguageContainer& container);
  [[nodiscard]] LanguageContainer* Container() const { return container.Get(); }
  void Select();
  void Deselect();

  Event<UILanguageButton*> OnButtonClicked;

 private:
  void OnEnable() override;

  Ref<ui::Image> background;
  Ref<ui::Image> flagIcon;
  Ref<SceneObject> checkIcon;
  Ref<Label> languageNameMesh;
  Ref<Button> button;
  Color selectedBackgroundColor{0.36f, 0.72f, 0.36f, 1};
  Color defaultBackgroundColor{1, 1, 1, 1};
  /// The language it shows.
  Ref<LanguageContainer> container;
};

/// Lists every language as a button made from a template, and switches to the one tapped.
class UILanguagePopup final : public UIPopup {
 public:
  static void Describe(Schema<UILanguagePopup>& s) {
    s.Inherit<UIPopup>();
    s.Required("buttonTemplate", &UILanguagePopup::buttonTemplate);
    s.Required("gridParent", &UILanguagePopup::gridParent);
    s.Required("localizationData", &UILanguagePopup::localizationData);
  }

  void ChangeLanguage(LanguageContainer& container) { localizationData->SetCurrentLanguageContainer(container); }

 private:
  void OnCreate() override;
  void OnClicked(UILanguageButton* button);

  TemplateOf<UILanguageButton> buttonTemplate;
  Ref<SceneObject> gridParent;
  Ref<LocalizationData> localizationData;
  Ref<UILanguageButton> selectedButton;
};

/// The settings screen; its language button shows the current language.
class UISettingsScreen final : public UIScreen {
 public:
  static void Describe(Schema<UISettingsScreen>& s) {
    s.Inherit<UIScreen>();
    s.Required("localizationData", &UISettingsScreen::localizationData);
    s.Required("languageButton", &UISettingsScreen::languageButton);
  }

 private:
  void OnCreate() override { languageButton->Deselect(); }
  void OnEnable() override;
  void ShowLanguage();

  Ref<LocalizationData> localizationData;
  Ref<UILanguageButton> languageButton;
};

}  // namespace shell
