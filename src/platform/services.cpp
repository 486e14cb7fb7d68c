#include "platform/services.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/later.h"

namespace platform {

void StandInReview::Request(Callback<std::optional<Ticket>, std::string> done) {
  PerLaunch<LaterFrames>().Add([done = std::move(done), ticket = Ticket{++tickets}] { done(ticket, ""); });
}

void StandInReview::Launch(Ticket, Callback<std::string> done) {
  PerLaunch<LaterFrames>().Add([done = std::move(done)] { done(""); });
}

void StandInOnlineServices::Initialise(std::string environment, Callback<std::string> done) {
  LogInfo("online services stand-in, environment {}", environment);
  PerLaunch<LaterFrames>().Add([done = std::move(done)] { done(""); });
}

Device::~Device() { Reap(); }

void Device::Reap() {
  // With WNOHANG, waitpid gives 0 for a child still running, which stays listed. An ended child
  // gives its id and an error gives -1; both leave the list.
  std::erase_if(children, [](int child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

bool Device::OpenUrl(std::string_view url) {
  // Openers that have ended since the last call are collected here, or they would stay as zombies
  // until the Device goes.
  Reap();
  const auto scheme = url.find("://");
  const std::string_view name = scheme == std::string_view::npos ? std::string_view() : url.substr(0, scheme);
  const bool web = name == "http" || name == "https";
  // For https the separator stands at 5, so a text of length 8 has nothing after it and is
  // refused. Case counts: HTTPS is refused too.
  if (!web || url.size() == scheme + 3 || url.find_first_of(" \t\r\n") != std::string_view::npos) {
    LogWarning("refused to open \"{}\": only http and https addresses open", url);
    return false;
  }
  // The spawn call wants writable, null-terminated text, which a string_view does not promise,
  // hence the copies.
  std::string program = opener, address(url);
  char* arguments[] = {program.data(), address.data(), nullptr};
  int child = 0;
  const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
  if (error != 0) {
    LogWarning("cannot open {}: {} is not available ({})", url, opener, std::strerror(error));
    return false;
  }
  children.push_back(child);
  return true;
}

void ProvidePlatform(Runtime& runtime, const PlatformOptions& options) {
  // Comes first, so that when the folder is in use the exception leaves before any other service
  // is provided.
  runtime.Provide(std::make_shared<PreferenceStore>(options.dataFolder, options.fileCalls));
  auto log = std::make_shared<AnalyticsLog>(options.dataFolder + "/analytics.jsonl", options.analyticsLimit);
  runtime.Provide<GameAnalytics>(std::make_shared<StandInGameAnalytics>(log));
  runtime.Provide<AppAnalytics>(std::make_shared<StandInAppAnalytics>(log));
  auto ads = std::make_shared<StandInAds>();
  runtime.Provide<StandInAds>(ads);
  runtime.Provide<AdMediation>(ads);
  runtime.Provide<StoreReview>(std::make_shared<StandInReview>());
  runtime.Provide<OnlineServices>(std::make_shared<StandInOnlineServices>());
  runtime.Get<Device>();
}

}  // namespace platform
