#pragma once

// Parsing of the JSON texts that the game keeps on disk, which may have been damaged in any way. The parse runs
// without recursion, and nothing deeper than kStoredDepth levels is kept, so that no later walk of the tree (a copy, a
// dump into a log line, a comparison) can run out of stack on the depth of the input.

#include <nlohmann/json.hpp>

#include "engine/core/standard.h"

namespace platform {

/// Far deeper than any text the game writes, and shallow enough for every recursive walk of a tree.
inline constexpr int kStoredDepth = 256;

/// Parses `text`: a discarded value when it is not JSON. A container that lies deeper than kStoredDepth is left out of
/// the one that holds it, which is then of no shape the game writes; `deep`, when given, tells whether one was.
template <class Json>
Json ParseStored(std::string_view text, bool* deep = nullptr) {
  bool cut = false;
  Json json = Json::parse(
      text,
      [&cut](int depth, typename Json::parse_event_t event, const Json&) {
        using Event = typename Json::parse_event_t;
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (!opens || depth <= kStoredDepth) return true;
        cut = true;
        return false;
      },
      false);
  if (deep) *deep = cut;
  return json;
}

}  // namespace platform
