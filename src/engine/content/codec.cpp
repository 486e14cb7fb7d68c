/*
 * Turns content nodes into field values and back through overloads of ReadValue and WriteValue,
 * chosen by the type of the value. Text that a reader cannot accept ends in Node::Fail, which must
 * not return: several readers use their result straight after it without another test. Colours and
 * layers are looked up in ReadingAssets(), so what their text means depends on the assets being
 * read.
 */
#include "engine/content/codec.h"

#include "engine/content/content.h"
#include "engine/content/reading.h"
#include "engine/scene/component.h"

namespace engine::detail {

namespace {

template <class Number>
Number ReadNumber(const Node& node) {
  const std::string& text = node.Text();
  if (const auto number = ParseNumber<Number>(text)) return *number;
  // Only floating-point types get a second try: "+1.5" is parsed again as "1.5", while "+3" for an
  // int fails.
  if constexpr (std::is_floating_point_v<Number>) {
    // A leading "+" is valid YAML, but not valid for from_chars.
    if (text.starts_with('+')) {
      if (const auto number = ParseNumber<Number>(std::string_view(text).substr(1))) return *number;
    }
    node.Fail(fmt::format("expected a number, found '{}'", text));
  } else {
    node.Fail(fmt::format("expected a whole number, found '{}'", text));
  }
}

template <int Size>
glm::vec<Size, float> ReadVector(const Node& node) {
  // A lone number fills every component, so 2 read as a Vec3 gives (2, 2, 2).
  if (node.IsScalar()) return glm::vec<Size, float>(ReadNumber<float>(node));
  const std::vector<Node>& items = node.Items();
  // The size must match before the loop below indexes the items: [1, 2] for a Vec3 fails here.
  if (items.size() != Size) node.Fail(fmt::format("expected {} numbers or one for all", Size));
  glm::vec<Size, float> vector;
  for (int i = 0; i < Size; ++i) vector[i] = ReadNumber<float>(items[i]);
  return vector;
}

template <class Number>
Node WriteNumber(Number value) {
  // For a float, fmt's "{}" gives the shortest text that reads back as the same value, so 0.1f
  // becomes "0.1" and nothing is lost on the way.
  return Node::Scalar(fmt::format("{}", value));
}

template <int Size>
Node WriteVector(glm::vec<Size, float> vector) {
  std::vector<Node> items;
  items.reserve(Size);
  for (int i = 0; i < Size; ++i) items.push_back(WriteNumber(vector[i]));
  return Node::List(std::move(items));
}

}  // namespace

void ReadValue(bool& value, const Node& node) {
  const std::string& text = node.Text();
  // Just these two spellings of each are taken; "yes", "1" or "TRUE" fails.
  if (text == "true" || text == "True") {
    value = true;
  } else if (text == "false" || text == "False") {
    value = false;
  } else {
    node.Fail(fmt::format("expected true or false, found '{}'", text));
  }
}
void ReadValue(int& value, const Node& node) { value = ReadNumber<int>(node); }
void ReadValue(int64_t& value, const Node& node) { value = ReadNumber<int64_t>(node); }
void ReadValue(float& value, const Node& node) { value = ReadNumber<float>(node); }
void ReadValue(double& value, const Node& node) { value = ReadNumber<double>(node); }
void ReadValue(std::string& value, const Node& node) { value = node.Text(); }
void ReadValue(Vec2& value, const Node& node) { value = ReadVector<2>(node); }
void ReadValue(Vec3& value, const Node& node) { value = ReadVector<3>(node); }
void ReadValue(Vec4& value, const Node& node) { value = ReadVector<4>(node); }

void ReadValue(Color& value, const Node& node) {
  const auto color = ReadingAssets().FindColor(node.Text());
  if (!color) node.Fail(fmt::format("'{}' is no colour of the palette, nor #rrggbb", node.Text()));
  value = *color;
}

void ReadValue(Curve& value, const Node& node) {
  // Keys are appended below, so the old ones must go first. A key that fails part way leaves those
  // read before it in `value`.
  value.keys.clear();
  for (const Node& key : node.Items()) {
    if (!key.IsList() || key.Items().size() != 2) key.Fail("a curve key is [time, value]");
    value.keys.emplace_back(ReadNumber<float>(key.Items()[0]), ReadNumber<float>(key.Items()[1]));
  }
  // Equal times pass, since only a step back breaks the order: 0, 1, 1 is accepted and 0, 2, 1 is
  // not.
  if (!std::ranges::is_sorted(value.keys, {}, &Vec2::x)) node.Fail("curve keys must come in rising time order");
}

void ReadValue(DateTime& value, const Node& node) {
  const auto time = DateTime::Parse(node.Text());
  if (!time) node.Fail(fmt::format("expected a date and time such as 2025-01-31T12:00:00, found '{}'", node.Text()));
  value = *time;
}

void ReadValue(LayerMask& value, const Node& node) {
  const std::vector<std::string>& layers = ReadingAssets().Layers();
  value.bits = 0;
  // A single name is treated as a list of one. Both arms yield a vector by value, which the loop
  // keeps alive while it runs.
  for (const Node& name : node.IsScalar() ? std::vector{node} : node.Items()) {
    const auto found = std::ranges::find(layers, name.Text());
    if (found == layers.end()) {
      name.Fail(fmt::format("unknown layer '{}'; layers are {}", name.Text(), fmt::join(layers, ", ")));
    }
    // The bit is the layer's place in the list: the third layer gives 1u << 2, which is 4. A name
    // given twice changes nothing.
    value.bits |= 1u << (found - layers.begin());
  }
}

Node WriteValue(bool value) { return Node::Scalar(value ? "true" : "false"); }
Node WriteValue(int value) { return WriteNumber(value); }
Node WriteValue(int64_t value) { return WriteNumber(value); }
Node WriteValue(float value) { return WriteNumber(value); }
Node WriteValue(double value) { return WriteNumber(value); }
Node WriteValue(const std::string& value) { return Node::Scalar(value); }
Node WriteValue(Vec2 value) { return WriteVector<2>(value); }
Node WriteValue(Vec3 value) { return WriteVector<3>(value); }
Node WriteValue(Vec4 value) { return WriteVector<4>(value); }
// A colour that was read by its palette name is written by ToHex, without looking the name up
// again.
Node WriteValue(Color value) { return Node::Scalar(value.ToHex()); }

Node WriteValue(const Curve& value) {
  std::vector<Node> keys;
  keys.reserve(value.keys.size());
  for (const Vec2& key : value.keys) keys.push_back(WriteVector<2>(key));
  return Node::List(std::move(keys));
}

Node WriteValue(DateTime value) { return Node::Scalar(value.ToString()); }

// Writes a list even for one layer, and an empty list for an empty mask. Bits beyond the known
// layers have no name and are left out.
Node WriteValue(LayerMask value) {
  const std::vector<std::string>& layers = ReadingAssets().Layers();
  std::vector<Node> names;
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    if (value.Contains(static_cast<int>(layer))) names.push_back(Node::Scalar(layers[layer]));
  }
  return Node::List(std::move(names));
}

// Returns the position in `names`, where an empty name marks a position that content cannot
// choose. With "low", "", "high", the text "high" gives 2; empty text is refused first, as it
// would otherwise match the gap at 1.
size_t ReadEnumerator(const Node& node, const std::vector<std::string_view>& names) {
  const std::string& text = node.Text();
  const auto found = std::ranges::find(names, text);
  if (text.empty() || found == names.end()) {
    std::vector<std::string_view> valid;
    std::ranges::copy_if(names, std::back_inserter(valid), [](std::string_view name) { return !name.empty(); });
    node.Fail(fmt::format("unknown value '{}'; one of {}", text, fmt::join(valid, ", ")));
  }
  return static_cast<size_t>(found - names.begin());
}

// A null target becomes a default-made node.
Node WriteReference(const Object* target) {
  if (!target) return {};
  if (const auto* asset = dynamic_cast<const Asset*>(target)) return Node::Scalar(asset->Name());
  // Content refers to assets, components and scene objects only; a component goes by its object's path.
  const auto* component = dynamic_cast<const Component*>(target);
  // The static_cast is unchecked: whatever is neither an asset nor a component must be a
  // SceneObject. Another kind of Object would need its own branch before this.
  const SceneObject* object = component ? &component->Self() : static_cast<const SceneObject*>(target);
  return Node::Scalar(object->Path());
}

}  // namespace engine::detail
