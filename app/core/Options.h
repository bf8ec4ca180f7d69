#pragma once
// The program's command line. Parsing is kept apart from the program so that a
// wrong flag is refused the same way in a window, headless and in tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dvapp {

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  // Stop after this many frames, or this many seconds of real time (whichever
  // comes first); run until the window closes or the game quits when neither is set.
  std::optional<int> frames;
  std::optional<double> seconds;
  // Unset: a window seeds from the clock (and says which seed); headless keeps the
  // engine's fixed default, so a run repeats.
  std::optional<uint32_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshot;
  // Draw the model gallery onto contact sheets there, then quit.
  std::optional<std::filesystem::path> gallery;
  // The build index to start at; unset: the first scene the game has built
  // (the splash, or until it exists a new game on the first level).
  std::optional<int> scene;
  // A new game starts with the cave entry rock standing open beside the player.
  bool caveRock = false;
  // A new game (on the Desert unless --scene says otherwise) set up as the
  // heaviest late night, for measuring.
  bool lateGame = false;
  // The new game is on the Easy level (the Forest's field with the Easy level's constants).
  bool easy = false;
  // Beside the screenshot FILE.png: FILE.texts.json, every stretch of text drawn in
  // that frame (box, fill, outline), and FILE.mask.png, each one's letters in a colour
  // of its own, for the contrast check.
  bool textReport = false;
};

struct ParsedOptions {
  std::optional<Options> options;  // empty when the command line was refused
  std::string error;               // why, for the user
};

// The arguments after the program's name. Values follow their flag as the next
// argument or after '=' ("--frames 30", "--frames=30").
ParsedOptions ParseOptions(std::span<const std::string_view> args);

std::string Usage(std::string_view program = "delvestead");

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace dvapp
