#pragma once
// The game's scenes by build index, for every part of the game that loads one.

namespace dv {

enum SceneIndex {
  kSplashScene = 0,
  kLobbyScene = 1,
  kLoadingScene = 2,
  kGameScene = 3,
  kForestScene = 4,  // also the Easy level's
  kDesertScene = 5,
  kWinterScene = 6,
  kLavaScene = 7,
  kIntroScene = 8,
};

}  // namespace dv
