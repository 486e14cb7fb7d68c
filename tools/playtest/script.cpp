/*
 * Turns script text into a flat list of checked commands, and judges the conditions that such
 * commands carry. ParseScript hands the text to Parse, which cuts each line into words, checks
 * them at once and descends into included files where they stand, so the list keeps the order in
 * which the commands are met. ParseCondition serves that check, where only its errors matter and
 * its result is dropped, and also builds the Condition that Evaluate takes. Evaluate asks a Probe
 * for what the game shows, turns measures into text and lets Compare decide. Errors below Parse
 * carry no place; Parse puts it in front.
 */
#include "playtest/script.h"

#include <filesystem>

namespace playtest {

namespace {

// In the order of Op, since ParseCondition casts a position here to an Op and ToString goes the
// other way: ">=" stands at 5, which is Op::GreaterEqual. A new comparison goes at the same
// position in both.
constexpr std::array<std::string_view, 7> kOps{"==", "!=", "<", "<=", ">", ">=", "contains"};

[[noreturn]] void Fail(const std::string& message) { throw ScriptError(message); }

// The bounds count the words after the command, so `words` must hold at least the command itself:
// with none, the subtraction would wrap round to a huge count. "put Car 1 0 2" has 4, within 4 to
// 5.
void ExpectCount(std::span<const std::string> words, size_t least, size_t most, std::string_view usage) {
  const size_t given = words.size() - 1;
  if (given < least || given > most) Fail(fmt::format("expected \"{}\"", usage));
}

// The finite check turns away an infinity or a NaN, should the parser accept one, as neither makes
// a usable place or time.
void ExpectNumber(const std::string& word, std::string_view what) {
  const auto number = ParseNumber<double>(word);
  if (!number || !std::isfinite(*number)) Fail(fmt::format("{} must be a number, not \"{}\"", what, word));
}

void ExpectSeconds(const std::string& word) {
  ExpectNumber(word, "seconds");
  // The dereference relies on ExpectNumber having thrown for anything that is not a number. Zero
  // passes.
  if (*ParseNumber<double>(word) < 0) Fail(fmt::format("seconds must not be negative, not \"{}\"", word));
}

void ExpectOneOf(const std::string& word, std::initializer_list<std::string_view> choices, std::string_view what) {
  if (std::ranges::find(choices, word) == choices.end()) {
    Fail(fmt::format("{} must be one of {}, not \"{}\"", what, fmt::join(choices, " | "), word));
  }
}

/// Checks one command's words.
void CheckCommand(std::span<const std::string> words) {
  // Needs at least one word; Parse skips blank lines before it calls this. Only the shape is
  // checked here: a path, variable or channel that does not exist passes, as the game is not
  // asked.
  const std::string& command = words[0];
  if (command == "wait" || command == "monkey") {
    ExpectCount(words, 1, 1, command + " SECONDS");
    ExpectSeconds(words[1]);
  } else if (command == "expect") {
    ParseCondition(words.subspan(1));
  } else if (command == "until") {
    // The time limit is optional and sits at the end, so it is looked for from the back. "until
    // var Coins >= 5 within 10" has 7 words; less the command and the last two, 4 are left for the
    // condition. "until within 10" leaves none, which ParseCondition refuses.
    const bool within = words.size() >= 3 && words[words.size() - 2] == "within";
    if (within) ExpectSeconds(words.back());
    ParseCondition(words.subspan(1, words.size() - (within ? 3 : 1)));
  } else if (command == "watch") {
    // Must come before the condition is parsed, since "off" is no kind of condition and would be
    // refused.
    if (words.size() == 2 && words[1] == "off") return;
    ParseCondition(words.subspan(1));
  } else if (command == "close") {
    ExpectCount(words, 0, 0, "close");
  } else if (command == "tap" || command == "hold" || command == "release" || command == "walk" || command == "place") {
    ExpectCount(words, 1, 1, command + " PATH");
  } else if (command == "put") {
    ExpectCount(words, 4, 5, "put PATH X Y Z [YAW]");
    // Words 2 to 4 are X, Y and Z; word 5, when given, is the heading.
    for (size_t at = 2; at < words.size(); ++at) ExpectNumber(words[at], at == 5 ? "YAW" : "a coordinate");
  } else if (command == "mark") {
    ExpectCount(words, 2, 2, "mark NAME PATH");
  } else if (command == "size") {
    ExpectCount(words, 1, 1, "size WIDTHxHEIGHT");
    if (!ParseSize(words[1])) Fail(fmt::format("expected WIDTHxHEIGHT, such as 1280x720, not \"{}\"", words[1]));
  } else if (command == "drag") {
    ExpectCount(words, 3, 3, "drag PATH DX DY");
    ExpectNumber(words[2], "DX");
    ExpectNumber(words[3], "DY");
  } else if (command == "set") {
    ExpectCount(words, 2, 2, "set VARIABLE VALUE");
  } else if (command == "store") {
    ExpectCount(words, 2, 2, "store KEY VALUE");
  } else if (command == "raise" || command == "invoke") {
    ExpectCount(words, 1, 2, command + (command == "raise" ? " CHANNEL [VALUE]" : " ACTION [VALUE]"));
  } else if (command == "call") {
    ExpectCount(words, 2, 2, "call PATH Component.Method");
  } else if (command == "ads") {
    ExpectCount(words, 2, 2, "ads rewarded|interstitial complete|skip|fail|none");
    ExpectOneOf(words[1], {"rewarded", "interstitial"}, "the kind of ad");
    ExpectOneOf(words[2], {"complete", "skip", "fail", "none"}, "the answer");
  } else if (command == "key") {
    ExpectCount(words, 2, 2, "key NAME down|up");
    ExpectOneOf(words[2], {"down", "up"}, "the key's move");
  } else if (command == "focus") {
    ExpectCount(words, 1, 1, "focus on|off");
    ExpectOneOf(words[1], {"on", "off"}, "focus");
  } else if (command == "relaunch") {
    ExpectCount(words, 0, 1, "relaunch [+SECONDS]");
    if (words.size() == 2) {
      // The plus sign is required and is cut off before the number is checked: "+3600" is checked
      // as "3600".
      if (!words[1].starts_with('+')) Fail(fmt::format("expected \"+SECONDS\", not \"{}\"", words[1]));
      ExpectSeconds(words[1].substr(1));
    }
  } else if (command == "screenshot") {
    ExpectCount(words, 1, 1, "screenshot FILE");
  } else if (command == "print") {
    if (words.size() < 2) {
      Fail("expected \"print var NAME\", \"print stored KEY\", \"print tree [PATH]\" or \"print stats\"");
    }
    // The counts below include the word after `print`, so "print var Coins" counts as 2.
    if (words[1] == "var") {
      ExpectCount(words, 2, 2, "print var NAME");
    } else if (words[1] == "stored") {
      ExpectCount(words, 2, 2, "print stored KEY");
    } else if (words[1] == "tree") {
      ExpectCount(words, 1, 2, "print tree [PATH]");
    } else if (words[1] == "stats") {
      ExpectCount(words, 1, 1, "print stats");
    } else {
      Fail(fmt::format("cannot print \"{}\": expected var, stored, tree or stats", words[1]));
    }
  } else if (command == "listen" || command == "legible") {
    ExpectCount(words, 0, 0, command);
  } else if (command == "allow" || command == "include") {
    ExpectCount(words, 1, 1, command + (command == "allow" ? " TEXT" : " FILE"));
  } else {
    Fail(fmt::format("unknown command \"{}\"", command));
  }
}

// Appends the commands of one file to `lines`, calling itself for each include. `open` is the
// chain of files from the script down to this one, not every file read so far: a file may be
// included twice in a row, but not from within itself.
void Parse(std::string_view text, const std::string& fileName, const ReadFile& read, std::vector<std::string>& open,
           std::vector<ScriptLine>& lines) {
  int number = 0;
  for (std::string_view rest = text; !rest.empty() || number == 0;) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++number;
    ScriptLine parsed{fileName, number, {}};
    // Covers only this line's own words. The call for an included file stays outside, or its
    // errors, which already name their place, would get the including line put in front as well.
    try {
      parsed.words = SplitWords(line);
      if (parsed.words.empty()) continue;
      CheckCommand(parsed.words);
    } catch (const ScriptError& error) {
      throw ScriptError(fmt::format("{}: {}", parsed.Where(), error.what()));
    }
    // An include is replaced by the commands of its file, so no `include` line reaches the list
    // that ParseScript returns.
    if (parsed.words[0] != "include") {
      lines.push_back(std::move(parsed));
      continue;
    }
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    // Taken from the including file's folder, then normalised so that two spellings of one path
    // compare equal: from "scripts/a.txt", "../scripts/b.txt" becomes "scripts/b.txt". This works
    // on the path's text alone, without looking at the disk.
    const std::string path = (folder / parsed.words[1]).lexically_normal().string();
    if (std::ranges::find(open, path) != open.end()) {
      throw ScriptError(fmt::format("{}: {} includes itself", parsed.Where(), path));
    }
    std::string included;
    try {
      included = read(path);
    } catch (const std::exception& error) {
      throw ScriptError(fmt::format("{}: cannot include {}: {}", parsed.Where(), path, error.what()));
    }
    // Pushed before the descent and popped after it, so the check above sees exactly the files
    // still being read. After an error the entry stays, but then the whole parse is given up.
    open.push_back(path);
    Parse(included, path, read, open, lines);
    open.pop_back();
  }
}

}  // namespace

std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const auto sizes = Split(text, 'x');
  // The count is tested before either part is read, so "1280" and "1280x720x2" give nothing
  // instead of reading past the parts or ignoring one.
  const auto width = sizes.size() == 2 ? ParseNumber<int>(sizes[0]) : std::nullopt;
  const auto height = sizes.size() == 2 ? ParseNumber<int>(sizes[1]) : std::nullopt;
  if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return std::pair{*width, *height};
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    // The carriage return counts as a blank, so lines that end in CR LF do not leave one on their
    // last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
      continue;
    }
    // Reached only where a word would begin, so a `#` inside a word or a quote is kept: "level#2"
    // is one word.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      // A backslash makes the next character literal, whichever it is, so \" does not end the word
      // and \n is just an n. An empty pair of quotes still gives a word, which lets a script pass
      // an empty value.
      for (++at;; ++at) {
        if (at >= text.size()) Fail("a quote is not closed");
        if (text[at] == '"') break;
        if (text[at] == '\\' && at + 1 < text.size()) ++at;
        word += text[at];
      }
      ++at;
    } else {
      while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r') word += text[at++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<ScriptLine> ParseScript(std::string_view text, const std::string& fileName, const ReadFile& read) {
  std::vector<ScriptLine> lines;
  // The script itself opens the chain, normalised like the paths it is compared with, so an
  // include that leads back to it is caught too.
  std::vector<std::string> open{std::filesystem::path(fileName).lexically_normal().string()};
  Parse(text, fileName, read, open, lines);
  return lines;
}

Condition ParseCondition(std::span<const std::string> words) {
  Condition condition;
  // Taken off first, so the word counts below are the same with and without it. Only one `not` is
  // accepted; a second would be read as the kind.
  if (!words.empty() && words[0] == "not") {
    condition.negated = true;
    words = words.subspan(1);
  }
  if (words.empty()) {
    Fail(
        "expected a condition: var, text, saved, stored, active, log, event, distance, heard, angle, turn, course, "
        "moved, height, overlaps, seen or ground");
  }
  const std::string& kind = words[0];
  // The commonest shape, one subject and then a comparison; the branches below change only what
  // differs.
  size_t subjects = 1;
  bool compares = true;
  if (kind == "var") {
    condition.kind = Condition::Kind::Var;
  } else if (kind == "stored") {
    condition.kind = Condition::Kind::Stored;
  } else if (kind == "text") {
    condition.kind = Condition::Kind::Text;
  } else if (kind == "saved" || kind == "distance" || kind == "angle" || kind == "course" || kind == "height") {
    condition.kind = kind == "saved"      ? Condition::Kind::Saved
                     : kind == "distance" ? Condition::Kind::Distance
                     : kind == "angle"    ? Condition::Kind::Angle
                     : kind == "height"   ? Condition::Kind::Height
                                          : Condition::Kind::Course;
    subjects = 2;
  } else if (kind == "overlaps") {
    condition.kind = Condition::Kind::Overlaps;
  } else if (kind == "turn" || kind == "moved") {
    condition.kind = kind == "turn" ? Condition::Kind::Turn : Condition::Kind::Moved;
  } else if (kind == "seen" || kind == "ground") {
    condition.kind = kind == "seen" ? Condition::Kind::Seen : Condition::Kind::Ground;
  } else if (kind == "heard") {
    condition.kind = Condition::Kind::Heard;
    subjects = 0;
  } else if (kind == "log" && words.size() == 4 && words[2] == "before") {
    condition.kind = Condition::Kind::Log;
    condition.subject = {words[1], words[3]};
    return condition;
  } else if (kind == "active" || kind == "log" || kind == "event") {
    condition.kind = kind == "active" ? Condition::Kind::Active
                     : kind == "log"  ? Condition::Kind::Log
                                      : Condition::Kind::Event;
    compares = false;
  } else {
    Fail(
        fmt::format("unknown condition \"{}\": expected var, text, saved, stored, active, log, event, distance, heard, "
                    "angle, turn, course, moved, height, overlaps, seen or ground",
                    kind));
  }
  // The kind, its subjects, then an operator and a value if it compares: "distance Player Car < 3"
  // needs 1 + 2 + 2 = 5, "heard > 500" needs 3 and "active Door" needs 2.
  const size_t expected = 1 + subjects + (compares ? 2 : 0);
  if (words.size() != expected) {
    // Needs an entry for every kind accepted above, because the lookup below is dereferenced
    // without a test.
    static const std::map<std::string, std::string, std::less<>> usage{{"var", "var NAME OP VALUE"},
                                                                       {"text", "text PATH OP VALUE"},
                                                                       {"saved", "saved MAP KEY OP VALUE"},
                                                                       {"stored", "stored KEY OP VALUE"},
                                                                       {"active", "active PATH"},
                                                                       {"log", "log TEXT [before TEXT]"},
                                                                       {"heard", "heard OP LOUDNESS"},
                                                                       {"event", "event NAME"},
                                                                       {"distance", "distance PATH PATH OP METRES"},
                                                                       {"angle", "angle PATH PATH OP DEGREES"},
                                                                       {"turn", "turn MARK OP DEGREES"},
                                                                       {"course", "course MARK PATH OP DEGREES"},
                                                                       {"moved", "moved MARK OP METRES"},
                                                                       {"height", "height PATH PATH OP METRES"},
                                                                       {"overlaps", "overlaps PATH OP COUNT"},
                                                                       {"seen", "seen PATH OP SHARE"},
                                                                       {"ground", "ground PATH OP METRES"}};
    Fail(fmt::format("expected \"{}\"", usage.find(kind)->second));
  }
  condition.subject.assign(words.begin() + 1, words.begin() + 1 + static_cast<ptrdiff_t>(subjects));
  if (compares) {
    const std::string& op = words[1 + subjects];
    const auto found = std::ranges::find(kOps, op);
    if (found == kOps.end()) Fail(fmt::format("unknown comparison \"{}\": expected {}", op, fmt::join(kOps, " ")));
    condition.op = static_cast<Op>(found - kOps.begin());
    // Kept as text; Compare decides later whether it reads as a number.
    condition.value = words.back();
  }
  return condition;
}

std::string Condition::ToString() const {
  // In the order of Condition::Kind, which indexes it; the order differs from that of the messages
  // above, with "stored" after "distance".
  static constexpr std::array<std::string_view, 17> kKinds{
      "var",   "text", "saved",  "active", "log",    "event",    "distance", "stored", "heard",
      "angle", "turn", "course", "moved",  "height", "overlaps", "seen",     "ground"};
  std::string text = negated ? "not " : "";
  text += kKinds[static_cast<size_t>(kind)];
  for (size_t i = 0; i < subject.size(); ++i) text += (kind == Kind::Log && i == 1 ? " before " : " ") + subject[i];
  // These three kinds have no comparison, so their `op` and `value` are only defaults and are left
  // out.
  if (kind != Kind::Active && kind != Kind::Log && kind != Kind::Event) {
    text += fmt::format(" {} {}", kOps[static_cast<size_t>(op)], value);
  }
  return text;
}

bool Compare(std::string_view found, Op op, std::string_view expected) {
  // Settled before any number is read, so it works on the characters: "125" contains "2".
  if (op == Op::Contains) return found.find(expected) != std::string_view::npos;
  int order = 0;
  const auto foundInteger = ParseNumber<int64_t>(found), expectedInteger = ParseNumber<int64_t>(expected);
  const auto foundNumber = ParseNumber<double>(found), expectedNumber = ParseNumber<double>(expected);
  // Whole numbers are compared as such first, because a double cannot tell neighbours apart above
  // 2^53. Otherwise both sides must be numbers to compare as numbers, so "3.00" equals "3" and
  // "10" is above "9"; if one is not, the order is that of the text, where "10" comes before "9".
  if (foundInteger && expectedInteger) {
    order = *foundInteger < *expectedInteger ? -1 : *foundInteger > *expectedInteger ? 1 : 0;
  } else if (foundNumber && expectedNumber) {
    order = *foundNumber < *expectedNumber ? -1 : *foundNumber > *expectedNumber ? 1 : 0;
  } else {
    order = found.compare(expected) < 0 ? -1 : found.compare(expected) > 0 ? 1 : 0;
  }
  switch (op) {
    case Op::Equal:
      return order == 0;
    case Op::NotEqual:
      return order != 0;
    case Op::Less:
      return order < 0;
    case Op::LessEqual:
      return order <= 0;
    case Op::Greater:
      return order > 0;
    case Op::GreaterEqual:
      return order >= 0;
    case Op::Contains:
      break;
  }
  return false;
}

Outcome Evaluate(const Condition& condition, Probe& probe) {
  Outcome outcome;
  bool holds = false;
  try {
    using enum Condition::Kind;
    static const std::string kNoSubject;
    // `heard` has no subject, so the reference needs an empty string that outlives this statement.
    // The cases that read `subject[1]` rely on ParseCondition having stored two subjects for their
    // kinds.
    const std::string& subject = condition.subject.empty() ? kNoSubject : condition.subject[0];
    switch (condition.kind) {
      case Var:
      case Text:
      case Saved:
        outcome.found = condition.kind == Var    ? probe.Var(subject)
                        : condition.kind == Text ? probe.Text(subject)
                                                 : probe.Saved(subject, condition.subject[1]);
        holds = Compare(outcome.found, condition.op, condition.value);
        break;
      case Stored:
        outcome.found = probe.Stored(subject);
        holds = Compare(outcome.found, condition.op, condition.value);
        break;
      case Distance:
        // The rounded text is what gets compared, so the verdict agrees with the number in the
        // message: 2.996 m becomes "3.00", and "< 3" does not hold. Degrees below are rounded to
        // one decimal in the same way.
        outcome.found = fmt::format("{:.2f}", probe.Distance(subject, condition.subject[1]));
        holds = Compare(outcome.found, condition.op, condition.value);
        break;
      case Moved:
      case Height:
        outcome.found = fmt::format(
            "{:.2f}", condition.kind == Moved ? probe.Moved(subject) : probe.Height(subject, condition.subject[1]));
        holds = Compare(outcome.found, condition.op, condition.value);
        break;
      case Angle:
      case Turn:
      case Course:
        outcome.found = fmt::format("{:.1f}", condition.kind == Angle  ? probe.Angle(subject, condition.subject[1])
                                              : condition.kind == Turn ? probe.Turn(subject)
                                                                       : probe.Course(subject, condition.subject[1]));
        holds = Compare(outcome.found, condition.op, condition.value);
        break;
      case Overlaps: {
        const std::vector<std::string> others = probe.Overlaps(subject);
        // Compares the bare count; the names join `found` only for the message, since "2 (Play,
        // Shop)" would no longer read as a number.
        holds = Compare(std::to_string(others.size()), condition.op, condition.value);
        outcome.found = others.empty() ? "0" : fmt::format("{} ({})", others.size(), fmt::join(others, ", "));
        break;
      }
      case Active:
        holds = probe.Active(subject);
        outcome.found = holds ? "active" : "inactive";
        break;
      case Log:
        if (condition.subject.size() == 2) {
          holds = probe.LoggedBefore(subject, condition.subject[1]);
          outcome.found = holds ? "logged in that order" : "not logged in that order";
        } else {
          holds = probe.Logged(subject);
          outcome.found = holds ? "logged" : "not logged";
        }
        break;
      case Heard:
        outcome.found = std::to_string(probe.Heard());
        holds = Compare(outcome.found, condition.op, condition.value);
        break;
      case Event:
        holds = probe.EventSeen(subject);
        outcome.found = holds ? "sent" : "not sent";
        break;
      case Seen:
      case Ground: {
        const Measure measure = condition.kind == Seen ? probe.Seen(subject) : probe.Ground(subject);
        outcome.found = fmt::format("{:.2f}", measure.value);
        holds = Compare(outcome.found, condition.op, condition.value);
        // Added after the comparison for the same reason: the place would turn the number into
        // plain text.
        if (!measure.where.empty()) outcome.found += " " + measure.where;
        break;
      }
    }
  } catch (const std::exception& error) {
    // Returns before the negation below, with `holds` still false. So "not active Door" fails when
    // the probe throws because there is no such object, and does not pass on a mistyped path.
    outcome.found = error.what();
    return outcome;
  }
  outcome.holds = holds != condition.negated;
  return outcome;
}

}  // namespace playtest
