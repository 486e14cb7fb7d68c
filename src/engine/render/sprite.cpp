/*
 * Reads and writes a sprite as a single text, which is either a picture's name or the emoji
 * itself.
 */
#include "engine/render/sprite.h"

#include "engine/content/reading.h"

namespace engine {

// Picture names are tried first; other text must start with a non-ASCII byte, so a mistyped plain
// name fails here.
void Codec<Sprite>::Read(Sprite& sprite, const Node& node, Loader&) {
  const std::string& text = node.Text();
  sprite = {};
  if (Picture* picture = ReadingAssets().Find<Picture>(text)) {
    sprite.picture = picture;
  } else if (!text.empty() && static_cast<unsigned char>(text.front()) >= 0x80) {
    sprite.emoji = text;
  } else {
    node.Fail(fmt::format("'{}' is neither an emoji nor the name of a picture", text));
  }
}

Node Codec<Sprite>::Write(const Sprite& sprite) {
  if (sprite.picture) return Node::Scalar(sprite.picture->Name());
  return sprite.emoji.empty() ? Node() : Node::Scalar(sprite.emoji);
}

}  // namespace engine
