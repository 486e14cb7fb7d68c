#pragma once

#include "engine/core/standard.h"

namespace engine {

/// Where something stands in a content file.
struct Location {
  const std::string* file = nullptr;
  int line = 0;

  /// "file:line"
  [[nodiscard]] std::string ToString() const;
};

/// Bad content. Each fault is a line of the form "file:line: message".
class ContentError : public std::runtime_error {
 public:
  ContentError(Location where, std::string_view message);
  explicit ContentError(std::vector<std::string> faults);

  std::vector<std::string> faults;
};

/// One YAML value. Nodes never change and share their parts, so a copy is cheap. Maps keep their authored order.
class Node {
 public:
  enum class Kind { Null, Scalar, List, Map };
  /// A key and its value.
  using Entry = std::pair<Node, Node>;

  Node() = default;
  static Node Null(Location where);
  static Node Scalar(std::string text, Location where = {});
  static Node List(std::vector<Node> items, Location where = {});
  static Node Map(std::vector<Entry> entries, Location where = {});
  /// Throws ContentError.
  static Node Parse(std::string_view yaml, std::string_view fileName);

  [[nodiscard]] Kind GetKind() const;
  [[nodiscard]] bool IsNull() const { return GetKind() == Kind::Null; }
  [[nodiscard]] bool IsScalar() const { return GetKind() == Kind::Scalar; }
  [[nodiscard]] bool IsList() const { return GetKind() == Kind::List; }
  [[nodiscard]] bool IsMap() const { return GetKind() == Kind::Map; }
  [[nodiscard]] Location Where() const;

  // These throw ContentError on a node of another kind; a null node is an empty list and an empty map.
  [[nodiscard]] const std::string& Text() const;
  [[nodiscard]] const std::vector<Node>& Items() const;
  [[nodiscard]] const std::vector<Entry>& Entries() const;
  /// The value under `key`, or null when there is no such key.
  [[nodiscard]] const Node* Find(std::string_view key) const;
  /// The value under `key`, or a null node.
  [[nodiscard]] Node operator[](std::string_view key) const;

  /// Throws a ContentError that points here.
  [[noreturn]] void Fail(std::string_view message) const;
  /// Whether both are the very same value, not merely equal ones.
  [[nodiscard]] bool IsSame(const Node& other) const { return data == other.data; }

 private:
  struct Data;
  explicit Node(Data data);

  std::shared_ptr<const Data> data;
};

}  // namespace engine
