/*
 * Ends and frees the shared lifetime state that weak references watch, and turns C++ type names
 * into the spelling used by content and error messages. An object's destructor only marks its life
 * as ended; the state stays until its last watcher lets go, so a reference can outlive its target
 * and still ask.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

namespace engine {

Lifetime Lifetime::Begin() {
  Lifetime life;
  life.state = new State;
  return life;
}

void Lifetime::Release() {
  // The count is a plain integer, so copies of one lifetime must stay on one thread.
  if (--state->watchers == 0) delete state;
  state = nullptr;
}

Object::~Object() { life.End(); }

namespace {

constexpr std::string_view kLayers[] = {"engine", "platform", "framework",   "shell",     "monetization", "world",
                                        "garden", "tycoon",   "progression", "minigames", "app"};

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Drops every layer namespace that opens a qualified name, and spells "::" as ".".
std::string ContentSpelling(std::string_view name) {
  std::string result;
  result.reserve(name.size());
  size_t i = 0;
  while (i < name.size()) {
    // A name also starts after a character such as '<' or a space, so template arguments are
    // treated too. After "::" it does not, so just the outermost layer goes:
    // "Ref<world::Shop::Item>" becomes "Ref<Shop.Item>".
    const bool atNameStart = i == 0 || (!IsNamePart(name[i - 1]) && name[i - 1] != ':');
    if (atNameStart) {
      bool dropped = false;
      for (std::string_view layer : kLayers) {
        if (name.substr(i, layer.size()) == layer && name.substr(i + layer.size(), 2) == "::") {
          i += layer.size() + 2;
          dropped = true;
          break;
        }
      }
      if (dropped) continue;
    }
    if (name.substr(i, 2) == "::") {
      result += '.';
      i += 2;
    } else {
      result += name[i++];
    }
  }
  return result;
}

}  // namespace

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  return ContentSpelling(status == 0 && demangled ? demangled.get() : type.name());
}

void ThrowEmptyReference(const std::type_info& pointerType) {
  std::string name = TypeName(pointerType);
  if (name.ends_with('*')) name.pop_back();
  throw std::logic_error(fmt::format("a reference to a {} was used after the object was gone", name));
}

}  // namespace engine
