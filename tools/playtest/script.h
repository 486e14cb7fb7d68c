#pragma once

// Playtest scripts: one command a line, `#` to the end of a line is a comment, and words with blanks are quoted
// ("two words", with \" and \\ inside). Parsing checks every line's command and the shape of its words, and expands
// `include`, so that a bad script is refused before the game runs.

#include "engine/engine.h"

namespace playtest {

using namespace engine;

/// A fault of the script itself, as "file:line: message".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptLine {
  std::string file;
  int line = 0;
  std::vector<std::string> words;

  /// "file:line"
  [[nodiscard]] std::string Where() const { return fmt::format("{}:{}", file, line); }
};

/// The words of one line, without its comment. Throws ScriptError (without a place) for an open quote.
std::vector<std::string> SplitWords(std::string_view text);

/// A screen's width and height in pixels from "WIDTHxHEIGHT", both above nothing.
std::optional<std::pair<int, int>> ParseSize(std::string_view text);

/// Reads the text of an included file, named as the script gives it, relative to the including file's folder.
using ReadFile = std::function<std::string(const std::string& path)>;

/// Every command of the script, includes expanded. Throws ScriptError.
std::vector<ScriptLine> ParseScript(std::string_view text, const std::string& fileName, const ReadFile& read);

/// A comparison of a found value with an expected one.
enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

/// `[not] var NAME OP VALUE`, `text PATH OP VALUE`, `saved MAP KEY OP VALUE`, `active PATH`, `log TEXT`,
/// `log TEXT before TEXT` (both logged, the first one's first line before the other's), `event NAME`,
/// `distance PATH PATH OP METRES`, `stored KEY OP VALUE` (a key of the preference store), `heard OP LOUDNESS` (the
/// loudest sample of the sound mix since the last `listen`, 0 to 32767), and three of directions seen from above, in
/// degrees from 0 to 180: `angle PATH PATH OP DEGREES` between two objects' forward axes, `turn MARK OP DEGREES` that
/// the marked object has turned since `mark`, and `course MARK PATH OP DEGREES` between the way the marked object has
/// gone since `mark` and the forward axis of the object at PATH; `moved MARK OP METRES`, how far the marked object
/// is from where it was marked; `height PATH PATH OP METRES`, how far the first object stands above the second (below
/// it, a negative height); `overlaps PATH OP COUNT`, how many other buttons on screen the interface object's rectangle
/// overlaps; and two of what is drawn: `seen PATH OP SHARE`, the share of the object's drawn shapes that the main
/// camera shows unhidden by the scenery, and `ground PATH OP METRES`, the largest gap between the ground drawn and the
/// ground that the player comes to rest on, over the area that the colliders at or below PATH enclose.
struct Condition {
  enum class Kind {
    Var,
    Text,
    Saved,
    Active,
    Log,
    Event,
    Distance,
    Stored,
    Heard,
    Angle,
    Turn,
    Course,
    Moved,
    Height,
    Overlaps,
    Seen,
    Ground
  };

  Kind kind = Kind::Var;
  bool negated = false;
  std::vector<std::string> subject;  ///< The name, path or text; the map and the key for Saved.
  Op op = Op::Equal;
  std::string value;

  /// As a script writes it.
  [[nodiscard]] std::string ToString() const;
};

/// A measure of what is drawn, with where its worst case lies ("at (3.0, -2.0)"), or nothing to add.
struct Measure {
  double value = 0;
  std::string where;
};

/// Throws ScriptError (without a place).
Condition ParseCondition(std::span<const std::string> words);

/// Numbers compare as numbers, anything else as text; `contains` looks for the text in the found value's text.
bool Compare(std::string_view found, Op op, std::string_view expected);

/// What the game shows of the things that conditions ask about. Each throws std::runtime_error when the thing is not
/// there, or not unique: a condition on it fails whether or not it is negated.
class Probe {
 public:
  virtual ~Probe() = default;

  /// Values as text: a string without quotes, a number as it reads, anything larger as JSON.
  virtual std::string Var(const std::string& name) = 0;
  virtual std::string Text(const std::string& path) = 0;
  virtual std::string Saved(const std::string& map, const std::string& key) = 0;
  virtual bool Active(const std::string& path) = 0;
  virtual bool Logged(const std::string& text) = 0;
  /// Both are logged, and the first line with `text` comes before the first with `later`.
  virtual bool LoggedBefore(const std::string& text, const std::string& later) = 0;
  /// The loudest sample of the mix since the last `listen`.
  virtual int Heard() = 0;
  virtual bool EventSeen(const std::string& name) = 0;
  /// Metres between two objects.
  virtual double Distance(const std::string& path, const std::string& other) = 0;
  /// A key of the preference store, as its text.
  virtual std::string Stored(const std::string& key) = 0;
  /// Degrees, from above, between two objects' forward axes.
  virtual double Angle(const std::string& path, const std::string& other) = 0;
  /// Degrees, from above, that the object marked as `mark` has turned since.
  virtual double Turn(const std::string& mark) = 0;
  /// Degrees, from above, between the way the object marked as `mark` has gone since and the forward axis of `path`.
  virtual double Course(const std::string& mark, const std::string& path) = 0;
  /// Metres between the object marked as `mark` and where it was marked.
  virtual double Moved(const std::string& mark) = 0;
  /// Metres by which the first object stands above the other, negative below it.
  virtual double Height(const std::string& path, const std::string& other) = 0;
  /// The paths of the other shown buttons whose rectangles on screen overlap the interface object's own.
  virtual std::vector<std::string> Overlaps(const std::string& path) = 0;
  /// The share, 0 to 1, of the drawn shapes at or below `path` whose middle the main camera shows, in the picture and
  /// not hidden behind another drawn surface: a villager's, or one faded more than halfway, does not hide it.
  virtual Measure Seen(const std::string& path) = 0;
  /// The largest gap in metres between the top of the drawn ground and where the player comes to rest, over a grid
  /// across the area that the colliders at or below `path` enclose.
  virtual Measure Ground(const std::string& path) = 0;
};

struct Outcome {
  bool holds = false;
  /// What was found, for the failure's message.
  std::string found;
};
Outcome Evaluate(const Condition& condition, Probe& probe);

}  // namespace playtest
