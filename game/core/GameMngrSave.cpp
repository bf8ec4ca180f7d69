// The game state's saving, game over, revival and leaving: the operations that
// end a game or keep it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/building/BuildMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/GameOverCtrl.h"
#include "game/core/MapMngr.h"
#include "game/core/TimeMngr.h"
#include "game/core/WeatherMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/services/Leaderboard.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

using engine::PlayerPrefs;

constexpr engine::Seconds kSaveIconTime{1.8f};
// The wait between the revival itself and the save that fills the emptied slot again.
constexpr engine::Seconds kReviveSaveDelay{1.5f};

// A key that was never stored and a text that does not parse as a number both count as 0.
int StoredCount(const std::string& key) {
  return ParseDecimalInt(SecretPlayerPrefs::GetString(key, "0")).value_or(0);
}

// Counts the front end reads back as ints stay within an int.
void StoreCount(const std::string& key, int64_t value) {
  // A value past either end is kept as the nearest limit, so 2147483650 is stored as 2147483647.
  const int64_t kept = std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  SecretPlayerPrefs::SetString(key, std::to_string(kept));
}

// Each level has its own key: the number follows the name directly, so level 3 uses the name with
// 3 at its end.
std::string LevelKey(const char* name, int level) { return name + std::to_string(level); }

}  // namespace

int GameMngr::BestDay(int level) { return StoredCount(LevelKey(SecretPrefsKey::LevelDay, level)); }
int GameMngr::BestTime(int level) { return StoredCount(LevelKey(SecretPrefsKey::LevelTime, level)); }

bool GameMngr::AdPlaying() const { return OvaroAdsScript::instance && OvaroAdsScript::instance->cfPlay; }

// The managers first write into the record in memory, and the store writes the slot from that
// record afterwards. A share added below the store call would miss the file. Only hiding the icon
// is left to a routine, so the follow-up runs while the icon is still up.
void GameMngr::CallSaveGame(std::function<void()> followUp) {
  // Money still on its way to the counters is the player's: credit, then save.
  if (UIMngr::instance) UIMngr::instance->CreditFlyingCoins();
  if (!isPlay) {
    // After a game over the slot was emptied on purpose: writing the finished
    // game back would let it be continued dead. Leaving still leaves.
    engine::Log::Info("game: not saved, play has stopped");
    if (followUp) followUp();
    return;
  }
  if (engine::GameObject* icon = saveIcon.Get()) icon->SetActive(true);

  // Each manager's share, in this order: the map blocks, the weather, the player,
  // the creatures (with their manager's share), the inventory, the structures, the
  // field's natural objects, the clock, the interface and this one.
  if (DV && DV->mapMngr) DV->mapMngr->SaveAll();
  if (DV && DV->weatherMngr) DV->weatherMngr->SaveAll();
  if (DV && DV->playerCtrl) DV->playerCtrl->SaveAll();
  if (NPCMngr::instance) NPCMngr::instance->SaveAll();
  if (Inventory::instance) Inventory::instance->SaveAll();
  if (BuildMngr::instance) BuildMngr::instance->SaveAll();
  if (NaturalMngr::instance) NaturalMngr::instance->SaveAll();
  if (DV && DV->timeMngr) DV->timeMngr->SaveAll();
  if (UIMngr::instance) UIMngr::instance->SaveAll();
  SaveAll();

  SaveDataMngr* store = SaveDataMngr::instance;
  // The record carries its own mode, level and saved mark, so these have to be set before the
  // store writes it out.
  if (REFSaveData) {
    REFSaveData->modeType = defaultGame ? 0 : 1;
    REFSaveData->levelIndex = levelIndex;
    REFSaveData->saved = true;
  }
  // False when there is no store, when there is no record, or when the store reports a failure;
  // the player is then told by a message.
  const bool written = store && REFSaveData && (defaultGame ? store->SaveData(levelIndex) : store->SaveCustomData());
  if (!written && MessageMngr::instance)
    MessageMngr::instance->ShowMessage(SaveDataMngr::kNotSavedMessage, SaveDataMngr::kNotSavedMessageWidth);
  // Best records and the leaderboard belong to normal games only. The mode key ends at 1 or 3
  // here, for a game that can be continued, against the 0 or 2 that OnGameOver sets once the slot
  // is empty.
  if (defaultGame) {
    RaiseBestRecords();
    if (Leaderboard::instance && REFSaveData)
      Leaderboard::instance->SetLeaderboard(REFSaveData->startVersion, levelIndex, LeaderboardScore());
    PlayerPrefs::SetInt(kLoadLevelKey, 1);
  } else {
    PlayerPrefs::SetInt(kLoadLevelKey, 3);
  }
  SecretPlayerPrefs::SetAlreadyString(SecretPrefsKey::RubyAmount, secretRuby.GetString());
  StartRoutine("OffSaveIcon", OffSaveIcon());
  if (followUp) followUp();
}

engine::Routine GameMngr::OffSaveIcon() {
  co_await kSaveIconTime;
  if (engine::GameObject* icon = saveIcon.Get()) icon->SetActive(false);
}

// Fills this manager's fields of the record in memory; nothing reaches a file until CallSaveGame
// turns to the store. Having no record to fill also counts as done.
bool GameMngr::SaveAll() {
  if (!REFSaveData) return true;
  SaveData& record = *REFSaveData;
  const double time = DV && DV->timeMngr ? DV->timeMngr->curTime : 0.0;
  record.curZoneIndex = static_cast<int>(curZone);
  // A game saved in its first second is continued as one before its first morning.
  record.dayCount = time < 1 ? 0 : dayCount;
  record.totalCoin = secretCoin.GetInt();
  record.growBeard = growBeard;
  record.nextGrowBeardDay = nextGrowBeardDay;
  record.actorIndex = actorIndex;
  record.hatIndex = hatIndex;
  record.petIndex = petIndex;
  record.revivalAmount = revivalAmount;
  record.rubyRevivalCount = rubyRevivalCount;
  return true;
}

// Day and time are raised independently, but only a better time makes the result true, and
// OnGameOver uses that for the window's time sign. With 120 stored, a clock at 125.8 stores 125
// and returns true, while 119.5 changes nothing and returns false.
bool GameMngr::RaiseBestRecords() {
  if (BestDay(levelIndex) < dayCount) StoreCount(LevelKey(SecretPrefsKey::LevelDay, levelIndex), dayCount);
  const double time = DV && DV->timeMngr ? DV->timeMngr->curTime : 0.0;
  if (time <= BestTime(levelIndex)) return false;
  StoreCount(LevelKey(SecretPrefsKey::LevelTime, levelIndex), static_cast<int64_t>(std::floor(time)));
  return true;
}

// Whole seconds survived, times 1000: a clock at 125.8 gives 125000.
int64_t GameMngr::LeaderboardScore() const {
  const double time = DV && DV->timeMngr ? DV->timeMngr->curTime : 0.0;
  return static_cast<int64_t>(std::floor(time)) * 1000;
}

// The order matters. The records are raised and the two signs marked before the window is shown,
// because its routine reads the marks. The slot's start version goes to the leaderboard before
// RemoveData empties the slot.
void GameMngr::OnGameOver() {
  if (!isPlay) return;
  GameOverCtrl* window = GameOverCtrl::instance;
  SaveDataMngr* store = SaveDataMngr::instance;
  if (defaultGame) {
    PlayerPrefs::SetInt(kLoadLevelKey, 0);
    const bool newBestTime = RaiseBestRecords();
    if (window) window->MarkBestTime(newBestTime);
    const bool slotExists = store && static_cast<size_t>(levelIndex) < store->SaveDataList.size();
    if (Leaderboard::instance && slotExists)
      Leaderboard::instance->SetLeaderboard(store->SaveDataList[static_cast<size_t>(levelIndex)].startVersion,
                                            levelIndex, LeaderboardScore());
    // The highest coin balance held at the end of a normal game. An equal balance is no new
    // record.
    const int coins = secretCoin.GetInt();
    const bool newRecord = PlayerPrefs::GetInt(kRecordCoinKey, 0) < coins;
    if (newRecord) PlayerPrefs::SetInt(kRecordCoinKey, coins);
    if (window) window->MarkCoinRecord(newRecord);
    if (slotExists) store->RemoveData(levelIndex);
  } else {
    PlayerPrefs::SetInt(kLoadLevelKey, 2);
    if (window) {
      window->MarkBestTime(false);
      window->MarkCoinRecord(false);
    }
    if (store) store->RemoveCustomData();
  }
  SaveCoinPlayerPrefs();
  if (window) window->ShowGameOver(whyDie);
  // From here CallSaveGame refuses to write and a further death report returns at the top, until
  // Revive sets this again.
  isPlay = false;
}

void GameMngr::ContinuePlay() {
  if (isPlay) return;
  StartRoutine("ContinuePlay", Revive());
}

// Undoes what the game over left behind: the stopped time, the ended play, the dark cover and the
// window. Play has to be on again before the save at the end, which would otherwise be refused.
// That save puts the game back into its slot; if the player dies again during the wait, it writes
// nothing and the slot stays empty.
engine::Routine GameMngr::Revive() {
  engine::Time::timeScale = 1;
  isPlay = true;
  if (UIMngr* ui = UIMngr::instance)
    if (engine::GameObject* cover = ui->blackScreen.Get()) cover->SetActive(false);
  if (GameOverCtrl::instance) GameOverCtrl::instance->CloseAllWindow();
  if (DV && DV->playerCtrl) DV->playerCtrl->Revival();
  if (MessageMngr::instance) MessageMngr::instance->ShowMessage(22);
  if (gameOverCredit > 0) {
    // The subtraction is done in 64 bits and StoreCount limits the result. With 50 credits stored
    // and 12 granted by this game over, 38 remain.
    StoreCount(SecretPrefsKey::CreditAmount,
               static_cast<int64_t>(StoredCount(SecretPrefsKey::CreditAmount)) - gameOverCredit);
    // Taken back once: a later game over grants its own.
    gameOverCredit = 0;
  }
  co_await kReviveSaveDelay;
  CallSaveGame([] {});
}

// The window takes the payment first, and its refusal, for want of rubies, leaves the game over
// standing. The event is logged only for a paid revival.
void GameMngr::CallRubyRevival() {
  if (isPlay || !GameOverCtrl::instance) return;
  if (!GameOverCtrl::instance->RubyRevival()) return;
  ContinuePlay();
  if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("UseRuby_Revive");
}

void GameMngr::ShowAd_GameOver() {
  if (AdPlaying() || isPlay || !OvaroAdsScript::instance) return;
  OvaroAdsScript::instance->CallShowAd(AdState::GameOver);
}

void GameMngr::SuccessAd_GameOver() {
  // Revived meanwhile with rubies: this advertisement revives nothing.
  if (isPlay) return;
  // Only normal games count their advertisement revivals. The count falls before the revival's
  // save, so the saved game holds the lower number; going from 1 to 0 makes the next game over
  // offer rubies instead.
  if (defaultGame) --revivalAmount;
  ContinuePlay();
}

// The game stays over. The window swaps the advertisement button for the ruby button, so the
// player still has a way to revive.
void GameMngr::FailAd_GameOver() {
  if (isPlay) return;
  if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
  if (GameOverCtrl::instance) GameOverCtrl::instance->SetRubyRevivedButton();
}

}  // namespace dv
