#include "garden/descriptions/descriptions.h"
#include "garden/garden_services.h"
#include "garden/layer.h"
#include "garden/scene/garden_controller.h"
#include "garden/views/plant_preset_generator.h"
#include "garden/views/style_setters.h"

namespace garden {

void AddGardenTypes(TypeList& types) {
  types.Add<FruitDescriptionContainer, GardenServiceDescriptionContainer, ItemAbilityDescriptionContainer,
            ItemDescriptionContainer, SeedDescriptionContainer, SeedStockContainer, SeedStockDescriptionContainer,
            ToolDescriptionContainer, DescriptionsLibraryContainer, GardenSettings, GameSettings,
            GardenServiceRegistration, PlantView, FruitView, SoundManager, CustomRaycaster, PlantingPlotController,
            ClickPlantProtoActionListener, ClickFruitProtoActionListener, UICropButton, CropButtonStateHandler,
            ParticleBurst, GardenController, ImageColorVisualStileSetter, ImageSpriteVisualStileSetter,
            TextColorVisualStileSetter, TextValueVisualStileSetter, PlantPresetGenerator>();
}

}  // namespace garden
