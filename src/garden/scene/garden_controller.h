#pragma once

// The garden in the scene. GardenController, at the root of the garden area, owns and steps the garden world, plants
// the equipped seed where a plot is tapped, plays the plant and crop feedback, and sets the player-in-garden variable
// from its trigger. Taps reach the garden through CustomRaycaster on the main camera: a finger of the screen that goes
// down casts a ray (interface elements under it do not stop it; a key's finger never casts one) and the receiver on
// the collider hit, a plot, a plant or a fruit, gets the point. The crop button is a hold button that the crop systems
// show and hide through SwitchStateCropButtonSignal; while held it sets the settings' crop-button variable.

#include "garden/ecs/garden_world.h"
#include "shell/startup/initializable.h"
#include "world/character/player_controller.h"
#include "world/controls/input_data.h"

namespace garden {

class GardenController;

/// Show (true) or hide the crop button; raised by the garden scene for its world's crop systems.
struct SwitchStateCropButtonSignal : Event<bool> {};
/// A fruit of that id went into the inventory from that world position.
struct OnFruitCropSignal : Event<int, Vec3> {};

/// The garden's pool of sound sources: a sound takes the first idle source, and a new one when all are busy.
class SoundManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<SoundManager>& s) {
    s.Field("poolSize", &SoundManager::poolSize);
    s.Field("soundVolume", &SoundManager::soundVolume);
  }
  void Init() override;
  /// At `volume` times the sound volume, when one is given.
  void PlaySound(SoundClip* clip, float volume, float pitch);
  [[nodiscard]] size_t PoolCount() const { return pool.size(); }

  int poolSize = 5;
  /// The settings' sound volume, which every sound of the pool follows, also while it plays.
  Ref<FloatVariable> soundVolume;

 private:
  struct Voice {
    Ref<AudioSource> source;
    float volume = 1;  // as PlaySound asked
  };

  AudioSource& AddSource();
  void ApplyVolume();
  [[nodiscard]] float VolumeFactor() const { return soundVolume ? soundVolume->Value() : 1; }

  std::vector<Voice> pool;
};

/// Something in the world that takes taps at a point.
class ICustomInputLister {
 public:
  virtual ~ICustomInputLister() = default;
  virtual void OnHit(Vec3 hitPoint) = 0;
};

/// Casts the tap ray from its camera for each finger of the screen that goes down, and hands the hit point to the tap
/// receiver on the collider that the ray meets first.
class CustomRaycaster final : public Component {
 public:
  static void Describe(Schema<CustomRaycaster>& s) {
    s.Field("raycastMask", &CustomRaycaster::raycastMask);
    s.Field("maxDistance", &CustomRaycaster::maxDistance);
  }
  /// The tap at a screen point, as a finger going down there does it.
  void Cast(Vec2 screenPoint);

  LayerMask raycastMask;
  float maxDistance = 100;

 private:
  void OnEnable() override;
};

/// A patch of soil: a tap plants the equipped seed at the point tapped.
class PlantingPlotController final : public Component, public ICustomInputLister {
 public:
  void OnHit(Vec3 hitPoint) override;

 private:
  void OnCreate() override;

  Ref<GardenController> controller;
};

/// On a plant's template: a tap becomes a ClickFruitInputEvent for the plant's ripe fruit nearest the point, or a
/// ClickPlantInputEvent for the garden's systems when no fruit of it is ripe.
class ClickPlantProtoActionListener final : public Component, public ICustomInputLister {
 public:
  static void Describe(Schema<ClickPlantProtoActionListener>& s) {
    s.Sibling("_plantView", &ClickPlantProtoActionListener::_plantView);
  }
  void OnHit(Vec3 hitPoint) override;

 private:
  Ref<PlantView> _plantView;
};

/// On a fruit's template: a tap becomes a ClickFruitInputEvent for the garden's systems.
class ClickFruitProtoActionListener final : public Component, public ICustomInputLister {
 public:
  static void Describe(Schema<ClickFruitProtoActionListener>& s) {
    s.Sibling("_fruitView", &ClickFruitProtoActionListener::_fruitView);
  }
  void OnHit(Vec3 hitPoint) override;

 private:
  Ref<FruitView> _fruitView;
};

/// The crop button: a hold button whose variable reads true while held; hiding it lets go.
class UICropButton final : public world::UIVirtualButton {
 public:
  static void Describe(Schema<UICropButton>& s) {
    s.Inherit<world::UIVirtualButton>();
    s.Required("_cropButtonBoolVariable", &UICropButton::_cropButtonBoolVariable);
  }
  void Enable() { Self().SetActive(true); }
  void Disable();

 private:
  Ref<BoolVariable> _cropButtonBoolVariable;
};

/// Shows and hides the crop button on SwitchStateCropButtonSignal; the button starts hidden at every scene start.
class CropButtonStateHandler final : public Component {
 public:
  static void Describe(Schema<CropButtonStateHandler>& s) {
    s.Required("_cropButton", &CropButtonStateHandler::_cropButton);
    s.Field("startState", &CropButtonStateHandler::startState);
  }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Switch(bool show);

  Ref<UICropButton> _cropButton;
  bool startState = false;
};

/// Puffs the emitters on its object and below once, as an effect starts.
class ParticleBurst final : public Component {
 public:
  static void Describe(Schema<ParticleBurst>& s) { s.Field("count", &ParticleBurst::count); }

  int count = 16;

 private:
  void OnStart() override;
};

/// The garden area: owns the garden world from its start to its destruction and plants on tapped plots.
class GardenController final : public Component, public IInitializable {
 public:
  static void Describe(Schema<GardenController>& s) {
    s.Required("_settings", &GardenController::_settings);
    s.Sibling("_soundManager", &GardenController::_soundManager);
    s.Field("_player", &GardenController::_player);
    s.Method("EquipFirstSeed", &GardenController::EquipFirstSeed);
  }
  /// Throws "Player IS NUll" without a player.
  void Init() override;
  /// Plants the equipped seed at the point: a seed pit, the plant, one seed fewer in the slot, and the feedback.
  void OnPlotClicked(PlantingPlotController& plot, Vec3 worldPosition);

  /// Equips the first seed stack in the bag, if there is one: the quick hand of scripted runs.
  void EquipFirstSeed();

  [[nodiscard]] EcsStartup* Startup() const { return startup.get(); }

 private:
  void OnCreate() override { Init(); }
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void SetPlayerInGarden(Collider& other, bool inside);
  void OnFruitCropped(int id, Vec3 position);
  void PlayEffect(const Template* effect, Vec3 position);

  Ref<GardenSettings> _settings;
  Ref<SoundManager> _soundManager;
  Ref<world::Player> _player;
  DescriptionsLibrary* library = nullptr;
  PlayerInventory* inventory = nullptr;
  IGardenEntityBuilder* builder = nullptr;
  std::unique_ptr<EcsStartup> startup;
};

}  // namespace garden
