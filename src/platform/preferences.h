#pragma once

// The preference store: the game's strings by key, kept in `preferences.json` in the data folder as one JSON object.
// A save writes a temporary file, checking every call, syncs it and renames it into place; the copy it replaces is kept
// as `preferences.json.last`, and is read when the current file cannot be. A file that cannot be read is set aside
// under a new name, never overwritten; so is one whose values the game cannot read (FallBack), and anything but a file
// where a save writes or keeps its files. A save that fails is logged and leaves the files as they were. Only one
// store, in this process or another, may hold a data folder at a time. A folder that cannot be written (its lock cannot
// be opened, or the folder cannot be made) is read as it stands, and every save of the store then fails.

#include "platform/layer.h"

namespace platform {

/// The file calls that a save makes, so that a test can fail each in turn. Each returns false, or -1, on failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  /// Opens, or creates, the folder's lock file; returns its descriptor.
  virtual int OpenLock(const std::string& path);
  /// Creates or empties the file for writing; returns its descriptor.
  virtual int Open(const std::string& path);
  /// May write less than asked.
  virtual ptrdiff_t Write(int file, const char* data, size_t size);
  virtual bool Sync(int file);
  virtual bool Close(int file);
  virtual bool Rename(const std::string& from, const std::string& to);
};

/// Raised when another game holds the data folder.
class FolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Why a save failed.
enum class SaveFailure { None, NoRoom, NoPermission, Other };

class PreferenceStore {
 public:
  /// Takes the folder (creating it when needed) and reads the store. Throws FolderInUse; a folder that cannot be made
  /// or locked makes the store read-only.
  explicit PreferenceStore(std::string folder, std::shared_ptr<FileCalls> calls = std::make_shared<FileCalls>());
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  /// What the reading of the store met: each file read that was there, or a current file that could not be read and
  /// the last good copy read in its place, or files there of which none could be read.
  enum class Found { AsSaved, LastCopy, NothingReadable };
  /// What the reading met, told once.
  [[nodiscard]] Found TakeFound() { return std::exchange(found, Found::AsSaved); }

  [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
  [[nodiscard]] std::string Get(std::string_view key, std::string_view fallback) const;
  [[nodiscard]] bool Has(std::string_view key) const { return values.contains(key); }
  /// These change the store in memory; Save writes it.
  void Set(std::string_view key, std::string value);
  void Remove(std::string_view key);
  void Clear() { values.clear(), changed = true; }

  /// The game cannot read the value under `key` in the file that was read, which then counts as unreadable: it is set
  /// aside, and when it was the current file, the last good copy is read in its place if `readable` accepts that
  /// copy's value under `key`. Returns whether it was read; otherwise the values stay as they were read, and no later
  /// Save renames the damaged file over the last copy. A last copy whose value `readable` refuses is set aside too.
  bool FallBack(std::string_view key, const std::function<bool(std::string_view)>& readable);

  /// The value under `key` in the last good copy, when the values were read from the current file and the copy reads.
  [[nodiscard]] std::optional<std::string> LastCopy(std::string_view key);

  /// Writes the store if it changed since it was read or last written. Returns false, having logged why, when the
  /// write failed; the old file then stands, and the next Save tries again.
  bool Save();
  /// Why the last write failed, or why the store is read-only; None when it has not failed.
  [[nodiscard]] SaveFailure LastFailure() const { return failure; }
  /// The folder cannot be written: the store holds what was read, and no save succeeds.
  [[nodiscard]] bool ReadOnly() const { return readOnly; }

  [[nodiscard]] const std::string& Folder() const { return folder; }
  [[nodiscard]] std::string FilePath() const { return folder + "/preferences.json"; }

 private:
  void Read();
  [[nodiscard]] std::optional<std::map<std::string, std::string, std::less<>>> ReadFile(const std::string& path);
  void SetAside(const std::string& path) const;
  bool Write(const std::string& text);

  std::string folder;
  std::shared_ptr<FileCalls> calls;
  std::map<std::string, std::string, std::less<>> values;
  /// Logs why the folder cannot be written, from errno, and makes the store read-only.
  void MakeReadOnly(const std::string& reason);

  int lock = -1;
  bool changed = false;
  bool readOnly = false;
  SaveFailure failure = SaveFailure::None;
  Found found = Found::AsSaved;
  /// The file that the values were read from, until they are written; empty when none was.
  std::string readFrom;
};

}  // namespace platform
