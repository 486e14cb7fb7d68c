#pragma once

#include "engine/content/codec.h"

namespace engine {

/// The lookup from a term to its text in the current language. Content gives every term in every language.
class Localisation {
 public:
  static Localisation& Current();

  /// The term's text; empty when there is no such term.
  [[nodiscard]] const std::string& Translate(std::string_view term) const;
  [[nodiscard]] bool HasTerm(std::string_view term) const { return terms.contains(term); }
  /// Every term with its text in each language, in the order of the languages.
  [[nodiscard]] const std::map<std::string, std::vector<std::string>, std::less<>>& Terms() const { return terms; }
  /// Where content wrote the term, for the checks of what its texts hold.
  [[nodiscard]] Location WhereIs(std::string_view term) const;

  [[nodiscard]] size_t LanguageCount() const { return languages.size(); }
  /// The first language until another is set.
  [[nodiscard]] const std::string& CurrentLanguage() const { return languages[current]; }
  /// A language that content does not list is ignored, with a warning.
  void SetLanguage(std::string_view language);
  Event<> OnLanguageChanged;

 private:
  friend class Assets;

  std::vector<std::string> languages{"English"};
  std::map<std::string, std::vector<std::string>, std::less<>> terms;
  std::map<std::string, Location, std::less<>> locations;
  size_t current = 0;
};

/// A field that names a term; a term without translations is a fault at load.
struct Term {
  std::string key;

  [[nodiscard]] const std::string& Text() const { return Localisation::Current().Translate(key); }
  explicit operator bool() const { return !key.empty(); }
};

template <>
struct Codec<Term> {
  static void Read(Term& term, const Node& node, Loader& loader);
  static Node Write(const Term& term) { return term ? Node::Scalar(term.key) : Node(); }
};

}  // namespace engine
