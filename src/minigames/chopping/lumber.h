#pragma once

// The progress of each grove. A grove's record holds the health of each tree in the grove's order, the whole seconds
// of regrowth left, and the logs collected since the last reward; the one LumberStorage keeps every grove's record
// for the launch and writes it to the save document under "Lumber" + the grove's id.
//
// A hit deals at most the health that is left and adds the tree's logs per point for what it dealt, so a felled grove
// always holds 0 in every tree and exactly its total of logs. A record is mended when it is loaded: a tree with 0 or
// less health is felled; a record of another number of trees is refilled; a grove with no living tree and no regrowth
// left goes to its reward when it holds logs, and is refilled otherwise.

#include "minigames/layer.h"

namespace minigames {

/// One grove's saved progress.
struct LumberData {
  explicit LumberData(int lumberId = 0) : LumberId(lumberId) {}

  [[nodiscard]] std::string ToJson() const;
  /// Empty when the text is not such a record.
  static std::optional<LumberData> FromJson(std::string_view text, int lumberId);
  bool operator==(const LumberData&) const = default;

  std::vector<int> TreeHealth;
  int LockTimeRemaining = 0;
  int ChoppedLogs = 0;
  int LumberId = 0;
};

/// What the game needs to know of one tree.
struct TreeStock {
  int maxHealth = 1;
  int logStock = 1;
};

/// The grove's total of logs: the sum of health times logs per point.
int CountLogs(std::span<const TreeStock> trees);

/// What one hit did.
struct HitResult {
  int dealt = 0;
  int logs = 0;
  bool felled = false;
};

/// Takes up to `damage` from the tree's health and adds the logs for what was dealt to the record.
HitResult Hit(LumberData& lumber, size_t tree, int damage, int logStock);

/// Whether some tree of the record still stands.
bool HasLivingTree(const LumberData& lumber);

/// Full health to every tree, no regrowth and no logs.
void Refill(LumberData& lumber, std::span<const TreeStock> trees);

/// Where a loaded grove resumes.
enum class LumberResume { ReadyChopping, AddReward, Growing };

/// Mends a loaded record against the grove, each tree's health and the logs kept within what the grove holds; sets
/// `refilled` when it had to be rebuilt.
LumberResume Resume(LumberData& lumber, std::span<const TreeStock> trees, bool& refilled);

/// Every grove's record for the launch, read once from the save document and written back on Save.
class LumberStorage {
 public:
  static constexpr std::string_view JsonDataKey = "Lumber";

  [[nodiscard]] static std::string Key(int lumberId) { return fmt::format("{}{}", JsonDataKey, lumberId); }

  /// Reads the saved record, or starts an empty one when there is none or it cannot be read; a grove registered
  /// again keeps the record it has.
  void RegisterLumber(int lumberId);
  /// Throws for a grove that was never registered.
  LumberData& GetData(int lumberId);
  /// Writes the record and saves the whole document.
  void Save(int lumberId);

 private:
  std::map<int, LumberData> datas;
};

}  // namespace minigames
