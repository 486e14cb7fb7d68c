/*
 * Checks the play-script language in three stages: splitting a line into words, parsing text with
 * its includes into ScriptLines, and evaluating conditions against a Probe. No game runs: included
 * files come from a map, and the answers about the game come from TableProbe. Most tests walk a
 * table of cases and name the current row in the failure message, so a new rule usually needs only
 * a new row.
 */
#include "playtest/script.h"

#include <gmock/gmock.h>

namespace playtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The text always passes as tests/main.play, which fixes the place named in errors and the folder
// that includes start from. A path missing from the map throws a plain runtime_error, as a failed
// read would, and the parser has to turn it into a ScriptError that names the include.
std::vector<ScriptLine> Parse(std::string_view text, const std::map<std::string, std::string>& files = {}) {
  return ParseScript(text, "tests/main.play", [files](const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end()) throw std::runtime_error("no such file");
    return found->second;
  });
}

TEST(ScriptTest, SplitsWordsQuotesAndComments) {
  EXPECT_THAT(SplitWords("  tap  SeedShopPopup/Close  # closes it"), ElementsAre("tap", "SeedShopPopup/Close"));
  // Inside quotes, spaces are kept and a backslash keeps a quote from closing the word. A # begins
  // a comment only at the start of a word, so x#y stays whole.
  EXPECT_THAT(SplitWords(R"(allow "no \"ad\" ready" x#y)"), ElementsAre("allow", R"(no "ad" ready)", "x#y"));
  // Quotes with nothing between them still give a word, which lets a script set a variable to
  // empty text.
  EXPECT_THAT(SplitWords("set Name \"\""), ElementsAre("set", "Name", ""));
  EXPECT_THROW(SplitWords("allow \"open"), ScriptError);
}

TEST(ScriptTest, AcceptsEveryCommandInItsShape) {
  // These lines are only parsed, never run, so the objects and variables they name need not exist.
  // What counts is the shape: optional parts such as "within 3", the seconds after relaunch and
  // the path after "print tree" appear both with and without their values.
  const char* lines[] = {
      "wait 2.5",
      "expect var PlayerGold >= 100",
      "until active Popup within 3",
      "until not log Saved",
      "tap A",
      "hold A",
      "release A",
      "drag A 10 -4",
      "walk A",
      "place Barn/Door",
      "set PlayerGold 5",
      "raise OnSave",
      "invoke Buy Gold",
      "call Barn Door.Open",
      "ads rewarded skip",
      "ads interstitial none",
      "focus off",
      "relaunch",
      "relaunch +3600",
      "monkey 30",
      "screenshot out.png",
      "print var Gold",
      "print tree",
      "print tree Canvas/HUD",
      "print stats",
      "allow \"not ready\"",
      "expect saved Inventory Carrot == 3",
      "expect text Label contains Gold",
      "expect event \"Ads 0:Rewarded\"",
      "listen",
      "until heard > 1000 within 2",
      "watch seen Player >= 0.5",
      "watch off",
      "expect log \"LumberStorage initialized\" before \"TycoonObjectsService initialized\"",
      "size 1680x720",
      "expect overlaps BrakeButton == 0",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_NO_THROW(Parse(line));
  }
}

TEST(ScriptTest, RefusesABadLineWithItsPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const auto& [text, message] : {
           Case{"jump 3", "tests/main.play:1: unknown command \"jump\""},
           Case{"\nwait", "tests/main.play:2: expected \"wait SECONDS\""},
           Case{"wait soon", "seconds must be a number, not \"soon\""},
           Case{"wait -1", "must not be negative"},
           Case{"expect var Gold 100", "expected \"var NAME OP VALUE\""},
           Case{"expect var Gold ~ 100", "unknown comparison \"~\""},
           Case{"expect glow Gold", "unknown condition \"glow\""},
           Case{"expect not", "expected a condition"},
           Case{"until active A within", "expected \"active PATH\""},
           Case{"ads banner complete", "the kind of ad must be one of rewarded | interstitial"},
           Case{"ads rewarded maybe", "the answer must be one of"},
           Case{"focus maybe", "focus must be one of on | off"},
           Case{"relaunch 60", "expected \"+SECONDS\""},
           Case{"print colour", "cannot print \"colour\""},
           Case{"call Barn", "expected \"call PATH Component.Method\""},
           Case{"drag A left 3", "DX must be a number"},
           Case{"size 1280", "expected WIDTHxHEIGHT, such as 1280x720, not \"1280\""},
           Case{"size 0x720", "expected WIDTHxHEIGHT"},
           Case{"watch", "expected a condition"},
           Case{"watch seen Player", "expected \"seen PATH OP SHARE\""},
           Case{"include missing.play", "cannot include tests/missing.play: no such file"},
       }) {
    SCOPED_TRACE(text);
    try {
      Parse(text);
      // Reached only when Parse accepted the bad line. The failure is not fatal, so the remaining
      // rows still run. An exception that is not a ScriptError passes the handler below and fails
      // the test.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

TEST(ScriptTest, ExpandsIncludesInPlaceRelativeToTheIncludingFile) {
  const auto lines = Parse("wait 1\ninclude common/setup.play\nwait 2",
                           {{"tests/common/setup.play", "# setup\nfocus off\ninclude more.play"},
                            {"tests/common/more.play", "print stats"}});
  std::vector<std::string> places;
  places.reserve(lines.size());
  for (const ScriptLine& line : lines) places.push_back(line.Where() + " " + line.words[0]);
  EXPECT_THAT(places, ElementsAre("tests/main.play:1 wait", "tests/common/setup.play:2 focus",
                                  "tests/common/more.play:1 print", "tests/main.play:3 wait"));
  // A file that includes itself must be refused with an error, as expanding it would never end.
  EXPECT_THROW(Parse("include self.play", {{"tests/self.play", "include self.play"}}), ScriptError);
}

TEST(ScriptTest, ComparesNumbersAsNumbersAndElseAsText) {
  struct Case {
    const char* found;
    Op op;
    const char* expected;
    bool holds;
  };
  // The rows are chosen so that the wrong kind of comparison fails. As text, "9" would come after
  // "10" and "100" would differ from "100.0". 9007199254740993 is 2^53 + 1, which a double rounds
  // to 9007199254740992, so whole numbers must be compared without passing through double.
  // Contains works on the text as written, brackets included.
  for (const auto& [found, op, expected, holds] : {
           Case{"100", Op::Equal, "100", true},
           Case{"100", Op::Equal, "100.0", true},
           Case{"9", Op::Less, "10", true},
           Case{"9", Op::Greater, "10", false},
           Case{"9007199254740993", Op::Greater, "9007199254740992", true},
           Case{"2.5", Op::GreaterEqual, "2.5", true},
           Case{"-1", Op::LessEqual, "0", true},
           Case{"true", Op::Equal, "true", true},
           Case{"Gold", Op::NotEqual, "gold", true},
           Case{"[1,2]", Op::Contains, "2]", true},
           Case{"Gold", Op::Contains, "Gem", false},
       }) {
    EXPECT_EQ(Compare(found, op, expected), holds) << found << " " << static_cast<int>(op) << " " << expected;
  }
}

/// Answers from a table; a name it does not have is "not there".
struct TableProbe final : Probe {
  // One map serves every kind of question, because each method builds its own form of key:
  // Distance of Player and Shop looks up "Player~Shop", Angle joins with ^ and Height with |. Var,
  // Text and Active use the bare name and so share their entries.
  std::string Var(const std::string& name) override { return Look(name); }
  std::string Text(const std::string& path) override { return Look(path); }
  std::string Saved(const std::string& map, const std::string& key) override { return Look(map + "/" + key); }
  // A missing name throws in Look instead of giving false, which keeps "inactive" apart from "not
  // there".
  bool Active(const std::string& path) override { return Look(path) == "true"; }
  // The answers about the log, the heard count and events are fixed rather than looked up, so
  // these questions cannot fail with a missing name.
  bool Logged(const std::string& text) override { return text == "saved"; }
  bool LoggedBefore(const std::string& text, const std::string& later) override {
    return text == "first" && later == "second";
  }
  int Heard() override { return 1200; }
  bool EventSeen(const std::string& name) override { return name == "Ads 0:Rewarded"; }
  double Distance(const std::string& path, const std::string& other) override {
    return std::stod(Look(path + "~" + other));
  }
  std::string Stored(const std::string& key) override { return Look("store:" + key); }
  double Angle(const std::string& path, const std::string& other) override {
    return std::stod(Look(path + "^" + other));
  }
  double Turn(const std::string& mark) override { return std::stod(Look("turn:" + mark)); }
  double Moved(const std::string& mark) override { return std::stod(Look("moved:" + mark)); }
  double Height(const std::string& path, const std::string& other) override {
    return std::stod(Look(path + "|" + other));
  }
  std::vector<std::string> Overlaps(const std::string& path) override {
    const std::string others = Look("overlaps:" + path);
    std::vector<std::string> paths;
    // Empty pieces are skipped so that they do not count as overlapping paths. The others are
    // copied into strings, since a view would not outlive this call.
    for (const std::string_view other : Split(others, ',')) {
      if (!other.empty()) paths.emplace_back(other);
    }
    return paths;
  }
  double Course(const std::string& mark, const std::string& path) override {
    return std::stod(Look("course:" + mark + ">" + path));
  }
  // The note travels beside the number: it shows up in the outcome's text after the value but
  // takes no part in the comparison.
  Measure Seen(const std::string& path) override { return {std::stod(Look("seen:" + path)), "hidden by /Tree"}; }
  Measure Ground(const std::string& path) override { return {std::stod(Look("ground:" + path)), ""}; }

  std::string Look(const std::string& name) {
    const auto found = values.find(name);
    // This message becomes the outcome's found text, key and all, which is why a row below expects
    // "no store:Other".
    if (found == values.end()) throw std::runtime_error("no " + name);
    return found->second;
  }
  // 3.25 and 0.625 are exact in binary and lie halfway between two printed values. The expected
  // texts 3.2 and 0.62 therefore depend on rounding halves to the even digit, so changing these
  // numbers means working out the texts again.
  std::map<std::string, std::string> values{{"Gold", "100"},
                                            {"Popup", "false"},
                                            {"Inventory/Carrot", "3"},
                                            {"Label", "Gold: 100"},
                                            {"Player~Shop", "2.5"},
                                            {"store:SaveData.bad", "{broken"},
                                            {"Player^MainCamera", "3.25"},
                                            {"turn:Flight", "90"},
                                            {"course:Flight>MainCamera", "178"},
                                            {"moved:Out", "4.5"},
                                            {"Player|Bench", "-0.25"},
                                            {"overlaps:Gas", ""},
                                            {"overlaps:Brake", "NoAds,Gift"},
                                            {"seen:Player", "0.625"},
                                            {"ground:Walls", "0.031"}};
};

TEST(ScriptTest, EvaluatesConditionsOnWhatTheGameShows) {
  struct Case {
    const char* line;
    bool holds;
    const char* found;
  };
  TableProbe probe;
  // The word "not" reverses holds but leaves found as it was: both rows on Gold == 100 report
  // "100". A name that is not there makes the condition false even under "not", as with "not
  // active Missing", so a misspelt name cannot pass. Overlaps compares the number of paths: Brake
  // has 2, "2 < 2" is false, and "not" makes it true.
  for (const auto& [line, holds, found] : {
           Case{"var Gold == 100", true, "100"},
           Case{"not var Gold == 100", false, "100"},
           Case{"var Gold > 100", false, "100"},
           Case{"saved Inventory Carrot >= 3", true, "3"},
           Case{"text Label contains 100", true, "Gold: 100"},
           Case{"active Popup", false, "inactive"},
           Case{"not active Popup", true, "inactive"},
           Case{"not active Missing", false, "no Missing"},
           Case{"var Gem == 1", false, "no Gem"},
           Case{"log saved", true, "logged"},
           Case{"event \"Ads 0:Rewarded\"", true, "sent"},
           Case{"not event Other", true, "not sent"},
           Case{"distance Player Shop < 3", true, "2.50"},
           Case{"distance Player Shop >= 3", false, "2.50"},
           Case{"stored SaveData.bad == {broken", true, "{broken"},
           Case{"stored Other == x", false, "no store:Other"},
           Case{"angle Player MainCamera < 5", true, "3.2"},
           Case{"turn Flight >= 90", true, "90.0"},
           Case{"course Flight MainCamera < 10", false, "178.0"},
           Case{"turn Other < 1", false, "no turn:Other"},
           Case{"moved Out > 3", true, "4.50"},
           Case{"height Player Bench > -0.3", true, "-0.25"},
           Case{"height Player Bench >= 0", false, "-0.25"},
           Case{"overlaps Gas == 0", true, "0"},
           Case{"overlaps Brake == 0", false, "2 (NoAds, Gift)"},
           Case{"not overlaps Brake < 2", true, "2 (NoAds, Gift)"},
           Case{"log first before second", true, "logged in that order"},
           Case{"log second before first", false, "not logged in that order"},
           Case{"heard > 1000", true, "1200"},
           Case{"heard <= 2", false, "1200"},
           // The measure is compared as it reads; where its worst case lies is only told.
           Case{"seen Player >= 0.6", true, "0.62 hidden by /Tree"},
           Case{"seen Player > 0.7", false, "0.62 hidden by /Tree"},
           Case{"seen Other > 0", false, "no seen:Other"},
           Case{"ground Walls <= 0.05", true, "0.03"},
           Case{"not ground Walls < 0.05", false, "0.03"},
       }) {
    SCOPED_TRACE(line);
    const std::vector<std::string> words = SplitWords(line);
    const Condition condition = ParseCondition(words);
    const Outcome outcome = Evaluate(condition, probe);
    EXPECT_EQ(outcome.holds, holds);
    EXPECT_EQ(outcome.found, found);
  }
  // ToString gives the condition back with its "not", names, comparison and value in script order.
  EXPECT_EQ(ParseCondition(SplitWords("not saved Inventory Carrot contains 3")).ToString(),
            "not saved Inventory Carrot contains 3");
  EXPECT_EQ(ParseCondition(SplitWords("course Flight MainCamera < 10")).ToString(), "course Flight MainCamera < 10");
  EXPECT_EQ(ParseCondition(SplitWords("turn Flight > 3")).ToString(), "turn Flight > 3");
  // The number of names is strict: turn takes one mark, so a second name is refused instead of
  // ignored. The throwing cases below hold heard to no name and seen to one, and refuse ground
  // without a comparison.
  EXPECT_THROW(ParseCondition(SplitWords("turn Flight Player > 3")), ScriptError);
  // Quotes are not put back, so this text is for reading: split again, "A b" would become two
  // words.
  EXPECT_EQ(ParseCondition(SplitWords("log \"A b\" before C")).ToString(), "log A b before C");
  EXPECT_EQ(ParseCondition(SplitWords("heard <= 2")).ToString(), "heard <= 2");
  EXPECT_THROW(ParseCondition(SplitWords("heard Music > 2")), ScriptError);
  EXPECT_THROW(ParseCondition(SplitWords("seen Player Tree > 0.5")), ScriptError);
  EXPECT_THROW(ParseCondition(SplitWords("ground Walls")), ScriptError);
}

}  // namespace
}  // namespace playtest
