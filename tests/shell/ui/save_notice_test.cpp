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
)";

// A save that cannot be written is told once a launch in the message popup, and every later save tries again.
TEST(SaveNoticePopup, AFailedSaveIsToldOnceALaunchAndTriedAgain) {
  TestGame game(kNotices);
  std::vector<InfoPopupCommand> shown;
  const auto watch = [&] {
    game.GetAsset<ShowInfoPopupEventChannel>("ShowInfoPopup")
        .Action.AddListener(&game.owner, [&](const InfoPopupCommand& command) { shown.push_back(command); });
  };
  watch();
  // A folder in the way of the file that a save writes first makes every save fail, as a full disk does.
  const std::string blocker = PerLaunch<PreferenceStore>().FilePath() + ".new";
  std::filesystem::create_directory(blocker);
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

  std::filesystem::remove(blocker);
  SaveSystem::Instance().Save();
  game.Relaunch(1);
  int64_t gold = 0;
  EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
  EXPECT_EQ(gold, 3);

  // The next launch tells its own first failure again.
  shown.clear();
  watch();
  std::filesystem::create_directory(blocker);
  SaveSystem::Instance().Save();
  SaveSystem::Instance().Save();
  EXPECT_EQ(game.TakeErrors().size(), 2u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Message, "Not saved");
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace shell
