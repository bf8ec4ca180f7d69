#pragma once
// The scene set-up the engine would keep as scene data: each scene's objects,
// components and field values, in the order they must be set up.
#include <optional>
#include <string_view>

#include "engine/audio/Audio.h"
#include <cstdint>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "game/core/SceneIndex.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/world/NaturalObject.h"

namespace dv {

class DVSystem;

// Registers the builder of every scene the game has.
void RegisterScenes();

// Creates the holders that live for the whole run (the language table, the save
// store, the character, hat and pet tables, the advertisement dispatcher) unless
// they exist already. The front end makes them; a game started directly (tests,
// the program's --scene) makes them here.
void EnsureRunHolders();

// The shared game scene, loaded on top of a level scene.
void BuildGameScene();
// Its effect pools; made before the game state, whose player's components start
// after the pools are set up.
void BuildEffects();
// Its feedback: the sound player, the boss flag, and on the interface's canvas the
// gauges, the message lines, the speech bubble (on `ui`), the camera-angle button,
// the screen cover (the registry's fadeInOut) and the pause button's set-up.
void BuildFeedback(engine::GameObject& ui, engine::Transform& canvas, DVSystem& dv);

class UIMngr;
// The field's timed events: the popup offers with their button and the supply
// box, and the boss summoning's bar, sky and countdown.
void BuildFieldEvents(engine::Transform& canvas, DVSystem& dv, UIMngr& uiMngr);

// The clip of that name for a scene to set on a component.
engine::AudioClipPtr SceneClip(std::string_view name);
// Its game-over and boss-pet windows, on the canvas of the windows that stop the game.
void BuildGameOverWindow(engine::Transform& canvas);

// The front end: the splash that starts a launch, the lobby (rebuilt at every
// visit), the loading scene before a level and the intro before the first game.
void BuildSplashScene();
void BuildLobbyScene();
void BuildLoadingScene();
void BuildIntroScene();

// The scene of a level (0 Forest, 1 Desert, 2 Winter, 3 Lava, 4 Easy); the Easy
// level shares the Forest's, and any other number gets the Forest's too.
int LevelScene(int level);
// A level scene's landscape: the field's ground, its water and lava pools, the
// side zones far east, the light and the main camera.
void BuildLevelScene(int buildIndex);
// The colour of a level's ground (numbered as LevelScene numbers them).
engine::Color LevelGroundColor(int level);
// The ground colour of the level "Forest", "Desert", "Winter" or "Lava"; nullopt for
// another name.
std::optional<engine::Color> LevelGroundColor(std::string_view levelName);

// Starts a game as the loading scene does: the level's scene, then the shared
// game scene on top. What kind of game it is comes from the stored hand-over
// preferences ("LoadLevel", "BGLevel", "ActorIndex", ...).
void StartGame(int level);

// Layers the scenes give their objects. Those of the ground, the pools, the warm
// objects, the drops, the blocking structures and the coins are fixed by the
// game's rules; the others are the scenes' own choice.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kCreatureLayer = 9;
inline constexpr int kNaturalLayer = NaturalObject::kNaturalLayer;
inline constexpr int kInstallLayer = 16;
inline constexpr int kWarmObjectLayer = 20;
inline constexpr int kDropItemLayer = DropItemMngr::kDropItemLayer;
inline constexpr int kStructureLayer = 23;
inline constexpr int kFloorStructureLayer = 24;
inline constexpr int kDropCoinLayer = DropItemMngr::kDropCoinLayer;
inline constexpr int kFieldGroundLayer = 11;  // the level ground
inline constexpr int kTrapLayer = 15;          // traps: creatures walk into them
inline constexpr int kRangeVolumeLayer = 2;    // towers', traps' and fires' trigger volumes
inline constexpr int kProjectileLayer = 3;     // pooled projectiles' contact spheres
inline constexpr int kCookingVolumeLayer = 4;  // the fires' beds: they meet only drops
inline constexpr int kBuildGridLayer = 29;     // the build cursor's square
// What the player's target search sees.
inline constexpr uint32_t kPlayerTargetMask =
    (1u << kCreatureLayer) | (1u << kNaturalLayer) | (1u << kInstallLayer) | (1u << kWarmObjectLayer) |
    (1u << kDropItemLayer) | (1u << kStructureLayer) | (1u << kFloorStructureLayer) | (1u << kDropCoinLayer);

// The objects placed from items: each structure, placed consumable and sapling
// item's model builds the object the building code expects. Before the item table starts.
void RegisterStructureTemplates();
// The structure manager with its parents and the power text on `canvas`.
void BuildBuilding(engine::Transform& canvas);
// The fever zone's and the cave's managers, portals and screen parts; the zones'
// ground is the level scene's.
void BuildSideZones(engine::Transform& canvas, DVSystem& registry);

class UIMngr;
// The player's on-screen controls on the game scene's canvas, the pause button
// with its black cover and window on the canvas of the windows that stop the game,
// and the objects of the world they show (the target sign, the build cursor, the
// ghost, the float).
void BuildPlayerControls(engine::GameObject& ui, engine::Transform& canvas, engine::Transform& halting,
                         UIMngr& uiMngr);

class GameMngr;
// The inventory (action bar, bag, equipment, backup slot), the pickup and coin
// icons and the in-game windows on the game scene's canvas, linked to the
// interface manager; the armour manager beside them.
void BuildInventoryUi(engine::GameObject& ui, engine::Transform& canvas, UIMngr& frame, GameMngr& game);
// The home's flag, compass arrow and button, and the home window's button; after
// the windows.
void BuildHomeUi(engine::GameObject& ui, engine::Transform& canvas, UIMngr& frame);
// The recipe, upgrade and anvil windows inside the frame's window panels.
void BuildCraftingWindows(UIMngr& frame);
class PurifierSystem;
// The laboratory's, the purifier's and the bank's windows inside the frame's panels.
void BuildWorkshopWindows(UIMngr& frame, PurifierSystem& purifier);
// The eight armour models on the character's model, hidden by the armour manager.
void BuildArmorModels(engine::Transform& model, float height);

// The Easy level's decorative wanderers and follower; after the game state, whose
// player the follower takes.
void BuildSceneFigures();

// The character object the game state creates: the character's model as child 0
// (with the beard, the face and the hat holder), the build pivot as child 1.
engine::Template PlayerTemplate(engine::ModelPtr model);

}  // namespace dv
