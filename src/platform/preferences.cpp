/*
 * Keeps string values in memory and moves them to and from one JSON file, with a lock on the
 * folder held for as long as the store lives. The constructor takes the lock and then reads,
 * trying the current file before the last copy. Changes in memory only set a mark, and Save writes
 * when it finds that mark. FallBack and LastCopy depend on readFrom, the file that the values came
 * from, which a finished write clears. Failures are sorted by errno, so it must be read before
 * another call can change it.
 */
#include "platform/preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/stored_json.h"

namespace platform {

namespace {

std::string Reason() { return std::strerror(errno); }

// A used-up quota counts as no room, just as a full disk does, and a file system mounted read-only
// counts as missing permission.
SaveFailure FailureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveFailure::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveFailure::NoPermission;
    default:
      return SaveFailure::Other;
  }
}

// Taking an error code keeps a failed lookup from throwing; such a path counts as absent.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

/// Makes the renames of a save last past a power cut; a failure here loses nothing that was written.
void SyncFolder(const std::string& folder) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

// Closing on exec matters for the lock: a program started by the game would otherwise inherit the
// descriptor, and with it a flock that outlives the game.
int FileCalls::OpenLock(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644); }
int FileCalls::Open(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
ptrdiff_t FileCalls::Write(int file, const char* data, size_t size) { return ::write(file, data, size); }
bool FileCalls::Sync(int file) { return ::fsync(file) == 0; }
bool FileCalls::Close(int file) { return ::close(file) == 0; }
bool FileCalls::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

PreferenceStore::PreferenceStore(std::string folderPath, std::shared_ptr<FileCalls> fileCalls)
    : folder(std::move(folderPath)), calls(std::move(fileCalls)) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string lockPath = folder + "/preferences.lock";
  if (error) {
    // MakeReadOnly takes its cause from errno, while the filesystem library reports through its
    // own error code, so the value is carried over.
    errno = error.value();
    MakeReadOnly(fmt::format("cannot make the data folder {}", folder));
  } else if (lock = calls->OpenLock(lockPath); lock < 0) {
    MakeReadOnly(fmt::format("cannot open {}", lockPath));
  } else if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK means that another open of the lock file holds the lock, be it in this process
    // or another. Any other error costs only the ability to save.
    if (errno == EWOULDBLOCK) {
      ::close(lock);
      // The destructor does not run when the constructor throws, so the descriptor had to be
      // closed by hand.
      throw FolderInUse(fmt::format("another game is using the data folder {}", folder));
    }
    // Reported before the close, which may change errno. The lock then goes back to -1, so that
    // the destructor does not close the descriptor again.
    MakeReadOnly(fmt::format("cannot lock {}", lockPath));
    ::close(std::exchange(lock, -1));
  }
  Read();
}

void PreferenceStore::MakeReadOnly(const std::string& reason) {
  const int cause = errno;
  readOnly = true;
  failure = FailureOf(cause);
  LogError("{}: {}; the game plays what it can read, and cannot save", reason, std::strerror(cause));
}

PreferenceStore::~PreferenceStore() {
  // Closing the descriptor also releases the flock; the lock file itself stays in the folder.
  if (lock >= 0) ::close(lock);
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

std::string PreferenceStore::Get(std::string_view key, std::string_view fallback) const {
  return Get(key).value_or(std::string(fallback));
}

void PreferenceStore::Set(std::string_view key, std::string value) {
  const auto found = values.find(key);
  // Setting an equal value leaves the mark alone, so that it causes no write by itself.
  if (found != values.end() && found->second == value) return;
  values.insert_or_assign(std::string(key), std::move(value));
  changed = true;
}

void PreferenceStore::Remove(std::string_view key) {
  const auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  changed = true;
}

void PreferenceStore::Read() {
  const std::string current = FilePath(), last = current + ".last";
  bool unreadable = false;
  // The first file that reads wins. With a damaged current file and a good copy, the current one
  // is set aside, the copy is read and found becomes LastCopy. With both damaged, values stay
  // empty and found becomes NothingReadable. With neither there, as on a first launch, found stays
  // AsSaved.
  for (const std::string& path : {current, last}) {
    if (!Exists(path)) continue;
    if (auto read = ReadFile(path)) {
      values = std::move(*read);
      readFrom = path;
      // A current file missing beside the last copy is a save cut short before its rename: the copy is the last save.
      if (unreadable) {
        LogWarning("read the preferences from the last good copy, {}", path);
        found = Found::LastCopy;
      }
      return;
    }
    SetAside(path);
    unreadable = true;
  }
  if (unreadable) found = Found::NothingReadable;
}

std::optional<std::map<std::string, std::string, std::less<>>> PreferenceStore::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A file that did not open ends here. An empty one gets past, and is refused below because empty
  // text is not JSON.
  if (!file) {
    LogWarning("cannot read {}", path);
    return std::nullopt;
  }
  const nlohmann::json json = ParseStored<nlohmann::json>(text.str());
  // A discarded parse result is no object either, so broken text and a wrong top level both end
  // here.
  if (!json.is_object()) {
    LogWarning("{} is not a JSON object", path);
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> read;
  for (const auto& [key, value] : json.items()) {
    // One value of another type refuses the whole file; the store never takes part of one.
    if (!value.is_string()) {
      LogWarning("{}: the value of \"{}\" is not a string", path, key);
      return std::nullopt;
    }
    read.emplace(key, value.get<std::string>());
  }
  return read;
}

bool PreferenceStore::FallBack(std::string_view key, const std::function<bool(std::string_view)>& readable) {
  // Emptying readFrom at once makes a second call return false, unless the copy is taken below and
  // becomes the file read.
  const std::string damaged = std::exchange(readFrom, {}), current = FilePath(), last = current + ".last";
  if (damaged.empty()) return false;
  LogWarning("{} holds a value under \"{}\" that cannot be read", damaged, key);
  SetAside(damaged);
  // Only the current file has a copy behind it; when the copy itself was the damaged file, nothing
  // is left to read.
  if (damaged != current || !Exists(last)) return false;
  auto copy = ReadFile(last);
  if (!copy) {
    SetAside(last);
    return false;
  }
  // A copy without the value is no copy of it, and is not damaged either.
  const auto value = copy->find(key);
  if (value == copy->end()) return false;
  if (!readable(value->second)) {
    SetAside(last);
    return false;
  }
  values = std::move(*copy);
  readFrom = last;
  // Marked as changed so that the next Save writes a current file again, even if no value is set
  // before it.
  changed = true;
  LogWarning("read the preferences from the last good copy, {}", last);
  return true;
}

std::optional<std::string> PreferenceStore::LastCopy(std::string_view key) {
  const std::string last = FilePath() + ".last";
  // Values read from the last copy have no older one behind them, and after a write readFrom is
  // empty, so both cases give nothing.
  if (readFrom != FilePath() || !Exists(last)) return std::nullopt;
  auto copy = ReadFile(last);
  if (!copy) return std::nullopt;
  const auto value = copy->find(key);
  if (value == copy->end()) return std::nullopt;
  return std::move(value->second);
}

void PreferenceStore::SetAside(const std::string& path) const {
  // Takes the first free number, so earlier damaged files are kept: with unreadable-1 there, this
  // one becomes unreadable-2. A failed rename is logged and not tried again.
  for (int number = 1;; ++number) {
    const std::string aside = fmt::format("{}.unreadable-{}", path, number);
    if (Exists(aside)) continue;
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
      LogError("cannot set aside the unreadable {}: {}", path, error.message());
    } else {
      LogWarning("set aside the unreadable {} as {}", path, aside);
    }
    return;
  }
}

bool PreferenceStore::Save() {
  if (!changed) return true;
  if (readOnly) {
    LogError("cannot save the preferences: the data folder {} cannot be written", folder);
    return false;
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) json[key] = value;
  // A strict dump throws on invalid UTF-8. Here the bad bytes are written as replacement
  // characters, while the values in memory keep their bytes.
  if (!Write(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) return false;
  changed = false;
  return true;
}

bool PreferenceStore::Write(const std::string& text) {
  const std::string current = FilePath(), last = current + ".last", next = current + ".new";
  // Must follow the failed call directly, since it reads errno. It removes the unfinished new
  // file, after closing it when given the descriptor.
  const auto fail = [&](std::string_view step, int file = -1) {
    failure = FailureOf(errno);
    LogError("cannot save the preferences: {} {} failed: {}", step, next, Reason());
    if (file >= 0) ::close(file);
    ::unlink(next.c_str());
    return false;
  };
  // Anything but a file in the way, a directory say, would fail every save from now on.
  for (const std::string& path : {next, last, current}) {
    std::error_code error;
    // The status is that of the path itself, so a symbolic link is set aside even when it leads to
    // a regular file.
    const auto kind = std::filesystem::symlink_status(path, error).type();
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) SetAside(path);
  }
  const int file = calls->Open(next);
  if (file < 0) return fail("opening");
  // One call may write only a part: if 60 of 100 bytes go out, the next call gets the other 40
  // from offset 60. A call cut short by a signal is repeated from the same place.
  for (size_t written = 0; written < text.size();) {
    const ptrdiff_t wrote = calls->Write(file, text.data() + written, text.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return fail("writing", file);
    written += static_cast<size_t>(wrote);
  }
  // Without the sync before the renames, a power cut could leave the current name on a file whose
  // data never reached the disk.
  if (!calls->Sync(file)) return fail("syncing", file);
  // The descriptor is not passed to fail, because on Linux close releases it even when it reports
  // an error.
  if (!calls->Close(file)) return fail("closing");
  // Until the new file stands in place, the old one is the last good copy, which Read falls back to.
  if (Exists(current) && !calls->Rename(current, last)) return fail("keeping the last copy before renaming");
  if (!calls->Rename(next, current)) return fail("renaming");
  SyncFolder(folder);
  // The damaged file that FallBack might set aside is no longer the current one, so it must not be
  // remembered past this point.
  readFrom.clear();
  failure = SaveFailure::None;
  return true;
}

}  // namespace platform
