#pragma once
// How the program begins: the game's scenes are registered, then the first scene
// is loaded. A level's build index starts a game as the lobby would: the stored
// hand-over preferences first, then the level scene with the shared game scene
// loaded on top.
#include <optional>
#include <string>

namespace dvapp {

// Registers every scene the game has built so far.
void RegisterGameScenes();

// The level (0 Forest, 1 Desert, 2 Winter, 3 Lava) whose scene has this build
// index, or nothing for a scene that is not a level's. The Easy level shares
// the Forest's scene; a start from the command line takes the Forest.
std::optional<int> LevelOfScene(int buildIndex);

// Why a start at this build index can show nothing (the scene, or for a level the
// shared game scene, is not built), naming the scenes that are; nothing when it can.
std::optional<std::string> SceneNotBuilt(int buildIndex);

struct SceneStart {
  bool started = false;
  // For the user: what was started, or why nothing was.
  std::string message;
};

// Loads the scene (outside a frame, so at once). A scene the game has not built
// yet is not an error of the program: nothing is loaded and the message says so.
// With `easy`, a new game on the Forest's scene is on the Easy level.
SceneStart StartAtScene(int buildIndex, bool easy = false);

// Once the next game's field is built, the cave entry rock stands open a few steps
// east of the player: the quick way into the cave.
void OpenCaveRockOnStart();

// Where a run without --scene starts: the splash when it is built, else the first
// level's scene (a new game on the Forest), else the splash's index (nothing built).
int DefaultStartScene();

}  // namespace dvapp
