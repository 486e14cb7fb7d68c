/*
 * Builds small worlds from inline YAML, steps them frame by frame and checks what the scene system
 * does to their objects. The usual witness is the Probe component, whose callbacks append lines to
 * one global journal; a test acts on the game, then compares the lines that this produced. Taken()
 * empties the journal as it reads it, so an expectation sees just what came since the last call,
 * and a bare Taken() discards the lines of the setup. Where callbacks tell nothing, as with paths,
 * poses and faults, the tests query the scene directly.
 */
#include "support/test_game.h"

namespace tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Shared by the probes of all objects, so the order of its lines is the order of callbacks across
// the whole scene, not within one object.
std::vector<std::string> journal;

/// Writes each callback that it gets into the journal, as "name callback".
class Probe final : public Component {
 public:
  // These names are what YAML can use: a field as a key under Probe, a method as "Probe.Note
  // hello" in a reaction list. A probe field that a test sets from YAML has to be listed here.
  static void Describe(Schema<Probe>& s) {
    s.Field("other", &Probe::other);
    s.Field("friendProbe", &Probe::friendProbe);
    s.Field("onPing", &Probe::onPing);
    s.Field("destroySelfOnUpdate", &Probe::destroySelfOnUpdate);
    s.Method("Ping", &Probe::Ping);
    s.Method("Note", &Probe::Note);
  }

  void Ping() { onPing.Invoke(); }
  void Note(std::string text) { journal.push_back(Name() + " " + text); }

  Ref<SceneObject> other;
  Ref<Probe> friendProbe;
  Reactions<> onPing;
  bool destroySelfOnUpdate = false;

 private:
  void Write(std::string_view what) { journal.push_back(fmt::format("{} {}", Name(), what)); }
  void OnCreate() override { Write("create"); }
  void OnEnable() override { Write("enable"); }
  void OnStart() override { Write("start"); }
  void OnDisable() override { Write("disable"); }
  void OnDestroy() override { Write("destroy"); }
  void OnUpdate() override {
    Write("update");
    // Destroys the object while its own callback is still on the stack. "update" is written first
    // because the disable and destroy lines follow inside this call; nothing of the component may
    // be touched after it.
    if (destroySelfOnUpdate) Self().DestroyNow();
  }
  void OnPhysicsStep() override { Write("step"); }
};

TestGame::Options WithProbe() {
  TestGame::Options options;
  // Without this, a scene that names Probe fails to build, with the fault "no component type is
  // called".
  options.addTypes = [](TypeList& types) { types.Add<Probe>(); };
  return options;
}

/// Takes what the journal holds now.
std::vector<std::string> Taken() { return std::exchange(journal, {}); }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(SceneTest, EveryObjectIsCreatedThenEnabledThenStartedBeforeItsFirstFrame) {
  TestGame game(R"(
objects:
  - { name: A, components: [Probe] }
  - name: B
    components: [Probe]
    children:
      - { name: Hidden, active: false, components: [Probe] }
)",
                WithProbe());
  // Creation finishes for the whole scene before the first enable. Hidden is inactive and gets no
  // callback at all.
  EXPECT_THAT(Taken(), ElementsAre("A create", "B create", "A enable", "B enable"));
  // 0.01 s is shorter than a physics step of 0.02 s, so no "step" line appears among the expected
  // ones.
  game.Frames(1, 0.01f);
  EXPECT_THAT(Taken(), ElementsAre("A start", "B start", "A update", "B update"));

  // An inactive object is created inside the call that first activates it.
  game.Find("Hidden").SetActive(true);
  EXPECT_THAT(Taken(), ElementsAre("Hidden create", "Hidden enable"));
  game.Find("B").SetActive(false);
  // Hidden is still active itself, but loses its active parent, so it is disabled too, after B. It
  // had not yet been started, as no frame ran since its creation.
  EXPECT_THAT(Taken(), ElementsAre("B disable", "Hidden disable"));
}

TEST_F(SceneTest, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  TestGame game("objects: [{ name: A, components: [Probe] }]", WithProbe());
  Taken();
  game.Frames(1, 0.05f);  // two steps of 0.02 s are due
  // OnStart comes before the first physics step, and the steps that are due come before the update
  // of the same frame.
  EXPECT_THAT(Taken(), ElementsAre("A start", "A step", "A step", "A update"));
  Time::SetScale(0);
  game.Frames(3, 0.05f);
  EXPECT_THAT(Taken(), ElementsAre("A update", "A update", "A update"));
}

TEST_F(SceneTest, ReferencesResolveByPathAndReadEmptyOnceTheTargetIsGone) {
  TestGame game(R"(
objects:
  - name: Root
    children:
      - { name: A, components: [Probe: { other: ../B, friendProbe: ../B }] }
      - { name: B, components: [Probe] }
)",
                WithProbe());
  auto& a = game.Get<Probe>("A");
  // Both fields hold the path ../B, which goes up from A to Root and down to B. The type of the
  // field decides whether it yields the object or its Probe.
  ASSERT_EQ(a.other.Get(), &game.Find("B"));
  ASSERT_EQ(a.friendProbe.Get(), game.Find("B").Get<Probe>());

  game.Find("B").Destroy();
  EXPECT_NE(a.other.Get(), nullptr) << "destruction waits for the end of the frame";
  game.Frames();
  EXPECT_EQ(a.other.Get(), nullptr);
  EXPECT_EQ(a.friendProbe.Get(), nullptr);
  // Get() returns null for a target that is gone, while -> throws, so a caller who skips the check
  // meets an exception and not a null pointer.
  EXPECT_THROW((void)a.other->Name(), std::exception);
}

TEST_F(SceneTest, AnObjectCanDestroyItselfFromItsOwnCallback) {
  TestGame game(R"(
objects:
  - { name: A, components: [Probe: { destroySelfOnUpdate: true }], children: [{ name: Child, components: [Probe] }] }
)",
                WithProbe());
  Taken();
  game.Frames(2);
  // The child is started but never updated, since its parent destroys it earlier in the same
  // phase. The whole subtree is disabled before any of it is destroyed, and the second frame adds
  // nothing.
  EXPECT_THAT(Taken(), ElementsAre("A start", "Child start", "A update", "A disable", "Child disable", "A destroy",
                                   "Child destroy"));
  EXPECT_EQ(Scene::Current().Find("A"), nullptr);
  EXPECT_EQ(Scene::Current().Find("Child"), nullptr);
}

TEST_F(SceneTest, ReactionListsCallObjectsAndComponentsWithFixedArguments) {
  // The asset B shares its name with the object B, and has no SetActive: the object is meant.
  TestGame game(R"(
assets: [{ type: BoolVariable, name: B }]
objects:
  - name: A
    components: [Probe: { onPing: [B SetActive false, ./Sub Probe.Note hello, ./Sub Probe.SetEnabled false] }]
    children: [{ name: Sub, components: [Probe] }]
  - { name: B }
)",
                WithProbe());
  Taken();
  game.Get<Probe>("A").Ping();
  // B has no Probe and leaves no line in the journal, so its state is asked directly.
  EXPECT_FALSE(game.Find("B").IsActiveSelf());
  // The reactions run in the order listed: Note writes its line before SetEnabled turns the probe
  // off. ./Sub is looked up from A, the owner of the list.
  EXPECT_THAT(Taken(), ElementsAre("Sub hello", "Sub disable"));
}

TEST_F(SceneTest, TemplatesAreCreatedAndEnabledBeforeInstantiateReturns) {
  TestGame game(R"(
templates:
  - name: Pair
    components: [Probe: { other: ./Half }]
    children: [{ name: Half, position: [0, 1, 0], components: [Probe] }]
objects:
  - { name: Holder, position: [10, 0, 0] }
)",
                WithProbe());
  Taken();
  auto& pair = *Assets::Current().Find<Template>("Pair");
  // The position is in world space even though a parent is given. Holder stands at x = 10, yet
  // Half ends at (0, 0, 5) + (0, 1, 0) = (0, 1, 5).
  SceneObject& made = pair.Instantiate(Vec3(0, 0, 5), Quat(), &game.Find("Holder"));
  EXPECT_THAT(Taken(), ElementsAre("Pair create", "Half create", "Pair enable", "Half enable"));
  EXPECT_EQ(made.Parent(), &game.Find("Holder"));
  // ./Half leads to the child of this copy, so instances don't share their references.
  EXPECT_EQ(made.Get<Probe>()->other.Get(), made.Find("Half"));
  const Vec3 half = made.Find("Half")->Position();
  EXPECT_FLOAT_EQ(half.x, 0);
  EXPECT_FLOAT_EQ(half.y, 1);
  EXPECT_FLOAT_EQ(half.z, 5);
}

TEST_F(SceneTest, KeptObjectsSurviveASceneLoadAndTheRestIsDestroyed) {
  TestGame game(R"(
scene: Test
objects:
  - { name: Keeper, components: [Probe] }
  - { name: Local, components: [Probe] }
)",
                WithProbe());
  game.Find("Keeper").KeepAcrossScenes();
  Taken();
  Scene::Current().LoadNow("Test");
  // The old Local is gone before anything new is created. The kept Keeper gets no callback; the
  // Keeper lines come from the second one, which the scene builds again.
  EXPECT_THAT(Taken(), ElementsAre("Local disable", "Local destroy", "Keeper create", "Local create", "Keeper enable",
                                   "Local enable"));
  EXPECT_EQ(Scene::Current().FindAll("Keeper").size(), 2u);
}

TEST_F(SceneTest, LoadingOverFramesReportsProgressAndFinishes) {
  TestGame game("objects: [{ name: A, components: [Probe] }]", WithProbe());
  auto loading = Scene::Current().Load("Test");
  // Load only begins the work and returns; the frames that follow carry it out.
  EXPECT_FALSE(loading->isDone);
  game.Frames(4);
  EXPECT_TRUE(loading->isDone);
  EXPECT_FLOAT_EQ(loading->progress, 1);
}

TEST_F(SceneTest, PathsFindObjectsByTheEndOfTheirPath) {
  TestGame game(R"(
objects:
  - { name: Shop, children: [{ name: Popup, children: [{ name: Close }] }] }
  - { name: Other, children: [{ name: Close }] }
)");
  EXPECT_EQ(Scene::Current().FindAll("Close").size(), 2u);
  // Two objects match, and Find returns null for an ambiguous path instead of picking one. A
  // longer ending, or a leading slash that ties the path to the root, tells them apart.
  EXPECT_EQ(Scene::Current().Find("Close"), nullptr);
  EXPECT_EQ(Scene::Current().Find("Popup/Close")->Path(), "/Shop/Popup/Close");
  EXPECT_EQ(Scene::Current().Find("/Other/Close")->Parent()->Name(), "Other");
  EXPECT_EQ(Scene::Current().Find("p/Close"), nullptr) << "only whole names match";
}

TEST_F(SceneTest, PosesComposeDownTheTree) {
  TestGame game(R"(
objects:
  - { name: Parent, position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, children: [{ name: Child, position: [0, 0, 1] }] }
)");
  // The child's offset (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
  // moved by the parent to (3, 0, 0).
  SceneObject& child = game.Find("Child");
  // Positive yaw turns z toward x.
  EXPECT_NEAR(child.Position().x, 3, 1e-5);
  EXPECT_NEAR(child.Position().z, 0, 1e-5);
  // Leaving the parent keeps the world pose, so the child now has the position and the scale of 2
  // as its own.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.Position().x, 3, 1e-5);
  EXPECT_NEAR(child.Scale().x, 2, 1e-5);
  // A scale of zero has no inverse; dividing by it could give NaN, which would spread through
  // later sums.
  game.Find("Parent").SetLocalScale(Vec3(0));
  EXPECT_FALSE(std::isnan(game.Find("Parent").InverseTransformPoint(Vec3(1)).x));
}

TEST_F(SceneTest, BadObjectsGiveTheirLine) {
  struct Case {
    std::string yaml;
    std::string fault;
  };
  const std::vector<Case> cases{
      {"objects:\n  - { name: A, components: [Nothing] }", "test.yaml:3: no component type is called 'Nothing'"},
      {"objects:\n  - { name: A, colour: red }", "test.yaml:3: an object has no field 'colour'"},
      {"objects:\n  - { name: A, layer: Sky }", "test.yaml:3: no layer is called 'Sky'"},
      {"objects:\n  - name: A\n    components: [Probe: { other: Nowhere }]", "test.yaml:4"},
  };
  for (const Case& test : cases) {
    TypeList types = ContentTypes();
    types.Add<Probe>();
    Content content;
    content.AddText("scene: Test\n" + test.yaml, "test.yaml");
    Runtime runtime;
    // Stands outside the try because these contents load without a fault; the errors arise only
    // when the scene is built.
    Assets::Current().Load(content, types);
    try {
      Scene::Current().LoadNow("Test");
      ADD_FAILURE() << "no fault for " << test.yaml;
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), HasSubstr(test.fault));
    }
    EXPECT_THAT(Scene::Current().Roots(), IsEmpty()) << "a failed build leaves nothing behind";
  }
}

TEST_F(SceneTest, ARelaunchBuildsTheSceneAfresh) {
  TestGame game("objects: [{ name: A, components: [Probe] }]", WithProbe());
  game.Find("A").SetActive(false);
  Taken();
  game.Relaunch(60);
  EXPECT_THAT(Taken(), ElementsAre("A create", "A enable")) << "a kill tells nobody";
  // The object is looked up again because the relaunch built a new one, from content, where A is
  // active; the earlier SetActive(false) is not carried over.
  EXPECT_TRUE(game.Find("A").IsActive());
}

}  // namespace
}  // namespace tests
