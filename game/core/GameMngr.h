#pragma once
// The game state read everywhere: the mode (normal or custom, new or continued),
// the level, this game's save record, the zone, the day count, night and full
// moon, whether play runs, the balances, the chosen character, hat and pet, and
// the revival counters. It creates the player and the pet. Rebuilt with every
// game scene; it sits on the object tagged "GameManager".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/save/SaveData.h"
#include "game/core/save/SecretInt.h"

namespace dv {

class DVSystem;

class GameMngr : public engine::Behaviour {
 public:
  enum class Zone { Field = 0, Fever = 1, Cave = 2 };
  enum class WhyDie { hp = 0, hunger = 1, water = 2, heat = 3, poo = 4 };

  // The keys the lobby hands a game over with, in the plain preference store.
  static constexpr const char* kLoadLevelKey = "LoadLevel";  // 0 to 3, the mode
  static constexpr const char* kBGLevelKey = "BGLevel";      // the level
  static constexpr const char* kActorIndexKey = "ActorIndex";
  static constexpr const char* kSelectHatIndexKey = "SelectHatIndex";
  static constexpr const char* kSelectPetIndexKey = "SelectPetIndex";
  static constexpr const char* kUseCurHatPetKey = "UseCurHatPetInContinueGame";
  static constexpr const char* kLanguageKey = "Language";
  static constexpr int kLanguageCount = 11;

  static inline GameMngr* instance = nullptr;

  // The stored language of the interface: 0 (English) when unset or outside the table.
  static int StoredLanguageIndex();

  DVSystem* DV = nullptr;
  // The store's own record of this game, never a copy: every manager's save step
  // writes straight into the store's memory. Set in the creation step.
  SaveData* REFSaveData = nullptr;
  Zone curZone = Zone::Field;
  int actorIndex = 0;
  // The language of this game: an index into the language table's columns (0 English).
  int languageIndex = 0;
  bool defaultGame = true;  // a normal game, not a custom one
  bool loadLevel = false;   // this game continues a saved one
  int levelIndex = 0;       // also the save slot of a normal game
  engine::Ref<engine::Text> modeText;
  WhyDie whyDie = WhyDie::hp;
  bool isPlay = true;
  bool isNight = false;
  bool fullMoon = false;
  int dayCount = 1;
  engine::Color caveLightColor, feverLightColor, fullMoonLightColor;
  bool caveBossFighting = false;
  int addCoin = 0;  // coins gained in this game, not yet in the lifetime total
  SecretInt secretCoin;
  engine::Ref<engine::Text> scoreText;
  int gameOverCredit = 0;
  SecretInt secretRuby;
  engine::Ref<engine::Text> rubyAmountText;
  bool growBeard = false;
  int nextGrowBeardDay = 0;
  engine::Ref<engine::GameObject> saveIcon;
  int revivalAmount = 0;
  int rubyRevivalCount = 0;
  int hatIndex = -1;  // -1: none
  int petIndex = -1;  // -1: none
  std::vector<int> petIsOpen;  // 1 where the pet of that id is owned
  int finalOpenPetID = -1;
  // Everything east of it lies in a side zone (fever zone, cave) and is never saved.
  float eventZonelimitX = 200;
  float speedPerInFever = 2.5f;
  float shoesSpeedPerInCave = 0.23f;
  // One shared wait of 0.15 s for the hit flashes of creatures, natural objects and structures.
  engine::Seconds delay15Sec{0.15f};

  // How the character object is made from the character's model. The scene builder
  // hands it in, since the scene's objects are its to know; without it no player is made.
  engine::Template (*playerTemplate)(engine::ModelPtr model) = nullptr;

  // The creation step: the mode, the save record, the player and the pet.
  void Awake() override;
  // The scene start: the counters, the owned pets and the start event.
  void Start() override;

  // Takes this manager's share of a continued game out of REFSaveData.
  void LoadAll();
  void LoadOpenPetList();
  // For a monster egg (items 158 to 161): whether its pet is still locked; the pet
  // is kept in finalOpenPetID. Any other item maps to no pet.
  bool CheckUnlockPet(int itemID);

  // What a new day brings to the game state; the clock calls it each morning
  // that reaches day 2 or later.
  void Morning();
  void UpdateBeard(bool grow);

  // Leaving for the lobby (the pause and game-over windows): time runs again, the
  // game's coins join the lifetime total, and the lobby loads once the screen is
  // covered. Nothing happens while an advertisement plays.
  void GoMainLobby(bool save);
  // Adds the coins gained since the last call to the lifetime total ("AccrueTotalCoin").
  void SaveCoinPlayerPrefs();
  // The player died: play stops, once. (The game-over window comes with the game
  // state's own work.)
  void OnGameOver();

 private:
  void ChooseRecord();
  void StartNewGame();
  void CreatePlayer();
  void CreatePet();
  void ShowModeLabel();
};

}  // namespace dv
