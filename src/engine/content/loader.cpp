/*
 * Fills typed objects from plain nodes and turns the names written in them into pointers and
 * calls. ReadFields matches keys to a type's fields and hands each value to that field's reader
 * together with the loader, while Resolve, ResolveObject and ResolveMethod look names up among the
 * assets and around the current object. ReadReaction builds on ResolveMethod to make a callable
 * out of one line of text. Lookups throw at the node concerned; Try turns such errors into entries
 * of the shared fault list so that reading goes on, and ThrowFaults raises them together, so it
 * has to come after the reading.
 */
#include "engine/content/loader.h"

#include <cxxabi.h>

#include "engine/content/content.h"
#include "engine/content/reading.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Null outside of any ReadingScope, in which case ReadingAssets falls back to the current assets.
// Being per thread, a scope on one thread does not change what another one sees.
thread_local const Assets* reading = nullptr;

/// A type as a reader would spell it.
std::string Spell(std::type_index type) {
  // Handled first because the demangled name of a string is a long template instance that no
  // reader would recognize.
  if (type == typeid(std::string)) return "text";
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer has to release it with free and
  // not delete.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  std::string text = status == 0 && name ? name.get() : type.name();
  for (const std::string_view prefix : {"engine::", "std::"}) {
    // Removes the prefixes everywhere and not just in front: "std::vector<engine::Node>" becomes
    // "vector<Node>".
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) text.erase(at, prefix.size());
  }
  return text;
}

std::string SpellAll(std::span<const std::type_index> types) {
  std::vector<std::string> names;
  for (const std::type_index type : types) names.push_back(Spell(type));
  return fmt::format("({})", fmt::join(names, ", "));
}

/// Gives every node of `node` the place `where`: a fixed argument is parsed apart from its file.
Node Relocate(const Node& node, Location where) {
  switch (node.GetKind()) {
    case Node::Kind::Null:
      return Node::Null(where);
    case Node::Kind::Scalar:
      return Node::Scalar(node.Text(), where);
    case Node::Kind::List: {
      std::vector<Node> items;
      for (const Node& item : node.Items()) items.push_back(Relocate(item, where));
      return Node::List(std::move(items), where);
    }
    case Node::Kind::Map: {
      std::vector<Node::Entry> entries;
      for (const auto& [key, value] : node.Entries())
        entries.emplace_back(Relocate(key, where), Relocate(value, where));
      return Node::Map(std::move(entries), where);
    }
  }
  return node;
}

/// Whether the path of `at` ends with `segments`, all of them strictly below `scope` when there is one.
bool EndsWith(const SceneObject* at, std::span<const std::string_view> segments, const SceneObject* scope) {
  // Compares from the last segment upward, one parent for each. The object Tank/Turret/Gun matches
  // "Turret/Gun", but not when `scope` is Turret, since the walk meets the scope before the
  // segments are used up.
  for (size_t i = segments.size(); i-- > 0; at = at->Parent()) {
    if (!at || at == scope || at->Name() != segments[i]) return false;
  }
  return true;
}

/// The objects below `from` whose path ends with `segments` within `bound`, which may be null for the whole tree.
void CollectBelow(const SceneObject& from, std::span<const std::string_view> segments, const SceneObject* bound,
                  std::vector<SceneObject*>& found) {
  // `from` itself is not tested, only what lies below it. The search also goes on beneath a match,
  // so nested objects of the same name are all found and can be reported as ambiguous.
  for (SceneObject* child : from.Children()) {
    if (EndsWith(child, segments, bound)) found.push_back(child);
    CollectBelow(*child, segments, bound, found);
  }
}

std::string Paths(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> paths;
  paths.reserve(objects.size());
  for (const SceneObject* object : objects) paths.push_back(object->Path());
  return fmt::format("{}", fmt::join(paths, ", "));
}

}  // namespace

const Assets& ReadingAssets() { return reading ? *reading : Assets::Current(); }

// The previous pointer is kept, so scopes can nest if they end in reverse order. Only the address
// is stored: `assets` has to outlive the scope.
ReadingScope::ReadingScope(const Assets& assets) : previous(std::exchange(reading, &assets)) {}
ReadingScope::~ReadingScope() { reading = previous; }

void Loader::ReadFields(const TypeInfo& type, void* self, const Node& node) {
  // A null node passes and means that no field is given, as for a component written as its bare
  // type. Required fields are still reported for it below.
  if (!node.IsNull() && !node.IsMap()) {
    Report(node.Where(), fmt::format("{} expects a map of fields", type.name));
    return;
  }
  struct Slot {
    const FieldInfo* field;
    void* value;
    bool given = false;
  };
  std::vector<Slot> slots;
  // The slots keep the addresses of the field descriptions and values beyond this call, so both
  // must stay where they are until the method ends.
  type.ForEachField(self, [&](const FieldInfo& field, void* value) { slots.push_back({&field, value}); });

  // Fields are read in the order of the content, not of their declaration.
  for (const auto& [key, value] : node.Entries()) {
    const auto slot = std::ranges::find(slots, key.Text(), [](const Slot& each) { return each.field->name; });
    if (slot == slots.end()) {
      std::vector<std::string_view> names;
      names.reserve(slots.size());
      for (const Slot& each : slots) names.push_back(each.field->name);
      Report(key.Where(), names.empty() ? fmt::format("{} has no field '{}', nor any other", type.name, key.Text())
                                        : fmt::format("{} has no field '{}'; its fields are {}", type.name, key.Text(),
                                                      fmt::join(names, ", ")));
      continue;
    }
    // An explicit null is the same as leaving the field out: its present value stays, and a
    // required field still counts as missing.
    if (value.IsNull()) continue;
    // Set before reading, so that a value which fails to read is not reported a second time as
    // missing.
    slot->given = true;
    Try([&] { slot->field->type->read(slot->value, value, *this); }, slot->field->name);
  }

  for (const Slot& slot : slots) {
    if (slot.given) continue;
    if (slot.field->need == FieldInfo::Need::Required) {
      Report(node.Where(), fmt::format("{} needs '{}'", type.name, slot.field->name));
    } else if (slot.field->need == FieldInfo::Need::Sibling) {
      // A sibling is looked for on the object being filled, so without one it can only be reported
      // as missing.
      if (!object) {
        Report(node.Where(), fmt::format("{} needs '{}'", type.name, slot.field->name));
        continue;
      }
      // Reads the field as if the content had said ".", the path of the object itself.
      Try([&] { slot.field->type->read(slot.value, Node::Scalar(".", node.Where()), *this); },
          fmt::format("{} needs '{}', and found none on its object", type.name, slot.field->name));
    }
  }
}

// Gives null only for a null node; otherwise it finds a match or throws. `cast` returns null for
// an object that is not of the wanted type.
void* Loader::Resolve(const Node& node, Search search, void* (*cast)(Object*), const std::type_info& type) const {
  if (node.IsNull()) return nullptr;
  const std::string& text = node.Text();
  // With neither a current object nor roots there is nothing a path could lead to, so only assets
  // come into question.
  const bool canBeObject = object || !roots.empty();

  // When both are allowed, assets are tried first and win over an object of the same name. A
  // leading dot marks a path and skips them, unless there are no objects.
  if (search == Search::Assets || (search == Search::Anywhere && (!canBeObject || !text.starts_with('.')))) {
    // "Material:Stone" asks for the asset Stone of the kind Material. Without a colon the type
    // stays empty and every kind that `cast` accepts fits.
    const size_t colon = text.find(':');
    const std::string_view typeName = colon == std::string::npos ? "" : std::string_view(text).substr(0, colon);
    const std::string_view name =
        colon == std::string::npos ? std::string_view(text) : std::string_view(text).substr(colon + 1);
    std::vector<Asset*> fitting;
    std::vector<std::string> others;
    for (Asset* asset : assets.Named(name)) {
      const std::string kind = TypeName(typeid(*asset));
      if (cast(asset) && (typeName.empty() || kind == typeName)) {
        fitting.push_back(asset);
      } else {
        // Kept for the message: a name that exists with the wrong type deserves a different hint
        // from one that is unknown.
        others.push_back(kind);
      }
    }
    if (fitting.size() == 1) return cast(fitting.front());
    if (fitting.size() > 1) {
      std::vector<std::string> kinds;
      kinds.reserve(fitting.size());
      for (Asset* asset : fitting) kinds.push_back(TypeName(typeid(*asset)));
      node.Fail(
          fmt::format("'{}' names several assets ({}); write Type:{} to choose", name, fmt::join(kinds, ", "), name));
    }
    // Ends the search only if an object cannot be meant. Otherwise the text falls through and is
    // tried as a path.
    if (search == Search::Assets || !canBeObject) {
      if (!others.empty()) {
        node.Fail(fmt::format("'{}' is {}, not {}", name, fmt::join(others, " and "), TypeName(type)));
      }
      node.Fail(fmt::format("no {} named '{}'", TypeName(type), name));
    }
  }

  SceneObject& found = ResolveObject(node);
  if (search == Search::Objects) {
    if (void* typed = cast(&found)) return typed;
    node.Fail(fmt::format("'{}' is an object, not {}", text, TypeName(type)));
  }
  // Components come before the object itself, and the first one of the wanted type is taken
  // without a check for others.
  for (const auto& component : found.Components()) {
    if (void* typed = cast(component.get())) return typed;
  }
  if (search == Search::Anywhere) {
    if (void* typed = cast(&found)) return typed;
  }
  node.Fail(fmt::format("{} has no {}", found.Path(), TypeName(type)));
}

// Knows three forms: a leading dot starts at the current object, a leading slash at a root, and
// anything else is searched from the current object outward. Each must lead to exactly one object.
SceneObject& Loader::ResolveObject(const Node& path) const {
  const std::string& text = path.Text();
  if (!object && roots.empty())
    path.Fail(fmt::format("'{}' is a path to an object, but there are no objects here", text));
  std::vector<std::string_view> segments = Split(text, '/');

  // Follows the steps exactly, one child or parent at a time. Empty steps and "." stay in place,
  // so the path "." gives the starting object.
  const auto walk = [&](SceneObject* from, std::span<const std::string_view> steps) -> SceneObject& {
    for (const std::string_view step : steps) {
      if (step == "." || step.empty()) continue;
      if (step == "..") {
        if (!from->Parent()) path.Fail(fmt::format("'{}' leads above the root {}", text, from->Path()));
        from = from->Parent();
        continue;
      }
      std::vector<SceneObject*> named;
      for (SceneObject* child : from->Children()) {
        if (child->Name() == step) named.push_back(child);
      }
      if (named.empty()) path.Fail(fmt::format("no object '{}' under {}", step, from->Path()));
      if (named.size() > 1) path.Fail(fmt::format("'{}' is ambiguous: {}", text, Paths(named)));
      from = named.front();
    }
    return *from;
  };

  if (text.starts_with('.')) {
    if (!object) path.Fail(fmt::format("'{}' is relative, but there is no object to start from", text));
    return walk(object, segments);
  }
  // If no roots were given, the current object's outermost ancestor serves as the only one. The
  // check at the top guarantees that `object` is set in that case.
  std::vector<SceneObject*> top(roots.begin(), roots.end());
  if (top.empty()) {
    SceneObject* root = object;
    while (root->Parent()) root = root->Parent();
    top.push_back(root);
  }
  if (text.starts_with('/')) {
    // The leading slash leaves an empty first segment, which has to go before the root's name can
    // be compared.
    segments.erase(segments.begin());
    if (segments.empty() || segments.front().empty()) path.Fail("'/' is not an object");
    std::vector<SceneObject*> named;
    for (SceneObject* root : top) {
      if (root->Name() == segments.front()) named.push_back(root);
    }
    if (named.empty()) path.Fail(fmt::format("no root object '{}'", segments.front()));
    if (named.size() > 1) path.Fail(fmt::format("'{}' is ambiguous: {}", text, Paths(named)));
    return walk(named.front(), std::span(segments).subspan(1));
  }

  std::vector<SceneObject*> found;
  // The nearest scope with a match ends the search, so a close object hides a distant one of the
  // same name. For "Wheel" seen from Tank/Gun, everything below Gun is tried first, then
  // everything below Tank.
  for (const SceneObject* scope = object; scope && found.empty(); scope = scope->Parent()) {
    CollectBelow(*scope, segments, scope, found);
  }
  if (found.empty()) {
    // Above the outermost object lies the whole forest.
    for (SceneObject* root : top) {
      // Roots need a test of their own, because CollectBelow starts with the children.
      if (EndsWith(root, segments, nullptr)) found.push_back(root);
      CollectBelow(*root, segments, nullptr, found);
    }
  }
  // One object found twice must not look ambiguous. Only neighbours are merged by unique, hence
  // the sort, which goes by address; the paths in a message are therefore in no particular order.
  std::ranges::sort(found);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (found.empty()) {
    path.Fail(object ? fmt::format("no object '{}' around {}", text, object->Path())
                     : fmt::format("no object '{}'", text));
  }
  if (found.size() > 1) path.Fail(fmt::format("'{}' is ambiguous: {}", text, Paths(found)));
  return *found.front();
}

// Assets are tried before objects, as in Resolve, but here the method has a say in which of
// several candidates is meant.
BoundMethod Loader::ResolveMethod(const Node& target, std::string_view method) const {
  const std::string& text = target.Text();
  const size_t colon = text.find(':');
  const std::string_view name =
      colon == std::string::npos ? std::string_view(text) : std::string_view(text).substr(colon + 1);
  std::vector<Asset*> named;
  for (Asset* asset : assets.Named(name)) {
    if (colon == std::string::npos || TypeName(typeid(*asset)) == std::string_view(text).substr(0, colon)) {
      named.push_back(asset);
    }
  }
  if (named.size() > 1) {
    // Assets of different kinds may share a name; the method tells them apart when only one has it.
    std::vector<Asset*> having;
    // Narrows the list only if some asset has the method. When none has it, the list stays as it
    // was, and its first entry serves for the object lookup and the message below.
    for (Asset* asset : named) {
      const TypeInfo* type = assets.Types().TypeFor(*asset);
      if (type && type->FindMethod(*asset, method)) having.push_back(asset);
    }
    if (having.size() > 1)
      target.Fail(fmt::format("'{}' names several assets with a method {}; write Type:{}", name, method, name));
    if (!having.empty()) named = having;
  }
  if (!named.empty()) {
    Asset& asset = *named.front();
    const TypeInfo* type = assets.Types().TypeFor(asset);
    if (BoundMethod bound = type ? type->FindMethod(asset, method) : BoundMethod()) return bound;
    // An object may share its name with an asset, such as a HUD element with its identifier: the method decides.
    if (colon == std::string::npos && (object || !roots.empty())) {
      // Failing to find the object is no fault in itself: the error is dropped and the message
      // about the asset is given instead.
      try {
        if (BoundMethod bound = FindMethod(ResolveObject(target), method)) return bound;
      } catch (const ContentError&) {
      }
    }
    target.Fail(fmt::format("{} '{}' has no method '{}'", TypeName(typeid(asset)), name, method));
  }
  if (!object && roots.empty()) target.Fail(fmt::format("no asset named '{}'", text));
  SceneObject& found = ResolveObject(target);
  BoundMethod bound = FindMethod(found, method);
  if (!bound) target.Fail(fmt::format("{} has no method '{}'", found.Path(), method));
  return bound;
}

// Splits the line at blanks: in "Door Open 2" the target is "Door", the method "Open" and the
// argument "2". The argument is all that follows the method, so it may contain blanks itself.
Loader::Reaction Loader::ReadReaction(const Node& node, std::span<const std::type_index> payload) {
  const std::string_view line = Trim(node.Text());
  const size_t targetEnd = line.find_first_of(" \t");
  if (targetEnd == std::string_view::npos) node.Fail(fmt::format("'{}' is not 'target Method [argument]'", line));
  const std::string_view rest = Trim(line.substr(targetEnd));
  const size_t methodEnd = rest.find_first_of(" \t");
  // With no blank after the method, `methodEnd` is npos and the whole rest is taken.
  const std::string_view method = rest.substr(0, methodEnd);
  const std::string_view argument = methodEnd == std::string_view::npos ? "" : Trim(rest.substr(methodEnd));

  const BoundMethod bound = ResolveMethod(Node::Scalar(std::string(line.substr(0, targetEnd)), node.Where()), method);
  const std::vector<std::type_index>& parameters = bound.method->parameters;
  Object* target = bound.object.Get();

  // An argument in the content wins over the payload: it is read once, now, and each call passes
  // that same value.
  if (!argument.empty()) {
    if (parameters.empty()) node.Fail(fmt::format("{} takes no argument", method));
    if (!bound.method->readArgument) {
      node.Fail(fmt::format("{} takes {}, which content cannot give", method, SpellAll(parameters)));
    }
    // Only a text that opens with a bracket or brace is parsed as content; others become one
    // scalar as they stand. The parsed nodes get the place of the reaction, so that faults point
    // to the line in the file.
    const Node value = argument.starts_with('[') || argument.starts_with('{')
                           ? Relocate(Node::Parse(argument, "argument"), node.Where())
                           : Node::Scalar(std::string(argument), node.Where());
    std::shared_ptr<void> fixed;
    try {
      fixed = bound.method->readArgument(value, *this);
    } catch (const ContentError& error) {
      // The first fault loses its "place: " part, because the new error is raised at this node
      // with a place of its own.
      node.Fail(fmt::format(
          "{}'s argument: {}", method,
          error.faults.empty() ? error.what() : error.faults.front().substr(error.faults.front().find(": ") + 2)));
    }
    // The closure shares ownership of the value, so it lives as long as any copy of the reaction
    // and all copies pass the same one.
    return {target, [bound, fixed](const void* const*) {
              const void* arguments[] = {fixed.get()};
              bound.Call(arguments);
            }};
  }
  if (parameters.empty()) return {target, [bound](const void* const*) { bound.Call(); }};
  // A method may take fewer values than the list gives, but they must be the first ones with
  // exactly equal types. For a payload of (int, text), a method taking (int) fits and one taking
  // (text) does not. The size is compared first, since `first` must not be asked for more elements
  // than there are.
  if (parameters.size() > payload.size() || !std::ranges::equal(parameters, payload.first(parameters.size()))) {
    node.Fail(fmt::format("{} takes {}, but this list gives {}{}", method, SpellAll(parameters), SpellAll(payload),
                          bound.method->readArgument ? "; give it an argument" : ""));
  }
  return {target, [bound](const void* const* values) { bound.Call(values); }};
}

// Puts `context` behind the place: "place: not a number" read for `size` becomes "place: size: not
// a number". With nested calls the outer context ends up in front, so the message reads from the
// outside in.
void Loader::Try(const std::function<void()>& step, std::string_view context) {
  try {
    step();
  } catch (const ContentError& error) {
    for (const std::string& fault : error.faults) {
      const size_t colon = fault.find(": ");
      if (context.empty() || colon == std::string::npos) {
        faults.push_back(fault);
      } else {
        faults.push_back(fmt::format("{}: {}: {}", fault.substr(0, colon), context, fault.substr(colon + 2)));
      }
    }
  } catch (const std::exception& error) {
    // Other exceptions carry no place, so only the context can be added.
    faults.push_back(context.empty() ? std::string(error.what()) : fmt::format("{}: {}", context, error.what()));
  }
}

void Loader::Report(Location where, std::string_view message) {
  // Try and ReadReaction split a fault at its first ": ", so this separator must stay the same in
  // all three.
  faults.push_back(fmt::format("{}: {}", where.ToString(), message));
}

void Loader::Claim(const std::string& key, Location where) {
  // A key must be new both among those of this loader and among those the assets already hold. The
  // first claim stands, and a later one is reported with the place of the first. New keys go into
  // the loader's own map only.
  for (const auto* claimed : {&uniqueKeys, &assets.uniqueKeys}) {
    if (const auto found = claimed->find(key); found != claimed->end()) {
      Report(where, fmt::format("{} is taken already, at {}", key, found->second.ToString()));
      return;
    }
  }
  uniqueKeys.emplace(key, where);
}

void Loader::ThrowFaults() const {
  if (faults.empty()) return;
  // The same fault can be recorded more than once; each is given once, in the order of its first
  // appearance. The loader's own list stays as it is, so a second call throws again.
  std::vector<std::string> unique;
  for (const std::string& fault : faults) {
    if (std::ranges::find(unique, fault) == unique.end()) unique.push_back(fault);
  }
  throw ContentError(std::move(unique));
}

void Checks::Expect(bool holds, std::string_view field, std::string_view message) const {
  if (holds) return;
  // A field that was left out has no node, so the fault then points at the whole description.
  const Node* value = node.Find(field);
  loader.Report((value ? *value : node).Where(), fmt::format("{}.{}: {}", typeName, field, message));
}

void Checks::At(Location where, std::string_view message) const { loader.Report(where, message); }

void Checks::Unique(std::string_view kind, std::string_view key) const {
  // The kind is part of the key, so equal names of different kinds do not collide.
  loader.Claim(fmt::format("{} '{}'", kind, key), node.Where());
}

}  // namespace engine
