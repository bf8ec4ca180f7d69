/*
 * Turns the command line into Options, or into one message saying why it was refused. The
 * arguments are walked once from left to right; each is split into a name and an optional value
 * after '=', and a flag that needs a value takes the next argument when there is none. The first
 * bad argument ends the parsing. Rules between flags are checked after the walk, so the order of
 * the flags does not matter to them. Nothing is printed here: the message and the usage text go
 * back to the caller.
 */
#include "app/core/Options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace dvapp {
namespace {

// Accepts only text that is a number from end to end: "30x", " 30" and "+30" all fail, as does a
// value too large for T. For an unsigned T a minus sign fails too. On failure `out` may already
// have been changed, as with "30x", so it must not be used.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseReal(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The conversion also accepts "inf" and "nan", which would slip past a caller's range check such
  // as s <= 0; the last test refuses them.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// A flag given twice is no error: for one with a value, the later value replaces the earlier.
ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  Options o;
  auto refuse = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only names with two dashes are split at '='; a plain argument keeps its '=' as part of the
    // text.
    if (arg.starts_with("--")) {
      // The split is at the first '=', so "--data-dir=a=b" gives the value "a=b".
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    // The value of a flag that takes one: after '=' or the next argument.
    auto value = [&](std::string_view& out) -> bool {
      // An inline value counts even when it is empty: "--frames=" does not go on to take the next
      // argument.
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      // Moves the outer loop past the value, so it is not read again as a flag. The argument is
      // taken as it stands, dashes and all: "--screenshot --headless" names a file "--headless".
      out = args[++i];
      return true;
    };
    auto takesNoValue = [&] { return !inlineValue.has_value(); };

    if (name == "--help" || name == "-h") {
      // Answers at once with fresh options, dropping whatever came before and leaving later
      // arguments unread. A bad argument ahead of it has already been refused.
      Options help;
      help.help = true;
      return {help, {}};
    }
    // The chain below ends in lateGame without testing for it, so a flag added to this condition
    // needs its own branch there, or it would switch on the late game.
    if (name == "--headless" || name == "--fullscreen" || name == "--cave-rock" || name == "--late-game" ||
        name == "--easy" || name == "--text-report") {
      if (!takesNoValue()) return refuse(std::string(name) + " takes no value");
      (name == "--headless"     ? o.headless
       : name == "--fullscreen" ? o.fullscreen
       : name == "--cave-rock"  ? o.caveRock
       : name == "--easy"       ? o.easy
       : name == "--text-report" ? o.textReport
                                : o.lateGame) = true;
      continue;
    }

    // Views the caller's text without copying; what is kept from it is converted to a number or a
    // path first.
    std::string_view v;
    if (name == "--frames") {
      int n = 0;
      if (!value(v)) return refuse("--frames needs a number of frames");
      if (!ParseWhole(v, n) || n < 1) return refuse("--frames needs a whole number of at least 1, not " + Quoted(v));
      o.frames = n;
    } else if (name == "--seconds") {
      double s = 0;
      if (!value(v)) return refuse("--seconds needs a number of seconds");
      if (!ParseReal(v, s) || s <= 0) return refuse("--seconds needs a number above 0, not " + Quoted(v));
      o.seconds = s;
    } else if (name == "--seed") {
      // The type sets the accepted range: 4294967296 does not fit in 32 bits, and "-1" is no
      // unsigned number, so both are refused.
      uint32_t seed = 0;
      if (!value(v)) return refuse("--seed needs a number");
      if (!ParseWhole(v, seed)) return refuse("--seed needs a whole number from 0 to 4294967295, not " + Quoted(v));
      o.seed = seed;
    } else if (name == "--data-dir") {
      // The emptiness test catches "--data-dir=", where a value was given but holds nothing.
      if (!value(v) || v.empty()) return refuse("--data-dir needs a folder");
      o.dataDir = std::filesystem::path(v);
    } else if (name == "--screenshot") {
      if (!value(v) || v.empty()) return refuse("--screenshot needs a file name");
      o.screenshot = std::filesystem::path(v);
    } else if (name == "--gallery") {
      if (!value(v) || v.empty()) return refuse("--gallery needs a file name");
      o.gallery = std::filesystem::path(v);
    } else if (name == "--scene") {
      int n = 0;
      if (!value(v)) return refuse("--scene needs a build index");
      // Only the lower end is checked here; whether a scene with that index exists is not known to
      // the parser.
      if (!ParseWhole(v, n) || n < 0) return refuse("--scene needs a build index of 0 or more, not " + Quoted(v));
      o.scene = n;
    } else {
      // Quotes the whole argument, including any '=' and value, and also catches plain words that
      // belong to no flag.
      return refuse("unknown argument " + Quoted(arg));
    }
  }

  // From here on the flags are each valid alone, and only their combinations are tested. The first
  // conflict found is the one reported.
  if (o.headless && o.screenshot) return refuse("--screenshot needs a window; it cannot be used with --headless");
  if (o.headless && o.gallery) return refuse("--gallery needs a window; it cannot be used with --headless");
  if (o.headless && o.fullscreen) return refuse("--fullscreen needs a window; it cannot be used with --headless");
  if (o.textReport && !o.screenshot) return refuse("--text-report writes beside the screenshot; it needs --screenshot");
  // Without --scene the flag passes, as it does with --scene 4; any other scene contradicts it.
  if (o.easy && o.scene && *o.scene != 4) return refuse("--easy plays on the Forest's field, scene 4, not scene " + std::to_string(*o.scene));
  return {o, {}};
}

// The text is written by hand apart from the parser, so a flag added or changed in ParseOptions
// has to be changed here as well.
std::string Usage(std::string_view program) {
  std::string p(program);
  return "usage: " + p +
         " [options]\n"
         "\n"
         "  --headless         run the frame loop without a window or sound\n"
         "  --fullscreen       open the window full screen\n"
         "  --frames N         stop after N frames, each a 60th of a second of play\n"
         "  --seconds S        stop after S seconds\n"
         "  --seed N           seed the random generator (0 to 4294967295); without it a\n"
         "                     window makes a new world each run and --headless repeats one\n"
         "  --data-dir DIR     keep saves and preferences in DIR\n"
         "  --screenshot FILE  write the last frame to FILE as a PNG picture\n"
         "  --scene N          start at scene N (0 splash, 1 lobby, 2 loading, 3 game,\n"
         "                     4 to 7 a level: starts a new game on it, 8 intro)\n"
         "  --cave-rock        a new game starts with the cave's entry rock open beside\n"
         "                     the player\n"
         "  --late-game        a new game (on the Desert without --scene) set up as a late\n"
         "                     night: 1,000 structures with 30 towers, 20 traps and 13\n"
         "                     lights round the player, who holds a torch, 200 zombies,\n"
         "                     the night fog; for measuring\n"
         "  --easy             the new game is on the Easy level (the Forest's field,\n"
         "                     scene 4)\n"
         "  --text-report      beside the screenshot FILE.png, write FILE.texts.json (each\n"
         "                     text drawn in that frame: its box, fill and outline) and\n"
         "                     FILE.mask.png (each text's letters in a colour of its own)\n"
         "  --gallery FILE     draw every model the game loads, at rest and mid-walk, each\n"
         "                     labelled with its path, on contact sheets (FILE, or FILE-1.png,\n"
         "                     FILE-2.png ... for more than one), then quit\n"
         "  --help             show this text\n";
}

}  // namespace dvapp
