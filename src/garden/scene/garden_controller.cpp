/*
 * Connects screen taps, the garden's entity world and the inventory. CustomRaycaster turns a touch
 * into a ray and calls OnHit on the receiver it meets; plots pass the point to GardenController,
 * while plants and fruits create an event entity in their world. The controller is initialised on
 * creation, builds the world on start, steps it on update and destroys it at the end. Signals
 * raised by that world are forwarded to process-wide ones, through which the crop button is
 * switched and the crop feedback is played.
 */
#include "garden/scene/garden_controller.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/scene_tweens.h"
#include "framework/helpers/debug.h"
#include "framework/services/service_locator.h"
#include "shell/ui/animations.h"

namespace garden {

namespace {

constexpr int kSeedTypeId = 143357211;
constexpr float kEffectSeconds = 3;

// The interface is not a Component, hence the dynamic_cast. Disabled receivers are passed over,
// and of several enabled ones the first in component order takes the tap.
ICustomInputLister* TapReceiverOn(const SceneObject& object) {
  for (const std::unique_ptr<Component>& component : object.Components()) {
    auto* receiver = dynamic_cast<ICustomInputLister*>(component.get());
    if (receiver && component->IsEnabled()) return receiver;
  }
  return nullptr;
}

}  // namespace

void SoundManager::Init() {
  for (int i = 0; i < poolSize; ++i) AddSource();
  if (soundVolume) soundVolume->OnValueChanged.AddListener(this, &SoundManager::ApplyVolume);
  isInitialized = true;
}

AudioSource& SoundManager::AddSource() {
  AudioSource& source = Self().Add<AudioSource>();
  source.playOnAwake = false;
  pool.push_back({&source, 1});
  return source;
}

void SoundManager::ApplyVolume() {
  for (const Voice& voice : pool) {
    // The volume asked for is stored apart from the source's, so a new factor applies to it and
    // not to an already scaled value: 0.5 at factor 0.4 plays at 0.2, and at factor 1 returns to
    // 0.5.
    if (voice.source) voice.source->volume = voice.volume * VolumeFactor();
  }
}

void SoundManager::PlaySound(SoundClip* clip, float volume, float pitch) {
  Voice* free = nullptr;
  for (Voice& voice : pool) {
    if (voice.source && !voice.source->IsPlaying()) {
      free = &voice;
      break;
    }
  }
  if (!free) {
    AddSource();
    // Taken only after AddSource, because its push_back can move the voices and invalidate earlier
    // pointers. The pool does not shrink, so it ends up as large as the most sounds that
    // overlapped.
    free = &pool.back();
  }
  free->volume = volume;
  AudioSource& source = *free->source;
  source.clip = clip;
  source.volume = volume * VolumeFactor();
  source.pitch = pitch;
  source.Play();
}

void CustomRaycaster::OnEnable() {
  // Only the fingers of the screen go through Input; a key's finger is the interface's own and never casts.
  ListenWhileEnabled(Input::Current().OnPointerDown, [this](const PointerEvent& pointer) { Cast(pointer.position); });
}

void CustomRaycaster::Cast(Vec2 screenPoint) {
  const Camera* camera = Self().Get<Camera>();
  if (!camera) return;
  const Vec3 direction = camera->ScreenDirection(screenPoint, Input::Current().ScreenSize());
  const std::optional<RaycastHit> hit =
      Physics::Current().Raycast(Self().Position(), direction, maxDistance, raycastMask, Triggers::Hit);
  // A miss ends the tap here, and so does a collider whose object has no enabled receiver; nothing
  // behind it is tried.
  if (!hit || !hit->collider) return;
  if (ICustomInputLister* receiver = TapReceiverOn(hit->collider->Self())) receiver->OnHit(hit->point);
}

void PlantingPlotController::OnCreate() { controller = Self().GetInParents<GardenController>(); }

void PlantingPlotController::OnHit(Vec3 hitPoint) {
  if (controller) controller->OnPlotClicked(*this, hitPoint);
}

void ClickPlantProtoActionListener::OnHit(Vec3 hitPoint) {
  // The view can still be in the scene when its entity is gone, so the entity is checked before an
  // event refers to it.
  if (!_plantView || !_plantView->world || !_plantView->world->IsAlive(_plantView->PackedEntity)) return;
  ecs::World& world = *_plantView->world;
  // The plant's box stands in front of its fruits from most angles, so a tap on a bearing plant takes its ripe fruit
  // nearest the point.
  FruitView* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (FruitView* fruit : _plantView->Self().GetAllInChildren<FruitView>()) {
    // A fruit counts only when it belongs to the plant's world and its entity still resolves; the
    // next line then keeps those that are fully grown and not yet tagged as cropped. With ripe
    // fruits at distances 0.8 and 0.3 and an unripe one at 0.1, the one at 0.3 is taken.
    const std::optional<Entity> entity = fruit->world == &world ? world.Resolve(fruit->PackedEntity) : std::nullopt;
    if (!entity || !world.Has<GrowCompletedTag>(*entity) || world.Has<CropTag>(*entity)) continue;
    const float distance = glm::distance(fruit->Self().Position(), hitPoint);
    if (distance < nearestDistance) {
      nearest = fruit;
      nearestDistance = distance;
    }
  }
  if (nearest) {
    // The event is a component on an entity of its own, so the tap itself changes neither plant
    // nor fruit.
    world.Add<ClickFruitInputEvent>(world.Create(), {nearest});
  } else {
    world.Add<ClickPlantInputEvent>(world.Create(), {_plantView});
  }
}

void ClickFruitProtoActionListener::OnHit(Vec3) {
  if (!_fruitView || !_fruitView->world || !_fruitView->world->IsAlive(_fruitView->PackedEntity)) return;
  ecs::World& world = *_fruitView->world;
  // Ripeness is not tested here, unlike in the plant's listener: a tap on any living fruit makes
  // the event.
  world.Add<ClickFruitInputEvent>(world.Create(), {_fruitView});
}

void UICropButton::Disable() {
  Self().SetActive(false);
  // The variable is cleared by hand so that hiding the button in mid-press cannot leave it reading
  // as held.
  _cropButtonBoolVariable->SetValue(false);
}

void CropButtonStateHandler::OnStart() {
  _cropButton->Disable();
  Listen(Signal<SwitchStateCropButtonSignal>(), &CropButtonStateHandler::Switch);
}

void CropButtonStateHandler::OnDestroy() {
  Unlisten(Signal<SwitchStateCropButtonSignal>(), &CropButtonStateHandler::Switch);
}

void CropButtonStateHandler::Switch(bool show) {
  if (!_cropButton) return;
  if (show) {
    _cropButton->Enable();
  } else {
    _cropButton->Disable();
  }
}

void ParticleBurst::OnStart() {
  for (ParticleEmitter* emitter : Self().GetAllInChildren<ParticleEmitter>()) {
    emitter->Stop();
    // Stop ends the emitter's own emission, then the burst is emitted. The count is per emitter:
    // three emitters with a count of 16 give 48 particles.
    emitter->Emit(count);
  }
}

void GardenController::Init() {
  if (!_player) throw std::runtime_error("Player IS NUll");
  library = &ServiceLocator::Get<DescriptionsLibrary>();
  inventory = &ServiceLocator::Get<PlayerInventory>();
  builder = &ServiceLocator::Get<IGardenEntityBuilder>();
  Listen(Signal<OnFruitCropSignal>(), &GardenController::OnFruitCropped);
  // The sound manager can also be initialised on its own; the test keeps it from filling its pool
  // and subscribing twice.
  if (_soundManager && !_soundManager->IsInitialized()) _soundManager->Init();
  // Set last, so a throw above leaves it false and OnStart then builds no world.
  isInitialized = true;
}

void GardenController::OnStart() {
  if (!isInitialized) return;
  startup = std::make_unique<EcsStartup>();
  GardenContext& context = startup->Context();
  // The world's signals reach the scene through the process-wide ones.
  context.SwitchStateCropButtonSignal.AddListener(
      this, [](bool show) { Signal<SwitchStateCropButtonSignal>().Invoke(show); });
  context.OnFruitCropSignal.AddListener(
      this, [](int id, Vec3 position) { Signal<OnFruitCropSignal>().Invoke(id, position); });
  context.ShowMessageSignal.AddListener(
      this, [](const std::string& text) { Signal<shell::ShowMessageSignal>().Invoke(text); });
  startup->Init();
  startup->RegisterPlayer(_player->Self());
}

void GardenController::OnUpdate() {
  if (startup) startup->UpdateLoop();
}

void GardenController::OnDestroy() {
  // There is no world when OnStart returned early, hence the test.
  if (startup) startup->Destroy();
  startup.reset();
  Unlisten(Signal<OnFruitCropSignal>(), &GardenController::OnFruitCropped);
}

void GardenController::OnTriggerEnter(Collider& other) { SetPlayerInGarden(other, true); }
void GardenController::OnTriggerExit(Collider& other) { SetPlayerInGarden(other, false); }

void GardenController::SetPlayerInGarden(Collider& other, bool inside) {
  // Trigger pairs do not meet, so the player's trigger never touches the area's: its capsule does, with the provider
  // on the trigger below it.
  if (!other.Self().GetInChildren<world::PlayerInteracterProvider>(true)) return;
  if (_settings->IsPlayerInGardenBoolVariable) _settings->IsPlayerInGardenBoolVariable->SetValue(inside);
}

void GardenController::OnPlotClicked(PlantingPlotController&, Vec3 worldPosition) {
  const InventoryItem* item = inventory ? inventory->EquippedItem() : nullptr;
  // An empty hand, an item other than a seed or a used-up stack makes the tap do nothing.
  if (!item || item->TypeId != kSeedTypeId || item->Count <= 0) return;
  // A bag saved with a seed that the content no longer has keeps it, and plants nothing.
  const SeedDescription* seed = library->FindSeedDescription(item->Id);
  if (!seed) {
    DebugDispatcher::LogError(fmt::format("No seed description has the id {}; nothing is planted", item->Id), Name());
    return;
  }
  if (const Template* pit = _settings->SeedPitTemplate) {
    SceneObject& instance = pit->Instantiate(worldPosition, Quat(1, 0, 0, 0));
    // The pit appears at half size and springs to full size, with OutBack overshooting a little
    // before it settles; the object is removed after 3 seconds.
    instance.SetLocalScale(Vec3(0.5f));
    ScaleTo(instance, Vec3(1), 1).SetEase(Ease::OutBack);
    instance.DestroyAfter(kEffectSeconds);
  }
  builder->CreateSeed(*seed, worldPosition);
  // The last seed takes the count from 1 to 0, which removes the item from the bag and unequips
  // it. `item` may then be destroyed, so nothing below this line may use it.
  inventory->ChangeItemCount(item->SlotId, -1);
  if (_soundManager) _soundManager->PlaySound(_settings->PlantFruitAudioClip, 1, 1);
  PlayEffect(_settings->PlantSeedParticleTemplate, worldPosition);
}

void GardenController::EquipFirstSeed() {
  if (!inventory) return;
  for (const std::shared_ptr<InventoryItem>& item : inventory->Items()) {
    if (item->TypeId == kSeedTypeId && item->Count > 0) {
      // Equip takes a slot number, and SlotId serves because the inventory keeps it equal to the
      // list index.
      inventory->Equip(item->SlotId);
      return;
    }
  }
}

// Reached through the process-wide signal, which OnStart feeds from the world's own.
void GardenController::OnFruitCropped(int, Vec3 position) {
  if (_soundManager) _soundManager->PlaySound(_settings->CropFruitAudioClip, 1, 1);
  PlayEffect(_settings->CropFruitParticleTemplate, position);
}

void GardenController::PlayEffect(const Template* effect, Vec3 position) {
  // A setting without a template plays no effect; otherwise the instance removes itself, so no
  // reference to it is kept.
  if (effect) effect->Instantiate(position, Quat(1, 0, 0, 0)).DestroyAfter(kEffectSeconds);
}

}  // namespace garden
