#pragma once

// The outside services of one launch, each behind an interface with a stand-in for machines that have none. The
// stand-ins answer on a later frame and never fail. ProvidePlatform gives the launch all of them, so that game code
// reaches each through `PerLaunch<Interface>()`.

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/preferences.h"

namespace platform {

/// The application store's in-app review: a request gives a ticket, with which the review flow is launched.
class StoreReview {
 public:
  struct Ticket {
    int64_t id = 0;
  };

  virtual ~StoreReview() = default;

  /// `done` gets a ticket, or none and the name of the error.
  virtual void Request(Callback<std::optional<Ticket>, std::string> done) = 0;
  /// `done` gets the name of the error, or an empty text when the flow ended well.
  virtual void Launch(Ticket ticket, Callback<std::string> done) = 0;
};

class StandInReview final : public StoreReview {
 public:
  void Request(Callback<std::optional<Ticket>, std::string> done) override;
  void Launch(Ticket ticket, Callback<std::string> done) override;

 private:
  int64_t tickets = 0;
};

/// The core of the online services, which others build on.
class OnlineServices {
 public:
  virtual ~OnlineServices() = default;

  /// `done` gets the error's message, or an empty text on success.
  virtual void Initialise(std::string environment, Callback<std::string> done) = 0;
};

class StandInOnlineServices final : public OnlineServices {
 public:
  void Initialise(std::string environment, Callback<std::string> done) override;
};

/// What the game may ask of the device itself.
class Device {
 public:
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  /// Opens an http or https address in the user's browser, with no shell between. Anything else is refused. Returns
  /// false, having logged why, when the address was refused or no browser could be started.
  bool OpenUrl(std::string_view url);

  /// Pixels per point of the screen; the window sets it.
  float density = 1;
  /// The program that opens addresses, looked up on the PATH, which gets the address as its one argument.
  std::string opener = "xdg-open";

 private:
  void Reap();

  std::vector<int> children;
};

struct PlatformOptions {
  std::string dataFolder;
  /// The preference store's file calls; tests fail them.
  std::shared_ptr<FileCalls> fileCalls = std::make_shared<FileCalls>();
  /// The stand-ins' file of analytics lines grows to about this many bytes before it starts anew.
  size_t analyticsLimit = 8 << 20;
};

/// Makes the launch's preference store on the data folder, and its stand-in services. Throws FolderInUse when
/// another game holds the folder. StandInAds is also provided under its own type, for tests to steer.
void ProvidePlatform(Runtime& runtime, const PlatformOptions& options);

}  // namespace platform
