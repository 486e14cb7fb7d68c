/*
 * Cuts, trims and capitalises text, and digs enumerator names out of a function signature. Split
 * and Trim return views into the caller's text, which must outlive them, while UpperCase builds a
 * new string. EnumeratorsIn runs the list found in the signature through Split and Trim, and
 * EnumNames keeps the outcome for as long as the program runs.
 */
#include "engine/core/text.h"

#include <cctype>

namespace engine {

// Every separator ends a part, so empty parts are kept: "a,,b" gives three parts, and empty text
// gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (size_t i = 0; i < upper.size(); ++i) {
    const auto lead = static_cast<unsigned char>(upper[i]);
    if (lead < 0x80) {
      upper[i] = static_cast<char>(std::toupper(lead));
      continue;
    }
    if ((lead != 0xD0 && lead != 0xD1) || i + 1 == upper.size()) continue;
    // Cyrillic small letters are U+0430..U+045F, two bytes each; their capitals lie 0x20 or 0x50 below.
    const auto trail = static_cast<unsigned char>(upper[i + 1]);
    if (lead == 0xD0 && trail >= 0xB0 && trail <= 0xBF) {
      upper[i + 1] = static_cast<char>(trail - 0x20);
    } else if (lead == 0xD1 && trail >= 0x80 && trail <= 0x8F) {
      // These capitals sit under the other lead byte: U+0440 is D1 80 and its capital U+0420 is D0
      // A0, so both bytes change.
      upper[i] = static_cast<char>(0xD0);
      upper[i + 1] = static_cast<char>(trail + 0x20);
    } else if (lead == 0xD1 && trail >= 0x90 && trail <= 0x9F) {
      upper[i] = static_cast<char>(0xD0);
      upper[i + 1] = static_cast<char>(trail - 0x10);
    }
    ++i;
  }
  return upper;
}

namespace detail {

// The signature reads "... [Values = <ns::Enum::First, ns::Enum::Second, (ns::Enum)2, ...>]": a value without a name
// is spelled as a cast.
std::vector<std::string_view> EnumeratorsIn(std::string_view signature) {
  std::vector<std::string_view> names;
  const size_t open = signature.find("= <");
  const size_t close = signature.rfind(">]");
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return names;
  for (std::string_view item : Split(signature.substr(open + 3, close - open - 3), ',')) {
    item = Trim(item);
    if (item.empty() || item.front() == '(') {
      // An unnamed value keeps its place as an empty name, since a name's index is its
      // enumerator's value.
      names.emplace_back();
    } else {
      const size_t colons = item.rfind("::");
      names.push_back(colons == std::string_view::npos ? item : item.substr(colons + 2));
    }
  }
  while (!names.empty() && names.back().empty()) names.pop_back();
  return names;
}

}  // namespace detail

}  // namespace engine
