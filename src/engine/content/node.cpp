/*
 * Turns YAML text into trees of immutable nodes that remember the file and line they came from,
 * and raises ContentError for bad content. The parser pulls libyaml events one at a time, strips
 * the stream and document markers, then recurses through lists and maps, building each node once
 * its children are done. Nodes share their data by pointer, so an alias gives back the anchored
 * node itself. File names go into one set for the whole program, guarded by a mutex, while anchors
 * and depth belong to a single parse.
 */
#include "engine/content/node.h"

#include <yaml.h>

#include <mutex>

namespace engine {

namespace {

/// File names live as long as the program, so that every Location can point at one.
const std::string* Intern(std::string_view fileName) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> names;
  const std::lock_guard lock(mutex);
  auto found = names.find(fileName);
  // A std::set never moves its elements, so the address returned stays valid however many names
  // are added later.
  if (found == names.end()) found = names.emplace(fileName).first;
  return &*found;
}

std::string Locate(Location where, std::string_view message) {
  return fmt::format("{}: {}", where.ToString(), message);
}

}  // namespace

std::string Location::ToString() const { return fmt::format("{}:{}", file ? *file : std::string("content"), line); }

ContentError::ContentError(Location where, std::string_view message) : ContentError({Locate(where, message)}) {}

// The base is built first and still reads the parameter, which is moved into the member only
// afterwards.
ContentError::ContentError(std::vector<std::string> faults)
    : std::runtime_error(fmt::format("{}", fmt::join(faults, "\n"))), faults(std::move(faults)) {}

struct Node::Data {
  Kind kind = Kind::Null;
  Location where;
  std::string text;
  std::vector<Node> items;
  std::vector<Entry> entries;
};

Node::Node(Data data) : data(std::make_shared<const Data>(std::move(data))) {}

Node Node::Null(Location where) { return Node(Data{.kind = Kind::Null, .where = where}); }
Node Node::Scalar(std::string text, Location where) {
  return Node(Data{.kind = Kind::Scalar, .where = where, .text = std::move(text)});
}
Node Node::List(std::vector<Node> items, Location where) {
  return Node(Data{.kind = Kind::List, .where = where, .items = std::move(items)});
}
Node Node::Map(std::vector<Entry> entries, Location where) {
  return Node(Data{.kind = Kind::Map, .where = where, .entries = std::move(entries)});
}

// A default-made node has no data: it counts as Null, and its empty Location prints as
// "content:0".
Node::Kind Node::GetKind() const { return data ? data->kind : Kind::Null; }
Location Node::Where() const { return data ? data->where : Location(); }

const std::string& Node::Text() const {
  if (!IsScalar()) Fail(IsNull() ? "expected a value, found nothing" : "expected a single value, found a list or map");
  return data->text;
}

const std::vector<Node>& Node::Items() const {
  static const std::vector<Node> none;
  if (IsNull()) return none;
  if (!IsList()) Fail("expected a list");
  return data->items;
}

const std::vector<Node::Entry>& Node::Entries() const {
  static const std::vector<Entry> none;
  if (IsNull()) return none;
  if (!IsMap()) Fail("expected a map");
  return data->entries;
}

const Node* Node::Find(std::string_view key) const {
  if (!IsMap()) return nullptr;
  for (const auto& [name, value] : data->entries) {
    if (name.IsScalar() && name.data->text == key) return &value;
  }
  return nullptr;
}

// A missing key gives a node without a place, so lookups can be chained through absent maps, but a
// Fail on the result reports "content:0". Find tells a missing key from a null value.
Node Node::operator[](std::string_view key) const {
  const Node* found = Find(key);
  return found ? *found : Node();
}

void Node::Fail(std::string_view message) const { throw ContentError(Where(), message); }

namespace {

/// Builds nodes from libyaml's events. Anchors and aliases are supported; tags are ignored.
class Parser {
 public:
  Parser(std::string_view yaml, std::string_view fileName) : file(Intern(fileName)) {
    yaml_parser_initialize(&parser);
    // libyaml keeps a pointer to the text instead of copying it, so `yaml` must outlive the
    // parser.
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.data()), yaml.size());
  }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser() { yaml_parser_delete(&parser); }

  Node Document() {
    Event event = Next();
    while (event.Type() == YAML_STREAM_START_EVENT || event.Type() == YAML_DOCUMENT_START_EVENT) event = Next();
    if (event.Type() == YAML_STREAM_END_EVENT) return Node::Null({file, 1});
    Node root = Value(std::move(event));
    Event end = Next();
    if (end.Type() != YAML_DOCUMENT_END_EVENT) Fail(end.Where(file), "expected the end of the document");
    end = Next();
    if (end.Type() == YAML_DOCUMENT_START_EVENT) Fail(end.Where(file), "a file holds one document");
    return root;
  }

 private:
  /// Owns one libyaml event.
  class Event {
   public:
    Event() = default;
    // The struct is copied as it stands, so ownership has to leave `other` through `held`, or both
    // would free the same event.
    Event(Event&& other) noexcept : event(other.event), held(std::exchange(other.held, false)) {}
    Event& operator=(Event&& other) noexcept {
      if (this != &other) {
        Release();
        event = other.event;
        held = std::exchange(other.held, false);
      }
      return *this;
    }
    ~Event() { Release(); }

    [[nodiscard]] yaml_event_type_t Type() const { return event.type; }
    [[nodiscard]] Location Where(const std::string* file) const {
      return {file, static_cast<int>(event.start_mark.line) + 1};
    }
    yaml_event_t event{};
    bool held = false;

   private:
    void Release() {
      if (held) yaml_event_delete(&event);
      held = false;
    }
  };

  [[noreturn]] static void Fail(Location where, std::string_view message) { throw ContentError(where, message); }

  Event Next() {
    Event next;
    if (!yaml_parser_parse(&parser, &next.event)) {
      const std::string problem = parser.problem ? parser.problem : "invalid YAML";
      const std::string context = parser.context ? fmt::format(" {}", parser.context) : std::string();
      Fail({file, static_cast<int>(parser.problem_mark.line) + 1}, fmt::format("invalid YAML: {}{}", problem, context));
    }
    // Set only after success, since a failed call leaves no event to delete.
    next.held = true;
    return next;
  }

  static std::string AnchorOf(const unsigned char* anchor) {
    return anchor ? std::string(reinterpret_cast<const char*>(anchor)) : std::string();
  }

  Node Value(Event event) {
    // Bounds the recursion between Value and Read. The root counts as 1, so 200 nested lists pass
    // if the innermost is empty, while a scalar inside it would be level 201 and fails. A throw
    // ends the parse, so depth is restored only on a normal return.
    if (++depth > kDepthLimit) Fail(event.Where(file), "nested too deeply");
    Node node = Read(event);
    --depth;
    return node;
  }

  Node Read(Event& event) {
    const Location where = event.Where(file);
    const yaml_event_t& raw = event.event;
    switch (raw.type) {
      case YAML_ALIAS_EVENT: {
        const auto found = anchors.find(AnchorOf(raw.data.alias.anchor));
        if (found == anchors.end()) Fail(where, "unknown alias");
        // The node is shared, not copied: IsSame holds between alias and anchor, and Where gives
        // the anchor's line.
        return found->second;
      }
      case YAML_SCALAR_EVENT: {
        const std::string text(reinterpret_cast<const char*>(raw.data.scalar.value), raw.data.scalar.length);
        const bool plain = raw.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
        // Only these plain spellings mean null. A quoted "null" or "" stays text, as does a plain
        // NULL.
        Node node =
            plain && (text.empty() || text == "~" || text == "null") ? Node::Null(where) : Node::Scalar(text, where);
        Remember(raw.data.scalar.anchor, node);
        return node;
      }
      case YAML_SEQUENCE_START_EVENT: {
        const std::string anchor = AnchorOf(raw.data.sequence_start.anchor);
        std::vector<Node> items;
        for (Event item = Next(); item.Type() != YAML_SEQUENCE_END_EVENT; item = Next()) {
          items.push_back(Value(std::move(item)));
        }
        Node node = Node::List(std::move(items), where);
        // Stored only once the list is complete, so an alias inside the list can't refer to the
        // list itself. Using an anchor name again replaces the node for later aliases.
        if (!anchor.empty()) anchors[anchor] = node;
        return node;
      }
      case YAML_MAPPING_START_EVENT: {
        const std::string anchor = AnchorOf(raw.data.mapping_start.anchor);
        std::vector<Node::Entry> entries;
        for (Event key = Next(); key.Type() != YAML_MAPPING_END_EVENT; key = Next()) {
          Node name = Value(std::move(key));
          if (!name.IsScalar()) Fail(name.Where(), "a key must be a single value");
          // Keys are compared as text, so 1 and "1" count as the same key.
          for (const auto& entry : entries) {
            if (entry.first.Text() == name.Text()) Fail(name.Where(), fmt::format("'{}' is given twice", name.Text()));
          }
          // libyaml sends an empty plain scalar for a key without a value, so `door:` still has an
          // event to read here and becomes null.
          Node value = Value(Next());
          entries.emplace_back(std::move(name), std::move(value));
        }
        Node node = Node::Map(std::move(entries), where);
        if (!anchor.empty()) anchors[anchor] = node;
        return node;
      }
      default:
        Fail(where, "unexpected YAML event");
    }
  }

  void Remember(const unsigned char* anchor, const Node& node) {
    if (anchor) anchors[AnchorOf(anchor)] = node;
  }

  static constexpr int kDepthLimit = 200;

  yaml_parser_t parser{};
  const std::string* file;
  std::map<std::string, Node> anchors;
  int depth = 0;
};

}  // namespace

Node Node::Parse(std::string_view yaml, std::string_view fileName) { return Parser(yaml, fileName).Document(); }

}  // namespace engine
