#pragma once

// What the world is drawn with. Meshes are shapes, or models composed of shapes, in colours of the palette; a Camera
// looks, a Sun lights and casts shadows, a Sky gives the background, the ambient light and the fog, and may blend
// between two looks. Lines, particles, sprites and world text are drawn among them. All of it works with no graphics:
// the components keep their state, and the Renderer (renderer.h) draws them when there is one.
//
// Materials have named properties. A part of a model that says `colorFrom: _SkinColor` takes its colour from the
// property of that name on the mesh that shows it, when the mesh has one; `fillFrom: _Fill` cuts a part to a fraction
// of a turn about its own y axis (a progress ring).

#include "engine/core/random.h"
#include "engine/localisation/localisation.h"
#include "engine/render/canvas_draw.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

/// Shapes are centred on their origin and fill `size`. A wedge is a gable: a triangle in y and z, drawn out along x.
/// A torus lies flat: `size.x` and `size.z` across, `size.y` thick. A capsule stands: `size.y` tall.
enum class Shape : uint8_t { None, Box, Sphere, Capsule, Cylinder, Cone, Wedge, Torus };

/// One shape of a model.
struct ModelPart {
  static void Describe(Schema<ModelPart>& s);

  Shape shape = Shape::Box;
  Vec3 size{1};
  Vec3 position{0};
  Vec3 rotation{0};
  Color color;
  /// The rounding of a box's edges, in metres.
  float bevel = 0.05f;
  std::string colorFrom, fillFrom;
  bool shadow = true;
};

/// A named composition of shapes that content reuses, and that can be shown as an icon.
class Model final : public Picture {
 public:
  static void Describe(Schema<Model>& s);

  /// The model seen from the front and a little above on a clear background; null with no graphics.
  const Image* Thumbnail(int size) const override;

  std::vector<ModelPart> parts;
  /// The thumbnail's view: yaw and pitch in degrees.
  Vec2 iconAngles{-25, 20};

  /// The radius of a sphere about the model's origin, in its own units, that holds every part.
  [[nodiscard]] float Reach() const;
  /// Each part's pose in the model, its position and rotation.
  [[nodiscard]] const std::vector<Mat4>& PartPoses() const;

 private:
  mutable std::map<int, std::unique_ptr<Image>> thumbnails;
  mutable float reach = -1;
  mutable std::vector<Mat4> poses;
};

/// Named values that the parts of a model read: colours such as a character's skin, and floats such as a fill.
struct MaterialProperties {
  static void Describe(Schema<MaterialProperties>& s);

  OrderedMap<std::string, Color> colors;
  OrderedMap<std::string, float> floats;

  [[nodiscard]] const Color* FindColor(std::string_view name) const;
  [[nodiscard]] const float* FindFloat(std::string_view name) const;
};

/// A shape of its own, or a model, drawn at the object's pose.
class Mesh final : public Component {
 public:
  static void Describe(Schema<Mesh>& s);

  Shape shape = Shape::None;
  Vec3 size{1};
  Color color;
  float bevel = 0.05f;
  Ref<Model> model;
  bool shadow = true;
  /// Drawn in its colour alone, with no light, shadow or fog.
  bool unlit = false;
  MaterialProperties properties;
  /// How far it is faded out of the way of the view, from 0 to 1: drawn with up to three pixels in four left out, its
  /// shadow kept. Not content: the camera sets it.
  float fade = 0;
  /// Raised by whoever changes the shape, model or colours, so that the renderer rebuilds its copy.
  uint32_t version = 0;

  void SetColor(const std::string& name, Color value);
  void SetFloat(const std::string& name, float value);
  /// Sets the colour on every mesh at or below `root`: a skin for a whole character.
  static void SetColorInChildren(SceneObject& root, const std::string& name, Color value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

enum class ClearMode : uint8_t { Sky, Color, Nothing };

/// The view that the world is drawn from: the object's pose, looking along its z axis.
class Camera final : public Component {
 public:
  static void Describe(Schema<Camera>& s);

  /// Vertical, in degrees.
  float fieldOfView = 50;
  float nearClip = 0.3f, farClip = 400;
  ClearMode clear = ClearMode::Sky;
  /// With ClearMode::Color; a clear alpha gives a transparent picture.
  Color background{0.5f, 0.7f, 0.9f, 1};
  /// Among several enabled cameras, the highest draws.
  int depth = 0;

  [[nodiscard]] Mat4 View() const;
  [[nodiscard]] Mat4 Projection(float aspect) const;
  /// `fieldOfView`, or the camera brain's on the same object when there is one.
  [[nodiscard]] float FieldOfView() const;
  /// The world direction of the ray through a point of a screen of that size (pixels from the top left).
  [[nodiscard]] Vec3 ScreenDirection(Vec2 screenPoint, Vec2 screenSize) const;
  /// Where a world point shows on a screen of that size; none behind the camera.
  [[nodiscard]] std::optional<Vec2> WorldToScreen(Vec3 point, Vec2 screenSize) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The warm light of the day, shining along the object's z axis, with soft shadows.
class Sun final : public Component {
 public:
  static void Describe(Schema<Sun>& s);

  Color color{1, 0.93f, 0.8f, 1};
  float intensity = 1.1f;
  /// 0 casts no shadow; 1 leaves only the ambient light in it.
  float shadowStrength = 0.6f;
  /// Shadows are cast this far around the point that the camera looks at.
  float shadowDistance = 45;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A sky: its gradient, its clouds, the light that it throws back, and the fog that fades into it.
struct SkyLook {
  static void Describe(Schema<SkyLook>& s);

  Color top{0.36f, 0.62f, 0.93f, 1}, horizon{0.78f, 0.89f, 0.97f, 1}, ground{0.55f, 0.6f, 0.45f, 1};
  Color clouds{1, 1, 1, 1};
  /// How much of the sky the clouds cover, 0 to 1.
  float cover = 0.45f;
  float ambient = 0.55f;
  float fogStart = 60, fogEnd = 220;

  [[nodiscard]] static SkyLook Blend(const SkyLook& a, const SkyLook& b, float t);
};

/// The scene's sky: `look`, blended toward `other` by `blend`.
class Sky final : public Component {
 public:
  static void Describe(Schema<Sky>& s);

  SkyLook look, other;
  float blend = 0;

  void SetBlend(float value) { blend = Clamp01(value); }
  /// Exchanges the two looks.
  void Swap();
  [[nodiscard]] SkyLook Current() const { return SkyLook::Blend(look, other, blend); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A ribbon through points, facing the camera.
class LineRenderer final : public Component {
 public:
  static void Describe(Schema<LineRenderer>& s);

  std::vector<Vec3> points;
  float width = 0.1f;
  Color color;
  /// Points are in the object's own space rather than the world's.
  bool local = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Puffs of small spheres that leave the object along its up axis, fade in size and colour, and fall. The particles are
/// worked out when they are read, not each frame, frame by frame over the time since: an emitter that nobody draws
/// costs nothing, and once drawn again it shows what it would have shown, its bursts gone on time and its stream as
/// full as ever. Its draws come from a source of their own, so what is drawn never changes the game's random numbers.
class ParticleEmitter final : public Component {
 public:
  static void Describe(Schema<ParticleEmitter>& s);

  /// Particles a second while playing.
  float rate = 10;
  float lifetime = 1, speed = 2;
  /// The half angle of the cone that they leave in, in degrees.
  float spread = 25;
  float size = 0.2f, endSize = 0;
  Color color, endColor;
  float gravity = 0;
  bool playing = true;
  int maxParticles = 500;

  void Play();
  void Stop();
  void Emit(int count);

  struct Particle {
    Vec3 position, velocity;
    float age = 0;
  };
  /// The particles as they are now.
  [[nodiscard]] const std::vector<Particle>& Particles();
  /// How far from the object a particle can get.
  [[nodiscard]] float Reach() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Brings the particles up to now.
  void CatchUp();
  void Advance(float seconds);
  void Spawn(int count);

  std::vector<Particle> particles;
  float owed = 0;
  double now = 0;  // the time that the particles stand at
};

/// A picture or an emoji that faces the camera, `size` metres tall, centred on the object, hidden by what stands in
/// front of it.
class WorldSprite final : public Component {
 public:
  static void Describe(Schema<WorldSprite>& s);

  Sprite sprite;
  float size = 1;

  /// Not drawn this frame: it would lie on the interface or behind a nearer label (engine/ui/legibility.h).
  bool crowded = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A line of text in the world, drawn with the interface's glyphs and hidden by what stands in front of it. `size` is
/// the height of a line in metres, centred on the object. Facing the camera, it always reads upright; fixed, it lies
/// in the object's x-y plane and reads from the side that the object's z axis points away from, as a sign does.
class WorldText final : public Component {
 public:
  static void Describe(Schema<WorldText>& s);

  std::string text;
  /// Shown in place of `text` when given, in the current language.
  Term term;
  float size = 0.5f;
  Color color{1, 1, 1, 1};
  /// The outline's width on each side, in metres; none at 0.
  float outline = 0.04f;
  Color outlineColor{0.2f, 0.13f, 0.08f, 1};
  bool faceCamera = true;

  [[nodiscard]] const std::string& Shown() const { return term ? term.Text() : text; }

  /// Not drawn this frame: it would lie on the interface or behind a nearer label (engine/ui/legibility.h).
  bool crowded = false;

 protected:
  void OnLoaded(Checks& checks) override;
  void OnEnable() override;
  void OnDisable() override;
};

/// The enabled drawables of the launch, in the order in which they were enabled.
struct RenderWorld {
  static RenderWorld& Current();

  std::vector<Mesh*> meshes;
  std::vector<Camera*> cameras;
  std::vector<Sun*> suns;
  std::vector<Sky*> skies;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleEmitter*> emitters;
  std::vector<WorldSprite*> sprites;
  std::vector<WorldText*> texts;
  /// The particles' draws.
  RandomSource particleRandom = NamedRandom("particles");
};

void AddRenderTypes(TypeList& types);

}  // namespace engine
