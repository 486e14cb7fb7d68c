/*
 * Describes the render components to content and keeps a list per launch of those that are
 * enabled. Each enters its RenderWorld list in OnEnable and leaves it in OnDisable, so a reader of
 * the lists finds bare pointers to enabled components only. The rest is what can be worked out
 * without graphics: the reach and part poses of models, camera matrices and the way between screen
 * and world, and particles. Particles are not stepped by a frame callback here but caught up to
 * the present whenever someone asks for them or changes their emitter.
 */
#include "engine/render/render.h"

#include "engine/camera/camera_rig.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/text/text.h"

namespace engine {

namespace {

// Does not look for duplicates: it relies on each enabling being followed by a disabling before
// the next. Adding may move the list's storage, so nothing should be enabled while a loop runs
// over the list.
template <class T>
void Enlist(std::vector<T*>& list, T* item) {
  list.push_back(item);
}

// Keeps the order of the others and does nothing when the item is absent. It shifts the items
// behind, so a loop over the list must not disable what it visits.
template <class T>
void Dismiss(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace

RenderWorld& RenderWorld::Current() { return PerLaunch<RenderWorld>(); }

void ModelPart::Describe(Schema<ModelPart>& s) {
  s.Field("shape", &ModelPart::shape);
  s.Field("size", &ModelPart::size);
  s.Field("position", &ModelPart::position);
  s.Field("rotation", &ModelPart::rotation);
  s.Field("color", &ModelPart::color);
  s.Field("bevel", &ModelPart::bevel);
  s.Field("colorFrom", &ModelPart::colorFrom);
  s.Field("fillFrom", &ModelPart::fillFrom);
  s.Field("shadow", &ModelPart::shadow);
}

void Model::Describe(Schema<Model>& s) {
  s.Required("parts", &Model::parts);
  s.Field("iconAngles", &Model::iconAngles);
}

// Worked out once, with a negative value meaning not yet; parts changed after the first call do
// not alter it.
float Model::Reach() const {
  // A shape fills its size about its own middle, however it is turned.
  if (reach < 0) {
    reach = 0;
    // A part 3 from the origin with a size of (2, 1, 2) reaches 3 plus half its diagonal of 3, so
    // 4.5.
    for (const ModelPart& part : parts) reach = std::max(reach, Length(part.position) + Length(part.size) / 2);
  }
  return reach;
}

const std::vector<Mat4>& Model::PartPoses() const {
  // Only the number of parts is compared: moving a part in place after the first call leaves the
  // kept matrices as they were.
  if (poses.size() != parts.size()) {
    poses.clear();
    for (const ModelPart& part : parts) {
      // The part turns about its own middle and is then moved. Its size is left out, as AddPart in
      // picking.cpp needs it apart to fit the shape.
      poses.push_back(glm::translate(Mat4(1), part.position) * glm::mat4_cast(Euler(part.rotation)));
    }
  }
  return poses;
}

void MaterialProperties::Describe(Schema<MaterialProperties>& s) {
  s.Field("colors", &MaterialProperties::colors);
  s.Field("floats", &MaterialProperties::floats);
}

// Returns the first entry of that name, or null. The pointer leads into the list, so it holds only
// until the list changes.
const Color* MaterialProperties::FindColor(std::string_view name) const {
  for (const auto& [key, value] : colors) {
    if (key == name) return &value;
  }
  return nullptr;
}

const float* MaterialProperties::FindFloat(std::string_view name) const {
  for (const auto& [key, value] : floats) {
    if (key == name) return &value;
  }
  return nullptr;
}

void Mesh::Describe(Schema<Mesh>& s) {
  s.Field("shape", &Mesh::shape);
  s.Field("size", &Mesh::size);
  s.Field("color", &Mesh::color);
  s.Field("bevel", &Mesh::bevel);
  s.Field("model", &Mesh::model);
  s.Field("shadow", &Mesh::shadow);
  s.Field("unlit", &Mesh::unlit);
  s.Field("properties", &Mesh::properties);
  s.Method("SetColor", &Mesh::SetColor);
  s.Method("SetFloat", &Mesh::SetFloat);
}

void Mesh::SetColor(const std::string& name, Color value) {
  for (auto& [key, color] : properties.colors) {
    if (key == name) {
      color = value;
      // Raised even when the value stays the same, and only by the two setters: writing to
      // `properties` directly leaves the version alone.
      ++version;
      return;
    }
  }
  properties.colors.emplace_back(name, value);
  ++version;
}

void Mesh::SetFloat(const std::string& name, float value) {
  ++version;
  for (auto& [key, number] : properties.floats) {
    if (key == name) {
      number = value;
      return;
    }
  }
  properties.floats.emplace_back(name, value);
}

void Mesh::SetColorInChildren(SceneObject& root, const std::string& name, Color value) {
  for (Mesh* mesh : root.GetAllInChildren<Mesh>(true)) mesh->SetColor(name, value);
}

void Mesh::OnEnable() { Enlist(RenderWorld::Current().meshes, this); }
void Mesh::OnDisable() { Dismiss(RenderWorld::Current().meshes, this); }

void Camera::Describe(Schema<Camera>& s) {
  s.Field("fieldOfView", &Camera::fieldOfView);
  s.Field("near", &Camera::nearClip);
  s.Field("far", &Camera::farClip);
  s.Field("clear", &Camera::clear);
  s.Field("background", &Camera::background);
  s.Field("depth", &Camera::depth);
}

Mat4 Camera::View() const {
  // The object's scale is left out on purpose: with it, a scaled parent would shrink or stretch
  // the view.
  const Mat4 pose = glm::translate(Mat4(1), Self().Position()) * glm::mat4_cast(Self().Rotation());
  return glm::inverse(pose);
}

Mat4 Camera::Projection(float aspect) const {
  // Left-handed, with depth from -1 at the near plane to 1 at the far one, which ScreenDirection
  // relies on. The floor on the aspect avoids a division by zero.
  return glm::perspectiveLH_NO(Radians(FieldOfView()), std::max(aspect, 0.01f), nearClip, farClip);
}

Vec3 Camera::ScreenDirection(Vec2 screenPoint, Vec2 screenSize) const {
  const Vec2 size = glm::max(screenSize, Vec2(1));
  // Screen y runs down and normalised y runs up, hence the flip: (400, 150) on an 800 by 600
  // screen becomes (0, 0.5).
  const Vec2 ndc{screenPoint.x / size.x * 2 - 1, 1 - screenPoint.y / size.y * 2};
  const Mat4 inverse = glm::inverse(Projection(size.x / size.y) * View());
  // Takes the same point on the near and on the far plane back to the world; the line between them
  // is the sight line. Each must be divided by its own w first.
  const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1), farPoint = inverse * Vec4(ndc, 1, 1);
  const Vec3 direction = Vec3(farPoint) / farPoint.w - Vec3(nearPoint) / nearPoint.w;
  const float length = glm::length(direction);
  return length > 0 ? direction / length : Self().Forward();
}

std::optional<Vec2> Camera::WorldToScreen(Vec3 point, Vec2 screenSize) const {
  const Vec2 size = glm::max(screenSize, Vec2(1));
  const Vec4 clip = Projection(size.x / size.y) * View() * Vec4(point, 1);
  // For a perspective view w is the depth ahead of the camera. At zero the division fails, and
  // behind the camera it would mirror the point onto the screen. Points ahead but off to the side
  // still give a result, outside the screen's bounds.
  if (clip.w <= 0) return std::nullopt;
  const Vec2 ndc = Vec2(clip) / clip.w;
  return Vec2((ndc.x + 1) / 2 * size.x, (1 - ndc.y) / 2 * size.y);
}

float Camera::FieldOfView() const {
  // A working CameraBrain with a live camera overrules the field set here. As Projection asks this
  // method, the screen conversions follow it too.
  const CameraBrain* brain = Self().Get<CameraBrain>();
  return brain && brain->IsActiveAndEnabled() && brain->Live() ? brain->FieldOfView() : fieldOfView;
}

void Camera::OnEnable() { Enlist(RenderWorld::Current().cameras, this); }
void Camera::OnDisable() { Dismiss(RenderWorld::Current().cameras, this); }

void Sun::Describe(Schema<Sun>& s) {
  s.Field("color", &Sun::color);
  s.Field("intensity", &Sun::intensity);
  s.Field("shadowStrength", &Sun::shadowStrength);
  s.Field("shadowDistance", &Sun::shadowDistance);
}

void Sun::OnEnable() { Enlist(RenderWorld::Current().suns, this); }
void Sun::OnDisable() { Dismiss(RenderWorld::Current().suns, this); }

void SkyLook::Describe(Schema<SkyLook>& s) {
  s.Field("top", &SkyLook::top);
  s.Field("horizon", &SkyLook::horizon);
  s.Field("ground", &SkyLook::ground);
  s.Field("clouds", &SkyLook::clouds);
  s.Field("cover", &SkyLook::cover);
  s.Field("ambient", &SkyLook::ambient);
  s.Field("fogStart", &SkyLook::fogStart);
  s.Field("fogEnd", &SkyLook::fogEnd);
}

SkyLook SkyLook::Blend(const SkyLook& a, const SkyLook& b, float t) {
  // The values are matched by position, so they must stand in the order of SkyLook's fields, and a
  // new field needs its own entry here.
  return {Lerp(a.top, b.top, t),           Lerp(a.horizon, b.horizon, t), Lerp(a.ground, b.ground, t),
          Lerp(a.clouds, b.clouds, t),     Lerp(a.cover, b.cover, t),     Lerp(a.ambient, b.ambient, t),
          Lerp(a.fogStart, b.fogStart, t), Lerp(a.fogEnd, b.fogEnd, t)};
}

void Sky::Describe(Schema<Sky>& s) {
  s.Field("look", &Sky::look);
  s.Field("other", &Sky::other);
  s.Field("blend", &Sky::blend);
  s.Method("SetBlend", &Sky::SetBlend);
  s.Method("Swap", &Sky::Swap);
}

// Trades the ends without changing the mixture: 0.25 of the way from A to B becomes 0.75 of the
// way from B to A.
void Sky::Swap() {
  std::swap(look, other);
  blend = 1 - blend;
}

void Sky::OnEnable() { Enlist(RenderWorld::Current().skies, this); }
void Sky::OnDisable() { Dismiss(RenderWorld::Current().skies, this); }

void LineRenderer::Describe(Schema<LineRenderer>& s) {
  s.Field("points", &LineRenderer::points);
  s.Field("width", &LineRenderer::width);
  s.Field("color", &LineRenderer::color);
  s.Field("local", &LineRenderer::local);
}

void LineRenderer::OnEnable() { Enlist(RenderWorld::Current().lines, this); }
void LineRenderer::OnDisable() { Dismiss(RenderWorld::Current().lines, this); }

void ParticleEmitter::Describe(Schema<ParticleEmitter>& s) {
  s.Field("rate", &ParticleEmitter::rate);
  s.Field("lifetime", &ParticleEmitter::lifetime);
  s.Field("speed", &ParticleEmitter::speed);
  s.Field("spread", &ParticleEmitter::spread);
  s.Field("size", &ParticleEmitter::size);
  s.Field("endSize", &ParticleEmitter::endSize);
  s.Field("color", &ParticleEmitter::color);
  s.Field("endColor", &ParticleEmitter::endColor);
  s.Field("gravity", &ParticleEmitter::gravity);
  s.Field("playing", &ParticleEmitter::playing);
  s.Field("maxParticles", &ParticleEmitter::maxParticles);
  s.Method("Play", &ParticleEmitter::Play);
  s.Method("Stop", &ParticleEmitter::Stop);
  s.Method("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::Play() {
  // The time since the last step passes under the old setting, so a stopped emitter does not emit
  // for it afterwards.
  CatchUp();
  playing = true;
}

void ParticleEmitter::Stop() {
  // Comes before the change so that particles due up to this moment still appear.
  CatchUp();
  playing = false;
}

void ParticleEmitter::Emit(int count) {
  // Without this the new particles would be aged by time that passed before they existed.
  CatchUp();
  Spawn(count);
}

// The reference leads to the live list, which the next step, burst or disabling changes.
const std::vector<ParticleEmitter::Particle>& ParticleEmitter::Particles() {
  CatchUp();
  return particles;
}

float ParticleEmitter::Reach() const {
  // Flight at full speed, plus the fall from rest over a lifetime, plus the larger size: speed 2,
  // lifetime 3, gravity 1 and size 0.1 give 6 + 4.5 + 0.1 = 10.6.
  return speed * lifetime + 0.5f * std::abs(gravity) * lifetime * lifetime + std::max(size, endSize);
}

void ParticleEmitter::CatchUp() {
  // Whether it is active is asked only once time has passed: the walk up its parents is dear, and asked every frame.
  if (Time::Now() <= now) return;
  if (!IsActiveAndEnabled()) {
    // Moving the clock on without a step drops the inactive time, so it is not made up later.
    now = Time::Now();
    return;
  }
  // Nothing outlives its lifetime: what an emitter did before its last lifetime leaves no trace.
  StepSince(now, lifetime, [this] { particles.clear(); }, [this](float seconds) { Advance(seconds); });
}

// Moves the old particles, drops the expired, then adds new ones. Dropping first frees room under
// the limit, and the new ones start at the emitter with age 0. A positive gravity pulls down.
void ParticleEmitter::Advance(float seconds) {
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity.y -= gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles, [&](const Particle& particle) { return particle.age >= lifetime; });
  if (playing) {
    // The fraction is carried over so that a low rate is kept at any step length: 10 a second over
    // 0.25 s owes 2.5, which spawns 2 and keeps 0.5, and the next such step spawns 3. Particles
    // refused by the limit are not owed again.
    owed += rate * seconds;
    const int due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    Spawn(due);
  }
}

void ParticleEmitter::Spawn(int count) {
  if (count <= 0) return;
  // Emitters share this source, so the order in which they spawn affects what each one draws.
  RandomSource& random = RenderWorld::Current().particleRandom;
  const Vec3 origin = Self().Position();
  const Quat rotation = Self().Rotation();
  for (int i = 0; i < count && std::ssize(particles) < maxParticles; ++i) {
    // Tilting away from up by at most `spread` and then turning about up fills a cone; the
    // object's rotation aims it. A spread of 0 sends everything straight along the object's own
    // up.
    const float tilt = random.Range(0.0f, spread), turn = random.Range(0.0f, 360.0f);
    const Vec3 direction = rotation * (Euler(0, turn, 0) * (Euler(tilt, 0, 0) * kUp));
    // `speed` is the upper end: 10 gives between 7 and 10, which Reach counts on. The position is
    // in the world, so particles stay behind when the emitter moves.
    particles.push_back({origin, direction * speed * random.Range(0.7f, 1.0f), 0});
  }
}

void ParticleEmitter::OnEnable() {
  // Starts the clock at the present, or the first CatchUp would make up the time before enabling.
  now = Time::Now();
  Enlist(RenderWorld::Current().emitters, this);
}

void ParticleEmitter::OnDisable() {
  Dismiss(RenderWorld::Current().emitters, this);
  particles.clear();
}

void WorldSprite::Describe(Schema<WorldSprite>& s) {
  s.Required("sprite", &WorldSprite::sprite);
  s.Field("size", &WorldSprite::size);
}

void WorldSprite::OnEnable() { Enlist(RenderWorld::Current().sprites, this); }
void WorldSprite::OnDisable() { Dismiss(RenderWorld::Current().sprites, this); }

void WorldText::Describe(Schema<WorldText>& s) {
  s.Field("text", &WorldText::text);
  s.Field("term", &WorldText::term);
  s.Field("size", &WorldText::size);
  s.Field("color", &WorldText::color);
  s.Field("outline", &WorldText::outline);
  s.Field("outlineColor", &WorldText::outlineColor);
  s.Field("faceCamera", &WorldText::faceCamera);
}

void WorldText::OnLoaded(Checks& checks) {
  CheckSprites(text, checks, "text");
  CheckWordless(text, checks, "text");
}

void WorldText::OnEnable() { Enlist(RenderWorld::Current().texts, this); }
void WorldText::OnDisable() { Dismiss(RenderWorld::Current().texts, this); }

void AddRenderTypes(TypeList& types) {
  // ModelPart, MaterialProperties and SkyLook are not listed, being values that live inside these
  // types.
  types.Add<Model, Mesh, Camera, Sun, Sky, LineRenderer, ParticleEmitter, WorldSprite, WorldText>();
}

}  // namespace engine
