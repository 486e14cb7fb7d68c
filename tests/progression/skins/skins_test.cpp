/*
 * Tests how skins are owned, equipped, saved, shown and checked. SkinApplicator keeps two things
 * for each slot: the skin that is shown, set by SetSkin, and the ID that is equipped and saved,
 * set by SetSkinGUID. The player's handler follows the applicator and places meshes or writes
 * colours on the figure, while a bot's handler draws skins from the catalogue for itself. Most
 * tests use Fixture, and those that relaunch save first and fetch the assets again afterwards. The
 * last test loads small contents directly, as it expects one of them to be refused.
 */
#include "progression/skins/skin_handlers.h"

#include "support/test_game.h"

namespace tests {
namespace {

using progression::BotSkinHandler;
using progression::ColorSkin;
using progression::PlayerSkinHandler;
using progression::Skin;
using progression::SkinApplicator;
using progression::SkinsData;
using progression::SkinType;

// A catalogue of two hats, a pet and two colours; the hat "Straw" and the colour "Blue" are the defaults. A figure
// with a head and a body wears the saving applicator "Dress".
constexpr std::string_view kContent = R"(
assets:
  - { type: IntVariable, name: NewSkins }
  - { type: HeadSkin, name: Straw, ID: straw-id, skinTemplate: StrawHat, newCount: NewSkins }
  - { type: HeadSkin, name: Crown, ID: crown-id, skinTemplate: Crown, offset: [0, 0.5, 0], newCount: NewSkins }
  - { type: PetSkin, name: Chick, ID: chick-id, skinTemplate: Chick, newCount: NewSkins }
  - { type: ColorSkin, name: Blue, ID: blue-id, color: "#0000ff" }
  - { type: ColorSkin, name: Red, ID: red-id, color: "#ff0000" }
  - type: SkinsData
    name: Catalogue
    skinsListMap: { HEAD: [Straw, Crown], PET: [Chick], COLOR: [Blue, Red] }
    defaultSkinsMap: { HEAD: Straw, COLOR: Blue }
  - { type: SkinApplicator, name: Dress, saving: true, skinsData: Catalogue }
templates:
  - { name: StrawHat, components: [Mesh: { shape: Cylinder }] }
  - { name: Crown, components: [Mesh: { shape: Cone }] }
  - { name: Chick, components: [Mesh: { shape: Sphere }, Pet] }
objects:
  - name: Figure
    components:
      - PlayerSkinHandler: { skinApplicator: Dress, loadApplicator: true, targetTransformMap: { HEAD: ./Head, PET: . } }
    children:
      - { name: Head, position: [0, 1.5, 0], components: [Mesh: { shape: Box }] }
      - { name: Body, position: [0, 0.6, 0], components: [Mesh: { shape: Box }] }
)";

struct Fixture {
  TestGame game{kContent};

  // These look up the asset or component at each call, because a reference taken before a relaunch
  // must not be used after it.
  SkinApplicator& Dress() const { return game.GetAsset<SkinApplicator>("Dress"); }
  Skin& SkinNamed(std::string_view name) const { return game.GetAsset<Skin>(name); }
  PlayerSkinHandler& Handler() const { return game.Get<PlayerSkinHandler>("Figure"); }
  // Starts from a marker text so that a key that was never saved can be told from one saved as an
  // empty string.
  std::string Saved(std::string_view key) const {
    std::string value = "<absent>";
    SaveSystem::Instance().TryGetString(key, value);
    return value;
  }
};

// Runs on the state right after loading: nothing was saved before, so each slot takes its default,
// and PET, which has none in the catalogue, stays empty.
TEST(Skins, FirstLaunchWearsAndOwnsTheDefaultsAndEquipsWhatIsSet) {
  Fixture f;
  SkinApplicator& dress = f.Dress();
  EXPECT_EQ(dress.GetSkin(SkinType::HEAD), &f.SkinNamed("Straw"));
  EXPECT_EQ(dress.EquippedID(SkinType::HEAD), "straw-id");
  EXPECT_EQ(f.Saved("DRESS_HEAD"), "straw-id");
  EXPECT_EQ(f.Saved("DRESS_PET"), "") << "an empty slot saves an empty entry";
  EXPECT_TRUE(f.SkinNamed("Straw").Unlocked()) << "a default counts as owned";
  EXPECT_FALSE(f.SkinNamed("Crown").Unlocked());
  // Owning the defaults does not mark them as new.
  EXPECT_EQ(f.game.GetAsset<IntVariable>("NewSkins").Value(), 0);

  // Unlocking marks the skin new once, however often; equipping takes the mark off.
  Skin& crown = f.SkinNamed("Crown");
  crown.Unlock();
  crown.Unlock();
  EXPECT_TRUE(crown.Unlocked());
  EXPECT_EQ(f.game.GetAsset<IntVariable>("NewSkins").Value(), 1);
  // Built in code instead of content, so both pointers have to be set before Invoke. The action
  // equips and shows the skin in one step.
  progression::ApplySkinScriptableAction equip;
  equip.applicator = &dress;
  equip.skin = &crown;
  equip.Invoke();
  EXPECT_EQ(dress.GetSkin(SkinType::HEAD), &crown);
  EXPECT_EQ(f.Saved("DRESS_HEAD"), "crown-id");
  EXPECT_EQ(f.game.GetAsset<IntVariable>("NewSkins").Value(), 0);

  // A preview changes what is shown, not what is equipped.
  dress.SetSkin(SkinType::HEAD, &f.SkinNamed("Straw"));
  // SetSkin left the equipped ID alone, which is what lets SetSkinToSaved bring Crown back.
  EXPECT_EQ(dress.EquippedID(SkinType::HEAD), "crown-id");
  dress.SetSkinToSaved(SkinType::HEAD);
  EXPECT_EQ(dress.GetSkin(SkinType::HEAD), &crown);
  dress.SetSkin(SkinType::PET, &f.SkinNamed("Chick"));
  dress.SetSkinToSaved(SkinType::PET);
  EXPECT_EQ(dress.GetSkin(SkinType::PET), nullptr) << "no equipped ID shows nothing, not the default";
}

// Each slot tests a different way back: a pet with no default, a hat that was taken off, and a
// colour that replaces a default.
TEST(Skins, TheEquippedDressComesBackAfterARelaunch) {
  Fixture f;
  // SetSkin alone would be lost in the relaunch; the ID set on the next line is what gets saved.
  f.Dress().SetSkin(SkinType::PET, &f.SkinNamed("Chick"));
  f.Dress().SetSkinGUID(SkinType::PET, "chick-id");
  f.Dress().SetSkinGUID(SkinType::HEAD, "");  // taken off: the default comes back
  f.Dress().SetSkinGUID(SkinType::COLOR, "red-id");
  f.SkinNamed("Crown").Unlock();
  // The relaunch reads what was saved, so the changes are written out first.
  SaveSystem::Instance().Save();
  f.game.Relaunch(5);

  SkinApplicator& dress = f.Dress();
  EXPECT_EQ(dress.GetSkin(SkinType::PET), &f.SkinNamed("Chick"));
  EXPECT_EQ(dress.GetSkin(SkinType::HEAD), &f.SkinNamed("Straw"));
  EXPECT_EQ(dress.EquippedID(SkinType::HEAD), "straw-id");
  EXPECT_EQ(dress.GetSkin(SkinType::COLOR), &f.SkinNamed("Red"));
  EXPECT_TRUE(f.SkinNamed("Crown").Unlocked());
  // Unlock was never called for Chick; being equipped is enough for it to come back as owned.
  EXPECT_TRUE(f.SkinNamed("Chick").Unlocked());
  EXPECT_EQ(f.game.GetAsset<IntVariable>("NewSkins").Value(), 0) << "the new mark lives in memory only";
  ASSERT_NE(f.Handler().Placed(SkinType::PET), nullptr) << "the loaded pet is placed";

  // A saved ID that the catalogue no longer has falls back to the default.
  SaveSystem::Instance().SetString("DRESS_HEAD", "gone-id");
  SaveSystem::Instance().Save();
  f.game.Relaunch(5);
  EXPECT_EQ(f.Dress().GetSkin(SkinType::HEAD), &f.SkinNamed("Straw"));
}

// The hat hangs on Head and the pet on Figure itself, as the handler's targetTransformMap says.
TEST(Skins, AMeshSkinIsPlacedAtItsAttachPointAndReplacedInItsSlot) {
  Fixture f;
  SceneObject& head = f.game.Find("Figure/Head");
  SceneObject* straw = f.Handler().Placed(SkinType::HEAD);
  ASSERT_NE(straw, nullptr);
  EXPECT_EQ(straw->Parent(), &head);
  EXPECT_NE(straw->Get<Mesh>(), nullptr);

  f.Dress().SetSkin(SkinType::HEAD, &f.SkinNamed("Crown"));
  // Lets the old hat's removal finish before the children of Head are counted.
  f.game.Frames();
  SceneObject* crown = f.Handler().Placed(SkinType::HEAD);
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(crown->Parent(), &head);
  EXPECT_EQ(crown->LocalPosition(), Vec3(0, 0.5f, 0)) << "moved by the skin's offset";
  EXPECT_EQ(head.Children().size(), 1u) << "the straw hat is gone";

  // A pet bobs; the hand of another feature is emptied with none.
  f.Dress().SetSkin(SkinType::PET, &f.SkinNamed("Chick"));
  SceneObject* chick = f.Handler().Placed(SkinType::PET);
  ASSERT_NE(chick, nullptr);
  // The bob is measured from the pet's own starting height, since its resting place is not known
  // to the test.
  const float start = chick->LocalPosition().y;
  f.game.Wait(0.5f);
  EXPECT_GT(chick->LocalPosition().y, start + 0.05f);
  f.Dress().SetSkin(SkinType::PET, nullptr);
  f.game.Frames();
  EXPECT_EQ(f.Handler().Placed(SkinType::PET), nullptr);
  // The pet was a direct child of Figure, so with it gone just Head and Body are left.
  EXPECT_EQ(f.game.Find("Figure").Children().size(), 2u);
}

TEST(Skins, AColourSkinWritesSkinColorOnEveryMeshOfTheFigure) {
  Fixture f;
  // Collects the colour of each mesh below the figure, inactive ones and the worn hat included. A
  // mesh without the property adds a default Color and is not skipped, so it takes part in the
  // comparison too.
  const auto colours = [&] {
    std::vector<Color> found;
    for (Mesh* mesh : f.game.Find("Figure").GetAllInChildren<Mesh>(true)) {
      const Color* colour = mesh->properties.FindColor(ColorSkin::MATERIAL_COLOR_ID);
      found.push_back(colour ? *colour : Color{});
    }
    return found;
  };
  EXPECT_THAT(colours(), ::testing::Each(Color{0, 0, 1, 1})) << "the default colour";
  f.Dress().SetSkin(SkinType::COLOR, &f.SkinNamed("Red"));
  EXPECT_THAT(colours(), ::testing::Each(Color{1, 0, 0, 1}));
  // The applicator's own material gets the colour as well, not just the meshes of the figure.
  EXPECT_EQ(*f.Dress().material.FindColor("_SkinColor"), (Color{1, 0, 0, 1}));
}

// COLOR has no entry in the chance map, and the test expects a colour to be drawn each round all
// the same.
TEST(Skins, BotsAreDressedAtRandomWithEachSlotsEmptyChance) {
  Fixture f;
  SceneObject& root = f.game.Find("Figure");
  // The bot sits on Body, so its own mesh is Body's, where the drawn colour is read below.
  auto& bot = root.Find("Body")->Add<BotSkinHandler>();
  bot.skinsData = &f.game.GetAsset<SkinsData>("Catalogue");
  // Head is also where the player's hat hangs, so the checks ask the bot's Placed and do not look
  // at the children of Head.
  bot.targetTransformMap = {{SkinType::HEAD, root.Find("Head")}, {SkinType::PET, &root}};
  // Both slots are emptied first, so that a draw that leaves a slot empty cannot be hidden by a
  // skin from the round before.
  const auto dress = [&](int headChance, int petChance) {
    bot.SetSkin(SkinType::HEAD, nullptr);
    bot.SetSkin(SkinType::PET, nullptr);
    bot.emptySkinChanceMap = {{SkinType::HEAD, headChance}, {SkinType::PET, petChance}};
    bot.DressAtRandom();
  };

  std::set<std::string> hats;
  std::set<float> reds;
  // With two equally likely skins, 60 rounds miss one of them about once in 2 to the power of 59
  // runs, so the set sizes can be checked exactly.
  for (int i = 0; i < 60; ++i) {
    dress(0, 100);
    ASSERT_NE(bot.Placed(SkinType::HEAD), nullptr) << "chance 0 always dresses";
    ASSERT_EQ(bot.Placed(SkinType::PET), nullptr) << "chance 100 always stays empty";
    hats.insert(bot.Placed(SkinType::HEAD)->Name());
    // The red part is enough to tell the two colours apart: it is 0 for Blue and 1 for Red.
    reds.insert(root.Find("Body")->Get<Mesh>()->properties.FindColor("_SkinColor")->r);
  }
  EXPECT_EQ(hats.size(), 2u) << "both hats are drawn";
  EXPECT_EQ(reds.size(), 2u) << "both colours are drawn, into the bot's own meshes";
  EXPECT_EQ(f.Dress().GetSkin(SkinType::COLOR), &f.SkinNamed("Blue")) << "the player's dress is untouched";

  int empty = 0;
  // At a chance of 50 about 100 of the 200 rounds stay empty, with a spread of about 7, so the
  // bounds of 60 and 140 leave ample room for luck.
  for (int i = 0; i < 200; ++i) {
    dress(0, 50);
    if (!bot.Placed(SkinType::PET)) ++empty;
  }
  EXPECT_GT(empty, 60);
  EXPECT_LT(empty, 140);
}

// The two cases differ in the title alone. Without it the load has to fail with one exact message;
// with it the load reports nothing.
TEST(Skins, InTwoLanguagesEverySkinIsNamedByATermForTheCaseThatGivesIt) {
  const struct {
    std::string_view skin;
    bool fault;
  } cases[] = {{"{ type: HeadSkin, name: Cap, ID: cap-id }", true},
               {"{ type: HeadSkin, name: Cap, ID: cap-id, title: skin.cap }", false}};
  for (const auto& [skin, fault] : cases) {
    Runtime runtime;
    Content content;
    // The doubled braces are how fmt writes a single one. The skin lands on the fourth line of the
    // text, which is the 4 in the expected message.
    content.AddText(
        fmt::format("languages: [English, Russian]\nterms: {{ skin.cap: [Cap, Кепка] }}\nassets:\n  - {}", skin),
        "skins.yaml");
    std::vector<std::string> faults;
    try {
      Assets::Current().Load(content, ContentTypes());
    } catch (const ContentError& error) {
      // Reached only when the load throws, so the list stays empty for content that is accepted.
      faults = error.faults;
    }
    if (fault) {
      EXPECT_THAT(faults, ::testing::ElementsAre(
                              "skins.yaml:4: HeadSkin.title: a skin is named by a term, as a case names the prize"))
          << skin;
    } else {
      EXPECT_THAT(faults, ::testing::IsEmpty()) << skin;
    }
  }
}

}  // namespace
}  // namespace tests
