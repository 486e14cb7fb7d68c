/*
 * Loads YAML texts into Content, builds assets from them through Assets, and checks the resulting
 * objects or the exact faults. Lamp and Switch are asset types made for these tests; their
 * Describe functions state which fields and methods content may name. The fixture registers both
 * types, and its Load adds the texts in order, loads them once and turns a ContentError into a
 * list of faults. An empty list therefore means success, and tests that go on to read assets
 * assert that first.
 */
#include "engine/content/content.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/localisation/localisation.h"

namespace engine {

using ::testing::Contains;
using ::testing::HasSubstr;

// Content gives these values by their names, and the fault for an unknown one lists them, so
// renaming a value changes what the tests expect.
enum class Mood { Calm, Angry };

/// A test asset with fields of several kinds, a reference and a reaction list.
class Lamp : public Asset {
 public:
  static void Describe(Schema<Lamp>& s) {
    // The one field that content must give: a Lamp without it is a fault, while the others keep
    // the defaults of their members.
    s.Required("watts", &Lamp::watts);
    s.Field("brightness", &Lamp::brightness);
    s.Field("color", &Lamp::color);
    s.Field("offset", &Lamp::offset);
    s.Field("mood", &Lamp::mood);
    s.Field("tags", &Lamp::tags);
    s.Field("curve", &Lamp::curve);
    s.Field("title", &Lamp::title);
    s.Field("saveKey", &Lamp::saveKey);
    s.Field("partner", &Lamp::partner);
    s.Field("onLit", &Lamp::onLit);
    // The three methods cover the ways a reaction can be called: SetBrightness takes the float
    // that the list passes on, Switch needs a bool written in the content, and Count takes
    // nothing.
    s.Method("SetBrightness", &Lamp::SetBrightness);
    s.Method("Switch", &Lamp::Switch);
    s.Method("Count", &Lamp::Count);
  }

  void SetBrightness(float value) { brightness = value; }
  void Switch(bool on) { switchedOn = on; }
  void Count() { ++counted; }

  int watts = 0;
  float brightness = 1;
  Color color;
  Vec3 offset{0};
  Mood mood = Mood::Calm;
  std::vector<std::string> tags;
  Curve curve;
  Term title;
  std::string saveKey;
  Ref<Lamp> partner;
  // Passes a float to its reactions. An entry such as [A Switch] is therefore refused at loading,
  // because a float does not fit a bool and no argument is written.
  Reactions<float> onLit;
  bool switchedOn = false;
  int counted = 0;

 private:
  void OnLoaded(Checks& checks) override {
    // An empty key means that the lamp has none. Without this condition, two lamps without a key
    // would be reported as sharing one.
    if (!saveKey.empty()) checks.Unique("save key", saveKey);
    checks.Expect(watts >= 0, "watts", "must not be negative");
  }
};

/// Another kind of asset, to share a name with a Lamp.
class Switch : public Asset {
 public:
  // The class has the same name as a method of Lamp but describes no methods itself, so a reaction
  // that calls a method on a shared asset name can only mean the Lamp.
  static void Describe(Schema<Switch>& s) { s.Field("lamp", &Switch::lamp); }
  Ref<Lamp> lamp;
};

namespace {

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() { types.Add<Lamp, Switch>(); }

  /// Loads the texts as overlays, one after another, and returns the faults.
  std::vector<std::string> Load(std::initializer_list<std::string_view> texts) {
    // The try block covers adding as well as loading, so a fault found at either stage is returned
    // in the same way.
    try {
      for (const std::string_view text : texts) content.AddText(text);
      Assets::Current().Load(content, types);
    } catch (const ContentError& error) {
      return error.faults;
    }
    return {};
  }

  // Declared first, so it exists before the types and the content are made and is destroyed after
  // them.
  Runtime runtime;
  TypeList types;
  Content content;
};

TEST_F(ContentTest, EachFaultNamesItsFileAndLine) {
  const struct {
    std::string_view yaml, fault;
  } cases[] = {
      {"assets:\n\t- a", "text.yaml:2: invalid YAML"},
      {"assets:\n  - {type: Nope, name: A}", "text.yaml:2: unknown type 'Nope'"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, glow: 2}",
       "text.yaml:2: Lamp has no field 'glow'; its fields are"},
      {"assets:\n  - type: Lamp\n    name: A\n    watts: lots", "text.yaml:4: watts: expected a whole number"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, offset: [1, 2]}", "text.yaml:2: offset: expected 3 numbers"},
      {"assets:\n\n  - {type: Lamp, name: A}", "text.yaml:3: Lamp needs 'watts'"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, partner: Ghost}", "text.yaml:2: partner: no Lamp named 'Ghost'"},
      {"assets:\n  - {type: Switch, name: A}\n  - {type: Lamp, name: B, watts: 1, partner: A}",
       "text.yaml:3: partner: 'A' is Switch, not Lamp"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, mood: Sad}", "mood: unknown value 'Sad'; one of Calm, Angry"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, color: mauve}", "color: 'mauve' is no colour of the palette"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, title: no.such}", "text.yaml:2: title: unknown term 'no.such'"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, onLit: [A Explode]}", "Lamp 'A' has no method 'Explode'"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, onLit: [Nobody Count]}", "onLit: no asset named 'Nobody'"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, onLit: [A Switch]}",
       "onLit: Switch takes (bool), but this list gives (float); give it an argument"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, onLit: [A Count 3]}", "onLit: Count takes no argument"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, onLit: [A Switch maybe]}",
       "onLit: Switch's argument: expected true or false"},
      {"assets:\n  - {type: Lamp, name: A, watts: -1}", "text.yaml:2: Lamp.watts: must not be negative"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1, saveKey: k}\n  - {type: Lamp, name: B, watts: 1, saveKey: k}",
       "text.yaml:3: save key 'k' is taken already, at text.yaml:2"},
      {"assets:\n  - {type: Lamp, name: A, watts: 1}\n  - {type: Lamp, name: A, watts: 2}",
       "text.yaml:3: Lamp 'A' is given twice; first at text.yaml:2"},
      {"languages: [English, Russian]\nterms:\n  ui.close: [Close]",
       "text.yaml:3: term 'ui.close' has no text in Russian"},
      {"scene: Test\nobjects:\n  - {template: Nope}", "text.yaml:3: unknown template 'Nope'"},
      {"templates:\n  - {name: Loop, children: [{template: Loop}]}", "text.yaml:2: template 'Loop' contains itself"},
      {"templates:\n  - {name: A, children: [{template: B}]}\n  - {name: B, children: [{template: A}]}",
       "template 'A' contains itself: A > B > A"},
      {"templates:\n  - {name: Sign, params: {text: ~}}\nscene: Test\nobjects:\n  - {template: Sign}",
       "text.yaml:5: template 'Sign' needs parameter 'text'"},
      {"templates:\n  - {name: Sign, components: [Mesh: {color: $colour}]}", "text.yaml:2: unknown parameter 'colour'"},
      {"templates:\n  - {name: Sign}\nscene: Test\nobjects:\n  - {template: Sign, overrides: {Label: {scale: 2}}}",
       "text.yaml:5: 'Sign' has no child 'Label'"},
      {"objects:\n  - {extend: Nowhere, tag: x}", "text.yaml:2: no object 'Nowhere' to extend"},
      {"assets:\n  - {extend: Nothing, tags: [a]}", "text.yaml:2: no asset 'Nothing' to extend"},
      {"palette: {wood: brown}", "text.yaml:1: colour 'wood' is 'brown', not #rrggbb"},
      {"sounds: []", "text.yaml:1: unknown section 'sounds'"},
  };
  for (const auto& [yaml, fault] : cases) {
    Runtime launch;
    // Texts pile up in the content as overlays, so it is replaced for every case; otherwise the
    // faulty text of one case would still be there in the next.
    Content fresh;
    content = std::move(fresh);
    // Looks for part of one fault among those returned, so a case may cause further faults without
    // failing.
    EXPECT_THAT(Load({yaml}), Contains(HasSubstr(fault))) << yaml;
  }
}

TEST_F(ContentTest, FaultsOfARunAreReportedTogether) {
  const std::vector<std::string> faults = Load({R"(
assets:
  - {type: Lamp, name: A}
  - {type: Lamp, name: B, watts: x, partner: C}
)"});
  EXPECT_THAT(faults, ::testing::ElementsAre(HasSubstr("text.yaml:3: Lamp needs 'watts'"),
                                             HasSubstr("text.yaml:4: watts:"), HasSubstr("text.yaml:4: partner:")));
}

// Desk names Hall before Hall is defined, so references must be resolved after all the assets are
// known. Two assets are called Hall: partner spells out the type, while the lamp field of Switch
// finds the right one by its own type.
TEST_F(ContentTest, AssetsReadEveryKindOfField) {
  ASSERT_THAT(Load({R"(
palette: { wood: "#b07a45" }
languages: [English, Russian]
terms: { lamp.title: [Lamp, Лампа] }
assets:
  - type: Lamp
    name: Desk
    watts: 40
    color: wood/0.5
    offset: 2
    mood: Angry
    tags: [a, b]
    curve: [[0, 1], [2, 3]]
    title: lamp.title
    partner: Lamp:Hall
    onLit: [Desk SetBrightness, Hall Switch true, Hall Count]
  - { type: Lamp, name: Hall, watts: 60 }
  - { type: Switch, name: Hall, lamp: Hall }
)"}),
              ::testing::IsEmpty());
  Assets& assets = Assets::Current();
  Lamp& desk = *assets.Find<Lamp>("Desk");
  Lamp& hall = *assets.Find<Lamp>("Hall");
  EXPECT_EQ(desk.watts, 40);
  EXPECT_NEAR(desk.color.r, 0xb0 / 255.0f, 1e-6f);
  // The part after the slash in wood/0.5 is the alpha; the colour itself comes from the palette.
  EXPECT_FLOAT_EQ(desk.color.a, 0.5f);
  // A single number fills all three components, whereas a list of two is a fault.
  EXPECT_EQ(desk.offset, Vec3(2));
  EXPECT_EQ(desk.mood, Mood::Angry);
  EXPECT_EQ(desk.tags, (std::vector<std::string>{"a", "b"}));
  // Halfway between the keys (0, 1) and (2, 3) the curve gives 2.
  EXPECT_FLOAT_EQ(desk.curve.Evaluate(1), 2);
  EXPECT_EQ(desk.title.Text(), "Lamp");
  // The term looks up its text when asked, so the same loaded asset follows a change of language.
  Localisation::Current().SetLanguage("Russian");
  EXPECT_EQ(desk.title.Text(), "Лампа");
  EXPECT_EQ(desk.partner.Get(), &hall);
  EXPECT_EQ(assets.Find<Switch>("Hall")->lamp.Get(), &hall);
  EXPECT_EQ(assets.Named("Hall").size(), 2u);

  // One call runs the three reactions: Desk receives 0.25, while Hall gets the written true and a
  // call without an argument.
  desk.onLit.Invoke(0.25f);
  EXPECT_FLOAT_EQ(desk.brightness, 0.25f);
  EXPECT_TRUE(hall.switchedOn);
  EXPECT_EQ(hall.counted, 1);
}

// Desk uses the bare name Hall, which works because only the Lamp of that name has a Count method;
// Porch gives the type as well.
TEST_F(ContentTest, AmbiguousAssetNeedsItsType) {
  EXPECT_THAT(Load({R"(
assets:
  - { type: Lamp, name: Hall, watts: 60 }
  - { type: Switch, name: Hall }
  - { type: Lamp, name: Desk, watts: 1, onLit: [Hall Count] }
  - { type: Lamp, name: Porch, watts: 1, onLit: [Lamp:Hall Count] }
)"}),
              ::testing::IsEmpty())
      << "the method, or the type, tells the two apart";
}

// A later text may define B again, which replaces it, whereas two definitions within one text are
// a fault. Extending A instead keeps the asset, appends to its list of tags and overwrites its
// watts.
TEST_F(ContentTest, LaterOverlaysReplaceAndExtend) {
  ASSERT_THAT(Load({R"(
palette: { ink: "#000000" }
assets:
  - { type: Lamp, name: A, watts: 1, tags: [a] }
  - { type: Lamp, name: B, watts: 1 }
)",
                    R"(
palette: { ink: "#ffffff" }
assets:
  - { type: Lamp, name: B, watts: 2 }
  - { extend: A, tags: [b], watts: 3 }
)"}),
              ::testing::IsEmpty());
  Assets& assets = Assets::Current();
  EXPECT_EQ(assets.Find<Lamp>("A")->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(assets.Find<Lamp>("A")->watts, 3);
  EXPECT_EQ(assets.Find<Lamp>("B")->watts, 2);
  // Still two lamps: the second B took the place of the first and was not added beside it.
  EXPECT_EQ(assets.All<Lamp>().size(), 2u);
  EXPECT_EQ(assets.FindColor("ink"), Color::FromHex("#ffffff"));
}

// An entry of each is either a bare name or a map whose fields win over the shared ones, so One
// gets 1 watt and Two gets 2. The template call replaces the default power of 5 with 7, and the
// parentheses in $(name)Lamp mark where the parameter ends, giving KitchenLamp.
TEST_F(ContentTest, AssetTemplatesAndEach) {
  ASSERT_THAT(Load({R"(
templates:
  - name: Pair
    params: { power: 5 }
    assets:
      - { type: Lamp, name: $(name)Lamp, watts: $power }
      - { type: Switch, name: $(name)Switch, lamp: $(name)Lamp }
assets:
  - { type: Lamp, each: [One, { name: Two, watts: 2 }], watts: 1 }
  - { template: Pair, name: Kitchen, power: 7 }
)"}),
              ::testing::IsEmpty());
  Assets& assets = Assets::Current();
  EXPECT_EQ(assets.Find<Lamp>("One")->watts, 1);
  EXPECT_EQ(assets.Find<Lamp>("Two")->watts, 2);
  EXPECT_EQ(assets.Find<Lamp>("KitchenLamp")->watts, 7);
  EXPECT_EQ(assets.Find<Switch>("KitchenSwitch")->lamp.Get(), assets.Find<Lamp>("KitchenLamp"));
}

// Loads nothing; it needs the real content folder to be on the disk where the test runs.
TEST_F(ContentTest, ShippedFolderIsFoundFromTheProgram) {
  EXPECT_TRUE(std::filesystem::is_directory(Content::ShippedFolder()));
}

}  // namespace
}  // namespace engine
