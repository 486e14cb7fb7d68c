/*
 * Checks how SaveSystem keeps game values in one JSON document inside the preference store, and
 * what a launch makes of that document when it is damaged. The tests set values, call Save, then
 * use Relaunch so that the next SaveSystem reads the stored files. Saving the store also turns the
 * previous file into the last good copy, so the number and order of saves decide what each launch
 * finds. Damaged text is kept under keys ending in .bad, and the player learns of a fallback
 * through notices, which are handed out once.
 */
#include "framework/save/save_system.h"

#include <filesystem>
#include <fstream>

#include "platform/preferences.h"
#include "support/test_game.h"

namespace framework {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using tests::TestGame;

// Compared as a whole text, so the order of the maps, their names and the lack of spaces are all
// part of the stored form. A new map in the document has to be added here too.
constexpr std::string_view kEmptyDocument =
    R"({"timestamp":0,"intSaveDict":{"_serializedList":[]},"boolSaveDict":{"_serializedList":[]},)"
    R"("floatSaveDict":{"_serializedList":[]},"stringSaveDict":{"_serializedList":[]},)"
    R"("longSaveDict":{"_serializedList":[]},"doubleSaveDict":{"_serializedList":[]},)"
    R"("dateTimeSaveDict":{"_serializedList":[]},"achievementsSaveDict":{"_serializedList":[]},)"
    R"("obscuredIntSaveDict":{"_serializedList":[]},"obscuredBoolSaveDict":{"_serializedList":[]},)"
    R"("obscuredFloatSaveDict":{"_serializedList":[]},"obscuredStringSaveDict":{"_serializedList":[]},)"
    R"("obscuredLongSaveDict":{"_serializedList":[]},"obscuredDoubleSaveDict":{"_serializedList":[]}})";

// Looks the store up at each call, so no reference is held across a relaunch. An empty optional
// means the key is missing, which differs from a key that holds an empty text.
std::optional<std::string> Stored(std::string_view key = SaveSystem::kStoreKey) {
  return PerLaunch<PreferenceStore>().Get(key);
}

TEST(SaveSystem, WritesTheDocumentInItsExactForm) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem& save = SaveSystem::Instance();
  EXPECT_EQ(Stored(), std::nullopt) << "nothing is stored before the first save";
  save.Reset();
  EXPECT_EQ(Stored(), kEmptyDocument);

  save.SetInt("b", 2);
  save.SetInt("a", 1);
  // Replaces the value in place: entries keep the order in which their keys were first set, so b
  // with 3 is still written before a.
  save.SetInt("b", 3);
  save.SetFloat("f", 0.1f);
  save.SetAchievement(7, {3, 1});
  save.SetObscuredLong("gold", 7);
  const std::string text = save.Data().ToJson();
  EXPECT_THAT(text, HasSubstr(R"("intSaveDict":{"_serializedList":[{"Key":"b","Value":3},{"Key":"a","Value":1}]})"));
  // The float is written in its short form. Widened to a double first, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_THAT(text, HasSubstr(R"("floatSaveDict":{"_serializedList":[{"Key":"f","Value":0.1}]})"));
  EXPECT_THAT(text,
              HasSubstr(R"("achievementsSaveDict":{"_serializedList":[{"Key":7,"Value":{"Progress":3,"State":1}}]})"));
  EXPECT_THAT(text, HasSubstr(R"("obscuredLongSaveDict":{"_serializedList":[]})")) << "snapshots are taken at Save";
  save.Save();
  EXPECT_THAT(*Stored(), HasSubstr(R"("obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":7}]})"));
  // The Reset above wrote the document as well, but it does not count as a save.
  EXPECT_EQ(save.SavesCount, 1);
  EXPECT_EQ(save.LastSave(), DateTime::Now());
}

TEST(SaveSystem, KeepsOnlyWhatWasSavedAcrossALaunch) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem::Instance().SetInt("unsaved", 1);
  game.Relaunch(1);
  int value = -1;
  EXPECT_FALSE(SaveSystem::Instance().TryGetInt("unsaved", value));
  // A failed read overwrites the variable with the type's default instead of leaving the -1, so a
  // caller cannot preset a fallback value and rely on it.
  EXPECT_EQ(value, 0);

  SaveSystem& save = SaveSystem::Instance();
  save.SetInt("i", -5);
  save.SetBool("b", true);
  save.SetString("s", "a \"quoted\" text");
  save.SetDouble("d", 2.5);
  // Seven decimals, so a document that kept only milliseconds would lose 0.0004567 seconds and
  // fail the comparison below. The stamp is worked out a second time from Now, which needs the
  // clock to stand still between the two calls.
  save.SetDateTime("t", DateTime::Now().AddSeconds(0.1234567));
  // This is 2^53 + 1, the first whole number a double cannot hold. Passing through a double
  // anywhere on the way out or back would turn it into 9007199254740992.
  save.SetObscuredLong("gold", 9007199254740993);
  save.SetObscuredInt("gems", 12);
  const DateTime stamp = DateTime::Now().AddSeconds(0.1234567);
  save.Save();
  game.Relaunch(60);

  SaveSystem& loaded = SaveSystem::Instance();
  int i = 0;
  bool b = false;
  std::string s;
  double d = 0;
  DateTime t;
  int64_t gold = 0;
  int gems = 0;
  EXPECT_TRUE(loaded.TryGetInt("i", i) && i == -5);
  EXPECT_TRUE(loaded.TryGetBool("b", b) && b);
  EXPECT_TRUE(loaded.TryGetString("s", s) && s == "a \"quoted\" text");
  EXPECT_TRUE(loaded.TryGetDouble("d", d) && d == 2.5);
  EXPECT_TRUE(loaded.TryGetDateTime("t", t) && t == stamp);
  EXPECT_TRUE(loaded.TryGetObscuredLong("gold", gold));
  EXPECT_EQ(gold, 9007199254740993);
  EXPECT_THAT(*Stored(), HasSubstr(R"({"Key":"gold","Value":9007199254740993})"));
  EXPECT_TRUE(loaded.TryGetObscuredInt("gems", gems) && gems == 12);
  // The count belongs to one launch and is not read back from the document.
  EXPECT_EQ(loaded.SavesCount, 0);
}

TEST(SaveSystem, AProtectedReadMovesAPlainEntry) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem& save = SaveSystem::Instance();
  save.SetInt("coins", 4);
  int value = 0;
  // There is no protected entry yet, so the read finds the plain one, returns its 4 and moves it.
  // The plain read after it therefore fails, and the next Save writes the value in the protected
  // map only.
  EXPECT_TRUE(save.TryGetObscuredInt("coins", value));
  EXPECT_EQ(value, 4);
  EXPECT_FALSE(save.TryGetInt("coins", value));
  save.Save();
  EXPECT_THAT(*Stored(), HasSubstr(R"("intSaveDict":{"_serializedList":[]})"));
  EXPECT_THAT(*Stored(), HasSubstr(R"("obscuredIntSaveDict":{"_serializedList":[{"Key":"coins","Value":4}]})"));
  // Starts with values other than the defaults, so that the check below can see the failed read
  // clear them.
  AchievementSaveData achievement{1, 1};
  EXPECT_FALSE(save.TryGetAchievement(3, achievement));
  EXPECT_EQ(achievement, AchievementSaveData{});
}

TEST(SaveSystem, ResetWritesAnEmptyDocumentAtOnce) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem& save = SaveSystem::Instance();
  int raised = 0;
  save.OnBeforeSave.AddListener(&game.owner, [&] { ++raised; });
  save.SetInt("a", 1);
  save.Save();
  save.Save();
  EXPECT_EQ(raised, 2);
  save.Reset();
  EXPECT_EQ(Stored(), kEmptyDocument);
  // Both numbers stay at 2: Reset stores the empty document without counting as a save and without
  // raising OnBeforeSave.
  EXPECT_EQ(save.SavesCount, 2);
  EXPECT_EQ(raised, 2);
}

// Texts that a damaged or older document may hold, and what the launch makes of them.
TEST(SaveSystem, ReadsWhatItCanOfADamagedDocument) {
  // A bad text fails as a whole: it is set aside under kBadKey and one error is logged. The
  // expected gold is what the variable holds after the read, so 0 also stands for an entry that
  // was left out.
  struct Case {
    std::string_view text;
    bool bad;
    int64_t gold;
  };
  // 9223372036854775807.0 is read as a decimal and rounds to 2^63, one past the largest int64_t,
  // so it is dropped like the whole number 9223372036854775808. By contrast 5.0 is whole and gives
  // 5. In the last text 2147483648 is one past the largest 32-bit int and 1e39 is above the float
  // maximum of about 3.4e38.
  const Case cases[] = {
      {R"({"timestamp":1,"obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":)", true, 0},
      {R"([1,2])", true, 0},
      {R"({"timestamp":1,"extra":{"a":1},"obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":5}]}})",
       false, 5},
      {R"({"obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":"x"},{"Key":"gold2","Value":6}]}})", false,
       0},
      {R"({"obscuredLongSaveDict":7,"doubleSaveDict":{"_serializedList":[{"Key":"d","Value":null}]}})", false, 0},
      // Numbers out of their type's range, or not whole where a whole one belongs, are left out, never wrapped.
      {R"({"obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":9223372036854775807.0},)"
       R"({"Key":"gold","Value":1.5},{"Key":"gold","Value":9223372036854775808},{"Key":"kept","Value":1}]}})",
       false, 0},
      {R"({"obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":5.0}]},)"
       R"("obscuredIntSaveDict":{"_serializedList":[{"Key":"gold","Value":2147483648}]},)"
       R"("floatSaveDict":{"_serializedList":[{"Key":"f","Value":1e39}]}})",
       false, 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    TestGame game("objects: [{ name: Anchor }]");
    // The text has to be in the store before this game first asks for SaveSystem::Instance,
    // because the document is read then.
    PerLaunch<PreferenceStore>().Set(SaveSystem::kStoreKey, std::string(test.text));
    int64_t gold = -1;
    SaveSystem::Instance().TryGetObscuredLong("gold", gold);
    EXPECT_EQ(gold, test.gold);
    if (test.bad) {
      EXPECT_EQ(Stored(SaveSystem::kBadKey), test.text);
      EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("SaveSystem:")));
    } else {
      EXPECT_EQ(Stored(SaveSystem::kBadKey), std::nullopt);
    }
  }
}

// A value nested far deeper than the game ever writes is one damaged entry, at any depth; a document nested so deep is
// a damaged document.
TEST(SaveSystem, ADeeplyNestedEntryIsLeftOutOnItsOwn) {
  // A reader that calls itself once for each bracket would go 200,000 calls deep here and could
  // overflow the stack, so both reading and skipping a value must manage without that.
  constexpr size_t kDepth = 200'000;
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  std::vector<std::string> faults;
  // The deep text stands in two places: as the value of an entry, and under a key the game does
  // not know, which still has to be skipped. The gold entry after the first one shows that reading
  // goes on at the right place.
  const SaveData data = SaveData::FromJson(R"({"obscuredLongSaveDict":{"_serializedList":[{"Key":"deep","Value":)" +
                                               deep + R"(},{"Key":"gold","Value":5}]},"other":{"a":)" + deep + "}}",
                                           faults);
  ASSERT_EQ(data.obscuredLongDict.Entries().size(), 1u);
  EXPECT_EQ(*data.obscuredLongDict.Find("gold"), 5);
  ASSERT_FALSE(faults.empty());
  // The damaged value alone is 400,000 characters long, so a fault that quoted it in full would
  // flood the log.
  for (const std::string& fault : faults) EXPECT_LT(fault.size(), 300u) << "a short start of the text";
  // With no object around it, the same text leaves nothing to save from the document, so the call
  // throws instead of adding a fault.
  EXPECT_THROW(SaveData::FromJson(deep, faults), std::runtime_error);
}

// A store file that reads but whose document does not counts as unreadable: the last good copy is read in its place,
// and no save replaces that copy with the damaged file.
TEST(SaveSystem, ADocumentThatCannotBeReadFallsBackToTheLastGoodCopy) {
  constexpr std::string_view kDamaged = R"({"timestamp":1,"obscuredLongSaveDict":{"_serial)";
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem::Instance().SetObscuredLong("gold", 7);
  SaveSystem::Instance().Save();
  // The good file becomes the last copy, and the damaged one stands in its place.
  PerLaunch<PreferenceStore>().Set(SaveSystem::kStoreKey, std::string(kDamaged));
  ASSERT_TRUE(PerLaunch<PreferenceStore>().Save());
  // The first launch finds the damaged document and falls back to the copy. Its Save writes a
  // sound file, so the second launch still reads 7 but has no error or notice to give. The damaged
  // text remains under kBadKey in both, since it is saved with the store.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    game.Relaunch(1);
    int64_t gold = 0;
    EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
    EXPECT_EQ(gold, 7);
    EXPECT_EQ(Stored(SaveSystem::kBadKey), kDamaged);
    const std::vector<std::string> errors = game.TakeErrors();
    const std::vector<SaveSystem::Notice> notices = SaveSystem::Instance().TakeNotices();
    if (launch == 0) {
      EXPECT_THAT(errors, testing::ElementsAre(HasSubstr("last good copy")));
      EXPECT_THAT(notices, testing::ElementsAre(SaveSystem::Notice::OlderSaveRestored));
    } else {
      EXPECT_THAT(errors, IsEmpty());
      EXPECT_THAT(notices, IsEmpty());
    }
    EXPECT_THAT(SaveSystem::Instance().TakeNotices(), IsEmpty()) << "a notice is taken once";
    SaveSystem::Instance().SetInt("launch", launch);
    SaveSystem::Instance().Save();
  }
  int launch = -1;
  EXPECT_TRUE(SaveSystem::Instance().TryGetInt("launch", launch) && launch == 1);
}

// A document that parses but holds nothing of the game's is damaged like one that does not parse: the last good copy
// serves, and no save puts a new game over it.
TEST(SaveSystem, ADocumentWithNothingReadableFallsBackToTheLastGoodCopy) {
  // None of these gives a single readable entry. The last one looks complete, but it spells key
  // and value in lower case, and the names are matched with their case.
  for (const std::string_view damaged :
       {R"({})", "", R"({"timestamp":5})", R"({"intSaveDict":"x","obscuredLongSaveDict":"{}"})",
        R"({"obscuredLongSaveDict":{"_serializedList":[{"key":"gold","value":366}]}})"}) {
    SCOPED_TRACE(damaged);
    TestGame game("objects: [{ name: Anchor }]");
    SaveSystem::Instance().SetObscuredLong("gold", 359);
    SaveSystem::Instance().Save();
    PerLaunch<PreferenceStore>().Set(SaveSystem::kStoreKey, std::string(damaged));
    ASSERT_TRUE(PerLaunch<PreferenceStore>().Save());
    game.Relaunch(1);
    EXPECT_THAT(SaveSystem::Instance().TakeNotices(), testing::ElementsAre(SaveSystem::Notice::OlderSaveRestored));
    EXPECT_EQ(Stored(SaveSystem::kBadKey), damaged);
    game.TakeErrors();
    // Saves twice because one save replaces only the main file and moves the earlier one to the
    // copy. Had the launch begun a new game, the second save would leave 359 in neither file.
    SaveSystem::Instance().Save();
    SaveSystem::Instance().Save();
    game.Relaunch(1);
    int64_t gold = 0;
    EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
    EXPECT_EQ(gold, 359);
  }
}

// A damaged map or entry takes its value from the last good copy where that holds it, and is reset where not; either
// way its text is kept, and the rest of the document is read as it stands.
TEST(SaveSystem, ADamagedMapOrEntryTakesItsValueFromTheLastGoodCopy) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem& save = SaveSystem::Instance();
  save.SetInt("PlayerGold", 359);
  save.SetBool("TutorialCompleted", true);
  save.SetBool("CarOwned", true);
  save.SetAchievement(7, {3, 1});
  save.SetObscuredLong("gold", 366);
  save.Save();
  // Each kind of damage appears once: PlayerGold is in the copy, Fresh is not, the bool map is a
  // text instead of an object, achievement 7 has no value, and 1e30 does not fit an int64_t. Kept
  // is sound and must stay 4, though it is not in the copy.
  constexpr std::string_view kDamaged =
      R"({"intSaveDict":{"_serializedList":[{"Key":"PlayerGold","Value":"366 gold"},{"Key":"Fresh","Value":"x"},)"
      R"({"Key":"Kept","Value":4}]},"boolSaveDict":"flags","achievementsSaveDict":{"_serializedList":[{"Key":7}]},)"
      R"("obscuredLongSaveDict":{"_serializedList":[{"Key":"gold","Value":1e30}]}})";
  PerLaunch<PreferenceStore>().Set(SaveSystem::kStoreKey, std::string(kDamaged));
  ASSERT_TRUE(PerLaunch<PreferenceStore>().Save());
  // The first launch repairs the values from the copy. The later ones read what was saved after
  // that, and must find the same values without keeping the damaged texts a second time.
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    game.Relaunch(1);
    SaveSystem& loaded = SaveSystem::Instance();
    int gold = 0, kept = 0, fresh = -1;
    bool tutorial = false, car = false;
    AchievementSaveData achievement;
    EXPECT_TRUE(loaded.TryGetInt("PlayerGold", gold) && gold == 359);
    EXPECT_TRUE(loaded.TryGetInt("Kept", kept) && kept == 4);
    EXPECT_FALSE(loaded.TryGetInt("Fresh", fresh)) << "the copy has no value of it";
    EXPECT_TRUE(loaded.TryGetBool("TutorialCompleted", tutorial) && tutorial);
    EXPECT_TRUE(loaded.TryGetBool("CarOwned", car) && car);
    EXPECT_TRUE(loaded.TryGetAchievement(7, achievement) && (achievement == AchievementSaveData{3, 1}));
    int64_t coins = 0;
    EXPECT_TRUE(loaded.TryGetObscuredLong("gold", coins) && coins == 366) << "a protected entry too";
    std::string text;
    // The kept text is an ordinary string entry named after the map and the key, so it is saved
    // with the document. For a whole map the key part is left out, as in boolSaveDict.bad, and the
    // text is the raw JSON with its quotes.
    EXPECT_TRUE(loaded.TryGetString("intSaveDict.PlayerGold.bad", text) &&
                text == R"({"Key":"PlayerGold","Value":"366 gold"})");
    EXPECT_TRUE(loaded.TryGetString("intSaveDict.Fresh.bad", text));
    EXPECT_TRUE(loaded.TryGetString("boolSaveDict.bad", text) && text == R"("flags")");
    EXPECT_TRUE(loaded.TryGetString("achievementsSaveDict.7.bad", text));
    EXPECT_FALSE(loaded.TryGetString("intSaveDict.PlayerGold.bad.2", text)) << "kept once";
    if (launch == 0) EXPECT_THAT(game.log, testing::Contains(HasSubstr("takes its value from the last good copy")));
    // The first save moves the damaged file over the good copy; the second would put this launch over it.
    loaded.Save();
    loaded.Save();
  }
}

TEST(SaveSystem, AKeyListedTwiceTakesItsLaterValueAndIsLogged) {
  // FromJson adds its reports to this vector and still returns the data, so a fault listed here
  // does not mean that the read failed.
  std::vector<std::string> faults;
  const SaveData data = SaveData::FromJson(
      R"({"intSaveDict":{"_serializedList":[{"Key":"PlayerGold","Value":1},{"Key":"PlayerGold","Value":2}]}})", faults);
  EXPECT_EQ(*data.intSaveDict.Find("PlayerGold"), 2);
  EXPECT_THAT(faults, testing::ElementsAre(HasSubstr("\"PlayerGold\" is listed twice")));
}

// With no copy that reads, the launch starts anew; the damaged files stay set aside, never overwritten.
TEST(SaveSystem, ADocumentWithNoGoodCopyStartsAnewAndKeepsTheDamage) {
  constexpr std::string_view kFirst = "{\"timestamp\":", kSecond = "[\"no document\"]";
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem::Instance().SetObscuredLong("gold", 7);
  SaveSystem::Instance().Save();
  PreferenceStore& store = PerLaunch<PreferenceStore>();
  // Copied now, because the files are looked at after the relaunch, when the store of this launch
  // should no longer be used.
  const std::string folder = store.Folder();
  store.Set("Language", "Russian");
  // Two saves are needed to lose the good document. The first puts kFirst in the main file and the
  // good one in the copy; the second puts kSecond in the main file and moves kFirst to the copy.
  for (std::string_view damaged : {kFirst, kSecond}) {
    store.Set(SaveSystem::kStoreKey, std::string(damaged));
    ASSERT_TRUE(store.Save());
  }
  game.Relaunch(1);
  int64_t gold = 0;
  EXPECT_FALSE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
  EXPECT_EQ(Stored(SaveSystem::kBadKey), kSecond);
  EXPECT_EQ(Stored("Language"), "Russian") << "the rest of the file that was read stays";
  EXPECT_EQ(Stored(SaveSystem::kStoreKey), std::nullopt);
  EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(HasSubstr("starts from an empty save")));
  EXPECT_THAT(SaveSystem::Instance().TakeNotices(), testing::ElementsAre(SaveSystem::Notice::StartedAnew));
  SaveSystem::Instance().SetObscuredLong("gold", 9);
  // Two saves again, enough to replace both the main file and its copy. The damaged files survive
  // this only because they were set aside under other names.
  SaveSystem::Instance().Save();
  SaveSystem::Instance().Save();
  game.Relaunch(1);
  EXPECT_TRUE(SaveSystem::Instance().TryGetObscuredLong("gold", gold));
  EXPECT_EQ(gold, 9);
  const auto text = [&](const std::string& name) {
    std::ifstream file(folder + "/" + name);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // The document is itself a string within the store's JSON, hence the escaped quotes. The main
  // file held kSecond and the copy kFirst, and each keeps its own name in front of the suffix.
  EXPECT_THAT(text("preferences.json.unreadable-1"), HasSubstr(R"("SaveData":"[\"no document\"]")"));
  EXPECT_THAT(text("preferences.json.last.unreadable-1"), HasSubstr(R"("SaveData":"{\"timestamp\":")"));
}

// A store file that cannot be read at all tells the player too: of the older save read in its place, or of the new game
// when no copy reads.
TEST(SaveSystem, AStoreFileThatCannotBeReadIsTold) {
  using enum SaveSystem::Notice;
  // Here the store file itself breaks off inside a string, so none of its keys can be read, unlike
  // the tests above, where only the document within a sound file was damaged.
  const std::string cut = R"({"SaveData":"{\"timestamp\":1,\"intSave)";
  for (const bool copy : {true, false}) {
    for (const std::string_view form :
         {std::string_view(cut), std::string_view("\x93\xff\x01 random"), std::string_view("[\"a list\"]"),
          std::string_view("directory"), std::string_view(R"({"Language":"English"})")}) {
      SCOPED_TRACE(testing::Message() << form << (copy ? " beside a good copy" : " alone"));
      TestGame game("objects: [{ name: Anchor }]");
      SaveSystem::Instance().SetObscuredLong("gold", 359);
      SaveSystem::Instance().Save();
      const std::string file = PerLaunch<PreferenceStore>().FilePath();
      // The copy is made by hand from the file just saved, so 359 can come back only when this
      // line has run.
      if (copy) std::filesystem::copy_file(file, file + ".last");
      // The file must go first, since create_directory cannot make a directory where a file
      // stands.
      std::filesystem::remove(file);
      if (form == "directory") {
        std::filesystem::create_directory(file);
      } else {
        std::ofstream(file) << form;
      }
      game.Relaunch(1);
      int64_t gold = 0;
      EXPECT_EQ(SaveSystem::Instance().TryGetObscuredLong("gold", gold), copy);
      // A file that reads but holds no save is a first launch's, unless a copy beside it holds one.
      const bool read = form.starts_with("{\"Language");
      // With a copy, each form ends in the older save. Without one, a file that cannot be read
      // means a new game the player is told of, while the readable file with only a language looks
      // like a first launch and gives no notice.
      const std::vector<SaveSystem::Notice> told = copy   ? std::vector{OlderSaveRestored}
                                                   : read ? std::vector<SaveSystem::Notice>{}
                                                          : std::vector{StartedAnew};
      EXPECT_EQ(SaveSystem::Instance().TakeNotices(), told);
      if (read && copy) EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("holds no save")));
      // The test saves nothing between the two launches, so the first of them must itself leave
      // the store in a state that the next can read without a notice.
      game.Relaunch(1);
      EXPECT_THAT(SaveSystem::Instance().TakeNotices(), IsEmpty()) << "told once";
    }
  }
}

// Each text that cannot be read is kept; a later one takes the next free key, and the same text is kept once.
TEST(SaveSystem, KeepsEachUnreadableTextUnderAKeyOfItsOwn) {
  TestGame game("objects: [{ name: Anchor }]");
  SaveSystem& save = SaveSystem::Instance();
  EXPECT_EQ(save.KeepUnreadable("Bag", "first"), "Bag.bad");
  EXPECT_EQ(save.KeepUnreadable("Bag", "second"), "Bag.bad.2");
  // The text equals what Bag.bad already holds, so that key is returned. The comparison has to
  // cover the earlier keys and not just the latest, which holds the second text.
  EXPECT_EQ(save.KeepUnreadable("Bag", "first"), "Bag.bad");
  std::string kept;
  EXPECT_TRUE(save.TryGetString("Bag.bad", kept) && kept == "first");
  EXPECT_TRUE(save.TryGetString("Bag.bad.2", kept) && kept == "second");
}

TEST(SaveSystem, AValueThatIsNotFiniteLeavesTheDocumentReadable) {
  TestGame game("objects: [{ name: Anchor }]");
  // JSON has no form for NaN or infinity, and writing them as they are would make the whole
  // document unreadable. Their entries stay in the document and read back as 0.
  SaveSystem::Instance().SetDouble("nan", std::nan(""));
  SaveSystem::Instance().SetFloat("inf", std::numeric_limits<float>::infinity());
  SaveSystem::Instance().SetInt("kept", 3);
  SaveSystem::Instance().Save();
  game.Relaunch();
  // Both start at 1, so the zeros checked below must come from the reads.
  double nan = 1;
  float inf = 1;
  int kept = 0;
  EXPECT_TRUE(SaveSystem::Instance().TryGetDouble("nan", nan));
  EXPECT_TRUE(SaveSystem::Instance().TryGetFloat("inf", inf));
  EXPECT_TRUE(SaveSystem::Instance().TryGetInt("kept", kept));
  EXPECT_EQ(nan, 0);
  EXPECT_EQ(inf, 0);
  EXPECT_EQ(kept, 3);
  EXPECT_THAT(game.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace framework
