/*
 * Runs a start-up of three steps whose middle one throws, and checks through the log that the
 * first ran, the last was never reached and no scene was loaded.
 */
#include "shell/startup/initializable.h"

#include "support/test_game.h"

namespace shell {
namespace {

using ::testing::HasSubstr;
using tests::TestGame;

/// A step that fails to start.
class FailingStep final : public Component, public IInitializable {
 public:
  void Init() override { throw std::runtime_error("no disk"); }
};

constexpr std::string_view kYaml = R"(
assets:
  - { type: BoolVariable, name: IsMobile }
objects:
  - name: Start
    components: [GameInitializer: { loadSceneName: Nowhere, initializableObjectList: [First, Broken, Last] }]
  - { name: First, components: [EnvironmentSetter: { isMobile: IsMobile }] }
  - { name: Broken, components: [FailingStep] }
  - { name: Last, components: [EnvironmentSetter: { isMobile: IsMobile }] }
)";

TEST(GameInitializer, AStepThatThrowsEndsTheStartUp) {
  // The content names FailingStep, so the type has to be known before it is loaded.
  TestGame game(kYaml, {.addTypes = [](TypeList& types) { types.Add<FailingStep>(); }});
  game.Frames(10);
  const std::string log = fmt::format("{}", fmt::join(game.log, "\n"));
  EXPECT_THAT(log, HasSubstr("Brambleton v"));
  // A single string with a line break, so the two log lines must follow each other directly.
  EXPECT_THAT(log, HasSubstr("Start: Initialized: First\nStart: Initialization Start: Broken"));
  EXPECT_THAT(log, Not(HasSubstr("Last")));
  EXPECT_EQ(Scene::Current().Name(), "Test") << "no scene is loaded";
  const std::vector<std::string> errors = game.TakeErrors();
  // Ends the test if there is no error, since the next line reads the first.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("no disk"));
}

}  // namespace
}  // namespace shell
