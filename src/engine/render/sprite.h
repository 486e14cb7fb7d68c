#pragma once

#include "engine/content/codec.h"

namespace engine {

/// An asset that can be shown as a flat picture, such as a model.
class Picture : public Asset {};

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
