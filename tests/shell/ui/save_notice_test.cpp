#include <filesystem>

#include "framework/save/save_system.h"
#include "platform/preferences.h"
#include "shell/ui/screens.h"
#include "support/test_game.h"

namespace shell {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tests::TestGame;

constexpr std::string_view kNotices = R"(
terms:
  t.restored: [Restored]
  t.anew: [Anew]
  t.failed: [Not saved]
  t.noRoom: [No room]
  t.noPermission: [Not allowed]
assets:
  - { type: ShowInfoPopupEventChannel, name: ShowInfoPopup }
  - { type: VisualTypeIdentifier, name: Warning }
objects:
  - name: Notices
    components:
      - SaveNoticePopup:
          showEventChannel: ShowInfoPopup
          visualType: Warning
          olderSaveRestored: t.restored
          startedAnew: t.anew
          saveFailed: t.failed
          noRoomToSave: t.noRoom
          noPermissionToSave: t.noPermission
)";

/// File calls whose opening of a save's file, or of the folder's lock, fails with the error chosen for it.
class FailingCalls : public FileCalls {
 public:
  int OpenLock(const std::string& path) override {
    return lockError ? (errno = lockError, -1) : FileCalls::OpenLock(path);
  }
  int Open(const std::string& path) override { return error ? (errno = error, -1) : FileCalls::Open(path); }

  int lockError = 0, error = 0;
};

struct Watched {
  explicit Watched(TestGame::Options options = {}) : game(kNotices, std::move(options)) { Watch(); }
  void Watch() {
    game.GetAsset<ShowInfoPopupEventChannel>("ShowInfoPopup")
        .Action.AddListener(&game.owner, [this](const InfoPopupCommand& command) { shown.push_back(command); });
  }
  TestGame game;
  std::vector<InfoPopupCommand> shown;
};

// A save that cannot be written is told once a launch in the message popup, and every later save tries again.
TEST(SaveNoticePopup, AFailedSaveIsToldOnceALaunchAndTriedAgain) {
  auto calls = std::make_shared<FailingCalls>();
  Watched watched({.fileCalls = calls});
  TestGame& game = watched.game;
  std::vector<InfoPopupCommand>& shown = watched.shown;
  calls->error = EIO;
  for (int gold = 1; gold <= 3; ++gold) {
    SaveSystem::Instance().SetObscuredLong("gold", gold);
    SaveSystem::Instance().Save();
  }
  EXPECT_EQ(game.TakeErrors().size(), 3u) << "each failure is logged";
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Message, "Not saved");
  EXPECT_EQ(shown[0].Type, game.GetAsset<VisualTypeIdentifier>("Warning").Id());
  shown[0].OnConfirm();
  EXPECT_EQ(shown.size(), 1u) << "nothing else waits";

  calls->error = 0;
  SaveSystem::Instance().Save();
  game.Relaunch(1);
  int64_t gold = 0;
  EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
  EXPECT_EQ(gold, 3);

  // The next launch tells its own first failure again.
  shown.clear();
  watched.Watch();
  calls->error = EIO;
  SaveSystem::Instance().Save();
  SaveSystem::Instance().Save();
  EXPECT_EQ(game.TakeErrors().size(), 2u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Message, "Not saved");
}

// The message names the cause that the save met.
TEST(SaveNoticePopup, AFailedSaveNamesItsCause) {
  for (const auto& [error, message] :
       {std::pair{ENOSPC, "No room"}, std::pair{EDQUOT, "No room"}, std::pair{EACCES, "Not allowed"},
        std::pair{EROFS, "Not allowed"}, std::pair{EIO, "Not saved"}}) {
    SCOPED_TRACE(error);
    auto calls = std::make_shared<FailingCalls>();
    Watched watched({.fileCalls = calls});
    calls->error = error;
    SaveSystem::Instance().Save();
    watched.game.TakeErrors();
    ASSERT_EQ(watched.shown.size(), 1u);
    EXPECT_EQ(watched.shown[0].Message, message);
  }
}

// A data folder that cannot be written still plays the save that it holds, and the player is told at once that
// progress cannot be kept.
TEST(SaveNoticePopup, AFolderThatCannotBeWrittenPlaysItsSaveAndIsTold) {
  auto calls = std::make_shared<FailingCalls>();
  Watched watched({.fileCalls = calls});
  TestGame& game = watched.game;
  SaveSystem::Instance().SetObscuredLong("gold", 359);
  SaveSystem::Instance().Save();
  for (const int error : {EROFS, EACCES, EIO}) {
    SCOPED_TRACE(error);
    calls->lockError = error;
    game.Relaunch(1);
    watched.shown.clear();
    watched.Watch();
    game.Frames(2);
    ASSERT_EQ(watched.shown.size(), 1u);
    EXPECT_EQ(watched.shown[0].Message, "Not allowed");
    int64_t gold = 0;
    EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
    EXPECT_EQ(gold, 359);
    SaveSystem::Instance().SetObscuredLong("gold", 400);
    SaveSystem::Instance().Save();
    EXPECT_EQ(watched.shown.size(), 1u) << "told once";
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre(::testing::HasSubstr("cannot save"), ::testing::HasSubstr("cannot save")));
  }
}

}  // namespace
}  // namespace shell
