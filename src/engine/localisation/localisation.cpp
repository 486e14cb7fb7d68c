/*
 * Looks terms up in the launch's tables by the index of the current language, tells listeners when
 * that index changes, and checks terms that content names.
 */
#include "engine/localisation/localisation.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Localisation& Localisation::Current() { return PerLaunch<Localisation>(); }

const std::string& Localisation::Translate(std::string_view term) const {
  static const std::string none;
  const auto found = terms.find(term);
  // The size check covers a term with fewer texts than there are languages. Both misses return the
  // static `none`, since a reference to a local string would dangle.
  return found == terms.end() || current >= found->second.size() ? none : found->second[current];
}

Location Localisation::WhereIs(std::string_view term) const {
  const auto found = locations.find(term);
  return found == locations.end() ? Location{} : found->second;
}

void Localisation::SetLanguage(std::string_view language) {
  const auto found = std::ranges::find(languages, language);
  if (found == languages.end()) {
    LogWarning("there is no language '{}'; the languages are {}", language, fmt::join(languages, ", "));
    return;
  }
  const auto index = static_cast<size_t>(found - languages.begin());
  if (index == current) return;
  current = index;
  OnLanguageChanged.Invoke();
}

void Codec<Term>::Read(Term& term, const Node& node, Loader&) {
  // The terms have to be in the table before content that names them is read.
  if (!Localisation::Current().HasTerm(node.Text())) node.Fail(fmt::format("unknown term '{}'", node.Text()));
  term.key = node.Text();
}

}  // namespace engine
