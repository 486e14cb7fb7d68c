/*
 * Draws the engine's frames and model icons through OpenGL ES, and adapts drawing quality to the
 * time that frames take. A frame picks a camera, queues shapes and billboards, then draws the
 * shadow map, the shapes, the sky, the lines, the billboards and finally the canvas, all on GPU
 * objects and queues held in one shared state. Shape geometry is made on first use and appended to
 * common buffers, which must be uploaded before the draw calls that index them. An icon goes
 * through the same queue, so it sets the frame's queue and settings aside and puts them back. The
 * finished picture stays in an offscreen target, from which it is presented or read. A separate
 * scaler averages frame times and steps resolution, edge smoothing and triangle share down or up.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma clang diagnostic pop

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/render.h"
#include "engine/render/shaders.h"
#include "engine/render/shapes.h"
#include "engine/text/text.h"

namespace engine {

namespace {

// The renderer built last, which code without a reference to one reaches through Current(); null
// when there is none.
Renderer* live = nullptr;

/// The size at which the world's text is laid out: a line's height in pixels of the glyph atlas.
constexpr float kBillboardPixels = 64;
/// World text nearer the camera than this, in metres, is left out; it fades in over as much again.
constexpr float kTextFadeNear = 1.5f;

// Compiles one stage and returns its name, which the caller must delete. A failure throws with the
// driver's log, cut to the 2048 bytes of the buffer.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint good = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &good);
  if (!good) {
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    throw std::runtime_error(fmt::format("a shader does not compile: {}", log.data()));
  }
  return shader;
}

// A linked program with its uniform locations cached by name. It has no destructor, so copying or
// assigning one shares the GL name, and the renderer's destructor deletes it. The setters write to
// whichever program is in use, so glUseProgram must come before them.
struct Program {
  GLuint id = 0;
  std::map<std::string, GLint, std::less<>> uniforms;

  Program() = default;
  Program(const char* vertex, const char* fragment) {
    id = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex), f = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // The linked program keeps what it needs; the stages are only flagged here and go away with
    // the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint good = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &good);
    if (!good) throw std::runtime_error("a shader program does not link");
  }
  // Asks the driver for a location once per name. A name that the program does not have gives -1,
  // which is cached as well, and GL silently ignores a uniform set at -1.
  GLint operator[](std::string_view name) {
    const auto found = uniforms.find(name);
    if (found != uniforms.end()) return found->second;
    return uniforms[std::string(name)] = glGetUniformLocation(id, std::string(name).c_str());
  }
  void Set(std::string_view name, const Mat4& value) { glUniformMatrix4fv((*this)[name], 1, GL_FALSE, &value[0][0]); }
  void Set(std::string_view name, Vec3 value) { glUniform3f((*this)[name], value.x, value.y, value.z); }
  void Set(std::string_view name, Vec2 value) { glUniform2f((*this)[name], value.x, value.y); }
  void Set(std::string_view name, float value) { glUniform1f((*this)[name], value); }
  // Alpha is dropped: colours reach the shaders as three components.
  void Set(std::string_view name, Color value) { Set(name, Vec3(value.r, value.g, value.b)); }
};

// What the GPU reads for one drawn shape. It must stay seven tightly packed Vec4s, 112 bytes,
// because DrawItems points seven attributes at it by column number.
struct Instance {
  Mat4 model;
  Vec4 color;
  // The third component carries the fade; the fourth is 0.
  Vec4 params;  // fill, unlit
  Vec4 stretch;
};

// One shape queued for this frame or icon. The shadow pass and the view pass both choose from the
// same queue, each with its own frustum and detail.
struct Item {
  int family;
  /// The radius on screen in pixels, or 0 when detail is not judged (an icon).
  float pixels;
  /// The share of the radius that detail is judged by: a box's rounding needs detail only as far as its bevel shows.
  float detailShare;
  Instance instance;
  // The bounding sphere in world space that both passes cull by.
  Vec3 centre;
  float radius;
  bool shadow;
};

// Where one piece of geometry lies in the shared index buffer, counted in indices rather than
// bytes.
struct GeometryRange {
  uint32_t firstIndex = 0, indexCount = 0;
};

/// One shape in each of its levels of detail (made when first drawn; -1 until then).
struct Family {
  ShapeKey key;
  // Indices into State::ranges.
  std::array<int, kDetailLevels> geometry;
  float radius = 0;
};

/// Colour (and depth) that a frame is drawn into, multisampled, with a plain copy that can be read.
struct Target {
  int width = 0, height = 0, samples = 1;
  GLuint drawFramebuffer = 0, colorBuffer = 0, depthBuffer = 0, readFramebuffer = 0, readColor = 0;

  void Resize(int newWidth, int newHeight, int newSamples) {
    // Called every frame, so it returns at once when nothing has changed. The framebuffer name is
    // tested too, since after Release the sizes still hold their old values.
    if (newWidth == width && newHeight == height && newSamples == samples && drawFramebuffer) return;
    Release();
    width = newWidth;
    height = newHeight;
    samples = newSamples;
    glGenFramebuffers(1, &drawFramebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // A sample count of 0 asks for plain storage, so 1 and below are passed on as 0.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw std::runtime_error("the drawing target cannot be made");
    }
    // Multisampled storage cannot be read with glReadPixels, so a second framebuffer of one sample
    // takes the resolved colour. It has no depth buffer: what is drawn into it later must do
    // without the depth test.
    glGenFramebuffers(1, &readFramebuffer);
    glGenRenderbuffers(1, &readColor);
    glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, readColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, readColor);
  }
  // Averages the samples into the readable copy. Both sides have the same size and format, as a
  // multisampled blit demands. It leaves the readable framebuffer bound, and the canvas relies on
  // that to draw over the result.
  void Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer);
  }
  // Copies the resolved picture into memory, so Resolve must have run since the last drawing that
  // should appear in it.
  [[nodiscard]] Image Read(bool transparent) const {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4), 1};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(image.rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      // GL hands rows over from the bottom up while an Image starts at the top: with a height of
      // 4, row 0 is taken from row 3.
      std::memcpy(&image.rgba[y * stride], &rows[(height - 1 - y) * stride], stride);
    }
    if (transparent) {  // edges were blended toward a clear black: give them back their own colour
      for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const int alpha = image.rgba[i + 3];
        for (size_t c = 0; c < 3 && alpha > 0; ++c) {
          // A white edge half covered is stored as 128, 128, 128, 128 and becomes 128 * 255 / 128
          // = 255 in colour, keeping its alpha. Rounding can leave a colour just above its alpha,
          // as 129 over 128 gives 256, hence the limit. Alpha 0 is skipped, which also avoids
          // dividing by zero.
          image.rgba[i + c] = static_cast<uint8_t>(std::min(255, image.rgba[i + c] * 255 / alpha));
        }
      }
    }
    return image;
  }
  // GL ignores the name 0 in its delete calls, so this may be called on a target that was never
  // sized, or twice.
  void Release() {
    glDeleteFramebuffers(1, &drawFramebuffer);
    glDeleteFramebuffers(1, &readFramebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteRenderbuffers(1, &readColor);
    drawFramebuffer = readFramebuffer = colorBuffer = depthBuffer = readColor = 0;
  }
};

// The six planes of a view volume, facing inward, read straight out of a view-projection matrix.
// It serves the camera's perspective and the sun's box alike.
struct Frustum {
  std::array<Vec4, 6> planes;

  explicit Frustum(const Mat4& m) {
    // glm stores columns, so a row is gathered across them. A clip-space point is inside when -w
    // <= x <= w, and the same for y and z, which gives the planes w + x >= 0 and w - x >= 0.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int i = 0; i < 3; ++i) {
      const size_t at = static_cast<size_t>(i) * 2;
      planes[at] = row(3) + row(i);
      planes[at + 1] = row(3) - row(i);
    }
    // With normals of unit length the plane equation yields metres, which Touches compares with a
    // radius.
    for (Vec4& plane : planes) plane /= std::max(glm::length(Vec3(plane)), 1e-6f);
  }
  // Tests a sphere against each plane by itself. It never rejects a sphere that reaches into the
  // volume, but may accept one that lies outside near a corner, which costs a little drawing and
  // loses nothing.
  [[nodiscard]] bool Touches(Vec3 centre, float radius) const {
    return std::ranges::all_of(planes, [&](const Vec4& p) { return Dot(Vec3(p), centre) + p.w >= -radius; });
  }
};

// What a pass needs to know of its viewpoint, filled from the scene's camera by Draw and by hand
// for an icon. The shadow strength starts at 0, so a view that does not set it skips the shadow
// pass.
struct View {
  Mat4 viewProjection{1};
  Vec3 position{0}, forward{kForward};
  SkyLook sky;
  ClearMode clear = ClearMode::Sky;
  Color background;
  float shadowStrength = 0;
};

// The vertex of everything drawn without lighting: lines, billboards and the canvas. The attribute
// offsets set in the constructor follow this layout.
struct FlatVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

}  // namespace

// All that the renderer holds between calls. It sits behind a pointer and does not move, which
// `shown` depends on, as it points at a member.
struct Renderer::State {
  Options options;
  Program mesh, depth, sky, flat;
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0, emptyArray = 0;
  GLuint flatArray = 0, flatBuffer = 0, white = 0;
  GLuint shadowMap = 0, shadowFramebuffer = 0;
  int shadowSize = 0;
  // Two lookups by key: a shape at full detail to its entry in `families`, and a shape at some
  // level of detail to its entry in `ranges`.
  std::map<ShapeKey, int> familyIds, geometryIds;
  std::vector<Family> families;
  std::vector<GeometryRange> ranges;
  // Copies in memory of the whole vertex and index buffers. They only grow, so ranges handed out
  // earlier stay valid; DrawModel also reads them to measure a model.
  std::vector<ShapeVertex> vertices;
  std::vector<uint32_t> indices;
  bool geometryDirty = false;
  /// The world is drawn into `frame`; at a resolution scale below 1 it is stretched into `screen`, which the canvas
  /// goes over at full size. `shown` is the one of the two that holds the last frame.
  Target frame, screen, icon;
  const Target* shown = &frame;
  DrawingQuality quality;
  bool frameTransparent = false;
  FrameStats stats;
  std::vector<Item> items;
  /// The items of the pass being drawn, and their size in pixels as that pass sees them.
  struct Visible {
    // Points into `items`, so the list is good only until the queue changes. DrawItems rebuilds it
    // for each pass.
    const Item* item;
    float pixels;
  };
  std::vector<Visible> visible;
  /// Where levels of detail are judged from: the eye, the pixels that one metre covers at one metre away, and the
  /// distance past which everything has faded into the fog.
  Vec3 eye{0};
  float pixelsPerMetre = 0, fogOut = 1e9f;
  std::vector<std::vector<Instance>> groups;
  std::vector<Instance> packed;
  struct Texture {
    GLuint id = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Image*, Texture> textures;
  /// The world's text and sprites of this frame, by the image that they are drawn from.
  /// One texture's triangles; outlines of text go in batches of their own, drawn before every other, so that no glyph
  /// is hidden by an outline whose glyph lies on another page of the atlas.
  struct Billboard {
    const Image* image;
    bool outline = false;
    std::vector<FlatVertex> triangles;
  };
  std::vector<Billboard> billboards;

  /// Gives the sun's shadow map `size` texels a side.
  void SizeShadowMap(int size) {
    // Called every frame. New storage is given to the same texture, so its filter settings and its
    // place in the shadow framebuffer carry over.
    if (size == shadowSize) return;
    shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  }

  // Finds or adds the entry for a shape, whatever its level of detail. The radius comes from the
  // shape at the key as given, before any coarsening.
  int FamilyFor(const ShapeKey& key) {
    const auto found = familyIds.find(key);
    if (found != familyIds.end()) return found->second;
    families.push_back({key, {}, 0});
    // The empty initialiser fills the slots with 0, which is a valid range, so they must be set to
    // -1 to read as not yet made.
    families.back().geometry.fill(-1);
    const int id = familyIds[key] = static_cast<int>(families.size() - 1);
    families.back().radius = MakeShape(key).radius;
    return id;
  }

  // Returns the range of a family at one level, making it on first use. New geometry exists only
  // in memory until Upload runs, so every caller that draws must upload after its last call here.
  int Geometry(int family, int detail) {
    int& slot = families[static_cast<size_t>(family)].geometry[static_cast<size_t>(detail)];
    if (slot >= 0) return slot;
    const ShapeKey key = AtDetail(families[static_cast<size_t>(family)].key, detail);
    // Different families or levels can come down to the same key once coarsened; they then share
    // one range, and so one instanced call.
    if (const auto found = geometryIds.find(key); found != geometryIds.end()) return slot = found->second;
    const ShapeGeometry geometry = MakeShape(key);
    const auto base = static_cast<uint32_t>(vertices.size());
    ranges.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(geometry.indices.size())});
    vertices.insert(vertices.end(), geometry.vertices.begin(), geometry.vertices.end());
    // A shape's indices count from its own first vertex. Shifting them by the vertices already
    // stored lets all shapes be drawn from one buffer.
    for (const uint32_t index : geometry.indices) indices.push_back(base + index);
    geometryDirty = true;
    return slot = geometryIds[key] = static_cast<int>(ranges.size() - 1);
  }

  /// Finer for what covers more pixels of its radius. Each level keeps the gap between a round shape and its
  /// triangles to about two and a half pixels at the most.
  static int DetailFor(float pixels) {
    // A sphere of 61 pixels in radius falls in level 1; at 30 pixels it drops to level 2, and at 4
    // or less to the coarsest.
    return pixels > 120 ? 0 : pixels > 36 ? 1 : pixels > 12 ? 2 : pixels > 4 ? 3 : kDetailLevels - 1;
  }

  void AddShape(Shape shape, Vec3 size, float bevel, const Mat4& pose, Color color, float fill, bool unlit, bool shadow,
                float fade = 0) {
    // Queues one shape, dropping it when it is wholly beyond the fog. The limits it judges by
    // (`eye`, `pixelsPerMetre`, `fogOut`) must be set first, as Draw and DrawModel do.
    if (shape == Shape::None) return;
    const ShapeFit fit = FitShape(shape, size, bevel);
    const int family = FamilyFor(fit.key);
    const Mat4 model = glm::scale(pose, fit.scale);
    // The longest of the pose's axes, so that the sphere still holds the shape when its scale is
    // uneven.
    const float stretch =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const Vec3 centre(model[3]);
    const float radius = (fit.radius > 0 ? fit.radius : families[static_cast<size_t>(family)].radius) * stretch;
    // Measured to the near side of the sphere, so a large shape stays until its nearest point has
    // faded.
    if (Length(centre - eye) - radius > fogOut) return;
    // With a frame 1080 pixels high and a view of 50 degrees, a metre covers about 1158 pixels at
    // one metre; a radius of 0.5 m centred 10 m away gives 0.5 * 1158 / 9.5, about 61 pixels. The
    // floor of half a metre keeps the result finite and positive when the eye is close to the
    // sphere or inside it.
    const float pixels =
        pixelsPerMetre > 0 ? radius * pixelsPerMetre / std::max(Length(centre - eye) - radius, 0.5f) : 0;
    // Ten times the bevel: a bevel of under 3.6 pixels is drawn sharp, of under 12 in two steps.
    const float detailShare = fit.key.shape == Shape::Box && fit.stretch.w > 0
                                  ? std::min(10 * fit.stretch.w * stretch / std::max(radius, 1e-4f), 1.0f)
                                  : 1.0f;
    items.push_back({family,
                     pixels,
                     detailShare,
                     {model, color.ToVec4(), Vec4(fill, unlit ? 1 : 0, fade, 0), fit.stretch},
                     centre,
                     radius,
                     shadow && !unlit});
  }

  // Queues a model part by part. A part keeps its own colour when the mesh has no property of that
  // name, and the tint then multiplies either one. An icon passes no properties at all, so it
  // shows the model's own colours and whole parts.
  void AddModel(const Model& model, const Mat4& pose, const MaterialProperties* properties, Color tint, bool unlit,
                bool shadow, float fade = 0) {
    for (const ModelPart& part : model.parts) {
      Color color = part.color;
      if (properties && !part.colorFrom.empty()) {
        if (const Color* named = properties->FindColor(part.colorFrom)) color = *named;
      }
      color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
      float fill = 1;
      if (properties && !part.fillFrom.empty()) {
        if (const float* named = properties->FindFloat(part.fillFrom)) fill = Clamp01(*named);
      }
      // The rotation is applied first, about the part's own origin, and then the shift into place.
      const Mat4 local = glm::translate(Mat4(1), part.position) * glm::mat4_cast(Euler(part.rotation));
      AddShape(part.shape, part.size, part.bevel, pose * local, color, fill, unlit, shadow && part.shadow, fade);
    }
  }

  /// Queues what there is to draw. Particles are worked out only for emitters that `view` may see.
  void Gather(const Frustum& view) {
    items.clear();
    RenderWorld& world = RenderWorld::Current();
    // Meshes are queued without testing the view, since one outside it may still cast a shadow
    // into it. DrawItems culls them for each pass.
    for (const Mesh* mesh : world.meshes) {
      const Mat4& pose = mesh->Self().Matrix();
      // A mesh that has a model never falls back to its own shape, even when the model has no
      // parts.
      if (mesh->model)
        mesh->model->parts.empty()
            ? void()
            : AddModel(*mesh->model, pose, &mesh->properties, mesh->color, mesh->unlit, mesh->shadow, mesh->fade);
      if (!mesh->model) {
        AddShape(mesh->shape, mesh->size, mesh->bevel, pose, mesh->color, 1, mesh->unlit, mesh->shadow, mesh->fade);
      }
    }
    for (ParticleEmitter* emitter : world.emitters) {
      // Particles cast no shadows, so an emitter that the view cannot see may be left out here.
      // Skipping it before Particles() is called also saves working them out.
      if (!view.Touches(emitter->Self().Position(), emitter->Reach())) continue;
      for (const ParticleEmitter::Particle& particle : emitter->Particles()) {
        // The share of its life that a particle has spent, which moves both its size and its
        // colour from start to end. The floor avoids dividing by a lifetime of 0.
        const float t = particle.age / std::max(emitter->lifetime, 1e-3f);
        const float size = Lerp(emitter->size, emitter->endSize, t);
        AddShape(Shape::Sphere, Vec3(size), 0, glm::translate(Mat4(1), particle.position),
                 Lerp(emitter->color, emitter->endColor, t), 1, false, false);
      }
    }
  }

  // Sends the whole geometry again whenever some was added, and otherwise does nothing. The index
  // buffer's binding belongs to the bound vertex array; as this is the one index buffer in use, it
  // does no harm whichever array is bound at the time.
  void Upload() {
    if (!geometryDirty) return;
    geometryDirty = false;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  /// The detail of an item that this pass sees, when everything is judged `scale` times its size on screen. The shadow
  /// pass casts a level coarser, as the map's filter softens a shadow; a box is judged by its bevel.
  int DetailAt(const Visible& seen, float scale, bool shadowPass) const {
    // Items without a size, those of an icon, get full detail at any scale, so a budget does not
    // coarsen them.
    if (seen.pixels <= 0) return 0;
    const float pixels = seen.pixels * seen.item->detailShare * scale;
    return std::min(DetailFor(pixels) + (shadowPass ? 1 : 0), kDetailLevels - 1);
  }

  /// Draws the items in the frustum, one instanced call per shape and detail, in at most `budget` triangles and at most
  /// `share` of those that the view would take at full detail, where the coarsest levels allow it: a view crowded past
  /// it is drawn as if everything were a fifth smaller on screen, again and again until it fits. Specks of under 0.6
  /// pixels are left out, and so are the shadows of under four of the map's pixels (`shadowPixels` a metre): a fruit's
  /// shadow, which the plant's own covers. Returns the triangles drawn.
  int64_t DrawItems(const Frustum& frustum, bool shadowPass, float shadowPixels, int64_t budget, float share) {
    visible.clear();
    for (const Item& item : items) {
      if (shadowPass && !item.shadow) continue;
      const float pixels = shadowPass ? item.radius * shadowPixels : item.pixels;
      // A size of 0 means that it is not judged, so such an item is kept.
      if (pixels > 0 && pixels < (shadowPass ? 4 : 0.6f)) continue;
      if (frustum.Touches(item.centre, item.radius)) visible.push_back({&item, pixels});
    }
    // Counts what the visible items would take at a given scale. It goes through Geometry, so it
    // also makes any level that it asks about for the first time.
    const auto trianglesAt = [&](float scale) {
      int64_t triangles = 0;
      for (const Visible& seen : visible) {
        const int geometry = Geometry(seen.item->family, DetailAt(seen, scale, shadowPass));
        triangles += ranges[static_cast<size_t>(geometry)].indexCount / 3;
      }
      return triangles;
    };
    // The share is taken of the uncoarsened count: 400,000 triangles at a share of 0.5 allow
    // 200,000, or the budget if that is lower.
    if (share < 1) budget = std::min(budget, static_cast<int64_t>(static_cast<double>(trianglesAt(1)) * share));
    float scale = 1;
    // A round shape of 100 pixels starts in level 1 and stays there for four steps (41 pixels);
    // the fifth brings it to 33 and level 2. After sixteen steps the scale is about 0.03 and
    // drawing goes ahead, even over budget.
    for (int step = 0; step < 16 && trianglesAt(scale) > budget; ++step) scale *= 0.8f;
    // The groups are emptied rather than freed, so their memory serves the next pass.
    for (auto& group : groups) group.clear();
    int64_t drawn = 0;
    for (const Visible& seen : visible) {
      const auto geometry = static_cast<size_t>(Geometry(seen.item->family, DetailAt(seen, scale, shadowPass)));
      // Groups are indexed by range, and the Geometry call just above may have added one.
      if (geometry >= groups.size()) groups.resize(ranges.size());
      groups[geometry].push_back(seen.item->instance);
      drawn += ranges[geometry].indexCount / 3;
    }
    // After the last Geometry call of the pass and before drawing, so that every range used is on
    // the GPU.
    Upload();
    packed.clear();
    std::vector<std::pair<size_t, size_t>> spans(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      // All groups go into one buffer, one after another; a span remembers where a group begins
      // and how many it holds.
      spans[g] = {packed.size(), groups[g].size()};
      packed.insert(packed.end(), groups[g].begin(), groups[g].end());
    }
    if (packed.empty()) return 0;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(Instance)), packed.data(),
                 GL_STREAM_DRAW);
    for (size_t g = 0; g < groups.size(); ++g) {
      const auto [first, count] = spans[g];
      if (count == 0) continue;
      for (GLuint column = 0; column < 7; ++column) {
        // The draw call has no parameter for a first instance, so the attributes are pointed at
        // the group's start instead: a group whose first instance is number 10 begins at byte
        // 1120. Columns 0 to 5 go to attributes 2 to 7 and the last to 9, because 8 belongs to the
        // shape's own vertices.
        glVertexAttribPointer(column < 6 ? 2 + column : 9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(first * sizeof(Instance) + column * sizeof(Vec4)));
      }
      const GeometryRange& range = ranges[g];
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(range.firstIndex * sizeof(uint32_t)),
                              static_cast<GLsizei>(count));
      stats.drawCalls += 1;
      stats.triangles += static_cast<int64_t>(range.indexCount / 3) * static_cast<int64_t>(count);
      // A shape that also casts a shadow is counted once, although the triangles and calls of both
      // passes are added up.
      if (!shadowPass) stats.instances += static_cast<int>(count);
    }
    return drawn;
  }

  // The sun's box-shaped view. With a shadow distance of 45 the radius is 22.5: the box is 45 m
  // wide and high, centred ahead of the eye by 0.8 of the radius along the flattened view
  // direction. The light stands 67.5 m back from that centre and sees 135 m deep, so casters
  // between it and the centre are included.
  Mat4 ShadowMatrix(const Sun& sun, const View& view) const {
    const float radius = sun.shadowDistance * 0.5f;
    Vec3 centre = view.position + Flat(view.forward) * radius * 0.8f;
    centre.y = view.position.y * 0.2f;
    const Vec3 direction = Normalized(sun.Self().Forward());
    // A light shining almost straight up or down would be parallel to the up axis, which leaves
    // the look-at matrix undefined, so the forward axis stands in for it.
    const Mat4 lightView =
        glm::lookAtLH(centre - direction * radius * 3.0f, centre, std::abs(direction.y) > 0.99f ? kForward : kUp);
    return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * lightView;
  }

  /// Draws the queued items into `target` as `view` sees them, within `budget` triangles and `share` of those at full
  /// detail (DrawItems), and the world's lines unless `withLines` is false (an icon shows its model alone).
  void World(const View& view, const Target& target, int64_t budget, float share, bool withLines = true) {
    const Sun* sun = nullptr;
    int64_t shadowTriangles = 0;
    // Keeps the first sun that was enabled and ignores the others.
    for (const Sun* candidate : RenderWorld::Current().suns) sun = sun ? sun : candidate;
    Mat4 shadowMatrix(1);
    const float strength = sun ? sun->shadowStrength * view.shadowStrength : 0;
    if (sun && strength > 0) {
      shadowMatrix = ShadowMatrix(*sun, view);
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
      glViewport(0, 0, shadowSize, shadowSize);
      glClear(GL_DEPTH_BUFFER_BIT);
      glUseProgram(depth.id);
      depth.Set("uViewProjection", shadowMatrix);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes the stored depths slightly away from the light, so that a lit surface does not
      // shade itself through rounding.
      glPolygonOffset(1.5f, 2.0f);
      // The box is as wide as the shadow distance, so this quotient is the number of the map's
      // texels to a metre. Shadows may take a quarter of the budget; the view gets what they
      // leave.
      shadowTriangles = DrawItems(Frustum(shadowMatrix), true, static_cast<float>(shadowSize) / sun->shadowDistance,
                                  budget / 4, share);
      glDisable(GL_POLYGON_OFFSET_FILL);
      stats.shadowSize = shadowSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
    glViewport(0, 0, target.width, target.height);
    // For a sky the clear uses the horizon colour. Depth is cleared in every mode, even when the
    // colour is left as it was.
    const Color clear = view.clear == ClearMode::Color ? view.background : view.sky.horizon;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear((view.clear == ClearMode::Nothing ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
    glUseProgram(mesh.id);
    mesh.Set("uViewProjection", view.viewProjection);
    mesh.Set("uShadowMatrix", shadowMatrix);
    mesh.Set("uShadowTexel", 1.0f / static_cast<float>(shadowSize));
    mesh.Set("uShadowStrength", strength);
    // With no sun enabled, a fixed white light from above keeps shapes readable.
    const Vec3 toSun = sun ? -Normalized(sun->Self().Forward()) : Normalized(Vec3(0.3f, 1, -0.4f));
    const Color sunColor = sun ? sun->color : Color{1, 1, 1, 1};
    const float intensity = sun ? sun->intensity : 0.9f;
    mesh.Set("uToSun", toSun);
    // The shapes receive the sun's colour squared, so 0.8 arrives as 0.64, while the sky below
    // receives it as it is.
    mesh.Set("uSunColor", Vec3(sunColor.r * sunColor.r, sunColor.g * sunColor.g, sunColor.b * sunColor.b) * intensity);
    mesh.Set("uSkyColor", view.sky.top);
    mesh.Set("uGroundColor", view.sky.ground);
    mesh.Set("uHorizon", view.sky.horizon);
    mesh.Set("uAmbient", view.sky.ambient);
    mesh.Set("uCamera", view.position);
    mesh.Set("uFog", Vec2(view.sky.fogStart, view.sky.fogEnd));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glUniform1i(mesh["uShadowMap"], 0);
    DrawItems(Frustum(view.viewProjection), false, 0, budget - shadowTriangles, share);
    if (view.clear == ClearMode::Sky) {
      glUseProgram(sky.id);
      // The sky comes after the shapes so that the depth test can discard what they cover. The
      // test must let equal depths pass, because a cleared depth of 1 would reject a sky drawn at
      // the far plane under LESS. It writes no depth itself.
      glDepthMask(GL_FALSE);
      glDepthFunc(GL_LEQUAL);
      sky.Set("uInverseViewProjection", glm::inverse(view.viewProjection));
      sky.Set("uCamera", view.position);
      sky.Set("uTop", view.sky.top);
      sky.Set("uHorizon", view.sky.horizon);
      sky.Set("uGround", view.sky.ground);
      sky.Set("uClouds", view.sky.clouds);
      sky.Set("uCover", view.sky.cover);
      sky.Set("uToSun", toSun);
      sky.Set("uSunColor", sunColor);
      sky.Set("uTime", static_cast<float>(Runtime::HasCurrent() ? Time::Now() : 0.0));
      // The draw reads no vertex buffer, but three vertices still need a vertex array bound; this
      // one has no attributes enabled.
      glBindVertexArray(emptyArray);
      glDisable(GL_CULL_FACE);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glEnable(GL_CULL_FACE);
      stats.drawCalls += 1;
      stats.triangles += 1;
      // Must be restored: with depth writes off, the next clear would leave the old depths in
      // place.
      glDepthMask(GL_TRUE);
      glDepthFunc(GL_LESS);
    }
    if (withLines) DrawLines(view);
  }

  // Draws a list of unlit triangles in one call. Blending, culling and the depth test are left to
  // the caller, which is why lines, billboards and the canvas each set their own around it.
  void DrawFlat(const std::vector<FlatVertex>& triangles, const Mat4& transform, GLuint texture) {
    if (triangles.empty()) return;
    glUseProgram(flat.id);
    flat.Set("uTransform", transform);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(flat["uImage"], 0);
    glBindVertexArray(flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(FlatVertex)), triangles.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    stats.drawCalls += 1;
    stats.triangles += static_cast<int64_t>(triangles.size() / 3);
  }

  void DrawLines(const View& view) {
    std::vector<FlatVertex> triangles;
    for (const LineRenderer* line : RenderWorld::Current().lines) {
      std::vector<Vec3> points = line->points;
      if (line->local) {
        for (Vec3& point : points) point = line->Self().TransformPoint(point);
      }
      for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1], b = points[i];
        // The ribbon is widened at right angles to both the segment and the direction from the eye
        // to its middle, so it shows its full width. Segments are separate rectangles with nothing
        // to fill the corner between them.
        Vec3 side = Normalized(Cross(b - a, (a + b) * 0.5f - view.position)) * (line->width * 0.5f);
        // Happens when two points coincide, when the eye looks straight along the segment, or when
        // the width is 0.
        if (Length(side) == 0) continue;
        const FlatVertex corners[4] = {{a - side, {0, 0}, line->color},
                                       {a + side, {0, 0}, line->color},
                                       {b + side, {0, 0}, line->color},
                                       {b - side, {0, 0}, line->color}};
        triangles.insert(triangles.end(), {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
      }
    }
    // The rectangles wind either way depending on the viewpoint, so culling would drop some of
    // them.
    glDisable(GL_CULL_FACE);
    DrawFlat(triangles, view.viewProjection, white);
    glEnable(GL_CULL_FACE);
  }

  // Gives the GPU copy of an image, uploading it when its version or size differs from the one
  // last sent. Whoever changes an image's pixels must therefore change its version. No image, or
  // an empty one, gives the single white pixel.
  GLuint TextureOf(const Image* image) {
    if (!image || image->width <= 0 || image->height <= 0) return white;
    Texture& texture = textures[image];
    if (!texture.id) glGenTextures(1, &texture.id);
    if (texture.version != image->version || texture.width != image->width || texture.height != image->height ||
        texture.version == 0) {
      glBindTexture(GL_TEXTURE_2D, texture.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image->rgba.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      texture.version = image->version == 0 ? 1 : image->version;
      texture.width = image->width;
      texture.height = image->height;
    }
    return texture.id;
  }

  /// Adds a rectangle: corners from the top left, clockwise.
  void AddQuad(const Image* image, const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color color,
               bool outline = false) {
    // One batch for each pair of image and outline flag, so a label's glyphs from one atlas page
    // share a draw call with those of other labels.
    auto found = std::ranges::find_if(
        billboards, [&](const Billboard& each) { return each.image == image && each.outline == outline; });
    if (found == billboards.end()) found = billboards.insert(billboards.end(), Billboard{image, outline, {}});
    const FlatVertex a{corners[0], uvMin, color}, b{corners[1], {uvMax.x, uvMin.y}, color}, c{corners[2], uvMax, color},
        d{corners[3], {uvMin.x, uvMax.y}, color};
    found->triangles.insert(found->triangles.end(), {a, b, c, a, c, d});
  }

  /// Lays `text` out about `centre` in the plane of `right` and `up`, a line `height` metres tall.
  void AddText(std::string_view text, Vec3 centre, Vec3 right, Vec3 up, float height, TextStyle style) {
    if (text.empty() || height <= 0) return;
    // Text is laid out at one fixed size and scaled into metres, whatever its height in the world:
    // a line of 0.5 m makes a layout pixel 0.5 / 64, about 0.008 m.
    style.size = kBillboardPixels;
    style.wrap = false;
    style.align = TextAlign::TopLeft;
    const TextLayout layout = Fonts::Current().Layout(text, Vec2(1e5f), style);
    const float metres = height / kBillboardPixels;
    const Vec2 middle = layout.size * 0.5f;
    const auto at = [&](float x, float y) {
      // The layout's y runs downward, so it is subtracted along `up`; taking off the middle
      // centres the text on the point.
      return centre + right * ((x - middle.x) * metres) - up * ((y - middle.y) * metres);
    };
    for (size_t i = 0; i < layout.quads.size(); ++i) {
      const TextQuad& quad = layout.quads[i];
      AddQuad(quad.image,
              {at(quad.min.x, quad.min.y), at(quad.max.x, quad.min.y), at(quad.max.x, quad.max.y),
               at(quad.min.x, quad.max.y)},
              quad.uvMin, quad.uvMax, quad.color, i < layout.outlines);
    }
  }

  /// Collects the world's text and sprites before anything is drawn, since a sprite's picture may be drawn first.
  void GatherBillboards(const View& view) {
    // Gathered afresh every frame: an image of an earlier frame may be gone.
    billboards.clear();
    // One set of axes for all billboards, taken from the direction of view, so they lie parallel
    // to the screen rather than each turning toward the eye.
    const Vec3 forward = Normalized(view.forward);
    // Looking straight up or down, the cross product would vanish, so a fixed right axis is used.
    const Vec3 right = std::abs(forward.y) > 0.999f ? kRight : Normalized(Cross(kUp, forward));
    const Vec3 up = Cross(forward, right);
    const Color white{1, 1, 1, 1};
    const RenderWorld& world = RenderWorld::Current();
    for (const WorldSprite* sprite : world.sprites) {
      if (sprite->crowded) continue;
      const Vec3 centre = sprite->Self().Position();
      if (Length(centre - view.position) > fogOut) continue;
      // An emoji takes precedence over a picture and is drawn as text, one line of the sprite's
      // size.
      if (!sprite->sprite.emoji.empty()) {
        AddText(sprite->sprite.emoji, centre, right, up, sprite->size, TextStyle{});
        continue;
      }
      // May draw an icon on the spot, which binds other framebuffers and programs and uses the
      // item queue. World binds its own again afterwards, and DrawModel gives the queue back.
      const Image* image = sprite->sprite.picture ? sprite->sprite.picture->Thumbnail(128) : nullptr;
      if (!image || image->height <= 0) continue;
      // The height is the sprite's size and the width follows the picture: 128 by 64 pixels at
      // size 1 is 2 m across.
      const Vec3 half = up * (sprite->size * 0.5f),
                 across = right *
                          (sprite->size * 0.5f * static_cast<float>(image->width) / static_cast<float>(image->height));
      AddQuad(image, {centre - across + half, centre + across + half, centre + across - half, centre - across - half},
              {0, 0}, {1, 1}, white);
    }
    for (const WorldText* text : world.texts) {
      if (text->crowded) continue;
      const SceneObject& self = text->Self();
      const Vec3 centre = self.Position();
      const float distance = Length(centre - view.position);
      if (distance > fogOut) continue;
      // A label that comes up to the lens, as a passer-by's name does, fades out rather than filling the screen.
      const float nearFade = std::clamp((distance - kTextFadeNear) / kTextFadeNear, 0.0f, 1.0f);
      // With the fade distance at 1.5 m, a label is gone at 1.5 m, half clear at 2.25 m and solid
      // from 3 m.
      if (nearFade <= 0) continue;
      TextStyle style;
      style.color = text->color;
      style.color.a *= nearFade;
      // The layout wants its outline in its own pixels: 0.04 m on text of 0.5 m is 5.12 of the 64.
      style.outline = text->size > 0 ? text->outline / text->size * kBillboardPixels : 0;
      style.outlineColor = text->outlineColor;
      style.outlineColor.a *= nearFade;
      const Vec3 scale = self.Scale();
      if (text->faceCamera) {
        // A label that faces the camera, such as a name over a head, grows no taller than a twentieth of the
        // frame when the camera comes close; its outline shrinks with it.
        float size = text->size;
        const float tallest = 0.05f * static_cast<float>(frame.height);
        if (pixelsPerMetre > 0 && size * pixelsPerMetre / distance > tallest) {
          size = tallest * distance / pixelsPerMetre;
        }
        AddText(text->Shown(), centre, right * scale.x, up * scale.y, size, style);
      } else {
        AddText(text->Shown(), centre, self.Right() * scale.x, self.Up() * scale.y, text->size, style);
      }
    }
  }

  void DrawBillboards(const View& view) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Billboards are hidden by what is in front of them but write no depth, so the clear corners
    // of one do not cut holes in another.
    glDepthMask(GL_FALSE);
    for (const bool outlines : {true, false}) {
      for (const Billboard& billboard : billboards) {
        if (billboard.outline == outlines)
          DrawFlat(billboard.triangles, view.viewProjection, TextureOf(billboard.image));
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
  }

  // Draws the interface over whichever framebuffer is bound, in pixels from the top left, in the
  // order of its batches. It empties the list, so the canvas has to be filled again for the next
  // frame.
  void Canvas(int width, int height) {
    CanvasDrawList& list = CanvasDrawList::Current();
    const Mat4 pixels = glm::orthoRH_NO(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const CanvasBatch& batch : list.Batches()) {
      if (batch.clip.z > 0 && batch.clip.w > 0) {
        glEnable(GL_SCISSOR_TEST);
        // The scissor counts from the bottom: in a height of 720, a clip at y 100 and 50 tall
        // starts at 720 - 100 - 50 = 570. A clip with no width or height means no clipping.
        glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(height - batch.clip.y - batch.clip.w),
                  static_cast<GLsizei>(batch.clip.z), static_cast<GLsizei>(batch.clip.w));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      std::vector<FlatVertex> triangles;
      triangles.reserve(batch.vertices.size());
      for (const CanvasVertex& vertex : batch.vertices)
        triangles.push_back({Vec3(vertex.position, 0), vertex.uv, vertex.color});
      DrawFlat(triangles, pixels, TextureOf(batch.image));
    }
    // The scissor also crops clears and blits, so leaving it on would spoil the steps that follow.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    list.Clear();
  }
};

// Builds the programs, buffers and shadow map, and throws if one of them cannot be made. A GL
// context must be current, here and wherever else the renderer is used.
Renderer::Renderer(const Options& options) : state(std::make_unique<State>()) {
  State& s = *state;
  s.options = options;
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The driver may offer fewer samples than asked for, and storage with more than its limit fails.
  s.options.samples = std::clamp(s.options.samples, 1, std::max(maxSamples, 1));
  s.mesh = Program(shaders::kMeshVertex, shaders::kMeshFragment);
  s.depth = Program(shaders::kDepthVertex, shaders::kDepthFragment);
  s.sky = Program(shaders::kSkyVertex, shaders::kSkyFragment);
  s.flat = Program(shaders::kFlatVertex, shaders::kFlatFragment);

  glGenVertexArrays(1, &s.vertexArray);
  glGenBuffers(1, &s.vertexBuffer);
  glGenBuffers(1, &s.indexBuffer);
  glGenBuffers(1, &s.instanceBuffer);
  glBindVertexArray(s.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
  // The vertex array remembers this binding, so drawing shapes needs no further mention of the
  // index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                        reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                        reinterpret_cast<const void*>(offsetof(ShapeVertex, offset)));
  glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
  for (const GLuint attribute : {2u, 3u, 4u, 5u, 6u, 7u, 9u}) {
    glEnableVertexAttribArray(attribute);
    // A divisor of 1 moves these attributes on once per instance rather than per vertex. Their
    // pointers are not set here; DrawItems sets them for each group.
    glVertexAttribDivisor(attribute, 1);
  }
  glGenVertexArrays(1, &s.emptyArray);

  glGenVertexArrays(1, &s.flatArray);
  glGenBuffers(1, &s.flatBuffer);
  glBindVertexArray(s.flatArray);
  glBindBuffer(GL_ARRAY_BUFFER, s.flatBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<const void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
  glBindVertexArray(0);

  const uint32_t whitePixel = 0xffffffffu;
  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(1, &s.shadowMap);
  s.SizeShadowMap(s.options.shadowSize);
  // These settings apply to the shadow map, which SizeShadowMap binds when it gives it storage.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Reading the map compares a depth and returns how much passes. Linear filtering of a depth
  // texture requires this mode, and it blends the results of neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.shadowFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
  // This framebuffer has depth alone, so colour output is turned off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the shadow map cannot be made");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Set last, so a constructor that throws does not leave Current() pointing at a renderer that
  // does not exist.
  live = this;
}

Renderer::~Renderer() {
  // Only when this one is current, since a renderer made later may have taken its place.
  if (live == this) live = nullptr;
  State& s = *state;
  s.frame.Release();
  s.screen.Release();
  s.icon.Release();
  for (auto& [image, texture] : s.textures) glDeleteTextures(1, &texture.id);
  const GLuint buffers[] = {s.vertexBuffer, s.indexBuffer, s.instanceBuffer, s.flatBuffer};
  glDeleteBuffers(4, buffers);
  const GLuint arrays[] = {s.vertexArray, s.emptyArray, s.flatArray};
  glDeleteVertexArrays(3, arrays);
  const GLuint textures[] = {s.white, s.shadowMap};
  glDeleteTextures(2, textures);
  glDeleteFramebuffers(1, &s.shadowFramebuffer);
  for (const Program* program : {&s.mesh, &s.depth, &s.sky, &s.flat}) glDeleteProgram(program->id);
}

Renderer* Renderer::Current() { return live; }

const FrameStats& Renderer::Stats() const { return state->stats; }

// Draws one frame into offscreen targets; Present or ReadPixels delivers it. The order matters:
// the limits for detail and fog come before Gather, billboards are gathered before World, and the
// canvas goes last, over the resolved picture.
void Renderer::Draw(int width, int height) {
  State& s = *state;
  s.stats = {};
  // A window without area would give a target of no size and an aspect divided by zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float scale = s.quality.scale;
  const bool scaled = scale < 1;
  const auto part = [&](int size) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  };
  s.frame.Resize(scaled ? part(width) : width, scaled ? part(height) : height,
                 s.quality.smoothEdges ? s.options.samples : 1);
  // The shadow map shrinks with the resolution scale: 2048 texels at a scale of 0.5 become 1024.
  s.SizeShadowMap(part(s.options.shadowSize));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // left-handed space: outward faces wind clockwise on screen

  RenderWorld& world = RenderWorld::Current();
  const Camera* camera = nullptr;
  for (const Camera* candidate : world.cameras) {
    // At equal depth the camera enabled first stays.
    if (!camera || candidate->depth > camera->depth) camera = candidate;
  }
  View view;
  if (!world.skies.empty()) view.sky = world.skies.front()->Current();
  if (camera) {
    view.viewProjection = camera->Projection(static_cast<float>(width) / static_cast<float>(height)) * camera->View();
    view.position = camera->Self().Position();
    view.forward = camera->Self().Forward();
    view.clear = camera->clear;
    view.background = camera->background;
    view.shadowStrength = 1;
  } else {
    // With no camera the view matrix stays the identity and the background is a dark grey; the
    // canvas is still drawn on top.
    view.clear = ClearMode::Color;
    view.background = {0.1f, 0.1f, 0.12f, 1};
  }
  s.frameTransparent = view.clear == ClearMode::Color && view.background.a < 1;
  s.eye = view.position;
  // Taken from the full height, not the scaled one, so the view's levels of detail do not change
  // as the resolution scale moves. Without a camera it is 0, which leaves detail unjudged.
  s.pixelsPerMetre = camera ? 0.5f * static_cast<float>(height) / std::tan(Radians(camera->FieldOfView() * 0.5f)) : 0;
  // Without a sky as background, a fully fogged shape would still stand out against the clear
  // colour, so nothing is dropped for distance.
  s.fogOut = view.clear == ClearMode::Sky ? view.sky.fogEnd : 1e9f;
  s.Gather(Frustum(view.viewProjection));
  s.GatherBillboards(view);
  s.Upload();
  s.World(view, s.frame, s.options.triangleBudget, s.quality.triangleShare);
  s.DrawBillboards(view);
  s.frame.Resolve();
  s.shown = &s.frame;
  if (scaled) {
    // The blit goes between the two readable copies, because a multisampled framebuffer cannot be
    // the source of a stretching blit. It leaves the full-size copy bound for the canvas.
    s.screen.Resize(width, height, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.readFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.screen.readFramebuffer);
    glBlitFramebuffer(0, 0, s.frame.width, s.frame.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, s.screen.readFramebuffer);
    s.shown = &s.screen;
  }
  glViewport(0, 0, width, height);
  s.Canvas(width, height);
}

// Only stores the limited values; the next Draw resizes its targets to match.
void Renderer::SetQuality(const DrawingQuality& quality) {
  state->quality = quality;
  state->quality.scale = std::clamp(quality.scale, 0.25f, 1.0f);
  state->quality.triangleShare = std::clamp(quality.triangleShare, 0.0f, 1.0f);
}

const DrawingQuality& Renderer::Quality() const { return state->quality; }

// For example "70% of the resolution, the edges unsmoothed, 50% of the triangles". The last two
// are left out while they are at their best.
std::string DrawingQuality::Text() const {
  std::string text = fmt::format("{}% of the resolution", std::lround(scale * 100));
  if (!smoothEdges) text += ", the edges unsmoothed";
  if (triangleShare < 1) text += fmt::format(", {}% of the triangles", std::lround(triangleShare * 100));
  return text;
}

// Stretches the last frame onto the window's own framebuffer, so the window may differ in size
// from what was drawn.
void Renderer::Present(int width, int height) const {
  const Target& frame = *state->shown;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.readFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image Renderer::ReadPixels() const { return state->shown->Read(state->frameTransparent); }

// Draws a model alone on a clear background, seen along the given yaw and pitch. It can run in the
// middle of Draw, while billboards are gathered, so it saves the queue, the limits and the
// counters it disturbs and restores them at the end.
Image Renderer::DrawModel(const Model& model, int size, Vec2 angles) {
  State& s = *state;
  const FrameStats kept = s.stats;
  std::vector<Item> keptItems = std::move(s.items);
  const float keptPixels = s.pixelsPerMetre, keptFog = s.fogOut;
  s.items.clear();
  // Detail is not judged for an icon: 0 keeps the parts at the finest level and exempts small ones
  // from being dropped as specks.
  s.pixelsPerMetre = 0;
  s.fogOut = 1e9f;
  s.AddModel(model, Mat4(1), nullptr, {1, 1, 1, 1}, false, false);
  // Framed by the parts' surfaces as the camera sees them, rather than by their bounding spheres, so that a flat or
  // thin model (a brim, a pair of glasses) fills its icon as a round one does.
  std::vector<Vec3> points;
  for (const Item& item : s.items) {
    // Level 0, the same that DrawItems will choose, so the measured surface is the drawn one.
    // Asking for it here also makes the geometry.
    const GeometryRange range = s.ranges[static_cast<size_t>(s.Geometry(item.family, 0))];
    const Vec4 stretch = item.instance.stretch;
    for (uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
      const ShapeVertex& vertex = s.vertices[s.indices[i]];
      // The stretch scales the shape's body by its first three components and its rounding by the
      // fourth, so edges keep their radius when a box is lengthened.
      points.emplace_back(item.instance.model * Vec4(vertex.position * Vec3(stretch) + vertex.offset * stretch.w, 1));
    }
  }
  const Quat turn = Euler(angles.y, angles.x, 0);
  const Vec3 forward = turn * kForward;
  constexpr float fov = 30;
  const float slope = std::tan(Radians(fov * 0.5f));
  // The points in the camera's axes about the origin; the frame is centred on their span across the view, and the
  // camera stands back until the nearest of them fits.
  const Mat4 axes = glm::lookAtLH(-forward, Vec3(0), kUp);
  Vec3 low(1e9f), high(-1e9f);
  for (Vec3& point : points) {
    point = Vec3(axes * Vec4(point, 1));
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  // The middle is taken in depth too, so the points reach equally far before and behind it.
  const Vec3 middle = points.empty() ? Vec3(0) : (low + high) * 0.5f;
  float distance = 0.01f;
  // A point fits when its distance from the axis, with the margin, is at most the slope times its
  // depth. With a slope of 0.268, a point 0.5 aside and 0.5 nearer than the middle needs 0.5 * 1.1
  // / 0.268 + 0.5, about 2.55. The second bound leaves at least a fifth of the distance before the
  // nearest point.
  for (const Vec3& point : points) {
    const Vec3 away = point - middle;
    // With a tenth to spare at the edges, and the nearest point well beyond the near plane.
    distance =
        std::max({distance, std::max(std::abs(away.x), std::abs(away.y)) * 1.1f / slope - away.z, -away.z * 1.25f});
  }
  if (points.empty()) distance = 1;
  const Vec3 centre = Vec3(glm::inverse(axes) * Vec4(middle, 1));
  View view;
  view.position = centre - forward * distance;
  view.forward = forward;
  // The planes scale with the distance, so models of any size use the depth range alike.
  view.viewProjection = glm::perspectiveLH_NO(Radians(fov), 1.0f, distance * 0.05f, distance * 3) *
                        glm::lookAtLH(view.position, centre, kUp);
  view.clear = ClearMode::Color;
  view.background = {0, 0, 0, 0};
  // Far enough that no part of an icon takes on fog. The view's shadow strength stays at 0, so the
  // shadow map is not touched.
  view.sky.fogStart = view.sky.fogEnd = 1e9f;
  view.sky.ambient = 0.75f;
  s.Upload();
  s.icon.Resize(size, size, s.options.samples);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  s.World(view, s.icon, std::numeric_limits<int64_t>::max(), 1, false);
  s.icon.Resolve();
  Image image = s.icon.Read(true);
  s.items = std::move(keptItems);
  s.pixelsPerMetre = keptPixels;
  s.fogOut = keptFog;
  s.stats = kept;
  return image;
}

// Takes the time of one frame and returns the quality to draw with. It changes only after a full
// count of frames, judged by their average, so a single slow frame weighs little.
const DrawingQuality& ResolutionScaler::Frame(float seconds) {
  total += std::max(seconds, 0.0f);
  if (++counted < std::max(options.frames, 1)) return quality;
  const float average = total / static_cast<float>(counted);
  total = 0;
  counted = 0;
  Judge(average);
  return quality;
}

// Moves quality by one decision. On the way down the resolution goes first and the further steps
// follow at its lowest; on the way up those steps are undone before the resolution rises.
void ResolutionScaler::Judge(float average) {
  if (before > 0) {  // a step past the lowest share was taken on the last judgement: what it saved
    // An average of 20 ms before the step and 16 ms after it gives a cost of 1.25, which is what
    // undoing the step is expected to multiply the time by. It is held at 1 or more, as a step is
    // not taken to have made drawing slower.
    costs[static_cast<size_t>(beyond - 1)] = std::max(1.0f, before / std::max(average, 1e-6f));
    before = 0;
  }
  const float budget = options.frameSeconds;
  float& scale = quality.scale;
  if (average > budget * 0.95f) {
    if (scale > options.lowest) {
      // Down by a step, or by as many as the pixels that the frame has too many of, at once.
      const float fits = scale * std::sqrt(budget * 0.85f / average);
      scale = std::max(options.lowest, std::min(scale - options.step, std::floor(fits / options.step) * options.step));
    } else if (beyond < kBeyondLowest) {
      // Kept until the next judgement, which measures the step by it.
      before = average;
      GoBeyondLowest(beyond + 1);
    }
  } else if (beyond > 0) {
    // A measured cost, unlike the pixels, is no bound: it varies with the view and with the frames it was measured
    // over. A wider margin keeps the scaler from stepping to and fro across it.
    if (average * costs[static_cast<size_t>(beyond - 1)] < budget * 0.75f) GoBeyondLowest(beyond - 1);
  } else if (scale < 1) {
    const float up = std::min(1.0f, scale + options.step);
    // Goes up only if the larger picture should still fit with room to spare. From 0.7 to 0.8 the
    // pixels grow by 1.31, so a budget of 16 ms needs an average under about 10.4 ms. The gap
    // between this limit and the one for going down prevents swinging between two scales.
    if (average * (up * up) / (scale * scale) < budget * 0.85f) scale = up;
  }
}

// Sets the quality for a number of steps past the lowest resolution: one gives up edge smoothing,
// two also halve the triangles and three leave a quarter. Zero restores both.
void ResolutionScaler::GoBeyondLowest(int steps) {
  beyond = steps;
  quality.smoothEdges = steps < 1;
  quality.triangleShare = steps < 2 ? 1.0f : steps < 3 ? 0.5f : 0.25f;
}

// Returns false for an image without area, or when the file cannot be written.
bool SavePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

// Draws the icon on the first request for a size and keeps it for later ones, so a change of parts
// or angles does not alter a size already drawn. The model owns the image, and the pointer stays
// good while other sizes are added.
const Image* Model::Thumbnail(int size) const {
  Renderer* renderer = Renderer::Current();
  if (!renderer || size <= 0) return nullptr;
  auto& slot = thumbnails[size];
  if (!slot) slot = std::make_unique<Image>(renderer->DrawModel(*this, size, iconAngles));
  return slot.get();
}

}  // namespace engine
