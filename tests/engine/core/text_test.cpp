/*
 * Checks UpperCase on UTF-8 text, where capitals may need another lead byte than their small
 * letters.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextTest, UpperCaseCapitalisesLatinAndCyrillicAndLeavesTheRest) {
  // ё lies outside the run from а to я and needs its own rule. A lone lead byte must come back
  // unchanged, without a read past the end.
  for (const auto& [text, upper] : std::vector<std::pair<std::string, std::string>>{
           {"Lucky case", "LUCKY CASE"},
           {"Счастливый ящик", "СЧАСТЛИВЫЙ ЯЩИК"},
           {"ёжик и яблоко", "ЁЖИК И ЯБЛОКО"},
           {"Редкий 🎁 skin_2", "РЕДКИЙ 🎁 SKIN_2"},
           {"ПРОПИСНЫЕ", "ПРОПИСНЫЕ"},
           {"\xD0", "\xD0"},  // a lead byte cut off at the end
       }) {
    EXPECT_EQ(UpperCase(text), upper) << text;
  }
}

}  // namespace
}  // namespace engine
