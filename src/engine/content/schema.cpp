/*
 * Walks a type's table and those of its bases to visit fields, find methods and write a value as
 * content, and looks up listed types by name or exact class. Each table's offsets and calls are
 * relative to its own class, so a walk over an object converts its address with toBase before
 * using the base's table.
 */
#include "engine/content/schema.h"

namespace engine {

void TypeInfo::ForEachField(void* self, const std::function<void(const FieldInfo&, void* value)>& visit) const {
  if (base) base->ForEachField(toBase(self), visit);
  for (const FieldInfo& field : fields) visit(field, static_cast<char*>(self) + field.offset);
}

BoundMethod TypeInfo::FindMethod(Object& object, std::string_view methodName) const {
  void* self = dynamic_cast<void*>(&object);
  // `self` is converted with the current type's toBase before `type` moves on, so the order of
  // these two steps matters. The nearest class wins when a method name repeats.
  for (const TypeInfo* type = this; type; self = type->toBase ? type->toBase(self) : self, type = type->base) {
    for (const MethodInfo& method : type->methods) {
      if (method.name == methodName) return {Ref<Object>(object), self, &method};
    }
  }
  return {};
}

BoundMethod TypeInfo::FindCommand(Object& object, std::string_view commandName) const {
  const std::vector<std::string_view> all = Commands();
  if (std::ranges::find(all, commandName) == all.end()) return {};
  return FindMethod(object, commandName);
}

std::vector<std::string_view> TypeInfo::Commands() const {
  std::vector<std::string_view> all = base ? base->Commands() : std::vector<std::string_view>();
  all.insert(all.end(), commands.begin(), commands.end());
  return all;
}

Node TypeInfo::Write(const void* self) const {
  std::vector<Node::Entry> entries;
  ForEachField(const_cast<void*>(self), [&](const FieldInfo& field, void* value) {
    // A type whose Codec has no Write gives a null node here, so its fields are left out.
    Node written = field.type->write(value);
    if (!written.IsNull()) entries.emplace_back(Node::Scalar(std::string(field.name)), std::move(written));
  });
  return Node::Map(std::move(entries));
}

const TypeList::Entry* TypeList::Find(std::string_view name) const {
  const auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second;
}

// typeid gives the object's dynamic class, so an unlisted class derived from a listed one finds
// nothing.
const TypeInfo* TypeList::TypeFor(const Object& object) const {
  const auto found = byClass.find(typeid(object));
  return found == byClass.end() ? nullptr : found->second;
}

std::vector<TypeList::Rule>& TypeList::RulesOf(std::string_view name) {
  const auto found = byName.find(name);
  if (found == byName.end()) throw std::logic_error(fmt::format("a rule over {}, which is not listed", name));
  return found->second.rules;
}

void TypeList::Insert(std::type_index id, Entry entry) {
  // Listing a type again replaces its whole entry, including the rules added to it so far.
  byName.insert_or_assign(entry.type->name, entry);
  byClass.insert_or_assign(id, entry.type);
}

}  // namespace engine
