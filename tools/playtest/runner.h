#pragma once

// Runs a playtest script on the real game with no window, 1/60 s a frame, as fast as it can. The game launches, runs
// until the play scene has loaded, and then follows the script. `print` writes JSON lines to the output; failures and
// the log go to standard error.
//
// `print var NAME` and the `var` condition read the asset's described field `value`; an asset that keeps its value
// elsewhere describes a method `ReadValue(std::string&)` that writes it as content text. `set`, `raise` and `invoke`
// call the asset's described `SetValue`, `Invoke` and `Invoke` (a channel raises by its Invoke), with the argument read
// as content. `place` moves the object tagged `Player`; `put PATH X Y Z [YAW]` puts any object at a place and heading
// at once, a car against a wall say, with whoever sits in it. `mark NAME PATH` notes where an object stands and faces,
// for the `turn`, `course` and `moved` conditions. `store KEY VALUE` writes one key of the preference store to the data
// folder at once, as the text given; with a `relaunch` after it, a script launches on a document of its own making, a
// damaged one say. `print stored KEY` prints that key's text as the store holds it (null when it has none): after a
// save, what the save wrote; at the start of a script, what the launch read.
//
// `listen` hears the game's sound mix from then on through OpenAL Soft's loopback device, 1/60 s of mix a frame, and
// starts the count again: the `heard` condition gives the loudest sample since the last `listen`. A relaunch keeps
// listening.
//
// `legible` fails when the interface as it now stands cannot be read: texts and buttons over one another, a text
// cut off or shrunk too small (engine/ui/legibility.h); the failure names each fault.
//
// `watch CONDITION` holds a condition at every frame from then on, until `watch off`: the run fails at the first frame
// where it does not. The `seen` and `ground` conditions look at what is drawn, through the meshes' own triangles: the
// player is seen where a line from the camera to the middle of each of its shapes meets that shape before any other,
// and the ground drawn is the top of the flat, wide shapes on the layers that the player's controller stands on, found
// on a grid of 1 m where the whole figure has room above it, the player's capsule let down onto it there.
//
// `monkey SECONDS` plays at random from the run's seed: taps on reachable buttons and anywhere on screen, drags,
// strides with the stick, walks into trigger zones, focus lost and regained, and changed advertisement answers.
// `close` then closes what is open as a player would (Escape, the exit button, the carpet's button) and fails when the
// stick cannot be used again.

#include "app/game.h"
#include "playtest/script.h"

namespace playtest {

using namespace app;

struct RunOptions {
  std::string dataFolder;
  uint64_t seed = 1;
  std::optional<DateTime> clock;
  /// The screen that pointers and screenshots use, in pixels.
  int width = 1280, height = 720;
  /// Every screenshot also weighs what it shows as `legible` does; the run goes on, and fails at its end with each
  /// screenshot's faults.
  bool legible = false;
};

/// The exit status of a run.
enum class Status { Passed = 0, Failed = 1, Bad = 2 };

/// `content` holds the shipped content and its overlays.
Status Run(const std::vector<ScriptLine>& script, const Content& content, const RunOptions& options,
           std::ostream& output);

/// The scene objects at the end of `path`, or all of them, one JSON line each, depth first.
void PrintTree(std::ostream& output, const std::string& path = {});

/// The text of a content value: a scalar's own text, `null`, or JSON for a list or map.
std::string ValueText(const Node& value);

}  // namespace playtest
