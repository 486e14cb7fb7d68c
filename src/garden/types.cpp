/*
 * Adds the garden's types to the list the caller passes in: world, service and style types first,
 * then the shops, then the inventory interface, and last the achievement types. Of the rarity
 * styles, the concrete setters are listed, but not their shared template base or the table entry
 * structs.
 */
#include "garden/descriptions/descriptions.h"
#include "garden/garden_services.h"
#include "garden/generator/plant_preset_generator.h"
#include "garden/hud/inventory_hud.h"
#include "garden/inventory/player_item_equipper.h"
#include "garden/layer.h"
#include "garden/scene/garden_controller.h"
#include "garden/shops/fruit_shop.h"
#include "garden/shops/harvest_achievement_listener.h"
#include "garden/shops/seed_shop.h"
#include "garden/shops/shop_services.h"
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
  // The popup channels and the buy signal add nothing to EventChannel, yet each is a type of its
  // own, so a field such as openEvent cannot be given a channel of another kind.
  types.Add<UIHarvestOpenShopPopupEvent, UIHarvestShopPopupClosedEvent, UIBuySeedStockSignal, SeedShopController,
            UIHarvestItemCardView, UIHarvestCropCardView, UIHarvestShopPopup, UIHarvestOpenRewardPopupEvent,
            UIHarvestClosedRewardPopupEvent, FruitShopController, UIHarvestRewardPopup,
            SeedStockInventoryRegistration>();
  types.Add<UISeedView, UIFruitView, UIToolView, PlayerInventoryHudDescription, PlayerInventoryHud, UIVerticalHider,
            PlayerItemEquipper>();
  // The achievement types come from their own function, which receives the same list.
  AddHarvestAchievementTypes(types);
}

}  // namespace garden
