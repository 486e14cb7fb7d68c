/*
 * Starts the shipped game from its Bootstrap scene and checks which services exist at the moment
 * each registration line is logged. A log callback takes a snapshot of the registered services for
 * every line it listens to. When the start-up is through, the snapshots are compared with a table
 * that gives, per line, how many services of one ordered list must be there. A service registered
 * too early, too late or not at all thus shows up at a certain line.
 */
#include "shell/services/service_locator_initializer.h"

#include "framework/analytics/analytics_service.h"
#include "framework/services/service_locator.h"
#include "framework/services/update_services.h"
#include "garden/ecs/garden_world.h"
#include "garden/shops/fruit_shop.h"
#include "garden/shops/seed_shop.h"
#include "minigames/chopping/lumber.h"
#include "monetization/ads/ads_service.h"
#include "monetization/review/review_service.h"
#include "progression/boosters/boosters.h"
#include "support/test_game.h"
#include "tycoon/objects/tycoon_object.h"

namespace shell {
namespace {

using tests::TestGame;

// The shipped start-up registers every global service in one fixed order, each of its lines from the initializer:
// what is registered when each line is logged shows where every step stands.
TEST(ServiceLocatorInitializer, TheShippedStartUpRegistersEveryServiceInItsOrder) {
  // Names with a probe each, in the order they must appear. A probe looks the service up when it
  // is called, so the same list can be asked again at every log line. The first one is no service:
  // the library asset exists beforehand and counts as ready once it has rewarded boosters.
  const std::vector<std::pair<std::string, std::function<bool()>>> services{
      {"boosters library",
       [] { return !Assets::Current().Find<progression::BoostersLibrary>("Boosters")->RewardedBoosters().empty(); }},
      {"AnalyticsService", [] { return ServiceLocator::Find<AnalyticsService>() != nullptr; }},
      {"AndroidReviewService", [] { return ServiceLocator::Find<monetization::AndroidReviewService>() != nullptr; }},
      {"IAdsService", [] { return ServiceLocator::Find<monetization::IAdsService>() != nullptr; }},
      {"DescriptionsLibrary", [] { return ServiceLocator::Find<garden::DescriptionsLibrary>() != nullptr; }},
      {"GameSettings", [] { return ServiceLocator::Find<garden::GameSettings>() != nullptr; }},
      {"GardenSettings", [] { return ServiceLocator::Find<garden::GardenSettings>() != nullptr; }},
      {"GardenServiceDescription", [] { return ServiceLocator::Find<garden::GardenServiceDescription>() != nullptr; }},
      {"ILootPicker", [] { return ServiceLocator::Find<garden::ILootPicker>() != nullptr; }},
      {"PlayerInventory", [] { return ServiceLocator::Find<garden::PlayerInventory>() != nullptr; }},
      {"IInventoryIncomeService", [] { return ServiceLocator::Find<garden::IInventoryIncomeService>() != nullptr; }},
      {"IGardenEntityBuilder", [] { return ServiceLocator::Find<garden::IGardenEntityBuilder>() != nullptr; }},
      {"LumberStorage", [] { return ServiceLocator::Find<minigames::LumberStorage>() != nullptr; }},
      {"TycoonObjectsService", [] { return ServiceLocator::Find<tycoon::TycoonObjectsService>() != nullptr; }},
      {"PlayTimeService", [] { return ServiceLocator::Find<PlayTimeService>() != nullptr; }},
      {"SeedStockInventory", [] { return ServiceLocator::Find<garden::SeedStockInventory>() != nullptr; }},
  };
  // The line, and how many of the services above, in their order, are there when it is logged.
  const std::vector<std::pair<std::string, size_t>> expected{
      {"ServiceRegistration: Online services initialized", 1},
      {"ServiceRegistration: AnalyticsService initialized", 2},
      {"ServiceRegistration: AndroidReviewService initialized", 3},
      {"ServiceRegistration: MediationAdsService initialized", 4},
      {"ServiceRegistration: LumberStorage initialized", 13},
      {"ServiceRegistration: TycoonObjectsService initialized", 14},
      {"GameInitializer: Initialized: ServiceRegistration", 16},
  };
  // Per line heard, the names of the services that were there at that moment.
  std::vector<std::pair<std::string, std::vector<std::string>>> heard;
  TestGame::Options options{.shippedContent = true, .firstScene = "Bootstrap"};
  // Holds references to the two lists above, which are declared before the game and so outlive it.
  options.onLog = [&](std::string_view line) {
    // Registration lines are taken by their prefix, the closing line by its full text, since the
    // initializer logs other lines as well.
    if (!line.starts_with("ServiceRegistration: ") && line != "GameInitializer: Initialized: ServiceRegistration") {
      return;
    }
    std::vector<std::string> there;
    for (const auto& [name, registered] : services) {
      if (registered()) there.push_back(name);
    }
    heard.emplace_back(line, std::move(there));
  };
  TestGame game("", options);
  // Stops at the closing line, or after 600 frames if it never comes. The test for an empty list
  // must stand before back(), which needs an element.
  for (int frame = 0; frame < 600 && (heard.empty() || !heard.back().first.starts_with("GameInitializer")); ++frame) {
    game.Frames(1);
  }
  std::vector<std::string> lines;
  for (const auto& [line, there] : heard) lines.push_back(line);
  // Must end the test on a mismatch, because the loop below indexes both lists by the same number.
  // The message shows the lines that did come.
  ASSERT_EQ(heard.size(), expected.size()) << fmt::format("{}", fmt::join(lines, "\n"));
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [line, count] = expected[i];
    EXPECT_EQ(heard[i].first, line);
    std::vector<std::string> first;
    // Takes the first names of the ordered list. For LumberStorage the count is 13, nine more than
    // at the line before: eight services register in between without a line of their own, and
    // TycoonObjectsService must not be there yet.
    for (size_t s = 0; s < count; ++s) first.push_back(services[s].first);
    // Both lists keep the order of the services table, so plain equality finds a missing name as
    // well as one too many.
    EXPECT_EQ(heard[i].second, first) << "when " << line << " is logged";
  }
}

}  // namespace
}  // namespace shell
