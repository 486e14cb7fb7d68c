#pragma once

// Notes that describe a class for generated documentation. Nothing in the game reads them.

#include "framework/layer.h"

namespace framework {

struct DocumentationAttribute {
  DocumentationAttribute(std::string segmentType, std::string comment)
      : SegmentType{std::move(segmentType)}, Comment(std::move(comment)) {}
  /// The comment is the element where the list's last value first occurs; every other element is a further segment.
  DocumentationAttribute(std::string tag, const std::vector<std::string>& tagsAndComment)
      : SegmentType{std::move(tag)} {
    if (tagsAndComment.empty()) return;
    const auto comment = std::ranges::find(tagsAndComment, tagsAndComment.back());
    for (auto each = tagsAndComment.begin(); each != tagsAndComment.end(); ++each) {
      if (each == comment) {
        Comment = *each;
      } else {
        SegmentType.push_back(*each);
      }
    }
  }

  std::vector<std::string> SegmentType;
  std::string Comment;
};

struct DocumentationRepresentation {
  std::shared_ptr<const std::vector<std::string>> SegmentTypes;
  std::shared_ptr<const std::vector<std::string>> Comments;
  std::string DataType;
  std::string FilePath;

  /// The lists by identity and the type by value; the file takes no part.
  bool operator==(const DocumentationRepresentation& other) const {
    return SegmentTypes == other.SegmentTypes && Comments == other.Comments && DataType == other.DataType;
  }
};

}  // namespace framework
