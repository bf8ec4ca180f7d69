#pragma once
// The game state read everywhere: the mode (normal or custom, new or continued),
// the level, this game's save record, the zone, the day count, night and full
// moon, whether play runs, the balances, the chosen character, hat and pet, and
// the revival counters. It creates the player and the pet. Rebuilt with every
// game scene; it sits on the object tagged "GameManager".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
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
  static constexpr const char* kRecordCoinKey = "RecordCoin";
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
  engine::Ref<engine::Animator> coinAni;
  int gameOverCredit = 0;  // what this game over granted, taken back by a revival
  SecretInt secretRuby;
  engine::Ref<engine::Text> rubyAmountText;
  engine::Ref<engine::Animator> rubyAni;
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

  // What a new day brings; the clock calls it each morning that reaches day 2 or later.
  void Morning();
  void UpdateBeard(bool grow);

  // The balances: a signed change, shown at once. Coins gained (never spent) also
  // count towards the lifetime total; rubies are stored at once when `save` is set.
  void UpdateCoinAmount(int amount);
  void UpdateRubyAmount(int amount, bool save);

  // A monster egg used from the action bar: true when it unlocked its boss pet.
  bool CallOpenPet(int itemID);
  // Takes the pet just won (the boss-pet window's button).
  void ChangePet();
  // Makes an owned pet the current one and saves.
  void ChangePet(int petID);

  // The only way the game is saved: every manager's share into REFSaveData, then
  // the slot file, the best day and time, the mode and the rubies. `followUp` runs
  // before the call returns. Refused (the follow-up still runs) while play is
  // stopped, so a finished game never comes back into the slot its game over emptied.
  void CallSaveGame(std::function<void()> followUp);
  bool SaveAll();

  // The player's death; only the first report of a game counts.
  void OnGameOver();
  void SaveCoinPlayerPrefs();
  // The revival; it does nothing while play runs, so a second revival (a late
  // advertisement after a ruby revival) changes nothing.
  void ContinuePlay();
  // The game-over window's revivals.
  void CallRubyRevival();
  void ShowAd_GameOver();
  void SuccessAd_GameOver();
  void FailAd_GameOver();
  // Leaving: to the lobby, to the level again (the loading scene), or out of the
  // program. Nothing while an advertisement plays. Money still flying to its
  // counter is credited before the lobby or the level again.
  void GoMainLobby(bool save);
  void RePlay();
  void GameExit(bool save);

  // The stored best day and best time (whole seconds) of a level.
  static int BestDay(int level);
  static int BestTime(int level);

 private:
  engine::Routine OffSaveIcon();
  engine::Routine Revive();
  // Raises the level's stored best day and time; true when the time rose.
  bool RaiseBestRecords();
  int64_t LeaderboardScore() const;
  bool AdPlaying() const;
  void FadeThenLoad(int buildIndex);
  void ChooseRecord();
  void StartNewGame();
  void CreatePlayer();
  void CreatePet();
  // The current pet's model at `at`, made the registry's pet and set going.
  engine::GameObject* SpawnPet(const engine::Vector3& at);
  void ShowModeLabel();
};

}  // namespace dv
