/*
 * Loads a small bilingual content and switches languages, watching the translations, the change
 * event and the log. The translations of a term stand in the same order as the languages, and the
 * first language is the one in use at the start.
 */
#include "engine/localisation/localisation.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

TEST(Localisation, SwitchesAmongTheLanguagesOfContent) {
  Runtime runtime;
  Content content;
  content.AddText("languages: [English, Russian]\nterms: { ui.close: [Close, Закрыть] }");
  Assets::Current().Load(content, TypeList());
  Localisation& localisation = Localisation::Current();
  Object owner;
  int changes = 0;
  localisation.OnLanguageChanged.AddListener(&owner, [&] { ++changes; });
  std::vector<std::string> warnings;
  const LogSink sink([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });

  EXPECT_EQ(localisation.Translate("ui.close"), "Close");
  // An unknown language is refused with one warning and leaves the current one in place.
  localisation.SetLanguage("Klingon");
  EXPECT_EQ(localisation.CurrentLanguage(), "English");
  EXPECT_THAT(warnings, ::testing::ElementsAre(::testing::HasSubstr("Klingon")));
  localisation.SetLanguage("Russian");
  EXPECT_EQ(localisation.Translate("ui.close"), "Закрыть");
  EXPECT_EQ(localisation.Translate("ui.none"), "");
  // The refused switch raised nothing, so the single change is the one to Russian.
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace engine
