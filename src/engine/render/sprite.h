#pragma once

#include "engine/content/codec.h"

namespace engine {

struct Image;

/// An asset that can be shown as a flat picture, such as a model.
class Picture : public Asset {
 public:
  /// The picture at about `size` pixels square, or null where it cannot be drawn (with no graphics, say).
  virtual const Image* Thumbnail(int /*size*/) const { return nullptr; }
};

/// An icon: an emoji, or the name of a picture asset. A default one shows nothing.
struct Sprite {
  std::string emoji;
  Ref<Picture> picture;

  explicit operator bool() const { return !emoji.empty() || picture; }
  bool operator==(const Sprite& other) const { return emoji == other.emoji && picture == other.picture; }
};

template <>
struct Codec<Sprite> {
  static void Read(Sprite& sprite, const Node& node, Loader& loader);
  static Node Write(const Sprite& sprite);
};

}  // namespace engine
