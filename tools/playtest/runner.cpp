/*
 * Plays a parsed script against a real game in fixed steps of 1/60 s and judges the outcome. Run
 * launches the game and hands the script's lines in turn to Do, which acts through the input, the
 * scene and the assets. Game time passes in Frame, save for the one frame of a screenshot, and
 * Frame also checks the watched conditions and hears the sound. Conditions ask their questions
 * back through the Probe methods. A Failure ends the run; afterwards, logged errors that no allow
 * line covers and illegible screenshots fail a run that had passed.
 */
#include "playtest/runner.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/picking.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/ui/legibility.h"
#include "engine/ui/widgets.h"
#include "platform/preferences.h"
#include "platform/window.h"
#include "shell/scenes/scene_loader.h"
#include "shell/ui/buttons.h"
#include "world/character/player_controller.h"
#include "world/controls/input_data.h"

namespace playtest {

namespace {

/// The text that the object itself shows, an interface label's or a world text's, as a reader sees it.
std::optional<std::string> ShownText(const SceneObject& object) {
  // Looks at the object's own components and not at its children; Runner::Text adds that search,
  // while PrintObject relies on its absence so that a parent does not repeat a child's text.
  if (const Label* label = object.Get<Label>()) return label->Shown();
  if (const WorldText* text = object.Get<WorldText>()) return Fonts::PlainText(text->Shown());
  return std::nullopt;
}

using Json = nlohmann::ordered_json;

// The conversions from seconds to frames below write out 60 themselves, so this value cannot
// change alone.
constexpr float kFrame = 1.0f / 60;
// Both in seconds of game time: an until without within gives up after 10 * 60 = 600 frames, and a
// launch after 120 * 60 = 7200.
constexpr double kDefaultWithin = 10, kSceneLimit = 120;
constexpr int kMixRate = 22050;

/// A command that cannot be carried out: the run fails with this message.
struct Failure {
  // Not derived from std::exception, so a handler for that type lets it pass. Code that must stop
  // both kinds needs two handlers, as in Monkey.
  std::string message;
  // Bad is for a script that asks for something senseless, such as releasing what is not held; a
  // game that does not behave as expected is Failed.
  Status status = Status::Failed;
};

// Scalars carry only text, so their JSON type is found by trying: integer, then finite number,
// then true or false, else a string. Integers go first so that 5 does not come out as 5.0.
// Infinities and NaN stay strings, since JSON has no numbers for them.
Json ToJson(const Node& value) {
  switch (value.GetKind()) {
    case Node::Kind::Null:
      return nullptr;
    case Node::Kind::Scalar: {
      const std::string& text = value.Text();
      if (auto integer = ParseNumber<int64_t>(text)) return *integer;
      if (auto number = ParseNumber<double>(text); number && std::isfinite(*number)) return *number;
      if (text == "true" || text == "false") return text == "true";
      return text;
    }
    case Node::Kind::List: {
      Json list = Json::array();
      for (const Node& item : value.Items()) list.push_back(ToJson(item));
      return list;
    }
    case Node::Kind::Map: {
      Json map = Json::object();
      // JSON keys must be strings, so a key that is itself a list or a map is written as its JSON
      // text.
      for (const auto& [key, item] : value.Entries()) map[key.IsScalar() ? key.Text() : ValueText(key)] = ToJson(item);
      return map;
    }
  }
  return nullptr;
}

// The same reading for the text of a variable, which may also hold a whole JSON document: "12"
// gives 12 and "[1,2]" gives a list.
Json ToJson(const std::string& text) {
  if (auto integer = ParseNumber<int64_t>(text)) return *integer;
  if (auto number = ParseNumber<double>(text); number && std::isfinite(*number)) return *number;
  if (text == "true" || text == "false") return text == "true";
  // With exceptions off, text that does not parse gives a discarded value, which is neither object
  // nor array, so the text is kept as a plain string.
  const Json parsed = Json::parse(text, nullptr, false);
  return parsed.is_object() || parsed.is_array() ? parsed : Json(text);
}

// Strings come out bare, without JSON's quotes, so that they compare equal to a word of the
// script. Broken UTF-8 is replaced in the output, where dump would otherwise throw.
std::string JsonText(const Json& json) {
  return json.is_string() ? json.get<std::string>() : json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Insists on exactly one match, so that a script does not act on an arbitrary one of several
// objects with the same path. The count in the message tells the two failures apart.
SceneObject& OneObject(const std::string& path) {
  const std::vector<SceneObject*> found = Scene::Current().FindAll(path);
  if (found.size() != 1) {
    throw std::runtime_error(found.empty() ? fmt::format("no object at \"{}\"", path)
                                           : fmt::format("{} objects at \"{}\"", found.size(), path));
  }
  return *found[0];
}

/// The assets of that name that have a described type, with the type; an error where no asset has the name.
std::vector<std::pair<Asset*, const TypeInfo*>> DescribedAssets(const std::string& name) {
  const Assets& assets = Assets::Current();
  const auto named = assets.Named(name);
  if (named.empty()) throw std::runtime_error(fmt::format("no asset \"{}\"", name));
  std::vector<std::pair<Asset*, const TypeInfo*>> described;
  for (Asset* asset : named) {
    if (const TypeInfo* type = assets.Types().TypeFor(*asset)) described.emplace_back(asset, type);
  }
  // May be empty when the name exists but no asset of it has a described type; the callers' loops
  // then run out and end in their own errors.
  return described;
}

/// The asset of that name with that described method, and the method.
BoundMethod AssetMethod(const std::string& name, std::string_view method) {
  for (const auto& [asset, type] : DescribedAssets(name)) {
    // Assets of different types can share a name, so the search goes on past those without the
    // method, and the first that has it wins.
    if (BoundMethod bound = type->FindMethod(*asset, method)) return bound;
  }
  throw std::runtime_error(fmt::format("the asset \"{}\" has no method {}", name, method));
}

// Reads in one of two ways, tried on each asset of the name in turn: a ReadValue method that fills
// a string, or else a described field called value. The method goes first, so an asset with both
// answers through ReadValue.
std::string ReadVariable(const std::string& name) {
  for (const auto& [asset, type] : DescribedAssets(name)) {
    // The parameter list must be exactly one string; a ReadValue of another shape is passed over,
    // because Call takes untyped addresses and could not notice the mismatch.
    if (BoundMethod read = type->FindMethod(*asset, "ReadValue");
        read && read.method->parameters == std::vector<std::type_index>{typeid(std::string)}) {
      std::string text;
      // Arguments travel as addresses, which lets the method write its answer into text.
      const void* arguments[] = {&text};
      read.Call(arguments);
      return text;
    }
    std::optional<Node> value;
    // The cast to void* yields the start of the complete object, whatever its real class, and not
    // merely the address of its Asset part. The field addresses are worked out from there.
    type->ForEachField(dynamic_cast<void*>(asset), [&](const FieldInfo& field, void* address) {
      if (field.name == "value") value = field.type->write(address);
    });
    if (value) return ValueText(*value);
  }
  throw std::runtime_error(fmt::format("the asset \"{}\" has no field value and no method ReadValue", name));
}

// Calls a method with no argument or with one made from a script's word. A missing argument and a
// surplus one are both errors, so a mistyped line does not pass unnoticed.
void CallWithText(const BoundMethod& method, const std::optional<std::string>& argument) {
  const MethodInfo& info = *method.method;
  if (info.parameters.empty()) {
    if (argument) throw std::runtime_error(fmt::format("{} takes no argument", info.name));
    return method.Call();
  }
  if (!argument) throw std::runtime_error(fmt::format("{} needs an argument", info.name));
  if (!info.readArgument)
    throw std::runtime_error(fmt::format("{} takes an argument that a script cannot give", info.name));
  Loader loader(Assets::Current());
  std::shared_ptr<void> value;
  try {
    // The word is read as if it stood in content, so it takes the forms that content takes. The
    // shared pointer owns the value made and has to live until the call below is over.
    value = info.readArgument(Node::Scalar(*argument), loader);
  } catch (const ContentError& error) {
    // Reading can fail by throwing or by leaving faults in the loader. Both end up in one list, so
    // the check below covers them together.
    loader.faults.insert(loader.faults.end(), error.faults.begin(), error.faults.end());
  }
  if (!loader.faults.empty()) {
    throw std::runtime_error(fmt::format("\"{}\" is no argument for {}: {}", *argument, info.name, loader.faults[0]));
  }
  const void* arguments[] = {value.get()};
  method.Call(arguments);
}

// The state of one run. It refers to the content and the output and keeps pointers to script
// lines, so all of these must outlive it.
class Runner final : public Probe {
 public:
  Runner(const Content& content, const RunOptions& options, std::ostream& output)
      : content(content), options(options), output(output) {}

  Status Run(const std::vector<ScriptLine>& script);

  std::string Var(const std::string& name) override { return ReadVariable(name); }
  std::string Text(const std::string& path) override;
  std::string Saved(const std::string& map, const std::string& key) override;
  std::string Stored(const std::string& key) override;
  bool Active(const std::string& path) override { return OneObject(path).IsActive(); }
  // Searches messages of all levels since the first launch; a relaunch does not empty the log.
  bool Logged(const std::string& text) override {
    return std::ranges::any_of(log, [&](const LogEntry& line) { return line.text.find(text) != std::string::npos; });
  }
  // Compares the first message holding each text. Both must have been logged, and a single message
  // that holds both does not count as coming before itself.
  bool LoggedBefore(const std::string& text, const std::string& later) override {
    const auto first = [&](const std::string& what) {
      return std::ranges::find_if(log, [&](const LogEntry& line) { return line.text.find(what) != std::string::npos; });
    };
    const auto one = first(text), other = first(later);
    return one != log.end() && other != log.end() && one < other;
  }
  // The largest sample, regardless of sign, since the last listen: 0 is silence and 32768 the most
  // that 16 bits can give.
  int Heard() override {
    if (!listening) throw std::runtime_error("nothing is heard before \"listen\"");
    return loudest;
  }
  bool EventSeen(const std::string& name) override;
  double Distance(const std::string& path, const std::string& other) override;
  double Angle(const std::string& path, const std::string& other) override;
  double Turn(const std::string& mark) override;
  double Course(const std::string& mark, const std::string& path) override;
  // The straight line from the marked place, height included, not the length of the way taken: an
  // object that went out and came back reads 0.
  double Moved(const std::string& mark) override {
    const Mark& marked = FindMark(mark);
    return engine::Distance(OneObject(marked.path).Position(), marked.position);
  }
  // Positive when the first object is the higher one.
  double Height(const std::string& path, const std::string& other) override {
    return OneObject(path).Position().y - OneObject(other).Position().y;
  }
  std::vector<std::string> Overlaps(const std::string& path) override;
  Measure Seen(const std::string& path) override;
  Measure Ground(const std::string& path) override;

 private:
  /// Where an object stood and which way it faced at a `mark`.
  struct Mark {
    // A path and not a pointer, so the object is looked up again at each use and a mark can still
    // be used after a relaunch.
    std::string path;
    Vec3 position{0}, forward{0, 0, 1};
  };
  [[nodiscard]] const Mark& FindMark(const std::string& name) const;
  struct LogEntry {
    LogLevel level;
    std::string text;
    // Points into the script; null for what was logged before the first line ran.
    const ScriptLine* during;
  };

  void Launch(DateTime clock);
  void Frame();
  /// Hears the mix through the loopback device from now on, and forgets what was heard.
  void Listen();
  void Do(const ScriptLine& line);
  void Until(const Condition& condition, double within);
  void PrintStats();
  void Screenshot(const std::string& path);
  /// Where a pointer reaches the interface object at `path`; fails when it is hidden, covered or off screen.
  Vec2 PointAt(const std::string& path);
  /// Steers the player to the object at `path` with a finger on the on-screen stick.
  void Walk(const std::string& path);
  /// Steers the player towards `goal` with the stick for at most `limit` seconds; whether it arrived. With
  /// `failWhenStuck`, two seconds without coming nearer fail the run.
  bool Steer(Vec3 goal, const std::string& what, double limit, bool failWhenStuck);
  /// Plays at random for that long, from the run's seed: taps on what can be tapped and anywhere, drags, strides with
  /// the stick, walks into trigger zones, focus lost and regained, and advertisement answers.
  void Monkey(double seconds);
  /// Closes what is open as a player would, with Escape, the exit button and the carpet's button, until the stick can
  /// be used again.
  void CloseAll();

  std::map<std::string, std::pair<int, Vec2>> held;  // by path: the finger and where it went down
  std::map<std::string, Mark> marks;
  /// What `watch` holds to at every frame, with the line that asked for it.
  std::vector<std::pair<Condition, const ScriptLine*>> watched;
  // While set, Frame leaves the watched conditions alone, since the objects they name may not be
  // loaded yet.
  bool launching = false;
  // Each press takes a new number, so a tap made while another button is held cannot be mistaken
  // for the holding finger.
  int nextFinger = 100;
  int monkeyRuns = 0;
  // Counts calls of Frame over the whole run, relaunches included; Monkey measures its time by it.
  long long framesRun = 0;
  bool listening = false;
  int loudest = 0;
  // The part of a sample frame left over from earlier game frames, carried on so that the mix
  // keeps pace with game time.
  double mixFramesOwed = 0;

  const Content& content;
  RunOptions options;  // the screen's size changes with `size`
  std::ostream& output;
  std::unique_ptr<app::Game> game;
  std::vector<LogEntry> log;
  const ScriptLine* current = nullptr;
  // Kept here and not just in the game, because a relaunch makes a new game that has to be told
  // again.
  std::map<AdFormat, AdAnswer> answers;
  // One entry for each Frame since the last print stats, which empties it.
  std::vector<double> frameMilliseconds;
  // Made at the first screenshot; the renderer goes before its context.
  std::unique_ptr<platform::GraphicsContext> graphics;
  std::unique_ptr<Renderer> renderer;
  std::optional<FrameStats> shot;
  /// With RunOptions::legible, the faults of each screenshot that has some.
  std::vector<std::string> illegible;
  // Declared after the log, so it is destroyed first and cannot write to a log that is gone. It
  // records every level; Run decides at the end what counts.
  LogSink sink{[this](LogLevel level, std::string_view text) {
    log.push_back({level, std::string(text), current});
    std::fprintf(stderr, "%s\n", LogLine(level, text).c_str());
  }};
};

// Ends the running game, if there is one, and starts another on the same data folder, then runs
// frames until the play scene is ready. Marks, watches, advertisement answers and the listening
// state carry over.
void Runner::Launch(DateTime clock) {
  // The new game has seen none of these fingers go down, so there is nothing left to release.
  held.clear();
  launching = true;
  // The renderer keeps textures of the launch's images, which end with it; the graphics context stays.
  renderer.reset();
  // Without this the assignment below would build the new game while the old one still lived, with
  // both on one data folder.
  game.reset();
  game = std::make_unique<app::Game>(content,
                                     app::GameOptions{{.seed = options.seed, .clock = clock}, options.dataFolder});
  // Given before the first frame, so that no advertisement can be asked for with a default answer
  // in place.
  for (const auto& [format, answer] : answers) game->GetRuntime().Get<StandInAds>().SetAnswer(format, answer);
  // The loopback device belonged to the old game's audio, so a run that was listening has to open
  // it again.
  if (listening && !Audio::Current().UseLoopback(kMixRate)) throw Failure{"the relaunch has no loopback sound device"};
  // Taken from options, where the size command also stores its change, so a relaunch keeps the
  // latest size.
  Input::Current().SetScreenSize({options.width, options.height});
  // The play scene has loaded once the loading screen is done with it.
  for (int frame = 0; Scene::Current().Name() == app::Game::kFirstScene || shell::SceneLoader::IsLoading(); ++frame) {
    // Counts frames and not wall time, so a slow machine gets the same 7200 frames as a fast one.
    if (frame >= kSceneLimit * 60) {
      throw Failure{fmt::format("the play scene did not load within {} s", kSceneLimit)};
    }
    Frame();
  }
  launching = false;
}

// Advances the game by one step and does what belongs to a step: watches, then sound, then timing.
// Commands that let time pass go through here; calling game->Frame directly skips all of that.
void Runner::Frame() {
  const auto start = std::chrono::steady_clock::now();
  game->Frame(kFrame);
  ++framesRun;
  if (!launching) {
    for (const auto& [condition, line] : watched) {
      const Outcome outcome = Evaluate(condition, *this);
      if (outcome.holds) continue;
      std::string message = fmt::format("expected {} at every frame since {}, found {}", condition.ToString(),
                                        line->Where(), outcome.found);
      // Cleared only once the message is built, because condition and line refer into this list.
      watched.clear();
      throw Failure{std::move(message)};
    }
  }
  if (listening) {
    // The mix of the frame's time, as a sound card would take it.
    mixFramesOwed += kMixRate * static_cast<double>(kFrame);
    // 22050 / 60 is 367.5, so frames take 367 and 368 by turns: the first leaves 0.5 owed, and the
    // second has 368 to take.
    const auto frames = static_cast<int>(mixFramesOwed);
    mixFramesOwed -= frames;
    // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
    for (const int16_t sample : Audio::Current().RenderMix(frames)) loudest = std::max(loudest, std::abs(int{sample}));
  }
  // The time covers the watches and the mixing as well as the game's own step, so many watches or
  // a listen raise the figures that print stats gives.
  frameMilliseconds.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  CanvasDrawList::Current().Clear();  // nothing draws it without a window
}

void Runner::Listen() {
  // The device is opened once; a later listen merely sets the loudness back to 0.
  if (!listening) {
    if (!Audio::Current().UseLoopback(kMixRate)) {
      throw Failure{"listen needs OpenAL Soft's loopback device, and there is none"};
    }
    listening = true;
    mixFramesOwed = 0;
  }
  loudest = 0;
}

void Runner::Screenshot(const std::string& path) {
  if (!renderer) {
    try {
      // The context outlives relaunches, so it is made only when there is none, whereas the
      // renderer is made again after each launch.
      if (!graphics) graphics = platform::GraphicsContext::Headless();
      renderer = std::make_unique<Renderer>();
    } catch (const std::exception& error) {
      // Drops both on failure, the renderer first, so that a later attempt starts from nothing and
      // not from half a setup.
      renderer.reset();
      graphics.reset();
      throw Failure{fmt::format("screenshot needs graphics, and there are none: {}", error.what())};
    }
  }
  // Runs the game's step directly, because Frame would empty the canvas draw list before Draw
  // could use it. This step is therefore not watched, heard, timed or counted in framesRun.
  game->Frame(kFrame);
  renderer->Draw(options.width, options.height);
  if (!SavePng(renderer->ReadPixels(), path)) throw Failure{fmt::format("cannot write the screenshot {}", path)};
  // Remembered for print stats, whose draw calls and triangles are those of the latest screenshot.
  shot = renderer->Stats();
  if (!options.legible) return;
  // Gathered and not thrown, so the script goes on to its later screenshots; Run prints them all
  // at the end and fails the run.
  for (const std::string& fault : LegibilityFaults()) {
    illegible.push_back(fmt::format("{}: {}: {}", current->Where(), path, fault));
  }
}

// Finds one value of the saved game as text. It reads the preference store and not the live
// objects, so a change that the game has not yet put there does not show.
std::string Runner::Saved(const std::string& map, const std::string& key) {
  const auto text = game->GetRuntime().Get<PreferenceStore>().Get("SaveData");
  if (!text) throw std::runtime_error("nothing saved: the store has no SaveData");
  Json document = Json::parse(*text, nullptr, false);
  // The document may be wrapped in a JSON string, as "{\"a\":1}" is; one such layer is taken off
  // before the check for an object.
  if (document.is_string()) document = Json::parse(document.get<std::string>(), nullptr, false);
  if (!document.is_object()) throw std::runtime_error("SaveData is not a JSON object");
  // Asked before indexing, since [] on a changeable JSON object would quietly add a missing key
  // with null.
  if (!document.contains(map)) throw std::runtime_error(fmt::format("the save has no map \"{}\"", map));
  const Json& mapEntries = document[map];
  // A map may keep its pairs in a list under "_serializedList".
  const Json& entries =
      mapEntries.is_object() && mapEntries.contains("_serializedList") ? mapEntries["_serializedList"] : mapEntries;
  if (entries.is_object() && entries.contains(key)) return JsonText(entries[key]);
  if (entries.is_array()) {
    // A list of pairs: {"key": K, "value": V} in either case, or [K, V].
    for (const Json& entry : entries) {
      // Keys are compared as text, so a numeric key 5 in the save matches the word 5 of the
      // script.
      if (entry.is_array() && entry.size() == 2 && JsonText(entry[0]) == key) return JsonText(entry[1]);
      if (!entry.is_object()) continue;
      for (const char* name : {"key", "Key"}) {
        if (!entry.contains(name) || JsonText(entry[name]) != key) continue;
        for (const char* value : {"value", "Value"}) {
          // An entry that has the key but neither spelling of value is passed over, and the search
          // goes on to the next one.
          if (entry.contains(value)) return JsonText(entry[value]);
        }
      }
    }
  }
  throw std::runtime_error(fmt::format("the save's map \"{}\" has no key \"{}\"", map, key));
}

// Gives the stored text as it is, with no reading of JSON, unlike Saved.
std::string Runner::Stored(const std::string& key) {
  const auto text = game->GetRuntime().Get<PreferenceStore>().Get(key);
  if (!text) throw std::runtime_error(fmt::format("the store has no key \"{}\"", key));
  return *text;
}

// Lists the paths of the enabled buttons whose screen rectangles cut into the object's own.
// Rectangles are compared, not what is drawn, so two buttons with transparent edges can still
// count as overlapping.
std::vector<std::string> Runner::Overlaps(const std::string& path) {
  const SceneObject& object = OneObject(path);
  const RectTransform* own = object.Get<RectTransform>();
  if (!object.IsActive()) throw std::runtime_error(fmt::format("\"{}\" is hidden", path));
  if (!own || !own->LaidOutBy()) throw std::runtime_error(fmt::format("\"{}\" is not on a canvas", path));
  const Rect mine = own->ScreenRect();
  std::vector<const SceneObject*> buttons;
  // Takes any component type, as the three kinds of button come in lists of different types.
  const auto gather = [&](const auto& components) {
    for (const auto* component : components) {
      if (component->IsActiveAndEnabled()) buttons.push_back(&component->Self());
    }
  };
  const Scene& scene = Scene::Current();
  gather(scene.FindComponents<Button>());
  gather(scene.FindComponents<shell::HoldableButton>());
  gather(scene.FindComponents<world::UIVirtualButton>());
  std::vector<std::string> found;
  for (const SceneObject* other : buttons) {
    // A button inside the object, or around it, is meant to cover the same place and is left out.
    if (other->IsWithin(object) || object.IsWithin(*other)) continue;
    const RectTransform* rect = other->Get<RectTransform>();
    if (!rect || !rect->LaidOutBy()) continue;
    const Rect theirs = rect->ScreenRect();
    // Touching edges count as apart: a button from x 0 to 100 and one from 100 to 200 do not
    // overlap.
    const bool apart = theirs.max.x <= mine.min.x || mine.max.x <= theirs.min.x || theirs.max.y <= mine.min.y ||
                       mine.max.y <= theirs.min.y;
    // One object can carry more than one kind of button, so its path is checked for before it is
    // added.
    if (!apart && std::ranges::find(found, other->Path()) == found.end()) found.push_back(other->Path());
  }
  return found;
}

double Runner::Distance(const std::string& path, const std::string& other) {
  return engine::Distance(OneObject(path).Position(), OneObject(other).Position());
}

namespace {

/// Degrees from 0 to 180 between two directions seen from above; a direction with no flat part reads as none.
double FlatAngle(Vec3 a, Vec3 b) {
  // The height is dropped before measuring, so a nod or a slope does not add to the angle.
  const Vec3 flatA = Flat(a), flatB = Flat(b);
  if (Length(flatA) < 1e-4f || Length(flatB) < 1e-4f) throw std::runtime_error("no direction seen from above");
  // Rounding can push the product of two unit vectors just past 1, where acos gives NaN; the clamp
  // keeps it in range.
  const float cosine = std::clamp(Dot(Normalized(flatA), Normalized(flatB)), -1.0f, 1.0f);
  return Degrees(std::acos(cosine));
}

}  // namespace

// Compares the ways the two objects face, wherever they stand; the line between them plays no
// part.
double Runner::Angle(const std::string& path, const std::string& other) {
  return FlatAngle(OneObject(path).Forward(), OneObject(other).Forward());
}

const Runner::Mark& Runner::FindMark(const std::string& name) const {
  const auto found = marks.find(name);
  if (found == marks.end()) throw std::runtime_error(fmt::format("no mark \"{}\"", name));
  return found->second;
}

// Measures from the marked facing to the present one, so it does not add up the way round: a full
// circle reads 0, and a turn of 270 degrees reads 90.
double Runner::Turn(const std::string& mark) {
  const Mark& marked = FindMark(mark);
  return FlatAngle(marked.forward, OneObject(marked.path).Forward());
}

// The angle between the way the marked object has gone and the way the object at path now faces.
// Gone from the origin to (3, 0, 3) against a facing of (0, 0, 1), it is 45 degrees.
double Runner::Course(const std::string& mark, const std::string& path) {
  const Mark& marked = FindMark(mark);
  const Vec3 gone = OneObject(marked.path).Position() - marked.position;
  // A shift under 5 cm seen from above is too small to give a dependable direction.
  if (Length(Flat(gone)) < 0.05f) throw std::runtime_error(fmt::format("\"{}\" has not moved", marked.path));
  return FlatAngle(gone, OneObject(path).Forward());
}

// Measures what share of the object's drawn parts the main camera shows, by one ray from the
// camera to the centre of each part. A part counts as shown or not by its centre alone, so one
// that is half covered can go either way. The note names what stands in the way.
Measure Runner::Seen(const std::string& path) {
  const SceneObject& object = OneObject(path);
  const SceneObject* main = Scene::Current().FindWithTag("MainCamera");
  const Camera* camera = main ? main->Get<Camera>() : nullptr;
  if (!camera) throw std::runtime_error("no main camera shows anything");
  const std::vector<DrawnPart> own = DrawnParts(&object);
  if (own.empty()) throw std::runtime_error(fmt::format("\"{}\" draws nothing", path));
  // Only what lies near the lines of sight to the object can hide it.
  Vec3 middle(0);
  for (const DrawnPart& part : own) middle += part.centre / static_cast<float>(own.size());
  float reach = 0;
  // Together with middle this makes a sphere that holds the bounding spheres of all the object's
  // parts.
  for (const DrawnPart& part : own) reach = std::max(reach, Length(part.centre - middle) + part.radius);
  const Vec3 eye = main->Position();
  const Vec3 sight = middle - eye;
  const float length = Length(sight);
  // Villagers walking past are no scenery, and hide nobody for long; what is faded more than halfway is seen through.
  const std::vector<std::string>& layers = Assets::Current().Layers();
  // Without a layer called Bot this is the number of layers, an index that no listed layer has, so
  // nothing is left out on that account.
  const auto bots = static_cast<int>(std::ranges::find(layers, "Bot") - layers.begin());
  std::vector<DrawnPart> near;
  for (const DrawnPart& part : DrawnParts()) {
    if (part.mesh->Self().layer == bots || part.mesh->fade >= 0.5f) continue;
    // A camera exactly at the middle of the object has no line of sight to normalise, so any
    // direction will do.
    const Vec3 unit = length > 1e-4f ? sight / length : kForward;
    // The point on the line of sight nearest to the part, held between the eye and the far side of
    // the object: what lies behind either end cannot come between.
    const float along = std::clamp(Dot(part.centre - eye, unit), 0.0f, length + reach);
    // Keeps a part whose sphere touches the tube of radius reach round that line. The rays to the
    // object's parts all run inside the tube, so nothing that could hide them is lost.
    if (Length(eye + unit * along - part.centre) <= part.radius + reach) near.push_back(part);
  }
  const Vec2 screen = Input::Current().ScreenSize();
  int shown = 0;
  std::string hider;
  for (const DrawnPart& part : own) {
    const Vec3 toward = part.centre - eye;
    const std::optional<Vec2> at = camera->WorldToScreen(part.centre, screen);
    if (!at || at->x < 0 || at->y < 0 || at->x >= screen.x || at->y >= screen.y ||
        Dot(toward, main->Forward()) < camera->nearClip) {
      if (hider.empty()) hider = "out of the picture";
      continue;
    }
    const auto hit = PickAmong(near, eye, toward, Length(toward));
    // Nothing hit before the centre, or a hit on the object's own mesh, counts as shown: an object
    // does not hide itself.
    if (!hit || hit->part.mesh->Self().IsWithin(object)) {
      // The note keeps the first real obstacle found; "out of the picture" gives way to it, being
      // the weaker explanation.
      ++shown;
    } else if (hider.empty() || hider == "out of the picture") {
      hider = "hidden by " + hit->part.mesh->Self().Path();
    }
  }
  // Returned apart, so that a fully shown object has no note. With 3 of 4 parts shown the value
  // below is 0.75.
  if (shown == std::ssize(own)) return {1, ""};
  return {static_cast<double>(shown) / static_cast<double>(own.size()),
          fmt::format("{}, looking from ({:.1f}, {:.1f}, {:.1f})", hider, eye.x, eye.y, eye.z)};
}

// Finds the greatest difference between the ground as drawn and the height at which the player's
// capsule comes to rest on it, over a grid of points 1 m apart. The area is the bounds of the box
// colliders under path. The real player is set down at each point and put back at the end, and no
// game frame runs meanwhile.
Measure Runner::Ground(const std::string& path) {
  constexpr float kStep = 1;     // metres between the points of the grid
  constexpr float kHighest = 2;  // the top of ground that can be walked on, not a roof or an awning
  const SceneObject& bounds = OneObject(path);
  // Starts inside out, so that the first corner sets both ends; if low.x is still above high.x
  // afterwards, there was no box.
  Vec2 low(1e9f), high(-1e9f);
  for (const BoxCollider* box : bounds.GetAllInChildren<BoxCollider>(true)) {
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner choose the sides: 5 is binary 101 and gives (1, -1, 1). Corners
      // are transformed one by one because a turned box has other bounds than its size suggests.
      const Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
      const Vec3 point = box->Self().TransformPoint(box->center + box->size * 0.5f * sign);
      low = glm::min(low, Vec2(point.x, point.z));
      high = glm::max(high, Vec2(point.x, point.z));
    }
  }
  if (low.x > high.x) throw std::runtime_error(fmt::format("\"{}\" has no box colliders to bound an area", path));
  SceneObject* player = Scene::Current().FindWithTag("Player");
  CharacterMover* mover = player ? player->Get<CharacterMover>() : nullptr;
  if (!mover || !mover->IsActiveAndEnabled()) throw std::runtime_error("no player's capsule is there to stand");
  Physics& physics = Physics::Current();
  LayerMask solid{0};
  for (int layer = 0; layer < 32; ++layer) {
    // One bit for each of the 32 layers, set where the player collides with it.
    if (physics.LayersCollide(player->layer, layer)) solid.bits |= 1u << layer;
  }
  // The ground drawn: flat, wide shapes on the layers that the player stands on and cannot pass through, low enough to
  // walk on.
  const auto* controller = player->Get<world::KelvanPlayerController>();
  if (!controller) throw std::runtime_error("the player has no controller to tell its ground");
  std::vector<DrawnPart> ground;
  const std::vector<DrawnPart> drawnParts = DrawnParts();
  for (const DrawnPart& part : drawnParts) {
    const int layer = part.mesh->Self().layer;
    if (!controller->GroundLayers.Contains(layer) || !solid.Contains(layer)) continue;
    // A shape held by a zone, such as a garden bed that a tap or a step finds, is walked through, not stood on.
    const Collider* holder = part.mesh->Self().GetInParents<Collider>();
    if (holder && holder->trigger) continue;
    Vec3 least(1e9f), most(-1e9f);
    for (const Vec3& corner : DrawnCorners(part)) {
      least = glm::min(least, corner);
      most = glm::max(most, corner);
    }
    const Vec3 span = most - least;
    // Judged by the shorter side: a slab 4 m by 10 m may be at most 1 m thick, and one narrower
    // than half a metre is no ground at all.
    const float across = std::min(span.x, span.z);
    if (across >= 0.5f && span.y <= across / 4 && most.y <= kHighest) ground.push_back(part);
  }
  const Vec3 kept = player->Position();
  // Below any real gap, so that the first point is recorded even when its gap is 0.
  Measure worst{-1, ""};
  int sampled = 0;
  // The points of the grid along one side: the middles of the whole steps that fit.
  const auto across = [&](float from, float to) {
    // A side of 3.4 m gives ceil(2.9) = 3 points, at 0.5, 1.5 and 2.5 m; one of 3.6 m gives a
    // fourth at 3.5 m, still inside. A side of 0.4 m gives none.
    return static_cast<int>(std::max(std::ceil((to - from) / kStep - 0.5f), 0.0f));
  };
  for (int column = 0; column < across(low.x, high.x); ++column) {
    const float x = low.x + kStep * (static_cast<float>(column) + 0.5f);
    for (int row = 0; row < across(low.y, high.y); ++row) {
      const float z = low.y + kStep * (static_cast<float>(row) + 0.5f);
      // Looks down from 3 m to 2 m below zero, so ground lower than that is not found and its
      // point is skipped.
      const auto drawn = PickAmong(ground, {x, kHighest + 1, z}, {0, -1, 0}, kHighest + 3);
      if (!drawn) continue;
      const float top = drawn->point.y;
      // Only where that ground is what shows from above: not under a crate, a counter or a trough drawn over it.
      const auto over = PickAmong(drawnParts, {x, kHighest, z}, {0, -1, 0}, kHighest + 1);
      // This ray starts at 2 m, so an awning above that does not count as cover. The centimetre
      // lets the ground's own surface pass.
      if (over && over->point.y > top + 0.01f) continue;
      // Only where the whole figure has room above the drawn ground: not inside a wall, a trunk or a stall.
      const float radius = mover->radius;
      // Three spheres stand in for the capsule, at the feet, the middle and the head. The lowest
      // is raised by 5 cm so that the ground itself does not count as an obstacle.
      if (physics.CheckSphere({x, top + radius + 0.05f, z}, radius, solid) ||
          physics.CheckSphere({x, top + mover->height / 2, z}, radius, solid) ||
          physics.CheckSphere({x, top + mover->height - radius, z}, radius, solid)) {
        continue;
      }
      player->SetPosition({x, top + mover->height - radius, z});
      // Moves down through the collision of the mover, not by setting a position, so the capsule
      // stops on what would carry it. With nothing there it ends radius + 2 m below the drawn
      // ground, which shows up as a large gap.
      mover->Move({0, -(mover->height + 2), 0});
      const Vec3 rest = player->Position();
      // The capsule slid off sideways, so its height belongs to another spot than the one drawn
      // here.
      if (Length(Vec2(rest.x - x, rest.z - z)) > 0.05f) continue;
      ++sampled;
      const double gap = std::abs(rest.y - top);
      if (gap > worst.value) {
        worst = {gap, fmt::format("at ({:.1f}, {:.1f}): drawn at {:.2f} by {}, stood on at {:.2f}", x, z, top,
                                  drawn->part.mesh->Self().Path(), rest.y)};
      }
    }
  }
  // Before the check below, so that the player is back in place when that throws as well.
  player->SetPosition(kept);
  if (sampled == 0) throw std::runtime_error(fmt::format("no ground to stand on within \"{}\"", path));
  return worst;
}

// Reads the analytics files afresh at each call, the older one first. Events that were already in
// a reused data folder count too, and a file that does not exist simply yields no lines.
bool Runner::EventSeen(const std::string& name) {
  for (const std::string& path :
       {options.dataFolder + "/analytics.jsonl.old", options.dataFolder + "/analytics.jsonl"}) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
      // A line that is not valid JSON, such as one half written, parses to a discarded value and
      // is passed over.
      const Json event = Json::parse(line, nullptr, false);
      if (event.is_object() && event.value("service", "") == "game" && event.value("kind", "") == "design" &&
          event.value("name", "") == name) {
        return true;
      }
    }
  }
  return false;
}

// The object's own text comes first, then the first label among its children, then the first world
// text there, so the path of a button is enough to read its caption.
std::string Runner::Text(const std::string& path) {
  const SceneObject& object = OneObject(path);
  if (auto shown = ShownText(object)) return *shown;
  if (const Label* label = object.GetInChildren<Label>(true)) return label->Shown();
  if (const WorldText* text = object.GetInChildren<WorldText>(true)) return Fonts::PlainText(text->Shown());
  throw std::runtime_error(fmt::format("\"{}\" shows no text", path));
}

Vec2 Runner::PointAt(const std::string& path) {
  SceneObject& object = OneObject(path);
  if (!object.IsActive()) throw Failure{fmt::format("\"{}\" is hidden", path)};
  const RectTransform* rect = object.Get<RectTransform>();
  const Vec2 screen = Input::Current().ScreenSize();
  if (!rect) {
    // An object of the world: its place as the main camera shows it. The interface does not stop such a tap.
    SceneObject* main = Scene::Current().FindWithTag("MainCamera");
    const Camera* camera = main ? main->Get<Camera>() : nullptr;
    if (!camera) throw Failure{fmt::format("\"{}\" is not on a canvas, and no main camera shows it", path)};
    const std::optional<Vec2> shown = camera->WorldToScreen(object.Position(), screen);
    // The far edges are outside: on a screen 1280 wide the last point that can be touched lies
    // below x 1280.
    if (!shown || shown->x < 0 || shown->y < 0 || shown->x >= screen.x || shown->y >= screen.y) {
      throw Failure{fmt::format("\"{}\" is off screen", path)};
    }
    return *shown;
  }
  if (!rect->LaidOutBy()) throw Failure{fmt::format("\"{}\" is not on a canvas", path)};
  const Vec2 point = rect->ScreenRect().Center();
  if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) {
    throw Failure{fmt::format("\"{}\" is off screen", path)};
  }
  const SceneObject* hit = Interface::Current().HitTest(point);
  if (!hit) throw Failure{fmt::format("\"{}\" takes no pointer: nothing there is hit", path)};
  // A hit on a child, such as the caption on a button, still counts as reaching the object.
  if (!hit->IsWithin(object)) throw Failure{fmt::format("\"{}\" is covered by {}", path, hit->Path())};
  return point;
}

void Runner::Walk(const std::string& path) {
  constexpr double kLimitSeconds = 90;
  // The goal is read once, at the start, so a target that moves is not followed.
  Steer(OneObject(path).Position(), fmt::format("\"{}\"", path), kLimitSeconds, true);
}

// Holds one finger on the stick and moves it every frame towards the goal, as seen by the camera,
// since the stick's directions are turned by the camera's yaw. Throws when there is no player or
// the stick cannot be reached.
bool Runner::Steer(Vec3 goal, const std::string& what, double limit, bool failWhenStuck) {
  constexpr float kArrived = 0.6f;     // metres from the target, flat
  constexpr double kStuckSeconds = 2;  // without coming 0.3 m nearer
  SceneObject* player = Scene::Current().FindWithTag("Player");
  if (!player) throw Failure{"expected an active object tagged Player, found none"};
  world::UIVirtualJoystick* stick = Scene::Current().FindComponent<world::UIVirtualJoystick>();
  if (!stick) throw Failure{"expected an on-screen stick, found none"};
  const Vec2 at = PointAt(stick->Self().Path());
  const RectTransform& base = *stick->containerRect;
  const float scale = base.LaidOutBy() ? base.LaidOutBy()->Scale() : 1;
  // In screen pixels, hence the canvas scale: a stick of 200 by 200 units at scale 1 gives 200 /
  // 2.5 * 0.9 = 72.
  const float reach = std::min(base.size.x, base.size.y) / 2.5f * scale * 0.9f;  // just short of full deflection
  Input& input = Input::Current();
  const int finger = nextFinger++;
  input.PointerDown(finger, at);
  Frame();
  // Height is left out, so a goal above or below the player can still be reached.
  const auto distance = [&] { return Length(Vec2(goal.x - player->Position().x, goal.z - player->Position().z)); };
  float best = distance();
  int sinceBest = 0;
  bool wasPaused = false;
  Vec2 fingerAt = at;
  for (int frame = 0; distance() > kArrived; ++frame) {
    // Stuck means more than 120 frames without progress. The other limit counts all passes of the
    // loop, paused ones included, so a pause that does not end cannot hang the walk.
    if (sinceBest > kStuckSeconds * 60 || frame > limit * 60) {
      input.PointerUp(finger, fingerAt);
      Frame();
      if (!failWhenStuck) return false;
      throw Failure{fmt::format("the player is stuck at ({:.2f}, {:.2f}, {:.2f}), {:.2f} m from {}",
                                player->Position().x, player->Position().y, player->Position().z, distance(), what)};
    }
    // An advertisement's pause or held frames let go of the stick; the player waits it out without counting as stuck,
    // then puts the finger down again.
    if (ReadVariable("IsGamePaused") == "true" || Runtime::Current().AreFramesHeld()) {
      wasPaused = true;
      Frame();
      continue;
    }
    // A popup that takes the stick away, as a zone that opens a shop does, ends the walk where it is.
    if (!stick->IsActiveAndEnabled()) break;
    if (wasPaused) {
      wasPaused = false;
      input.PointerUp(finger, fingerAt);
      Frame();
      fingerAt = at;
      input.PointerDown(finger, at);
      Frame();
    }
    const SceneObject* camera = Scene::Current().FindWithTag("MainCamera");
    const float yaw = Radians(camera ? camera->Angles().y : 0);
    const Vec3 toward = Normalized(Flat(goal - player->Position()));
    // Yaw 0 looks along z. At 90 degrees forward is (1, 0, 0) and right is (0, 0, -1).
    const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)}, right{std::cos(yaw), 0, -std::sin(yaw)};
    // Slower near the goal, so that the last stride does not overshoot.
    const float push = std::clamp(distance() / 1.5f, 0.35f, 1.0f);
    // Screen y grows downwards, so pushing forward means a smaller y: hence the minus.
    const Vec2 steer = Vec2(Dot(toward, right), -Dot(toward, forward)) * reach * push;
    fingerAt = at + steer;
    input.PointerMove(finger, fingerAt);
    Frame();
    // Coming nearer counts only in steps of 0.3 m from the best so far, so that trembling against
    // a wall does not pass for progress.
    if (distance() < best - 0.3f) {
      best = distance();
      sinceBest = 0;
    } else {
      ++sinceBest;
    }
  }
  input.PointerUp(finger, fingerAt);
  Frame();
  // Also the result when the stick was taken away on the road, so true does not prove that the
  // player stands at the goal.
  return true;
}

void Runner::Monkey(double seconds) {
  // Each monkey of a run plays differently, and the same on every run with the same seed.
  std::mt19937_64 random(options.seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(++monkeyRuns));
  // The standard does not fix how these distributions draw their numbers, so a seed repeats its
  // play only with the same standard library.
  const auto roll = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const auto real = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
  // Measured in frames run, so frames spent inside walks and pauses count. The time is looked at
  // between actions, and the last one may run past it.
  const long long end = framesRun + std::llround(seconds * 60);
  Input& input = Input::Current();
  const auto pause = [&](double most) {
    const auto frames = std::llround(real(0.1f, static_cast<float>(most)) * 60);
    for (long long frame = 0; frame < frames; ++frame) Frame();
  };
  const auto tapAt = [&](Vec2 point) {
    const int finger = nextFinger++;
    input.PointerDown(finger, point);
    // A frame between down and up lets the game see the press before it ends; both in one frame
    // could go unnoticed.
    Frame();
    input.PointerUp(finger, point);
    Frame();
  };
  while (framesRun < end) {
    const Vec2 screen = input.ScreenSize();
    // Of 20 equal chances, 8 tap a button, 2 tap anywhere, 2 drag, 4 walk, 2 lose and regain focus
    // and 2 change an advertisement's answer.
    const int pick = roll(20);
    if (pick < 8) {
      // A button that a finger reaches now.
      std::vector<Vec2> reachable;
      for (const Button* button : Scene::Current().FindComponents<Button>()) {
        if (!button->interactable) continue;
        // Reachability is tested by asking PointAt and dropping the buttons it refuses. It fails
        // with either kind of exception, hence the two handlers.
        try {
          reachable.push_back(PointAt(button->Self().Path()));
        } catch (const std::exception&) {
        } catch (const Failure&) {
        }
      }
      if (!reachable.empty()) tapAt(reachable[roll(static_cast<int>(reachable.size()))]);
    } else if (pick < 10) {
      tapAt({real(0, screen.x - 1), real(0, screen.y - 1)});
    } else if (pick < 12) {
      const Vec2 from{real(0, screen.x - 1), real(0, screen.y - 1)};
      const Vec2 by{real(-300, 300), real(-200, 200)};
      const int finger = nextFinger++;
      input.PointerDown(finger, from);
      Frame();
      for (int step = 1; step <= 10; ++step) {
        input.PointerMove(finger, from + by * (static_cast<float>(step) / 10));
        Frame();
      }
      input.PointerUp(finger, from + by);
      Frame();
    } else if (pick < 16) {
      // A stride or a walk into a trigger zone, when the stick is there to use.
      SceneObject* player = Scene::Current().FindWithTag("Player");
      if (!player || !Scene::Current().FindComponent<world::UIVirtualJoystick>()) {
        // Pauses here because continue skips the pause at the end of the loop.
        pause(1.0);
        continue;
      }
      Vec3 goal = player->Position() + Vec3(real(-12, 12), 0, real(-12, 12));
      // Picks 14 and 15 head for a trigger zone; 12 and 13 keep the random spot within 12 m each
      // way.
      if (pick >= 14) {
        std::vector<const Collider*> zones;
        for (const Collider* collider : Scene::Current().FindComponents<Collider>()) {
          if (collider->IsTrigger()) zones.push_back(collider);
        }
        if (!zones.empty()) goal = zones[roll(static_cast<int>(zones.size()))]->Self().Position();
      }
      try {
        // Being stuck is no fault on a random walk, so Steer is told to return and not to throw.
        Steer(goal, "a random goal", real(1, 8), false);
      } catch (const Failure&) {
        // The stick went away on the way, into a seat say.
      }
    } else if (pick < 18) {
      game->GetRuntime().SetFocus(false);
      pause(1.5);
      game->GetRuntime().SetFocus(true);
    } else {
      // Complete stands twice, which gives it two chances in five against one for each of the
      // others.
      constexpr AdAnswer kAnswers[] = {AdAnswer::Complete, AdAnswer::Complete, AdAnswer::Skip, AdAnswer::Fail,
                                       AdAnswer::None};
      const AdFormat format = roll(2) == 0 ? AdFormat::Rewarded : AdFormat::Interstitial;
      answers[format] = kAnswers[roll(5)];
      game->GetRuntime().Get<StandInAds>().SetAnswer(format, answers[format]);
    }
    pause(1.0);
  }
}

// Looks, presses one thing, waits and looks again, up to 12 times. It presses the exit button or
// the carpet's button where one applies and can be reached, and Escape otherwise, so layers that
// lie over each other come off one by one.
void Runner::CloseAll() {
  constexpr int kTries = 12;
  // Treats only a Failure from PointAt as unreachable; a path that matches several objects throws
  // another type, which goes on to the caller.
  const auto reachable = [&](const std::string& path) {
    try {
      PointAt(path);
      return true;
    } catch (const Failure&) {
      return false;
    }
  };
  // 40 frames, two thirds of a second, give closing animations time before the next look. They
  // also carry the release of the key or finger, which is sent just before.
  const auto settle = [&] {
    for (int frame = 0; frame < 40; ++frame) Frame();
  };
  std::string blocker = "nothing";
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const world::UIVirtualJoystick* stick = Scene::Current().FindComponent<world::UIVirtualJoystick>();
    const SceneObject* exit = Scene::Current().Find("ExitButton");
    const bool seated = exit && exit->IsActive();
    // On the carpet the stick steers the flight: the carpet's own button lands it.
    const SceneObject* carpet = Scene::Current().Find("CarpetButton");
    // Both are needed: the button being there does not mean that the carpet is in use.
    const bool flying = carpet && carpet->IsActive() && ReadVariable("ActivateCarpet") == "true";
    if (stick && !seated && !flying && reachable(stick->Self().Path())) return;
    // seated and flying are true only where the object was found, so the pointers are used behind
    // these checks.
    if ((seated && reachable(exit->Path())) || (flying && reachable(carpet->Path()))) {
      blocker = seated ? "a seat" : "the carpet";
      const Vec2 at = PointAt(seated ? exit->Path() : carpet->Path());
      const int finger = nextFinger++;
      Input::Current().PointerDown(finger, at);
      Frame();
      Input::Current().PointerUp(finger, at);
    } else {
      blocker = stick ? "something over the stick" : "no stick";
      Input::Current().KeyDown("Escape");
      Frame();
      Input::Current().KeyUp("Escape");
    }
    settle();
  }
  throw Failure{fmt::format("could not close what is open: {} stays after {} tries", blocker, kTries)};
}

// Tests once before any frame, so a condition that already holds takes no game time. With within
// 10 it is tested again after each of up to 600 frames.
void Runner::Until(const Condition& condition, double within) {
  Outcome outcome = Evaluate(condition, *this);
  for (int frame = 0; !outcome.holds; ++frame) {
    if (frame >= std::llround(within * 60)) {
      throw Failure{fmt::format("expected {} within {} s, found {}", condition.ToString(), within, outcome.found)};
    }
    Frame();
    outcome = Evaluate(condition, *this);
  }
}

void Runner::PrintStats() {
  // Taking the list away starts a new count, so each print stats covers the frames since the one
  // before.
  std::vector<double> times = std::exchange(frameMilliseconds, {});
  std::ranges::sort(times);
  // Picks from the sorted times by position: of 10 times the fraction 0.5 gives index 5, the sixth
  // smallest. The cap keeps the index inside the list, and no frames at all give 0.
  const auto at = [&](double fraction) {
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<size_t>(fraction * times.size()))];
  };
  output << Json{{"frames", times.size()},
                 {"frame_ms_p50", at(0.5)},
                 {"frame_ms_p99", at(0.99)},
                 {"objects", Scene::Current().ObjectCount()},
                 {"draw_calls", shot ? Json(shot->drawCalls) : Json()},
                 {"triangles", shot ? Json(shot->triangles) : Json()}}
                .dump()
         << "\n";
}

// Carries out one line. Numbers and words are used here without checks, so their count and form
// must have been settled before the line arrives. Trouble is reported by throwing, and Run adds
// the line's place to the message.
void Runner::Do(const ScriptLine& line) {
  const std::vector<std::string>& words = line.words;
  const std::string& command = words[0];
  const auto argument = [&](size_t index) {
    return index < words.size() ? std::optional<std::string>(words[index]) : std::nullopt;
  };
  if (command == "wait") {
    // Rounded to whole frames: 0.5 gives 30, and anything under half a frame gives none.
    const auto frames = std::llround(*ParseNumber<double>(words[1]) * 60);
    for (long long frame = 0; frame < frames; ++frame) Frame();
  } else if (command == "expect") {
    const Condition condition = ParseCondition(std::span(words).subspan(1));
    const Outcome outcome = Evaluate(condition, *this);
    if (!outcome.holds) throw Failure{fmt::format("expected {}, found {}", condition.ToString(), outcome.found)};
  } else if (command == "until") {
    // The tail is recognised by its place, second from the end. For "until a b c within 5", six
    // words, the condition is the 6 - 3 = 3 words after the command.
    const bool within = words.size() >= 3 && words[words.size() - 2] == "within";
    Until(ParseCondition(std::span(words).subspan(1, words.size() - (within ? 3 : 1))),
          within ? *ParseNumber<double>(words.back()) : kDefaultWithin);
  } else if (command == "place") {
    SceneObject& target = OneObject(words[1]);
    SceneObject* player = Scene::Current().FindWithTag("Player");
    if (!player) throw Failure{"expected an active object tagged Player, found none"};
    // Sets the position at once, with no walking and no frame run; triggers and ground checks
    // follow in the frames after this line.
    player->SetPosition(target.Position());
  } else if (command == "put") {
    SceneObject& object = OneObject(words[1]);
    object.SetPosition({*ParseNumber<float>(words[2]), *ParseNumber<float>(words[3]), *ParseNumber<float>(words[4])});
    // The optional fifth value is a heading about the vertical axis and replaces the whole
    // rotation. Without it the object keeps the one it has.
    if (words.size() > 5) object.SetRotation(Euler(0, *ParseNumber<float>(words[5]), 0));
  } else if (command == "size") {
    std::tie(options.width, options.height) = *ParseSize(words[1]);
    // The frame after this lets the layout follow the new size before the next line looks at it.
    Input::Current().SetScreenSize({options.width, options.height});
    Frame();
  } else if (command == "mark") {
    const SceneObject& object = OneObject(words[2]);
    // A second mark of the same name takes the place of the first.
    marks[words[1]] = {words[2], object.Position(), object.Forward()};
  } else if (command == "walk") {
    Walk(words[1]);
  } else if (command == "watch") {
    if (words.size() == 2 && words[1] == "off") {
      watched.clear();
    } else {
      // Keeps the address of the line so that a later failure can say where the watch began. The
      // first check comes with the next frame, not here.
      watched.emplace_back(ParseCondition(std::span(words).subspan(1)), &line);
    }
  } else if (command == "monkey") {
    Monkey(*ParseNumber<double>(words[1]));
  } else if (command == "close") {
    CloseAll();
  } else if (command == "call") {
    const BoundMethod method = FindMethod(OneObject(words[1]), words[2]);
    if (!method) throw Failure{fmt::format("expected a method {} on \"{}\", found none", words[2], words[1])};
    CallWithText(method, std::nullopt);
  } else if (command == "set" || command == "raise" || command == "invoke") {
    // A channel raises by its Invoke, as an action runs by it.
    const std::string_view method = command == "set" ? "SetValue" : "Invoke";
    // Passes on a missing value as no argument, and CallWithText decides whether the method can do
    // without.
    CallWithText(AssetMethod(words[1], method), argument(2));
  } else if (command == "ads") {
    const AdFormat format = words[1] == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
    const AdAnswer answer = words[2] == "complete" ? AdAnswer::Complete
                            : words[2] == "skip"   ? AdAnswer::Skip
                            : words[2] == "fail"   ? AdAnswer::Fail
                                                   : AdAnswer::None;
    // Stored as well as set, so that Launch can give the same answer to the next game.
    answers[format] = answer;
    game->GetRuntime().Get<StandInAds>().SetAnswer(format, answer);
  } else if (command == "store") {
    PreferenceStore& store = game->GetRuntime().Get<PreferenceStore>();
    store.Set(words[1], words[2]);
    // Written out at once, and a write that fails ends the run here, where the cause is plain.
    if (!store.Save()) throw Failure{fmt::format("could not write \"{}\" to the preference store", words[1])};
  } else if (command == "key") {
    // A key as the window gives it: what it presses is up to the content.
    if (words[2] == "down") {
      Input::Current().KeyDown(words[1]);
    } else {
      Input::Current().KeyUp(words[1]);
    }
  } else if (command == "focus") {
    game->GetRuntime().SetFocus(words[1] == "on");
  } else if (command == "relaunch") {
    // The first character is dropped, so +60 means 60 seconds later. Without a word the new game
    // starts at the present time.
    const double later = words.size() > 1 ? *ParseNumber<double>(words[1].substr(1)) : 0;
    // The time is worked out before Launch is entered, so while the old game still exists.
    Launch(DateTime::Now().AddSeconds(later));
  } else if (command == "print" && words[1] == "var") {
    output << Json{{"var", words[2]}, {"value", ToJson(ReadVariable(words[2]))}}.dump() << "\n";
  } else if (command == "print" && words[1] == "stored") {
    const auto text = game->GetRuntime().Get<PreferenceStore>().Get(words[2]);
    // A missing key prints null, where a condition on the same key would throw. The text is
    // printed as a string even if it holds JSON.
    output << Json{{"stored", words[2]}, {"value", text ? Json(*text) : Json()}}.dump() << "\n";
  } else if (command == "print" && words[1] == "tree") {
    if (words.size() > 2) OneObject(words[2]);
    PrintTree(output, words.size() > 2 ? words[2] : "");
  } else if (command == "print" && words[1] == "stats") {
    PrintStats();
  } else if (command == "screenshot") {
    Screenshot(words[1]);
  } else if (command == "tap" || command == "hold") {
    // held keeps one finger for each path, so a second press would lose the first finger and leave
    // it down for good.
    if (held.contains(words[1])) throw Failure{fmt::format("\"{}\" is already held", words[1])};
    const Vec2 at = PointAt(words[1]);
    const int finger = nextFinger++;
    Input::Current().PointerDown(finger, at);
    Frame();
    if (command == "hold") {
      // The finger stays down over the lines that follow, until release; a tap lifts it after one
      // frame.
      held[words[1]] = {finger, at};
    } else {
      Input::Current().PointerUp(finger, at);
      Frame();
    }
  } else if (command == "release") {
    const auto found = held.find(words[1]);
    // Bad and not Failed, as the mistake lies in the script's order of lines.
    if (found == held.end()) throw Failure{fmt::format("\"{}\" is not held", words[1]), Status::Bad};
    // Lifts where the finger went down, without asking PointAt again, so a button that has since
    // been hidden or covered can still be released.
    Input::Current().PointerUp(found->second.first, found->second.second);
    held.erase(found);
    Frame();
  } else if (command == "drag") {
    const Vec2 from = PointAt(words[1]);
    const Vec2 by{*ParseNumber<float>(words[2]), *ParseNumber<float>(words[3])};
    const int finger = nextFinger++;
    Input& input = Input::Current();
    input.PointerDown(finger, from);
    Frame();
    constexpr int kSteps = 10;
    // Ten moves with a frame after each, so the game sees a path and not a jump: a drag by 100
    // pixels goes 10 per frame.
    for (int step = 1; step <= kSteps; ++step) {
      input.PointerMove(finger, from + by * (static_cast<float>(step) / kSteps));
      Frame();
    }
    input.PointerUp(finger, from + by);
    Frame();
  } else if (command == "listen") {
    Listen();
  } else if (command == "legible") {
    const std::vector<std::string> faults = LegibilityFaults();
    if (!faults.empty())
      throw Failure{fmt::format("expected a legible screen, found:\n  {}", fmt::join(faults, "\n  "))};
  } else if (command == "allow") {
    // Gathered before the run.
  } else {
    throw Failure{fmt::format("{} needs the window, which this build does not have yet", command), Status::Bad};
  }
  // Flushed after every line, so that what was printed is out even if a later line brings the
  // program down.
  output.flush();
}

Status Runner::Run(const std::vector<ScriptLine>& script) {
  std::vector<std::string> allowed;
  // Gathered ahead, so an allow covers the whole run, errors logged before its own line included.
  for (const ScriptLine& line : script) {
    if (line.words[0] == "allow") allowed.push_back(line.words[1]);
  }
  Status status = Status::Passed;
  try {
    Launch(options.clock.value_or(DateTime::Now()));
    for (const ScriptLine& line : script) {
      // Set before the line runs, because the log sink and the failure message both take the place
      // from it.
      current = &line;
      try {
        Do(line);
      } catch (const std::exception& error) {
        // Lookups and probes throw ordinary exceptions; turning them into a Failure here gives
        // them the line's place in the handler below.
        throw Failure{error.what()};
      }
    }
  } catch (const Failure& failure) {
    // current is still null when the first launch fails, as no line has begun.
    std::fprintf(stderr, "%s: %s\n", current ? current->Where().c_str() : "launch", failure.message.c_str());
    status = failure.status;
  } catch (const ContentError& error) {
    for (const std::string& fault : error.faults) std::fprintf(stderr, "%s\n", fault.c_str());
    status = Status::Bad;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "launch: %s\n", error.what());
    status = Status::Failed;
  }
  // Ended before the log is judged, so that errors logged while the game shuts down count too.
  // They are put down to the last line that ran.
  game.reset();
  for (const std::string& fault : illegible) std::fprintf(stderr, "%s\n", fault.c_str());
  // Raises only a passed run to Failed, so a Bad status from above is not softened.
  if (!illegible.empty() && status == Status::Passed) status = Status::Failed;
  for (const LogEntry& line : log) {
    // Looked through even when the run has already failed, so the errors behind a failure are
    // printed along with it.
    if (line.level != LogLevel::Error) continue;
    if (std::ranges::any_of(allowed,
                            [&](const std::string& text) { return line.text.find(text) != std::string::npos; }))
      continue;
    std::fprintf(stderr, "%s: expected no error, found \"%s\"\n", line.during ? line.during->Where().c_str() : "launch",
                 line.text.c_str());
    if (status == Status::Passed) status = Status::Failed;
  }
  return status;
}

// One JSON object to a line, parents before their children, so the output can be searched line by
// line.
void PrintObject(std::ostream& output, const SceneObject& object) {
  Json components = Json::array();
  for (const auto& component : object.Components()) {
    // typeid on a reference gives the component's real class; on the base type alone every entry
    // would read Component.
    const Component& typed = *component;
    components.push_back(TypeName(typeid(typed)));
  }
  const Vec3 position = object.Position();
  Json line{{"path", object.Path()},
            {"active", object.IsActive()},
            {"position", {position.x, position.y, position.z}},
            {"components", components}};
  // The key is left out for an object without text, which tells it apart from one whose text is
  // empty.
  if (auto shown = ShownText(object)) line["text"] = *shown;
  output << line.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  for (const SceneObject* child : object.Children()) PrintObject(output, *child);
}

}  // namespace

// A scalar keeps its text exactly as written, with no passage through number reading. Lists and
// maps become JSON, so a list of 1 and 2 gives [1,2].
std::string ValueText(const Node& value) {
  if (value.IsScalar()) return value.Text();
  return JsonText(ToJson(value));
}

void PrintTree(std::ostream& output, const std::string& path) {
  // The path must match exactly one object; with an empty path the trees of all the scene's roots
  // are printed.
  if (!path.empty()) return PrintObject(output, OneObject(path));
  for (const SceneObject* root : Scene::Current().Roots()) PrintObject(output, *root);
}

Status Run(const std::vector<ScriptLine>& script, const Content& content, const RunOptions& options,
           std::ostream& output) {
  // A new Runner for each call, so marks, log and watches do not pass from one run to the next.
  return Runner(content, options, output).Run(script);
}

}  // namespace playtest
