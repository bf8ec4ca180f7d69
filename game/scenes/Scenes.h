#pragma once
// The scene set-up the engine would keep as scene data: each scene's objects,
// components and field values, in the order they must be set up.
namespace dv {

// Build indices.
enum SceneIndex { kSplashScene = 0, kLobbyScene = 1, kLoadingScene = 2, kGameScene = 3, kIntroScene = 8 };

// Registers the builder of every scene the game has.
void RegisterScenes();

// Creates the holders that live for the whole run (the language table, the save
// store, the character, hat and pet tables) unless they exist already. The front end
// makes them; a game started directly (tests, the program's --scene) makes them here.
void EnsureRunHolders();

// The shared game scene, loaded on top of a level scene.
void BuildGameScene();

}  // namespace dv
