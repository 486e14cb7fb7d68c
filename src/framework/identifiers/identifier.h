#pragma once

// Identifiers: assets whose name is their identity. Each carries an id, the fixed 32-bit hash of its name, by which
// content is keyed and which code compares with constants hashed from the same names when the game is compiled.

#include "framework/layer.h"

namespace framework {

/// The identifier hash, on the name's UTF-16 code units, with 32-bit arithmetic that wraps.
class IndexGenerator {
 public:
  static constexpr int32_t HASH = 10070531;

  static constexpr int GetIndexForType(std::string_view name) {
    const std::vector<uint16_t> units = Utf16(name);
    const auto n = static_cast<uint32_t>(units.size());
    if (n == 0) return -1;
    const auto word = [](uint32_t unit) { return unit | (unit << 16); };
    uint32_t hash = word(units[0]) + n;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t k = word(units[i]) * i;
      hash += ((k * i) ^ static_cast<uint32_t>(HASH)) + k + (i + 1) * 101161u + 202322u;
    }
    return static_cast<int>(hash);
  }
  static constexpr int GenerateIndex(std::string_view name) { return GetIndexForType(name); }
  /// The hash of a class's name without its namespace.
  static int GetIndexForType(const std::type_info& type) { return GetIndexForType(TypeName(type)); }
  /// A throwaway number, different each time.
  static int GetUniqueIndex();

 private:
  /// UTF-8 as UTF-16; a byte that begins no character stands for itself.
  static constexpr std::vector<uint16_t> Utf16(std::string_view text) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
      const auto lead = static_cast<uint8_t>(text[i]);
      const size_t length = lead < 0x80           ? 1
                            : (lead >> 5) == 0x6  ? 2
                            : (lead >> 4) == 0xE  ? 3
                            : (lead >> 3) == 0x1E ? 4
                                                  : 1;
      if (length == 1 || i + length > text.size()) {
        units.push_back(lead);
        ++i;
        continue;
      }
      uint32_t code = lead & (0x7F >> length);
      for (size_t j = 1; j < length; ++j) code = (code << 6) | (static_cast<uint8_t>(text[i + j]) & 0x3F);
      if (code >= 0x10000) {
        code -= 0x10000;
        units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
        units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
      } else {
        units.push_back(static_cast<uint16_t>(code));
      }
      i += length;
    }
    return units;
  }
};

/// An identifier asset. Its id is the hash of its name, worked out on the first read when content leaves it at 0.
/// Identifiers of any kind are equal when their ids are, and hash by their id alone.
class IdentifierContainer : public Asset {
 public:
  static void Describe(Schema<IdentifierContainer>& s) {
    s.Field("id", &IdentifierContainer::id);
    s.Command("GenerateID", &IdentifierContainer::GenerateID);
  }

  [[nodiscard]] int Id() const {
    if (id == 0) id = IndexGenerator::GetIndexForType(Name());
    return id;
  }
  operator int() const { return Id(); }
  /// Sets the id from the name, whatever it held.
  void GenerateID() { id = IndexGenerator::GetIndexForType(Name()); }

  bool Equals(const IdentifierContainer* other) const { return other && other->Id() == Id(); }

 private:
  mutable int id = 0;
};

/// Both missing is equal; one missing is not; otherwise the ids decide.
inline bool EqualsIdentifiers(const IdentifierContainer* a, const IdentifierContainer* b) {
  if (!a || !b) return !a && !b;
  return a->Id() == b->Id();
}
inline bool operator==(const Ref<IdentifierContainer>& a, const Ref<IdentifierContainer>& b) {
  return EqualsIdentifiers(a.Get(), b.Get());
}

/// Hashes an identifier by its id, so that equal identifiers hash alike.
struct IdentifierHash {
  size_t operator()(const IdentifierContainer* identifier) const {
    return std::hash<int>()(identifier ? identifier->Id() : 0);
  }
};

class AbilitiesIdentifier : public IdentifierContainer {};
class ItemIdentifier : public IdentifierContainer {};
class TutorialIdentifier : public IdentifierContainer {};
class UiIdentifier : public IdentifierContainer {};
class UiGroupIdentifier : public IdentifierContainer {};
class VisualTypeIdentifier : public IdentifierContainer {};
class CurrencyIdentifier : public IdentifierContainer {};
class RarityIdentifier : public IdentifierContainer {};
class ItemTypeIdentifier : public IdentifierContainer {};
class ServiceIdentifier : public IdentifierContainer {};
class AchievementIdentifier : public IdentifierContainer {};

}  // namespace framework
