#pragma once

// Authoring commands, run outside the game in an editor's stead. A class names its commands in its Describe
// (`s.Command(...)`); `author run` builds a scene or loads the assets, calls one command, and prints what the command
// left behind as content that loads again. The text form here is what it prints: block-style YAML that the content
// reader takes back unchanged.

#include "engine/content/content.h"

namespace engine {

class SceneObject;

/// A Node as YAML text, `indent` spaces in, ending with a line break.
[[nodiscard]] std::string YamlText(const Node& node, int indent = 0);

/// An object and everything under it as content: its name, pose, tag, layer, activity, listed components with their
/// fields, and children. Components of classes that content cannot name are left out.
[[nodiscard]] Node WriteObject(const SceneObject& object, const TypeList& types);

/// An asset as content: its type, name and fields.
[[nodiscard]] Node WriteAsset(const Asset& asset, const TypeList& types);

/// Whether every reference field of the value at `self`, and every entry of every list of references, holds
/// something. Logs the first that does not as "<name> has null field <field>" or
/// "<name> has null element in field <field> at index <i>".
bool ValidateFields(const TypeInfo& type, const void* self, std::string_view name);

/// Why a command could not run; one line for the author.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Runs `Type.Command` on the object or asset. Throws CommandError when the object has no component of that type, or
/// the type no such command.
void RunCommand(Object& target, std::string_view typeAndCommand, const TypeList& types);

}  // namespace engine
