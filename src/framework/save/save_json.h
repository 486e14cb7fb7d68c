#pragma once

// The values of saved JSON texts, each read against its type's range: a reader gives the value and true, or false and
// leaves the value alone. Nothing is wrapped, saturated or rounded into its type: an integer reads from a whole number
// within its range, a float from a number that stays finite as one (null reads as 0, since a value that is not finite
// is written as null), a flag from true or false, a text from a string.

#include <nlohmann/json.hpp>

#include "engine/core/standard.h"
#include "platform/stored_json.h"

namespace framework {

template <class Json, std::signed_integral Integer>
bool ReadSaved(const Json& json, Integer& value) {
  if (json.is_number_unsigned() || json.is_number_integer()) {
    const bool fits = json.is_number_unsigned() ? std::in_range<Integer>(json.template get<uint64_t>())
                                                : std::in_range<Integer>(json.template get<int64_t>());
    if (!fits) return false;
    value = json.is_number_unsigned() ? static_cast<Integer>(json.template get<uint64_t>())
                                      : static_cast<Integer>(json.template get<int64_t>());
    return true;
  }
  if (!json.is_number_float()) return false;
  // The range of a signed type as doubles: its lowest value, and the power of two past its highest.
  constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min()), high = -low;
  const double number = json.template get<double>();
  if (!(number >= low && number < high) || std::trunc(number) != number) return false;
  value = static_cast<Integer>(number);
  return true;
}

template <class Json, std::floating_point Float>
bool ReadSaved(const Json& json, Float& value) {
  if (json.is_null()) {
    value = 0;
    return true;
  }
  if (!json.is_number()) return false;
  const auto number = static_cast<Float>(json.template get<double>());
  if (!std::isfinite(number)) return false;
  value = number;
  return true;
}

template <class Json>
bool ReadSaved(const Json& json, bool& value) {
  if (!json.is_boolean()) return false;
  value = json.template get<bool>();
  return true;
}

template <class Json>
bool ReadSaved(const Json& json, std::string& value) {
  if (!json.is_string()) return false;
  value = json.template get<std::string>();
  return true;
}

/// A record's member, which may be missing: a missing or null one reads as zero.
template <class Json, class Value>
bool ReadSavedMember(const Json* member, Value& value) {
  if (!member || member->is_null()) {
    value = Value{};
    return true;
  }
  return ReadSaved(*member, value);
}

/// A saved text's tree, read by platform::ParseStored.
template <class Json>
Json ParseSaved(std::string_view text, bool* deep = nullptr) {
  return platform::ParseStored<Json>(text, deep);
}

/// An entry's whole text, whatever bytes its strings hold, to be kept.
template <class Json>
std::string SavedText(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// The start of an entry's text, for a log line.
template <class Json>
std::string SavedPrefix(const Json& json) {
  constexpr size_t kShown = 120;
  std::string text = SavedText(json);
  if (text.size() <= kShown) return text;
  size_t end = kShown;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  text += "...";
  return text;
}

}  // namespace framework
