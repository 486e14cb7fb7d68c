#pragma once

// Abilities: small command objects that run on an owner (what is used: a seat, a zone) and a target (who uses it: the
// player, a bot). An ability is authored inside a description asset, which makes it with the asset and hands the same
// object to every caller; its users hold the asset and ask it for the ability when they run it.

#include "framework/identifiers/identifier.h"

namespace framework {

/// Marks what an ability is run on behalf of.
class IOwner {
 public:
  virtual ~IOwner() = default;
};

/// Who an ability acts upon.
class ITarget {
 public:
  virtual ~ITarget() = default;
  [[nodiscard]] virtual SceneObject& Transform() const = 0;
};

class IAbility {
 public:
  virtual ~IAbility() = default;
  /// Either may be null; an ability that needs one logs that it is missing and does nothing.
  virtual void Execute(IOwner* owner, ITarget* target) = 0;
};

/// A data asset that holds one ability.
class AbilityDescription : public Asset {
 public:
  static void Describe(Schema<AbilityDescription>& s) { s.Field("identifier", &AbilityDescription::identifier); }

  /// Throws when the description has no identifier.
  [[nodiscard]] virtual int Id() const {
    if (!identifier) throw std::logic_error(fmt::format("{}: the ability description has no identifier", Name()));
    return identifier->Id();
  }
  /// The same object at every call.
  [[nodiscard]] virtual IAbility& GetAbility() = 0;

  Ref<AbilitiesIdentifier> identifier;
};

/// Holds an ability of kind T, made with the asset; content fills the ability's own fields under `ability`.
template <class T>
class AbilityDescriptionContainer : public AbilityDescription {
 public:
  static void Describe(Schema<AbilityDescriptionContainer>& s) {
    s.template Inherit<AbilityDescription>();
    s.Field("ability", &AbilityDescriptionContainer::ability);
  }
  [[nodiscard]] IAbility& GetAbility() override { return ability; }

  T ability;
};

}  // namespace framework
