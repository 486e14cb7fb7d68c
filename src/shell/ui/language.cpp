/*
 * Chooses the language, remembers it between launches and shows it in the settings and the
 * language popup. A click on a popup button passes the button's container on to the change of
 * language; the new choice is applied and saved before the change event is raised, so listeners
 * such as the settings screen read the new state.
 */
#include "shell/ui/language.h"

#include "platform/preferences.h"

namespace shell {

void LocalizationData::OnEnable() {
  const std::optional<std::string> kept = PerLaunch<PreferenceStore>().Get(kPreferenceKey);
  LanguageContainer* chosen = nullptr;
  if (kept) {
    for (const Ref<LanguageContainer>& container : LanguagesList) {
      // The preference holds the enumerator's name, so reordering the enum keeps a saved choice,
      // while renaming an entry makes it match nothing and fall back.
      if (container && EnumName(container->Language) == *kept) {
        chosen = container.Get();
        break;
      }
    }
  }
  // Without a match, the container already current wins over the default. One of the two must be
  // set, as the result is dereferenced.
  if (!chosen) chosen = currentLanguageContainer ? currentLanguageContainer.Get() : defaultLanguageContainer.Get();
  // Goes through Select, since SetCurrentLanguageContainer would return early for a container that
  // is already current and the localisation would never be told. Nothing is saved or announced
  // here.
  Select(*chosen);
}

void LocalizationData::Select(LanguageContainer& container) {
  currentLanguageContainer = &container;
  Localisation::Current().SetLanguage(EnumName(container.Language));
}

void LocalizationData::SetCurrentLanguageContainer(LanguageContainer& container) {
  if (currentLanguageContainer.Get() == &container) return;
  Select(container);
  PreferenceStore& store = PerLaunch<PreferenceStore>();
  store.Set(kPreferenceKey, std::string(EnumName(container.Language)));
  store.Save();
  OnCurrentLanguageChanged.Invoke();
}

LanguageContainer* LocalizationData::GetLanguage(Language language) {
  for (const Ref<LanguageContainer>& container : LanguagesList) {
    if (container && container->Language == language) return container.Get();
  }
  // An unlisted language is logged and answered with the default container.
  DebugDispatcher::LogError("Requested language not found in Localization Data");
  return defaultLanguageContainer.Get();
}

void UILanguageButton::SetLanguage(LanguageContainer& shown) {
  container = &shown;
  if (flagIcon) flagIcon->sprite = shown.Flag;
  languageNameMesh->SetText(shown.Name);
}

void UILanguageButton::Select() {
  if (background) background->color = selectedBackgroundColor;
  if (checkIcon) checkIcon->SetActive(true);
}

void UILanguageButton::Deselect() {
  if (background) background->color = defaultBackgroundColor;
  if (checkIcon) checkIcon->SetActive(false);
}

void UILanguageButton::OnEnable() {
  ListenWhileEnabled(button->onClick, [this] { OnButtonClicked.Invoke(this); });
}

void UILanguagePopup::OnCreate() {
  // Walks a copy of the child list, because destroying a child changes the original.
  for (SceneObject* child : std::vector<SceneObject*>(gridParent->Children())) child->DestroyNow();
  for (const Ref<LanguageContainer>& container : localizationData->Languages()) {
    if (!container) continue;
    UILanguageButton& button = buttonTemplate.Instantiate(gridParent.Get());
    button.Self().SetName(container->Asset::Name());
    button.SetLanguage(*container);
    if (container.Get() == localizationData->CurrentLanguageContainer()) {
      button.Select();
      selectedButton = &button;
    } else {
      button.Deselect();
    }
    Listen(button.OnButtonClicked, &UILanguagePopup::OnClicked);
  }
}

void UILanguagePopup::OnClicked(UILanguageButton* button) {
  if (!button || !button->Container()) return;
  ChangeLanguage(*button->Container());
  // Deselecting comes first, so a click on the button already selected leaves it selected. There
  // is no earlier button when the current language was not in the list.
  if (selectedButton) selectedButton->Deselect();
  selectedButton = button;
  button->Select();
}

void UISettingsScreen::OnEnable() {
  ListenWhileEnabled(localizationData->OnCurrentLanguageChanged, &UISettingsScreen::ShowLanguage);
  // The language may have changed while the screen was closed and not listening.
  ShowLanguage();
}

void UISettingsScreen::ShowLanguage() {
  if (LanguageContainer* current = localizationData->CurrentLanguageContainer()) languageButton->SetLanguage(*current);
}

}  // namespace shell
