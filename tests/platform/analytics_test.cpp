/*
 * Sends calls through both analytics interfaces into one shared log file and compares the file
 * with the expected JSON text. Each call becomes a line of its own that can be read at once, while
 * the log is still open. A second test fills a log with a small limit and checks that it moves on
 * to a new file, keeping one older file beside it.
 */
#include "platform/analytics.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that does not exist gives an empty list, since the first read already fails.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time apart. The folder is removed before use as
    // well, in case an earlier process with the same id left one behind.
    folder = fs::temp_directory_path() / fmt::format("analytics-{}", ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(AnalyticsTest, WritesOneLinePerCallAtOnce) {
  auto log = std::make_shared<AnalyticsLog>(folder / "analytics.jsonl");
  StandInGameAnalytics gameStandIn(log);
  StandInAppAnalytics appStandIn(log);
  GameAnalytics& game = gameStandIn;
  AppAnalytics& app = appStandIn;
  game.DesignEvent("Ads 0:Rewarded", 12.5);
  // The log still holds the file open here, so the line must have left its buffer with the call
  // itself.
  EXPECT_EQ(Lines(folder / "analytics.jsonl").size(), 1u);
  game.DesignEvent("Open \"shop\"");
  game.AdEvent(AdAction::Show, AnalyticsAdType::RewardedVideo, "CAS", "FarmID");
  game.ResourceEvent(ResourceFlowType::Source, "GOLD", 10, "Harvest", "Carrot");
  game.ProgressionEvent(ProgressStatus::Start, "garden", "", "");
  app.Event("Ad_event", {{"ad_type", "Rewarded"}, {"value", 1.99}, {"quantity", int64_t{1}}});
  app.Purchase("starter", 4.99, "USD", 1);
  // The fields keep a fixed order, as the text is compared exactly. An event without a value has
  // no value field, empty progression parts are left out, the amount 10 is written as 10.0, and an
  // integer parameter stays an integer.
  EXPECT_THAT(
      Lines(folder / "analytics.jsonl"),
      ::testing::ElementsAre(
          R"({"service":"game","kind":"design","name":"Ads 0:Rewarded","value":12.5})",
          R"({"service":"game","kind":"design","name":"Open \"shop\""})",
          R"({"service":"game","kind":"ad","action":"Show","type":"RewardedVideo","sdk":"CAS","placement":"FarmID"})",
          R"({"service":"game","kind":"resource","flow":"Source","currency":"GOLD","amount":10.0,"itemType":"Harvest","itemId":"Carrot"})",
          R"({"service":"game","kind":"progression","status":"Start","parts":["garden"]})",
          R"({"service":"app","kind":"event","name":"Ad_event","parameters":{"ad_type":"Rewarded","value":1.99,"quantity":1}})",
          R"({"service":"app","kind":"purchase","itemId":"starter","value":4.99,"currency":"USD","quantity":1})"));
}

TEST_F(AnalyticsTest, StartsAnewPastItsLimit) {
  {
    auto log = std::make_shared<AnalyticsLog>(folder / "analytics.jsonl", 200);
    StandInGameAnalytics gameStandIn(log);
    GameAnalytics& game = gameStandIn;
    // A line takes about 52 bytes, so twenty come to over 1000 and pass the limit of 200 several
    // times. The bound of 300 leaves room for the line that crosses the limit, and the newest
    // event must be in the current file, not the old one.
    for (int i = 0; i < 20; ++i) game.DesignEvent(fmt::format("event {}", i));
  }
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), 300u);
  EXPECT_LE(fs::file_size(folder / "analytics.jsonl.old"), 300u);
  EXPECT_THAT(Lines(folder / "analytics.jsonl").back(), ::testing::HasSubstr("event 19"));
}

}  // namespace
}  // namespace platform
