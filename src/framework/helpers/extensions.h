/*
 * Gives game code static helpers that keep no state of their own: what lasts between calls sits in
 * the random source, the scene objects and the type table. Draws pass through Randomizer, which
 * the vector and engine helpers call in turn. Most transform setters read a whole vector, let
 * VectorExtensions change one coordinate and write the whole back. The reflection calls look a
 * member up by its text and quietly do nothing when it is not found.
 */
#pragma once

// Small shared helpers on vectors, transforms, texts, prices and random draws. Random draws come from the launch's
// random source and include both ends.

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "framework/layer.h"

namespace framework {

class Randomizer {
 public:
  static int RandomInt(int min, int max) {
    // An empty or reversed range gives min without a draw, so the random sequence does not move
    // on.
    if (max <= min) return min;
    // Counted in 64 bits because the full int range holds 4294967296 values, which 32 bits would
    // wrap to 0, and the remainder would then divide by zero. The + 1 includes max: from 2 to 5
    // the span is 4, and a draw of 10 leaves 2 and returns 4.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<int64_t>(Random().NextBits() % span));
  }
  static float RandomFloat(float min, float max) { return Random().Range(min, max); }
  static bool RandomBool() { return RandomInt(0, 1) == 1; }
  /// Throws for an empty list.
  template <class List>
  static auto& RandomElement(List& list) {
    if (std::empty(list)) throw std::out_of_range("a random element of an empty list");
    // RandomInt includes both ends, hence the - 1: three elements give an index from 0 to 2. The
    // result refers into the list and lasts only while the element stays in place.
    return list[static_cast<size_t>(RandomInt(0, static_cast<int>(std::size(list)) - 1))];
  }
  /// A declared value other than the first; throws for an enumeration with one value.
  template <class Enum>
  static Enum RandomEnumValue() {
    const auto& names = EnumNames<Enum>();
    const auto declared =
        static_cast<int>(std::ranges::count_if(names, [](std::string_view name) { return !name.empty(); }));
    if (declared < 2) throw std::out_of_range("a random value of an enumeration with one value");
    return static_cast<Enum>(Random().Range(1, declared));
  }
  /// A point within the box's x and y extents, at z 0.
  static Vec3 GetRandomPositionInBounds(Vec3 min, Vec3 max) {
    // Braces evaluate from left to right, so x is drawn before y. The z of both corners is not
    // read.
    return {RandomFloat(min.x, max.x), RandomFloat(min.y, max.y), 0};
  }
};

class Vector2Utility {
 public:
  static Vec2 GetRandomVector2(Vec2 offset, float rangeX, float rangeY) {
    return offset + GetRandomVector2(rangeX, rangeY);
  }
  // The ranges are half widths around zero: with rangeX 2 and an offset x of 10, the overload
  // above gives an x from 8 to 12.
  static Vec2 GetRandomVector2(float rangeX, float rangeY) {
    const float x = Randomizer::RandomFloat(-rangeX, rangeX);
    return {x, Randomizer::RandomFloat(-rangeY, rangeY)};
  }
};

class CurrencyExtensions {
 public:
  /// Wraps.
  static int ConvertToCents(int price) { return static_cast<int>(static_cast<uint32_t>(price) * 100u); }
  /// Cut toward zero; throws std::overflow_error when the cents do not fit an int.
  static int ConvertToCents(double price) {
    const double cents = std::trunc(price * 100);
    // Written as a negated range test so that NaN, which fails both comparisons, throws as well.
    // It has to come before the cast, since converting a double outside the int range is
    // undefined.
    if (!(cents >= std::numeric_limits<int>::min() && cents <= std::numeric_limits<int>::max())) {
      throw std::overflow_error(fmt::format("{} is too large a price", price));
    }
    return static_cast<int>(cents);
  }
  // Dividing by 100.0 keeps the fraction: 250 gives 2.5, where an int division would give 2.
  static double ConvertFromCents(int price) { return price / 100.0; }
};

class StringExtensions {
 public:
  static std::string ToCamelCase(std::string s) {
    // Only the first byte changes. The cast to unsigned char is needed because std::tolower is
    // undefined for negative char values other than EOF.
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
  }
  static std::string ToPascalCase(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
  }
  static std::string NextLine(std::string_view s) { return fmt::format("{}\n", s); }
  static std::string Bold(std::string_view s) { return fmt::format("<b>{}</b>", s); }
  static std::string Italic(std::string_view s) { return fmt::format("<i>{}</i>", s); }
  static std::string Color(std::string_view s, std::string_view color) {
    return fmt::format("<color={}>{}</color>", color, s);
  }
  static std::string Size(std::string_view s, int size) { return fmt::format("<size={}>{}</size>", size, s); }
};

class ComponentExtensions {
 public:
  template <class T>
  static T& GetOrAddComponent(SceneObject& object) {
    if (T* found = object.Get<T>()) return *found;
    return object.Add<T>();
  }
};

class EngineExtensions {
 public:
  // Drops the height y and makes z the second coordinate. AsV3 undoes it when given the height:
  // AsV3(AsV2(v), v.y) is v again.
  static Vec2 AsV2(Vec3 v) { return {v.x, v.z}; }
  static Vec3 AsV3(Vec2 v, float height) { return {v.x, height, v.y}; }
  static float GetRandomFloat(Vec2 range) { return Randomizer::RandomFloat(range.x, range.y); }
  /// Throws for a missing object.
  template <class T>
  static T& GetOrAddMonoComponent(SceneObject* object) {
    if (!object) throw std::invalid_argument("GetOrAddMonoComponent on a missing scene object");
    return ComponentExtensions::GetOrAddComponent<T>(*object);
  }
};

// Vectors come in by value and a changed copy goes out, so a caller that ignores the result
// changes nothing.
class VectorExtensions {
 public:
  static Vec3 SetX(Vec3 v, float x) { return {x, v.y, v.z}; }
  static Vec3 SetY(Vec3 v, float y) { return {v.x, y, v.z}; }
  static Vec3 SetZ(Vec3 v, float z) { return {v.x, v.y, z}; }
  static Vec3 AddX(Vec3 v, float x) { return {v.x + x, v.y, v.z}; }
  static Vec3 AddY(Vec3 v, float y) { return {v.x, v.y + y, v.z}; }
  static Vec2 SetX(Vec2 v, float x) { return {x, v.y}; }
  static Vec2 SetY(Vec2 v, float y) { return {v.x, y}; }
  static Vec2 AddX(Vec2 v, float x) { return {v.x + x, v.y}; }
  static Vec2 AddY(Vec2 v, float y) { return {v.x, v.y + y}; }
};

/// Each changes one or two coordinates of the world position, the local position or the local scale, and keeps the
/// others.
class TransformExtensions {
 public:
  static void SetWorldXY(SceneObject& object, float x, float y) { object.SetPosition({x, y, object.Position().z}); }
  static void SetWorldX(SceneObject& object, float x) {
    object.SetPosition(VectorExtensions::SetX(object.Position(), x));
  }
  static void AddWorldX(SceneObject& object, float x) {
    object.SetPosition(VectorExtensions::AddX(object.Position(), x));
  }
  static void SetWorldY(SceneObject& object, float y) {
    object.SetPosition(VectorExtensions::SetY(object.Position(), y));
  }
  static void AddWorldY(SceneObject& object, float y) {
    object.SetPosition(VectorExtensions::AddY(object.Position(), y));
  }
  static void SetLocalX(SceneObject& object, float x) {
    object.SetLocalPosition(VectorExtensions::SetX(object.LocalPosition(), x));
  }
  static void AddLocalX(SceneObject& object, float x) {
    object.SetLocalPosition(VectorExtensions::AddX(object.LocalPosition(), x));
  }
  static void SetLocalY(SceneObject& object, float y) {
    object.SetLocalPosition(VectorExtensions::SetY(object.LocalPosition(), y));
  }
  static void AddLocalY(SceneObject& object, float y) {
    object.SetLocalPosition(VectorExtensions::AddY(object.LocalPosition(), y));
  }
  static void SetScaleX(SceneObject& object, float x) {
    object.SetLocalScale(VectorExtensions::SetX(object.LocalScale(), x));
  }
  static void SetScaleY(SceneObject& object, float y) {
    object.SetLocalScale(VectorExtensions::SetY(object.LocalScale(), y));
  }
  // Sets the scale just as SetScaleX does; it does not multiply the current one.
  static void LocalScaleX(SceneObject& object, float x) { SetScaleX(object, x); }
  static void LocalScaleY(SceneObject& object, float y) { SetScaleY(object, y); }
};

class ImageExtensions {
 public:
  static void SetAlpha(ui::Image& image, float alpha) { image.color.a = alpha; }
};

class CollectionExtensions {
 public:
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    // Copies the elements themselves, so a list of pointers gives a second list to the same
    // objects.
    return list;
  }
};

class ReflectionHelpers {
 public:
  /// Calls a described method without parameters by name; a missing one does nothing.
  static void CallPrivateMethod(Object& object, std::string_view methodName) {
    const TypeInfo* type = Assets::Current().Types().TypeFor(object);
    const BoundMethod method = type ? type->FindMethod(object, methodName) : BoundMethod();
    // The method is tested first because an object without type information leaves it empty, with
    // no parameters to read.
    if (method && method.method->parameters.empty()) method.Call();
  }
  /// Sets a described field of that type by name; a missing one does nothing.
  template <class Value>
  static void SetPrivateFieldValue(Object& object, std::string_view fieldName, const Value& value) {
    if (Value* field = FieldOf<Value>(object, fieldName)) *field = value;
  }
  /// A described field of that type by name; nothing when there is none.
  template <class Value>
  static std::optional<Value> GetPrivateFieldValue(Object& object, std::string_view fieldName) {
    const Value* field = FieldOf<Value>(object, fieldName);
    return field ? std::optional<Value>(*field) : std::nullopt;
  }

 private:
  template <class Value>
  static Value* FieldOf(Object& object, std::string_view fieldName) {
    const TypeInfo* type = Assets::Current().Types().TypeFor(object);
    Value* found = nullptr;
    if (!type) return found;
    // The cast to void* gives the start of the complete object, which can differ from the address
    // of its Object base.
    type->ForEachField(dynamic_cast<void*>(&object), [&](const FieldInfo& field, void* value) {
      // Types match by the address of their kValueType entry, so nothing is converted: asking for
      // a float finds no int field. The match also makes the static_cast valid, and the first
      // field that fits is kept.
      if (!found && field.name == fieldName && field.type == &kValueType<Value>) found = static_cast<Value*>(value);
    });
    return found;
  }
};

class TransformUtils {
 public:
  /// Destroys every child at the end of the frame.
  static void ClearChildrens(SceneObject& parent) {
    // Destruction waits for the end of the frame, so code that runs right after this call must not
    // count on the children being gone.
    for (SceneObject* child : parent.Children()) child->Destroy();
  }
  /// Stops each child's tweens where they are first.
  static void ClearChildrensAndTweens(SceneObject& parent) {
    for (SceneObject* child : parent.Children()) {
      KillTweens(*child);
      child->Destroy();
    }
  }
};

}  // namespace framework
