/*
 * Launches the game on a test's own YAML with a fixed starting clock and a new temporary folder,
 * and gathers what it logs. The constructor prepares types and content once; Launch builds a game
 * from them, and Relaunch does so again on the same folder, so stored data carries over. The
 * destructor ends the game before it deletes the folder, then fails the test on untaken errors.
 */
#include "support/test_game.h"

#include <filesystem>

namespace tests {

namespace {

/// Objects that the test gives without naming a scene belong to the scene "Test".
std::string InTestScene(std::string_view yaml) {
  // Only a key at the start of a line counts, so an indented "scene:" does not stop the default
  // from being added.
  const bool namesScene = yaml.starts_with("scene:") || yaml.find("\nscene:") != std::string_view::npos;
  return namesScene ? std::string(yaml) : "scene: Test\n" + std::string(yaml);
}

std::string MakeDataFolder() {
  // mkdtemp replaces the six X characters in place, so the string must be writable and end with
  // them.
  std::string folder = (std::filesystem::temp_directory_path() / "brambleton-test-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder for the test's data");
  return folder;
}

}  // namespace

TestGame::TestGame(std::string_view yaml, Options options)
    : options(std::move(options)),
      sink([this](LogLevel level, std::string_view text) {
        log.emplace_back(text);
        if (this->options.onLog) this->options.onLog(text);
        if (level == LogLevel::Error) errors.emplace_back(text);
      }),
      types(ContentTypes()),
      dataFolder(MakeDataFolder()) {
  if (this->options.addTypes) this->options.addTypes(types);
  if (this->options.shippedContent) content.AddFolder(Content::ShippedFolder());
  content.AddText(InTestScene(yaml), "test.yaml");
  Launch(*DateTime::Parse("2025-01-01T12:00:00"));
}

TestGame::~TestGame() {
  game.reset();
  std::filesystem::remove_all(dataFolder);
  EXPECT_THAT(errors, ::testing::IsEmpty()) << "errors were logged that the test did not take";
}

void TestGame::Launch(DateTime clock) {
  game = std::make_unique<Game>(content, GameOptions{.launch = {.seed = 1, .clock = clock},
                                                     .dataFolder = dataFolder,
                                                     .types = &types,
                                                     .firstScene = options.firstScene,
                                                     .beforeLoad = options.beforeLoad,
                                                     .fileCalls = options.fileCalls});
}

void TestGame::Relaunch(double secondsLater) {
  // Now is read before the old game ends, so the new launch continues from its time.
  const DateTime clock = DateTime::Now().AddSeconds(secondsLater);
  // Without this reset, the assignment in Launch would build the new game while the old one still
  // held the folder.
  game.reset();
  Launch(clock);
}

void TestGame::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) game->Frame(seconds);
}

SceneObject& TestGame::Find(std::string_view path) const {
  SceneObject* found = Scene::Current().Find(path);
  if (!found) throw std::runtime_error(fmt::format("no single object at '{}'", path));
  return *found;
}

}  // namespace tests
