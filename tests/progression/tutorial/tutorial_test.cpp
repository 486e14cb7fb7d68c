/*
 * Plays a six-stage tutorial from YAML content in a test game and checks what a player and the
 * analytics would see of it. A fixture loads the game, runs the first frame and throws away the
 * events of the start. The tests then move the tutorial on with button clicks, channel events,
 * flags and waiting. Reading the recorded events also empties the record, so a check covers just
 * what happened since the last read, and a read whose result is dropped serves as a reset.
 */
#include "progression/tutorial/tutorial.h"

#include "framework/support/recording_analytics.h"
#include "support/test_game.h"

namespace tests {
namespace {

using progression::TutorialManager;
using progression::UITutorialDialogue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Five stages: a dialogue whose first and last lines are for computers, a hand-cursor stage that waits for Touch, a
// three-second timer, two instant stages, and a delayed dialogue whose end sets Done. Stage One's start opens Gate.
constexpr std::string_view kContent = R"(
terms:
  t.pc: ["Use the keys"]
  t.hello: ["Hello"]
  t.bye: ["Bye"]
  t.hint: ["Drag the stick"]
assets:
  - { type: BoolVariable, each: [Completed, Skipped], saving: true }
  - { type: BoolVariable, each: [Mobile, Gate, Done, Later] }
  - { type: TutorialIdentifier, each: [Touch, Other] }
  - { type: IntEventChannel, name: Touches }
  - { type: AnimatorEventChannel, name: Cursors }
  - { type: VoidEventChannelSO, name: SkippedEvent }
objects:
  - name: Canvas
    components: [Canvas]
    children:
      - name: Dialogue
        components:
          - RectTransform
          - UITutorialDialogue:
              tutorialSkipped: Skipped
              isMobile: Mobile
              dialogueWindow: Box
              textMesh: Box/Line
              continueButton: Box/Next
              skipButton: Box/Skip
        children:
          - name: Box
            children:
              - { name: Line, components: [RectTransform, Label] }
              - { name: Next, components: [RectTransform, ui.Image, Button] }
              - { name: Skip, components: [RectTransform, ui.Image, Button] }
      - name: Hint
        components: [RectTransform, UITutorialHint: { hintMesh: ./Text, text: ./Text }]
        children: [{ name: Text, active: false, components: [RectTransform, Label] }]
      - name: Hand
        components:
          - RectTransform
          - TutorialCursorAnimator:
              identifier: Touch
              cursorTransform: ./Cursor
              startTransform: ./From
              targetTransform: ./To
              showAnimationEvent: Cursors
        children:
          - { name: From, components: [RectTransform: { position: [0, 0] }] }
          - { name: To, components: [RectTransform: { position: [100, 0] }] }
          - { name: Cursor, components: [RectTransform] }
  - name: Touchable
    components: [TutorialTouchProvider: { identifier: Touch, onTouchEvent: Touches }]
  - name: Tutorial
    components:
      - TutorialManager:
          tutorialCompleted: Completed
          tutorialSkipped: Skipped
          tutorialSkippedEvent: SkippedEvent
          hint: Hint
          dialogueWindow: Dialogue
          OnTutorialAlreadyCompleted: [Later SetValue true]
          stages:
            - stageName: Zero
              endCondition: DIALOGUE
              dialogue:
                stages: [{ _text: t.pc, pcOnly: true }, { _text: t.hello }, { _text: t.pc, pcOnly: true }]
            - stageName: One
              endCondition: EVENT
              hint: true
              hintText: t.hint
              endTriggerEvent: Touches
              endEventIdentifier: Touch
              AnimatorEventChannel: Cursors
              modifyVariablesOnStart: true
              variablesStartMap: { Gate: true }
            - { stageName: Two, endCondition: TIMER, duration: 3 }
            - { stageName: Three, endCondition: INSTANT }
            - { stageName: Four, endCondition: INSTANT }
            - stageName: Five
              endCondition: DIALOGUE
              delayedStart: true
              delay: 2
              dialogue: { stages: [{ _text: t.bye }] }
              modifyVariablesOnEnd: true
              variablesEndMap: { Done: true }
)";

// A loaded game with the tutorial standing in stage Zero, its dialogue open.
struct Fixture {
  explicit Fixture(bool mobile = true) {
    // Mobile must be set before the first frame, since the dialogue of stage Zero picks its first
    // line by it.
    Prepare(mobile);
    game.Frames(1);
    // Drops what the start recorded, "Tutorial:Zero:Start" among it, so a test begins with an
    // empty record.
    Designs();
  }
  void Prepare(bool mobile) const { game.GetAsset<BoolVariable>("Mobile").SetValue(mobile); }

  // Returns the tutorial's design events since the last call and empties the record. Lines of
  // other kinds are dropped with them. It can be const because the record is reached through a
  // pointer.
  std::vector<std::string> Designs() const {
    std::vector<std::string> designs;
    for (const std::string& line : std::exchange(recording->lines, {})) {
      // The literal's size counts its closing null, so 13 - 1 = 12 characters are cut: "game
      // design Tutorial:One:End" becomes "Tutorial:One:End".
      if (line.starts_with("game design Tutorial:")) designs.push_back(line.substr(std::size("game design ") - 1));
    }
    return designs;
  }
  void Click(std::string_view button) const { game.Get<Button>(button).onClick.Invoke(); }
  // Raises the channel directly with the chosen asset's id, so a test can also send an identifier
  // the stage does not wait for.
  void Touch(std::string_view identifier) const {
    game.GetAsset<IntEventChannel>("Touches").Invoke(game.GetAsset<TutorialIdentifier>(identifier).Id());
  }
  bool Active(std::string_view path) const { return game.Find(path).IsActive(); }
  [[nodiscard]] std::string Line() const { return game.Get<Label>("Box/Line").term.key; }
  /// Runs stage Zero, a phone's one line, to the hand of stage One.
  void ToStageOne() const { Click("Box/Next"); }

  // Must stay declared before the game: members are built in this order, and the game's beforeLoad
  // callback reads the recording while the game is being constructed.
  std::shared_ptr<RecordingAnalytics> recording = std::make_shared<RecordingAnalytics>();
  TestGame game{kContent, {.beforeLoad = [this] {
                  // One recording takes both roles, so game and app events land in the same list,
                  // in the order they came. Designs sorts out the tutorial's by their prefix.
                  Runtime::Current().Provide<GameAnalytics>(recording);
                  Runtime::Current().Provide<AppAnalytics>(recording);
                  ServiceLocator::SetService(std::make_shared<AnalyticsService>());
                }}};
};

// Of the lines t.pc, t.hello and t.pc a phone keeps the middle one, so a single click has to end
// the dialogue and with it stage Zero. Gate then shows that the start map of stage One was
// applied.
TEST(Tutorial, APhoneSkipsTheComputerLinesAndTheDialogueEndsItsStageAfterTheLast) {
  Fixture f;
  EXPECT_TRUE(f.Active("Box"));
  EXPECT_EQ(f.Line(), "t.hello") << "the first line is for computers";
  f.Click("Box/Next");
  EXPECT_FALSE(f.Active("Box")) << "only computer lines were left";
  EXPECT_THAT(f.Designs(), ElementsAre("Tutorial:Zero:End", "Tutorial:One:Start"));
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("Gate").Value());
}

// Three lines take two clicks to reach the last one, and the box stays open until that one is
// clicked away too.
TEST(Tutorial, AComputerShowsEveryLine) {
  Fixture f(false);
  EXPECT_EQ(f.Line(), "t.pc");
  f.Click("Box/Next");
  EXPECT_EQ(f.Line(), "t.hello");
  f.Click("Box/Next");
  EXPECT_EQ(f.Line(), "t.pc");
  EXPECT_TRUE(f.Active("Box"));
}

TEST(Tutorial, TheHandShowsWhileItsEventStageWaitsAndOnlyItsIdentifierEndsIt) {
  Fixture f;
  EXPECT_FALSE(f.Active("Hand/Cursor"));
  f.ToStageOne();
  EXPECT_TRUE(f.Active("Hand/Cursor"));
  EXPECT_TRUE(f.Active("Hint/Text"));
  EXPECT_EQ(f.game.Get<Label>("Hint/Text").term.key, "t.hint");
  f.game.Frames(30);
  EXPECT_GT(f.game.Get<RectTransform>("Hand/Cursor").position.x, 0) << "the hand slides toward its target";
  // Clears the start of stage One, so the empty list below speaks of the wrong identifier alone.
  f.Designs();
  f.Touch("Other");
  EXPECT_THAT(f.Designs(), IsEmpty());
  // The component raises Touches with its own identifier, Touch, which is the one stage One waits
  // for.
  f.game.Get<progression::TutorialTouchProvider>("Touchable").Touch();
  EXPECT_FALSE(f.Active("Hand/Cursor"));
  EXPECT_FALSE(f.Active("Hint/Text"));
  EXPECT_THAT(f.Designs(), ElementsAre("Tutorial:One:End", "Tutorial:Two:Start"));
}

TEST(Tutorial, ATimerStageCountsScaledTimeAndTwoInstantStagesRunInOneFrame) {
  Fixture f;
  f.ToStageOne();
  // Ends stage One, and with that the three seconds of stage Two begin.
  f.Touch("Touch");
  f.Designs();
  Time::SetScale(0);
  // Five seconds would be more than the stage's three if unscaled time counted.
  f.game.Wait(5);
  EXPECT_THAT(f.Designs(), IsEmpty()) << "a paused game does not count";
  Time::SetScale(1);
  f.game.Wait(2.9f);
  EXPECT_THAT(f.Designs(), IsEmpty());
  // 2.9 + 0.2 = 3.1 s passes the three. Stages Three and Four then start and end in the same wait,
  // while Five is still held back by its two-second delay.
  f.game.Wait(0.2f);
  EXPECT_THAT(f.Designs(), ElementsAre("Tutorial:Two:End", "Tutorial:Three:Start", "Tutorial:Three:End",
                                       "Tutorial:Four:Start", "Tutorial:Four:End"));
  // About 0.1 s of the delay was spent in the wait before, so 2.1 s more is past its end.
  f.game.Wait(2.1f);
  EXPECT_THAT(f.Designs(), ElementsAre("Tutorial:Five:Start")) << "after its delay";
  EXPECT_TRUE(f.Active("Box"));
  // The last stage has one line, so this click ends the stage, and its end map sets Done.
  f.Click("Box/Next");
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("Done").Value());
  f.game.Frames(1);
  // Find reports a missing object by throwing, so the throw is the proof that the object is gone.
  // The cast discards the result on purpose.
  EXPECT_THROW((void)f.game.Find("Tutorial"), std::exception) << "the manager goes after the last stage";
}

// The skip comes while stage Five waits out its delay. Zero to Four have ended by then, so Five
// alone may still report a start and an end.
TEST(Tutorial, ASkipRunsEveryStageLeftOnceAndCancelsTheDelayedStart) {
  Fixture f;
  f.ToStageOne();
  f.Touch("Touch");
  f.game.Wait(3.1f);  // into the delay before stage Five
  f.Designs();
  // Cleared first, so a true value below can come from nothing but the skip running the end of
  // stage Five.
  f.game.GetAsset<BoolVariable>("Done").SetValue(false);
  f.game.GetAsset<BoolVariable>("Skipped").SetValue(true);
  EXPECT_THAT(f.Designs(), ElementsAre("Tutorial:Five:Start", "Tutorial:Five:End"));
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("Done").Value());
  // Cleared again to catch a second run: three seconds outlast the two-second delay, so a start
  // that was still pending would open the box and record its event.
  f.game.GetAsset<BoolVariable>("Done").SetValue(false);
  f.game.Wait(3);
  EXPECT_THAT(f.Designs(), IsEmpty()) << "the cancelled start never comes";
  EXPECT_FALSE(f.Active("Box"));
  EXPECT_FALSE(f.game.GetAsset<BoolVariable>("Done").Value());
}

// Skips while stage Zero is active. Its start was recorded once before, when the fixture dropped
// it, and comes again here; the five later stages start for the first time.
TEST(Tutorial, SkippingFromTheDialogueRepeatsOnlyTheActiveStagesStartAndEndsEachStageOnce) {
  Fixture f;
  f.Click("Box/Skip");
  EXPECT_THAT(f.Designs(),
              ElementsAre("Tutorial:Zero:Start", "Tutorial:Zero:End", "Tutorial:One:Start", "Tutorial:One:End",
                          "Tutorial:Two:Start", "Tutorial:Two:End", "Tutorial:Three:Start", "Tutorial:Three:End",
                          "Tutorial:Four:Start", "Tutorial:Four:End", "Tutorial:Five:Start", "Tutorial:Five:End"));
  EXPECT_FALSE(f.Active("Box"));
  EXPECT_FALSE(f.Active("Hand/Cursor"));
  // A skipped stage still applies its variables: Gate comes from the start map of One, and Done,
  // cleared next, from the end map of Five.
  EXPECT_TRUE(f.game.GetAsset<BoolVariable>("Gate").Value());
  f.game.GetAsset<BoolVariable>("Done").SetValue(false);
  // Tries what could still wake a stage: the touch One waited for, then four seconds, longer than
  // the timer of Two and the delay of Five.
  f.Touch("Touch");
  f.game.Wait(4);
  EXPECT_THAT(f.Designs(), IsEmpty()) << "no stage listens after its end";
  EXPECT_FALSE(f.game.GetAsset<BoolVariable>("Done").Value());
}

TEST(Tutorial, ACompletedTutorialOnlyReportsItAndASkipReadAtLoadIsNoSkip) {
  {
    // The block ends this game before the second one below is built.
    Fixture f;
    f.game.GetAsset<BoolVariable>("Completed").SetValue(true);
    // Completed is a saving variable, so it reaches the next launch, but just if it is saved
    // before the relaunch.
    SaveSystem::Instance().Save();
    f.game.Relaunch();
    f.game.Frames(1);
    // Later is set by the OnTutorialAlreadyCompleted action and by nothing else in the content.
    EXPECT_TRUE(f.game.GetAsset<BoolVariable>("Later").Value());
    EXPECT_FALSE(f.Active("Box"));
    EXPECT_THAT(f.Designs(), IsEmpty());
  }
  Fixture f;
  f.Click("Box/Skip");
  SaveSystem::Instance().Save();
  // Drops the events of the skip itself, so what is read after the relaunch belongs to the new
  // launch.
  f.Designs();
  f.game.Relaunch();
  f.game.Frames(1);
  EXPECT_FALSE(f.Active("Box"));
  // Gate is not a saving variable, so it would be true here only if stage One had been started
  // again.
  EXPECT_FALSE(f.game.GetAsset<BoolVariable>("Gate").Value());
  EXPECT_THAT(f.Designs(), IsEmpty()) << "no stage starts, and none is run by a skip";
}

}  // namespace
}  // namespace tests
