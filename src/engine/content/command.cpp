/*
 * Prints live objects and assets as YAML, and runs a named command on one of them. WriteObject and
 * WriteAsset build a Node tree from the field tables in the TypeList, and YamlText turns such a
 * tree into text. For that, Emit and EmitEntries call each other down the tree and ask InlineText
 * at each value whether it fits on one line. RunCommand splits its text into a type and a command,
 * finds the holder of that type and calls the bound method. ValidateFields stands apart and only
 * inspects reference fields.
 */
#include "engine/content/command.h"

#include "engine/content/codec.h"
#include "engine/content/reading.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Tells whether text can stand without quotes and still read back as the same scalar. Empty text,
// ~ and null are refused because YAML would take them for a null value.
bool IsPlain(const std::string& text) {
  if (text.empty() || text == "~" || text == "null") return false;
  constexpr std::string_view kLead = "-?:,[]{}#&*!|>'\"%@` ";
  // A leading character that YAML gives a meaning forces quotes. A minus sign before a digit or a
  // point is let through, so -5 and -.5 stay plain while -x is quoted.
  if (kLead.find(text.front()) != std::string_view::npos &&
      !(text.front() == '-' && text.size() > 1 &&
        (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))) {
    return false;
  }
  // YAML would trim a space at the end, and would take a colon there for the end of a key.
  if (text.back() == ' ' || text.back() == ':') return false;
  for (const char c : text) {
    // Commas and brackets are refused anywhere because the text may land in a one-line list, where
    // they would split it. The cast matters for UTF-8: as signed chars, its bytes would be
    // negative and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == '#' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}')
      return false;
  }
  // A colon followed by a space would split the text into a key and a value; a:b without the space
  // is fine.
  return text.find(": ") == std::string::npos;
}

std::string ScalarText(const std::string& text) {
  if (IsPlain(text)) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          // Other control characters become two hex digits, so byte 1 is written as \x01. Bytes
          // from 0x80 up are copied as they are, which keeps UTF-8 readable.
          quoted += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

/// A value that fits on its key's line: a scalar, null, an empty collection or a list of scalars.
std::optional<std::string> InlineText(const Node& node) {
  // No result means that the value needs lines of its own, and the callers then switch to block
  // form.
  switch (node.GetKind()) {
    case Node::Kind::Null:
      return "~";
    case Node::Kind::Scalar:
      return ScalarText(node.Text());
    case Node::Kind::Map:
      if (node.Entries().empty()) return "{}";
      return std::nullopt;
    case Node::Kind::List: {
      std::vector<std::string> items;
      for (const Node& item : node.Items()) {
        // One item that is not a scalar, even a null, sends the whole list to block form. An empty
        // list passes the loop and becomes [].
        if (!item.IsScalar()) return std::nullopt;
        items.push_back(ScalarText(item.Text()));
      }
      return fmt::format("[{}]", fmt::join(items, ", "));
    }
  }
  return std::nullopt;
}

void Emit(const Node& node, int indent, std::string& out);

// Writes one line for each key, or a key with an indented block below it. With firstInline the
// first key gets no padding because the caller has just written "- " in front of it. A map of a
// and b in a list at indent 0 thus gives "- a: 1" and then "  b: 2", with both keys in the same
// column.
void EmitEntries(const std::vector<Node::Entry>& entries, int indent, bool firstInline, std::string& out) {
  const std::string pad(static_cast<size_t>(indent), ' ');
  bool first = true;
  for (const auto& [key, value] : entries) {
    out += (first && firstInline) ? "" : pad;
    first = false;
    out += ScalarText(key.Text()) + ":";
    if (const auto text = InlineText(value)) {
      out += " " + *text + "\n";
    } else {
      out += "\n";
      Emit(value, indent + 2, out);
    }
  }
}

void Emit(const Node& node, int indent, std::string& out) {
  const std::string pad(static_cast<size_t>(indent), ' ');
  if (node.IsMap() && !node.Entries().empty()) return EmitEntries(node.Entries(), indent, false, out);
  if (node.IsList() && !InlineText(node)) {
    for (const Node& item : node.Items()) {
      out += pad + "- ";
      if (const auto text = InlineText(item)) {
        out += *text + "\n";
      } else if (item.IsMap()) {
        EmitEntries(item.Entries(), indent + 2, true, out);
      } else {
        // A nested list that does not fit on a line starts below its dash, two spaces further in.
        out += "\n";
        Emit(item, indent + 2, out);
      }
    }
    return;
  }
  // Only values that InlineText can render get this far: scalars, nulls, empty maps and one-line
  // lists.
  out += pad + InlineText(node).value_or("~") + "\n";
}

Node Scalar(std::string_view text) { return Node::Scalar(std::string(text)); }

}  // namespace

std::string YamlText(const Node& node, int indent) {
  std::string out;
  Emit(node, indent, out);
  return out;
}

// Writes only what differs from the defaults, so an untouched object comes out as little more than
// its name. Children are written by recursion.
Node WriteObject(const SceneObject& object, const TypeList& types) {
  std::vector<Node::Entry> entries;
  entries.emplace_back(Scalar("name"), Scalar(object.Name()));
  const auto add = [&](std::string_view key, Node value) { entries.emplace_back(Scalar(key), std::move(value)); };
  if (object.LocalPosition() != Vec3(0)) add("position", detail::WriteValue(object.LocalPosition()));
  // Angles have a tolerance where position and scale are compared exactly, so a tiny remainder
  // such as 0.00005 does not produce a rotation.
  if (const Vec3 angles = object.LocalAngles(); glm::length(angles) > 1e-4f)
    add("rotation", detail::WriteValue(angles));
  if (object.LocalScale() != Vec3(1)) add("scale", detail::WriteValue(object.LocalScale()));
  if (!object.tag.empty()) add("tag", Scalar(object.tag));
  const int parentLayer = object.Parent() ? object.Parent()->layer : 0;
  const std::vector<std::string>& layers = ReadingAssets().Layers();
  // A layer is written only where it departs from the parent's, or from layer 0 for a root. With a
  // parent on 3, a child on 3 writes nothing and a child on 0 writes the name of layer 0. An index
  // without a name is left out; the test for negatives must come before the cast to size_t.
  if (object.layer != parentLayer && object.layer >= 0 && static_cast<size_t>(object.layer) < layers.size()) {
    add("layer", Scalar(layers[static_cast<size_t>(object.layer)]));
  }
  if (!object.IsActiveSelf()) add("active", Scalar("false"));
  std::vector<Node> components;
  for (const auto& component : object.Components()) {
    const TypeInfo* type = types.TypeFor(*component);
    if (!type) continue;
    // The cast to void gives the address of the complete object, which the field table works from;
    // the pointer to the base class may differ from it.
    Node fields = type->Write(dynamic_cast<const void*>(component.get()));
    if (!component->IsEnabled()) {
      std::vector<Node::Entry> withSwitch = fields.Entries();
      // The switch goes in front of the component's own fields. It also makes the map non-empty,
      // so a disabled component is never shortened to its bare name below.
      withSwitch.emplace(withSwitch.begin(), Scalar("enabled"), Scalar("false"));
      fields = Node::Map(std::move(withSwitch));
    }
    components.push_back(fields.Entries().empty() ? Scalar(type->name)
                                                  : Node::Map({{Scalar(type->name), std::move(fields)}}));
  }
  if (!components.empty()) add("components", Node::List(std::move(components)));
  std::vector<Node> children;
  for (const SceneObject* child : object.Children()) children.push_back(WriteObject(*child, types));
  if (!children.empty()) add("children", Node::List(std::move(children)));
  return Node::Map(std::move(entries));
}

// Unlike WriteObject, which skips components it cannot name, this throws, because nothing would be
// left to write.
Node WriteAsset(const Asset& asset, const TypeList& types) {
  const TypeInfo* type = types.TypeFor(asset);
  if (!type) throw CommandError(fmt::format("the asset \"{}\" is of a class that content cannot name", asset.Name()));
  std::vector<Node::Entry> entries{{Scalar("type"), Scalar(type->name)}, {Scalar("name"), Scalar(asset.Name())}};
  const Node fields = type->Write(dynamic_cast<const void*>(&asset));
  for (const Node::Entry& entry : fields.Entries()) entries.push_back(entry);
  return Node::Map(std::move(entries));
}

bool ValidateFields(const TypeInfo& type, const void* self, std::string_view name) {
  bool valid = true;
  // ForEachField takes a mutable pointer, hence the const_cast; the callback only reads. The walk
  // is not cut short, so after the first fault the remaining fields are passed over and just one
  // line is logged.
  type.ForEachField(const_cast<void*>(self), [&](const FieldInfo& field, void* value) {
    if (!valid) return;
    // The result is kFilled, kEmpty for a null field, or else the index of the first null element:
    // a list whose third entry alone is null gives 2.
    const ptrdiff_t empty = field.type->emptyAt(value);
    if (empty == ValueType::kFilled) return;
    valid = false;
    if (empty == ValueType::kEmpty) {
      LogError("{} has null field {}", name, field.name);
    } else {
      LogError("{} has null element in field {} at index {}", name, field.name, empty);
    }
  });
  return valid;
}

void RunCommand(Object& target, std::string_view typeAndCommand, const TypeList& types) {
  // The last dot separates the two parts, so a type name may itself contain dots: A.B.Run is
  // command Run of type A.B. A missing dot, or nothing on either side of it, is refused.
  const size_t dot = typeAndCommand.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == typeAndCommand.size()) {
    throw CommandError(fmt::format("\"{}\" is not of the form Type.Command", typeAndCommand));
  }
  const std::string_view typeName = typeAndCommand.substr(0, dot), command = typeAndCommand.substr(dot + 1);
  const TypeList::Entry* entry = types.Find(typeName);
  if (!entry) throw CommandError(fmt::format("no type is called '{}'", typeName));
  Object* holder = nullptr;
  if (auto* object = dynamic_cast<SceneObject*>(&target)) {
    for (const auto& component : object->Components()) {
      // The loop runs on after a match, so of several components of the type the last one is used.
      if (types.TypeFor(*component) == entry->type) holder = component.get();
    }
    if (!holder) throw CommandError(fmt::format("{} has no {}", object->Path(), typeName));
  } else if (types.TypeFor(target) == entry->type) {
    holder = &target;
  } else {
    throw CommandError(fmt::format("the asset is not a {}", typeName));
  }
  const BoundMethod bound = entry->type->FindCommand(*holder, command);
  if (!bound) {
    // An unknown command is answered with the ones the type does have, so that a misspelling is
    // easy to spot.
    const std::vector<std::string_view> known = entry->type->Commands();
    throw CommandError(
        known.empty() ? fmt::format("{} has no commands", typeName)
                      : fmt::format("{} has no command '{}'; it has {}", typeName, command, fmt::join(known, ", ")));
  }
  bound.Call();
}

}  // namespace engine
