/*
 * Exercises PreferenceStore on real files in a temporary folder, with file calls that can be made
 * to fail at a chosen step. A save writes a new file, keeps the previous one as the last copy and
 * renames the new one into place, so a failure on the way leaves a value that can be read. Files
 * that cannot be used are renamed and kept, never overwritten. A store holds a lock on its folder
 * while it lives, which is why the tests close one store in an inner block before opening the
 * next.
 */
#include "platform/preferences.h"

#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// A fresh folder for each test, removed afterwards.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The counter is static because each test gets a new fixture object. The folder is not created
  // here: a store makes it when needed, and WriteFile does so for a test that needs files earlier.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             fmt::format("preferences-{}-{}", ::getpid(), ::testing::UnitTest::GetInstance()->random_seed() + ++count);
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  void WriteFile(const std::string& name, std::string_view text) const {
    fs::create_directories(folder);
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a store reads it.
    std::ofstream(folder / name) << text;
  }
  [[nodiscard]] std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted to be compared as a
    // fixed list.
    std::ranges::sort(names);
    return names;
  }

  fs::path folder;
  std::vector<std::string> errors;
  // The sink writes to `errors`, so it is declared after it and destroyed before it.
  LogSink sink{[this](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  }};
  static inline int count = 0;
};

/// Fails the chosen call of a save; a short write writes half and then fails.
class FailingCalls : public FileCalls {
 public:
  enum class Step { None, Open, ShortWrite, Sync, Close, KeepLast, Rename };
  explicit FailingCalls(Step failing) : failing(failing) {}

  int Open(const std::string& path) override { return Fails(Step::Open) ? -1 : FileCalls::Open(path); }
  ptrdiff_t Write(int file, const char* data, size_t size) override {
    if (failing != Step::ShortWrite) return FileCalls::Write(file, data, size);
    // The first write reports half the size as a short count, and the store has to call again for
    // the rest. Fails is called here just to set errno before -1 is returned.
    if (wroteHalf) return Fails(Step::ShortWrite), -1;
    wroteHalf = true;
    return FileCalls::Write(file, data, size / 2);
  }
  bool Sync(int file) override { return !Fails(Step::Sync) && FileCalls::Sync(file); }
  bool Close(int file) override {
    if (!Fails(Step::Close)) return FileCalls::Close(file);
    ::close(file);
    return false;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    // The two renames of a save are told apart by their target: the one ending in .last keeps the
    // previous file, and another target counts as the final step.
    const Step step = to.ends_with(".last") ? Step::KeepLast : Step::Rename;
    return !Fails(step) && FileCalls::Rename(from, to);
  }

 private:
  bool Fails(Step step) {
    if (step != failing) return false;
    // A failing system call leaves its reason in errno, so the imitation must do so too. The store
    // reports EIO as Other.
    errno = EIO;
    return true;
  }

  Step failing;
  bool wroteHalf = false;
};

TEST_F(PreferenceStoreTest, KeepsValuesAcrossStores) {
  {
    PreferenceStore store(folder);
    // Without a fallback argument a missing key gives nullopt, which differs from an empty stored
    // text.
    EXPECT_EQ(store.Get("SaveData"), std::nullopt);
    store.Set("SaveData", R"({"gold":"100"})");
    store.Set("Name", "Ферма \"one\"");
    EXPECT_TRUE(store.Save());
  }
  PreferenceStore store(folder);
  EXPECT_EQ(store.Get("SaveData"), R"({"gold":"100"})");
  EXPECT_EQ(store.Get("Name", ""), "Ферма \"one\"");
  EXPECT_EQ(store.Get("Missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, AFailedStepOfASaveLeavesTheOldTextOrTheNew) {
  using enum FailingCalls::Step;
  struct Case {
    FailingCalls::Step failing;
    const char* expected;
  };
  // Every failing step must leave "old". In the Rename case the rename to .last has already gone
  // through, so the old value has to be found even though the save stopped between the two.
  for (const auto [failing, expected] :
       {Case{None, "new"}, Case{Open, "old"}, Case{ShortWrite, "old"}, Case{Sync, "old"}, Case{Close, "old"},
        Case{KeepLast, "old"}, Case{Rename, "old"}}) {
    SCOPED_TRACE(static_cast<int>(failing));
    // All the cases run in one test, so SetUp does not clean up between them and the folder and
    // the errors are reset by hand.
    fs::remove_all(folder);
    errors.clear();
    {
      PreferenceStore store(folder);
      store.Set("Key", "old");
      ASSERT_TRUE(store.Save());
    }
    {
      PreferenceStore store(folder, std::make_shared<FailingCalls>(failing));
      store.Set("Key", "new");
      EXPECT_EQ(store.Save(), failing == None);
      // A failed save logs one error, not one for each step that follows from it.
      EXPECT_EQ(errors.size(), failing == None ? 0u : 1u);
      EXPECT_EQ(store.LastFailure(), failing == None ? SaveFailure::None : SaveFailure::Other);
    }
    PreferenceStore store(folder);
    EXPECT_EQ(store.Get("Key"), expected);
    // The unfinished .new file must not be left in the folder after a failed save.
    EXPECT_FALSE(fs::exists(folder / "preferences.json.new"));
  }
}

TEST_F(PreferenceStoreTest, SetsAsideAnUnreadableFileAndReadsTheLastGoodCopy) {
  // The three texts fail in different ways: JSON cut off in the middle, valid JSON that is not an
  // object, and an object whose value is not a string.
  for (const char* broken : {"{\"Key\": \"cut off", "[\"a list\"]", "{\"Key\": 5}"}) {
    SCOPED_TRACE(broken);
    fs::remove_all(folder);
    WriteFile("preferences.json.last", R"({"Key":"last good"})");
    WriteFile("preferences.json", broken);
    {
      PreferenceStore store(folder);
      EXPECT_EQ(store.Get("Key"), "last good");
    }
    // Reading alone writes no new preferences.json. The damaged text is kept unchanged under the
    // numbered name, the last copy stays in place, and the lock file remains after the store has
    // closed.
    EXPECT_THAT(Files(),
                ::testing::ElementsAre("preferences.json.last", "preferences.json.unreadable-1", "preferences.lock"));
    std::ifstream aside(folder / "preferences.json.unreadable-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), broken);
  }
}

// A file whose value the game cannot read counts as unreadable: it is set aside, and the last good copy serves and
// stays.
TEST_F(PreferenceStoreTest, FallsBackFromAFileWhoseValueCannotBeRead) {
  const auto readable = [](std::string_view value) { return value.starts_with("good"); };
  WriteFile("preferences.json.last", R"({"Key":"good old","Other":"old"})");
  WriteFile("preferences.json", R"({"Key":"damaged","Other":"new"})");
  {
    PreferenceStore store(folder);
    // The file is valid JSON, so the store returns the value as it stands. Only the caller can
    // judge it, which is what the predicate is for.
    EXPECT_EQ(store.Get("Key"), "damaged");
    EXPECT_TRUE(store.FallBack("Key", readable));
    EXPECT_EQ(store.Get("Key"), "good old");
    // The whole content goes back, not just the tested key: Other changes from "new" to "old", so
    // values from two different saves are not mixed.
    EXPECT_EQ(store.Get("Other"), "old");
    store.Set("Key", "good new");
    EXPECT_TRUE(store.Save());
  }
  EXPECT_THAT(Files(), ::testing::ElementsAre("preferences.json", "preferences.json.last",
                                              "preferences.json.unreadable-1", "preferences.lock"));
  // The save after a fallback must not put anything in the place of the last good copy. The
  // damaged file was already set aside, so there was no current file to keep.
  std::ifstream last(folder / "preferences.json.last");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(last), {}), R"({"Key":"good old","Other":"old"})");
}

TEST_F(PreferenceStoreTest, KeepsWhatWasReadWhenNoCopyCanServe) {
  const auto readable = [](std::string_view value) { return value.starts_with("good"); };
  WriteFile("preferences.json.last", R"({"Key":"damaged too"})");
  WriteFile("preferences.json", R"({"Key":"damaged","Other":"new"})");
  {
    PreferenceStore store(folder);
    EXPECT_FALSE(store.FallBack("Key", readable));
    // When neither copy passes, the values first read stay in memory, so keys other than the
    // damaged one are not lost.
    EXPECT_EQ(store.Get("Other"), "new");
    EXPECT_FALSE(store.FallBack("Key", readable)) << "a second call has no file left to set aside";
    store.Set("Key", "good");
    EXPECT_TRUE(store.Save());
    // Nothing has been set since the save before. This one succeeds, and the list below has no
    // .last file, so it did not replace the file a second time.
    EXPECT_TRUE(store.Save());
  }
  EXPECT_THAT(Files(), ::testing::ElementsAre("preferences.json", "preferences.json.last.unreadable-1",
                                              "preferences.json.unreadable-1", "preferences.lock"));
  {
    PreferenceStore store(folder);
    EXPECT_EQ(store.Get("Key"), "good");
  }
  // Without any file read, nothing is set aside.
  fs::remove_all(folder);
  PreferenceStore fresh(folder);
  EXPECT_FALSE(fresh.FallBack("Key", readable));
}

TEST_F(PreferenceStoreTest, NeverOverwritesAFileSetAside) {
  WriteFile("preferences.json.unreadable-1", "first");
  WriteFile("preferences.json", "second");
  PreferenceStore store(folder);
  // The text "second" is not JSON and there is no last copy, so the store starts empty. The number
  // 1 is taken, and the file is therefore set aside as number 2.
  EXPECT_FALSE(store.Has("Key"));
  store.Set("Key", "value");
  EXPECT_TRUE(store.Save());
  std::ifstream first(folder / "preferences.json.unreadable-1"), second(folder / "preferences.json.unreadable-2");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "first");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), "second");
}

// Anything but a regular file where a save writes or keeps its files is set aside like an unreadable file, and the save
// goes through.
TEST_F(PreferenceStoreTest, SetsAsideWhatIsNotAFileInTheWayOfASave) {
  // The suffixes stand for the file being written, the last copy and the main file, the three
  // places that a save touches.
  for (const std::string suffix : {".new", ".last", ""}) {
    for (const bool pipe : {false, true}) {
      SCOPED_TRACE(suffix + (pipe ? " pipe" : " directory"));
      fs::remove_all(folder);
      {
        PreferenceStore store(folder);
        store.Set("Key", "old");
        ASSERT_TRUE(store.Save());
        const std::string path = store.FilePath() + suffix;
        fs::remove(path);
        if (pipe) {
          // Opening a pipe can block until another process opens its other end, so a store that
          // opened it like a file could hang.
          ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
          // The inner folder makes the directory non-empty, so a plain remove would fail and it
          // has to be moved aside.
          fs::create_directories(path + "/inside");
        }
        // The first save has to deal with the obstacle, and the second shows that saving then goes
        // on as usual.
        for (const char* value : {"new", "newer"}) {
          store.Set("Key", value);
          EXPECT_TRUE(store.Save());
        }
      }
      // Setting an obstacle aside is not a failed save, so no error is logged.
      EXPECT_THAT(errors, ::testing::IsEmpty());
      EXPECT_TRUE(fs::exists(folder / ("preferences.json" + suffix + ".unreadable-1")));
      PreferenceStore store(folder);
      EXPECT_EQ(store.Get("Key"), "newer");
    }
  }
}

// A folder whose lock cannot be opened, on a read-only mount say, is read as it stands, and no save writes to it.
TEST_F(PreferenceStoreTest, AFolderWhoseLockCannotBeOpenedIsReadOnly) {
  class NoLock : public FileCalls {
   public:
    // The comma expression sets errno and returns -1, as a real open does on a read-only mount.
    // The store reports this reason as NoPermission.
    int OpenLock(const std::string&) override { return errno = EROFS, -1; }
  };
  WriteFile("preferences.json", R"({"Key":"kept"})");
  {
    PreferenceStore store(folder, std::make_shared<NoLock>());
    EXPECT_TRUE(store.ReadOnly());
    EXPECT_EQ(store.LastFailure(), SaveFailure::NoPermission);
    EXPECT_EQ(store.Get("Key"), "kept");
    store.Set("Key", "new");
    EXPECT_FALSE(store.Save());
    // The first error comes from opening the store and names the lock file; the second comes from
    // the refused save.
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("preferences.lock"),
                                               ::testing::HasSubstr("cannot be written")));
  }
  // No lock, temporary file or last copy was created. The next store, with working file calls, can
  // write again and still reads "kept".
  EXPECT_THAT(Files(), ::testing::ElementsAre("preferences.json"));
  PreferenceStore store(folder);
  EXPECT_FALSE(store.ReadOnly());
  EXPECT_EQ(store.Get("Key"), "kept");
}

TEST_F(PreferenceStoreTest, RefusesASecondStoreOnTheSameFolder) {
  auto first = std::make_unique<PreferenceStore>(folder);
  // Both stores are in the same process, so the lock must hold between two stores and not just
  // between processes. Destroying the first releases it, and the third can open.
  EXPECT_THROW(PreferenceStore second(folder), FolderInUse);
  first.reset();
  EXPECT_NO_THROW(PreferenceStore third(folder));
}

}  // namespace
}  // namespace platform
