/*
 * Builds plain nodes out of authored ones, copying maps and lists instead of editing those it was
 * given. ExpandObject unrolls a description and sends each result to ExpandPlain or to
 * ExpandInstance, which binds parameters, substitutes them into the template's body, expands that
 * body and lays the instance's own fields on top through Apply. Children lead back into
 * ExpandObject, so one Context travels through the whole recursion with the stack of open
 * templates. Assets take a shorter path that shares the binding and substitution. Errors are
 * thrown at the node they concern, and ExpandRoots gathers them so that one bad object does not
 * hide faults in the others.
 */
#include "engine/content/expander.h"

#include "engine/core/text.h"

namespace engine {

// One Context serves one outermost call and is passed down by reference. The expanding methods
// push a template's name before going into its body and pop it afterwards, so siblings may use the
// same template while a template inside itself is found.
struct Expander::Context {
  std::vector<std::string> stack;  // the templates being expanded, outermost first
  // Set by Check: a required parameter that is missing then becomes a null node instead of a
  // fault.
  bool probing = false;
};

namespace {

// Bounds how many templates may be open at once in ExpandInstance. ParamsOf needs it too: it
// follows base templates without a stack to consult, so this count is what ends a chain such as A
// based on B based on A.
constexpr size_t kNestingLimit = 64;

// A leading digit is refused, so a text such as "$5" is no parameter and stays as written. The
// casts matter because the character functions are undefined for negative values, which a plain
// char may hold.
bool IsIdentifier(std::string_view text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  return std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/// The parameter of "$name", if the text is one.
std::optional<std::string_view> WholeParameter(std::string_view text) {
  if (!text.starts_with('$') || !IsIdentifier(text.substr(1))) return std::nullopt;
  return text.substr(1);
}

/// The parameter of "$name...", if the text is one.
std::optional<std::string_view> Splice(std::string_view text) {
  if (!text.starts_with('$') || !text.ends_with("...")) return std::nullopt;
  // Four characters go: the "$" and the three dots. "$items..." has 9, so 5 are left, "items". For
  // "$..." nothing is left, which IsIdentifier refuses.
  const std::string_view name = text.substr(1, text.size() - 4);
  return IsIdentifier(name) ? std::optional(name) : std::nullopt;
}

// Returns a copy of the map with one entry set. A key that exists keeps its position and its own
// key node; a new one goes to the end and takes the place of its value. The order counts, since
// Apply works through entries as they stand.
Node With(const Node& map, std::string_view key, const Node& value) {
  std::vector<Node::Entry> entries = map.Entries();
  const auto found = std::ranges::find_if(entries, [&](const Node::Entry& entry) { return entry.first.Text() == key; });
  if (found != entries.end()) {
    found->second = value;
  } else {
    entries.emplace_back(Node::Scalar(std::string(key), value.Where()), value);
  }
  return Node::Map(std::move(entries), map.Where());
}

// Drops entries of the top level only, and keeps the others in their order.
Node Without(const Node& map, std::initializer_list<std::string_view> keys) {
  std::vector<Node::Entry> entries;
  for (const auto& entry : map.Entries()) {
    if (std::ranges::find(keys, entry.first.Text()) == keys.end()) entries.push_back(entry);
  }
  return Node::Map(std::move(entries), map.Where());
}

/// One description for each item of `each:`: a name, or a map of further fields.
std::vector<Node> Each(const Node& description) {
  const Node* each = description.Find("each");
  // Without `each:` the description stands for itself, while an empty list makes nothing at all.
  if (!each) return {description};
  std::vector<Node> result;
  for (const Node& item : each->Items()) {
    // Every copy starts from the shared fields, and the item's fields replace those of the same
    // key. With `{template: Crate, each: [A, {name: B, size: 2}]}` the results are `{template:
    // Crate, name: A}` and `{template: Crate, name: B, size: 2}`.
    Node one = Without(description, {"each"});
    if (item.IsScalar()) {
      one = With(one, "name", item);
    } else if (item.IsMap()) {
      for (const auto& [key, value] : item.Entries()) one = With(one, key.Text(), value);
    } else {
      item.Fail("an item of each: is a name or a map of fields");
    }
    // The copy takes the item's place, so a later fault in it points at the item and not at the
    // description they all share.
    result.push_back(Node::Map(one.Entries(), item.Where()));
  }
  return result;
}

// Keeps two cases apart: a name that is not bound is a fault at `where`, while a bound name
// without a value is a valid answer that means "leave this out". The result refers into
// `bindings`.
const std::optional<Node>& Lookup(const std::map<std::string, std::optional<Node>, std::less<>>& bindings,
                                  std::string_view name, const Node& where) {
  const auto found = bindings.find(name);
  if (found == bindings.end()) where.Fail(fmt::format("unknown parameter '{}'", name));
  return found->second;
}

/// The template's body with its parameters in place; nullopt where a `none` parameter leaves a field out.
std::optional<Node> Substitute(const Node& node,
                               const std::map<std::string, std::optional<Node>, std::less<>>& bindings) {
  switch (node.GetKind()) {
    case Node::Kind::Null:
      return node;
    case Node::Kind::Scalar: {
      const std::string& text = node.Text();
      // A text that is nothing but "$name" becomes the value itself, which may be a list or a map.
      // An empty result travels up to the enclosing list or map, which then drops the item or
      // field.
      if (const auto name = WholeParameter(text)) return Lookup(bindings, *name, node);
      if (Splice(text)) node.Fail(fmt::format("'{}' splices a list, and belongs in one", text));
      if (text.find("$(") == std::string::npos) return node;
      std::string result;
      // Copies the text piece by piece. For "crate_$(n)_big" with n = 3, `open` is 6 and `close`
      // is 9: "crate_" and "3" are added, `at` moves to 10, and the next round adds "_big".
      // Inserted values go to `result` and are not searched for parameters again.
      for (size_t at = 0; at < text.size();) {
        const size_t open = text.find("$(", at);
        if (open == std::string::npos) {
          result += text.substr(at);
          break;
        }
        const size_t close = text.find(')', open);
        if (close == std::string::npos) node.Fail(fmt::format("'{}' opens $( without closing it", text));
        result += text.substr(at, open - at);
        const std::optional<Node>& value =
            Lookup(bindings, std::string_view(text).substr(open + 2, close - open - 2), node);
        // A parameter without a value, or with a null one, adds nothing to the text. A list or map
        // has no spelling inside a text and is refused.
        if (value && value->IsScalar()) {
          result += value->Text();
        } else if (value && !value->IsNull()) {
          node.Fail(fmt::format("$({}) stands inside a text, but its value is a list or map",
                                text.substr(open + 2, close - open - 2)));
        }
        at = close + 1;
      }
      return Node::Scalar(std::move(result), node.Where());
    }
    case Node::Kind::List: {
      std::vector<Node> items;
      for (const Node& item : node.Items()) {
        if (item.IsScalar()) {
          // A splice puts the elements of its value into this list, not the list as one item: `[a,
          // $more..., d]` with more = `[b, c]` gives `[a, b, c, d]`. It has to be tested before
          // the general substitution, which treats the same text as a fault.
          if (const auto name = Splice(item.Text())) {
            const std::optional<Node>& value = Lookup(bindings, *name, item);
            if (value && !value->IsNull() && !value->IsList()) item.Fail(fmt::format("${}... needs a list", *name));
            if (value) items.insert(items.end(), value->Items().begin(), value->Items().end());
            continue;
          }
        }
        // An item that is a parameter without a value vanishes, and the list becomes shorter.
        if (auto substituted = Substitute(item, bindings)) items.push_back(std::move(*substituted));
      }
      return Node::List(std::move(items), node.Where());
    }
    case Node::Kind::Map: {
      std::vector<Node::Entry> entries;
      for (const auto& [key, value] : node.Entries()) {
        // The value goes first: when it is left out, its key is dropped without being looked at.
        auto substituted = Substitute(value, bindings);
        if (!substituted) continue;
        // Keys take parameters only in the "$(name)" form, so a key "$name" stays literal. That
        // form always yields a text, never an empty result, which is why the result can be
        // dereferenced at once.
        const Node name = key.Text().find("$(") == std::string::npos ? key : *Substitute(key, bindings);
        entries.emplace_back(name, std::move(*substituted));
      }
      return Node::Map(std::move(entries), node.Where());
    }
  }
  return node;
}

/// The components of an object as maps of one type to its fields.
std::vector<Node> Components(const Node& list) {
  // Brings both spellings to one shape, a map with exactly one entry whose value is a map or null.
  // `Mesh` becomes `{Mesh: null}`, `{Mesh: {size: 2}}` stays, and `{Mesh: box}` is refused because
  // its value is neither. TypeOfComponent and Apply read entry 0 on the strength of this.
  std::vector<Node> components;
  for (const Node& component : list.Items()) {
    if (component.IsScalar()) {
      components.push_back(Node::Map({{component, Node::Null(component.Where())}}, component.Where()));
    } else if (component.IsMap() && component.Entries().size() == 1 &&
               (component.Entries()[0].second.IsMap() || component.Entries()[0].second.IsNull())) {
      components.push_back(component);
    } else {
      component.Fail("a component is `Type` or `Type: { fields }`");
    }
  }
  return components;
}

// Takes only nodes that have been through Components, since it reads the first entry without a
// check.
const std::string& TypeOfComponent(const Node& component) { return component.Entries()[0].first.Text(); }

}  // namespace

// Entries of `extra` win over those of `base`, and a null `base` counts as an empty map. For `{a:
// [1], b: 2}` and `{a: [3], b: 4}` the result is `{a: [1, 3], b: 4}` with `grow` and `{a: [3], b:
// 4}` without. `skip` holds for the top level only, as nested maps merge with an empty one.
Node Expander::Merge(const Node& base, const Node& extra, std::initializer_list<std::string_view> skip, bool grow) {
  Node result = base.IsNull() ? Node::Map({}, extra.Where()) : base;
  for (const auto& [key, value] : extra.Entries()) {
    if (std::ranges::find(skip, key.Text()) != skip.end()) continue;
    const Node* old = result.Find(key.Text());
    // Growing needs the same kind on both sides. Where the kinds differ, or the key is new, the
    // new value simply takes the place.
    if (grow && old && old->IsList() && value.IsList()) {
      std::vector<Node> items = old->Items();
      items.insert(items.end(), value.Items().begin(), value.Items().end());
      result = With(result, key.Text(), Node::List(std::move(items), old->Where()));
    } else if (grow && old && old->IsMap() && value.IsMap()) {
      result = With(result, key.Text(), Merge(*old, value, {}, true));
    } else {
      result = With(result, key.Text(), value);
    }
  }
  return result;
}

// The result refers into `templates`, so that map must not lose the entry while an expansion uses
// it.
const Node& Expander::FindTemplate(const Node& name) const {
  const auto found = templates.find(name.Text());
  if (found == templates.end()) name.Fail(fmt::format("unknown template '{}'", name.Text()));
  return found->second;
}

// Collects the parameters of the base templates first and lays this template's own over them. With
// a base of `{speed: 1, size: 2}` and own ones of `{size: 3}` the result is speed 1, size 3.
std::vector<Node::Entry> Expander::ParamsOf(const Node& description, int depth) const {
  std::vector<Node::Entry> params;
  const Node* base = description.Find("template");
  // An unknown base or a chain that is too long ends the walk without a fault here; ExpandInstance
  // reports those when it reaches the base.
  if (base && base->IsScalar() && static_cast<size_t>(depth) < kNestingLimit) {
    if (const auto found = templates.find(base->Text()); found != templates.end()) {
      params = ParamsOf(found->second, depth + 1);
    }
  }
  for (const auto& [key, value] : description["params"].Entries()) {
    const auto old =
        std::ranges::find_if(params, [&](const Node::Entry& entry) { return entry.first.Text() == key.Text(); });
    if (old != params.end()) {
      old->second = value;
    } else {
      params.emplace_back(key, value);
    }
  }
  return params;
}

// Finds a value for each parameter: the instance's, else the fallback. A null given by the
// instance counts as not given, and a null fallback marks the parameter as required.
Expander::Bindings Expander::Bind(const Node& instance, const Node& description, const Context& context) const {
  Bindings bindings;
  const std::string& name = description["name"].Text();
  for (const auto& [key, fallback] : ParamsOf(description)) {
    const Node* given = instance.Find(key.Text());
    if (given && !given->IsNull()) {
      bindings[key.Text()] = *given;
    } else if (fallback.IsNull()) {
      if (!context.probing) instance.Fail(fmt::format("template '{}' needs parameter '{}'", name, key.Text()));
      bindings[key.Text()] = Node::Null(instance.Where());
    } else if (fallback.IsScalar() && fallback.Text() == "none") {
      // Only a fallback of `none` means "no value", which makes Substitute leave the field out. An
      // instance that gives the text `none` gets that text.
      bindings[key.Text()] = std::nullopt;
    } else {
      bindings[key.Text()] = fallback;
    }
  }
  // `$name` is bound for every template, whether or not it is declared, and falls back to the
  // template's own name. It comes last and therefore replaces a declared parameter called `name`.
  const Node* given = instance.Find("name");
  bindings["name"] = given ? *given : description["name"];
  return bindings;
}

std::vector<Node> Expander::ExpandObject(const Node& description, Context& context) const {
  if (!description.IsMap()) description.Fail("an object is a map of its fields");
  std::vector<Node> objects;
  for (const Node& one : Each(description)) {
    // Tested on each unrolled copy, because an `each:` item may bring the key in. ExpandRoots
    // takes its `extend:` entries out before they get here, so one that arrives here is nested or
    // came from an item.
    if (one.Find("extend")) one.Fail("extend: belongs at the top of an objects list");
    objects.push_back(one.Find("template") ? ExpandInstance(one, context) : ExpandPlain(one, context));
  }
  return objects;
}

Node Expander::ExpandInstance(const Node& instance, Context& context) const {
  const Node& nameNode = instance["template"];
  const std::string& name = nameNode.Text();
  const Node& description = FindTemplate(nameNode);
  if (description.Find("assets"))
    nameNode.Fail(fmt::format("template '{}' makes assets, and belongs in an assets list", name));
  // Must come before binding and substitution: the stack holds every template open at this point,
  // and meeting one of them again would recurse without end.
  if (std::ranges::find(context.stack, name) != context.stack.end()) {
    nameNode.Fail(fmt::format("template '{}' contains itself: {} > {}", name, fmt::join(context.stack, " > "), name));
  }
  if (context.stack.size() >= kNestingLimit) nameNode.Fail("templates nest too deeply");

  const Bindings bindings = Bind(instance, description, context);
  context.stack.push_back(name);
  // The template's own name and its declarations are no fields of the object. The root of the body
  // is a map, so the substitution always gives a value.
  Node body = *Substitute(Without(description, {"name", "params"}), bindings);
  Node root;
  if (const Node* base = body.Find("template")) {
    // The template is an instance of its base, which takes the parameters that this one does not use.
    const std::vector<Node::Entry> baseParams = ParamsOf(FindTemplate(*base));
    for (const auto& [key, value] : bindings) {
      const bool wanted = key == "name" || std::ranges::any_of(baseParams, [&](const Node::Entry& entry) {
                            return entry.first.Text() == key;
                          });
      // A field the body sets itself wins over the parameter of the same name. `name` is always
      // passed on, so the innermost template sees the name of the outermost instance.
      if (wanted && value && !body.Find(key)) body = With(body, key, *value);
    }
    root = ExpandInstance(body, context);
  } else {
    // The body lost its `name` above, so the bound one is put in front.
    std::vector<Node::Entry> entries{{Node::Scalar("name", instance.Where()), *bindings.at("name")}};
    entries.insert(entries.end(), body.Entries().begin(), body.Entries().end());
    root = ExpandPlain(Node::Map(std::move(entries), description.Where()), context);
  }

  std::vector<Node::Entry> changes;
  for (const auto& entry : instance.Entries()) {
    const std::string& key = entry.first.Text();
    // Parameters have done their work in the body and must not reappear as fields. `name` is both
    // a parameter and a field, so it stays among the changes.
    if (key == "template" || key == "each" || (key != "name" && bindings.contains(key))) continue;
    changes.push_back(entry);
  }
  // Whatever the instance gives beyond parameters changes the finished object. Without growing, a
  // list from the instance replaces the template's list.
  root = Apply(root, Node::Map(std::move(changes), instance.Where()), false, context);
  context.stack.pop_back();
  return Node::Map(root.Entries(), instance.Where());
}

Node Expander::ExpandPlain(const Node& description, Context& context) const {
  std::vector<Node::Entry> entries;
  for (const auto& [key, value] : description.Entries()) {
    const std::string& field = key.Text();
    if (field == "components") {
      // From here on components have their one-entry shape, which Apply relies on when it later
      // changes this object.
      entries.emplace_back(key, Node::List(Components(value), value.Where()));
    } else if (field == "children") {
      std::vector<Node> children;
      for (const Node& child : value.Items()) {
        // One child description may yield several children, or none, through `each:`.
        for (Node& made : ExpandObject(child, context)) children.push_back(std::move(made));
      }
      entries.emplace_back(key, Node::List(std::move(children), value.Where()));
    } else if (field == "overrides" || field == "params" || field == "assets") {
      key.Fail(fmt::format("{}: belongs to a template", field));
    } else {
      entries.emplace_back(key, value);
    }
  }
  return Node::Map(std::move(entries), description.Where());
}

Node Expander::Apply(const Node& object, const Node& changes, bool grow, Context& context) const {
  // Changes take effect in written order, each on the result of the one before. An override that
  // aims at a child added by the same changes must therefore stand after `children`.
  Node result = object;
  for (const auto& [key, value] : changes.Entries()) {
    const std::string& field = key.Text();
    if (field == "components") {
      std::vector<Node> components = result["components"].Items();
      for (const Node& change : Components(value)) {
        // Components are matched by type, and the first of that type is the one changed. A type
        // not found is appended, so a second change of it in the same list merges into the one
        // just added.
        const auto old = std::ranges::find(components, TypeOfComponent(change), TypeOfComponent);
        if (old == components.end()) {
          components.push_back(change);
        } else {
          const Node fields = Merge(old->Entries()[0].second, change.Entries()[0].second, {}, grow);
          *old = Node::Map({{old->Entries()[0].first, fields}}, old->Where());
        }
      }
      result = With(result, "components", Node::List(std::move(components), value.Where()));
    } else if (field == "children") {
      // New children are added after the existing ones, even without `grow`; changing an existing
      // child is the work of `overrides`.
      std::vector<Node> children = result["children"].Items();
      for (const Node& child : value.Items()) {
        for (Node& made : ExpandObject(child, context)) children.push_back(std::move(made));
      }
      result = With(result, "children", Node::List(std::move(children), value.Where()));
    } else if (field == "overrides") {
      for (const auto& [path, change] : value.Entries()) {
        result = ApplyAt(result, Split(path.Text(), '/'), change, grow, path, context);
      }
    } else if (field == "params" || field == "assets") {
      key.Fail(fmt::format("{}: belongs to a template", field));
    } else if (grow && (value.IsList() || value.IsMap())) {
      // Merge gets a map with just this entry, so the growing rules live in one place.
      result = Merge(result, Node::Map({{key, value}}, key.Where()), {}, true);
    } else {
      result = With(result, field, value);
    }
  }
  return result;
}

Node Expander::ApplyAt(const Node& object, std::span<const std::string_view> path, const Node& changes, bool grow,
                       const Node& where, Context& context) const {
  // Goes down one child per step and rebuilds each parent on the way back, because the children
  // are copies. For "Turret/Gun" the changes land on Gun, then Turret and the object itself get
  // new child lists.
  if (path.empty()) return Apply(object, changes, grow, context);
  // Empty steps and "." stay on the same object, so "./Gun" and "Gun" are the same. ".." has no
  // such meaning here and is looked up as a child's name.
  if (path.front().empty() || path.front() == ".")
    return ApplyAt(object, path.subspan(1), changes, grow, where, context);
  std::vector<Node> children = object["children"].Items();
  const auto child = std::ranges::find_if(children, [&](const Node& each) {
    const Node* name = each.Find("name");
    return name && name->IsScalar() && name->Text() == path.front();
  });
  if (child == children.end()) {
    where.Fail(fmt::format("'{}' has no child '{}'", object["name"].IsScalar() ? object["name"].Text() : "object",
                           path.front()));
  }
  *child = ApplyAt(*child, path.subspan(1), changes, grow, where, context);
  return With(object, "children", Node::List(std::move(children), object["children"].Where()));
}

std::vector<Node> Expander::ExpandRoots(std::span<const Node> objects) const {
  Context context;
  std::vector<Node> roots;
  std::vector<Node> extensions;
  std::vector<std::string> faults;
  // Runs one step and keeps its faults, so the other objects are still tried. A throw skips the
  // pops in the expanding methods, hence the stack is cleared; otherwise the next object using the
  // same template would seem to contain itself.
  const auto gather = [&](const auto& step) {
    try {
      step();
    } catch (const ContentError& error) {
      faults.insert(faults.end(), error.faults.begin(), error.faults.end());
      context.stack.clear();
    }
  };
  for (const Node& object : objects) {
    // Extensions wait until all roots exist, so they may stand before the object they extend.
    // Among themselves they keep their order.
    if (object.IsMap() && object.Find("extend")) {
      extensions.push_back(object);
      continue;
    }
    gather([&] {
      for (Node& made : ExpandObject(object, context)) roots.push_back(std::move(made));
    });
  }
  for (const Node& extension : extensions) {
    gather([&] {
      const Node& target = extension["extend"];
      std::vector<std::string_view> path = Split(target.Text(), '/');
      // A leading slash is optional: "/Tank/Gun" and "Tank/Gun" name the same object.
      if (!path.empty() && path.front().empty()) path.erase(path.begin());
      if (path.empty()) target.Fail("extend: needs the path of an object");
      // The first step is looked up among the roots, and ApplyAt walks the others. The root is
      // assigned only after that succeeds, so a failed extension leaves it as it was.
      const auto root = std::ranges::find_if(roots, [&](const Node& each) {
        const Node* name = each.Find("name");
        return name && name->IsScalar() && name->Text() == path.front();
      });
      if (root == roots.end()) target.Fail(fmt::format("no object '{}' to extend", target.Text()));
      *root = ApplyAt(*root, std::span(path).subspan(1), Without(extension, {"extend"}), true, target, context);
    });
  }
  // Roots are handed out only when no step failed; otherwise every gathered fault goes into a
  // single error.
  if (!faults.empty()) throw ContentError(std::move(faults));
  return roots;
}

std::vector<Node> Expander::ExpandAsset(const Node& entry) const {
  // Each entry starts with an empty stack, and a throw abandons it along with this Context, so
  // nothing has to be cleared.
  Context context;
  return ExpandAsset(entry, context);
}

std::vector<Node> Expander::ExpandAsset(const Node& entry, Context& context) const {
  if (!entry.IsMap()) entry.Fail("an asset is a map of its type, name and fields");
  std::vector<Node> assets;
  for (const Node& one : Each(entry)) {
    const Node* nameNode = one.Find("template");
    if (!nameNode) {
      // Plain assets pass through unchanged once they have a type and a scalar name.
      if (!one.Find("type")) one.Fail("an asset needs a type");
      if (!one.Find("name") || !one.Find("name")->IsScalar())
        one.Fail(fmt::format("{} needs a name", one["type"].Text()));
      assets.push_back(one);
      continue;
    }
    const std::string& name = nameNode->Text();
    const Node& description = FindTemplate(*nameNode);
    if (!description.Find("assets")) nameNode->Fail(fmt::format("template '{}' makes objects, not assets", name));
    if (std::ranges::find(context.stack, name) != context.stack.end()) {
      nameNode->Fail(
          fmt::format("template '{}' contains itself: {} > {}", name, fmt::join(context.stack, " > "), name));
    }
    const Bindings bindings = Bind(one, description, context);
    // An object instance may carry further fields, which become changes, but an asset template can
    // make several assets, so there is no single one to change. A key that is no parameter is
    // therefore a fault.
    for (const auto& [key, value] : one.Entries()) {
      if (key.Text() != "template" && key.Text() != "name" && !bindings.contains(key.Text())) {
        key.Fail(fmt::format("template '{}' has no parameter '{}'", name, key.Text()));
      }
    }
    context.stack.push_back(name);
    const Node made = *Substitute(description["assets"], bindings);
    for (const Node& each : made.Items()) {
      // What the template lists may use `each:` or further templates itself, so it goes through
      // the same method while this name is on the stack.
      for (Node& asset : ExpandAsset(each, context)) assets.push_back(std::move(asset));
    }
    context.stack.pop_back();
  }
  return assets;
}

void Expander::Check(std::string_view name) const {
  // `name` must be a key of `templates`, as the iterator is used without a check.
  const Node& description = templates.find(name)->second;
  const Node instance = Node::Map(
      {{Node::Scalar("template", description.Where()), Node::Scalar(std::string(name), description["name"].Where())}},
      description.Where());
  // The expansion is discarded; what counts is whether it throws. The instance gives nothing but
  // the template, so fallbacks and null values stand in for all parameters.
  Context context{.probing = true};
  if (description.Find("assets")) {
    (void)ExpandAsset(instance, context);
  } else {
    (void)ExpandInstance(instance, context);
  }
}

}  // namespace engine
