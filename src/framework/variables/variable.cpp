/*
 * Turns a variable's value into text for ReadValue. There is one overload for each kind of value,
 * so the template in the header finds the right one by type alone.
 */
#include "framework/variables/variable.h"

namespace framework::detail {

std::string ValueText(bool value) { return value ? "true" : "false"; }
std::string ValueText(int value) { return fmt::format("{}", value); }
std::string ValueText(int64_t value) { return fmt::format("{}", value); }
std::string ValueText(float value) { return fmt::format("{}", value); }
std::string ValueText(double value) { return fmt::format("{}", value); }
std::string ValueText(const std::string& value) { return value; }
std::string ValueText(DateTime value) { return value.ToString(); }
std::string ValueText(const Object* target) {
  if (!target) return "none";
  if (const auto* asset = dynamic_cast<const Asset*>(target)) return asset->Name();
  if (const auto* object = dynamic_cast<const SceneObject*>(target)) return std::string(object->Name());
  // Dereferencing inside typeid gives the object's real class, not Object.
  return TypeName(typeid(*target));
}

}  // namespace framework::detail
