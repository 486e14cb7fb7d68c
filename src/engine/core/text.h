#pragma once

// Numbers and enumerators as text. Nothing here depends on the locale; fmt's "{}" writes the shortest number that
// reads back.

#include <charconv>

#include "engine/core/standard.h"

namespace engine {

/// The number that is the whole of `text`, if it is one and fits.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);
/// The text with its Latin and Cyrillic letters in capitals; everything else is left as it is.
std::string UpperCase(std::string_view text);

namespace detail {

constexpr size_t kEnumeratorLimit = 128;

/// The compiler spells out the enumerators among `Values` in this function's signature.
template <auto... Values>
const char* SignatureOf() {
  return __PRETTY_FUNCTION__;
}
std::vector<std::string_view> EnumeratorsIn(std::string_view signature);

}  // namespace detail

/// The names of a scoped enumeration's values from 0 to 127, indexed by value; empty where a value has none.
template <class Enum>
const std::vector<std::string_view>& EnumNames() {
  static const auto names = []<size_t... Value>(std::index_sequence<Value...>) {
    return detail::EnumeratorsIn(detail::SignatureOf<static_cast<Enum>(Value)...>());
  }(std::make_index_sequence<detail::kEnumeratorLimit>());
  return names;
}

template <class Enum>
std::string_view EnumName(Enum value) {
  const auto index = static_cast<size_t>(value);
  return index < EnumNames<Enum>().size() ? EnumNames<Enum>()[index] : std::string_view();
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const auto& names = EnumNames<Enum>();
  const auto found = std::ranges::find(names, name);
  if (name.empty() || found == names.end()) return std::nullopt;
  return static_cast<Enum>(found - names.begin());
}

}  // namespace engine
