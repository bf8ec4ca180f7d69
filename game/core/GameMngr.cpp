#include "game/core/GameMngr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/MapMngr.h"
#include "game/core/SceneIndex.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/JsonHelper.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/FadeInOut.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/ScreenFade.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/UIMngr.h"
#include "game/player/PetAIBase.h"
#include "game/player/pets/PetModel.h"
#include "game/player/PlayerCtrl.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/NaturalMngr.h"
#include "game/world/PopupEventMngr.h"

namespace dv {
namespace {

using engine::PlayerPrefs;

// The hand-over keys and the save come from outside the game: an index that names
// no row of its table is read as the default the lobby would have stored.
int CheckedActor(int index) {
  return ActorDatabase::instance && ActorDatabase::instance->ActorAt(index) ? index : 0;
}
int CheckedHat(int index) { return PetHatDatabase::instance && PetHatDatabase::instance->HatAt(index) ? index : -1; }
int CheckedPet(int index) { return PetHatDatabase::instance && PetHatDatabase::instance->PetAt(index) ? index : -1; }
int CheckedRange(int value, int count, int fallback) { return value >= 0 && value < count ? value : fallback; }

}  // namespace

int GameMngr::StoredLanguageIndex() { return CheckedRange(PlayerPrefs::GetInt(kLanguageKey, 0), kLanguageCount, 0); }

void GameMngr::Awake() {
  if (!instance) BindInstance(instance);
  curZone = Zone::Field;
  DV = GetComponent<DVSystem>();
  languageIndex = StoredLanguageIndex();

  const int mode = PlayerPrefs::GetInt(kLoadLevelKey, 0);
  defaultGame = mode == 0 || mode == 1;
  loadLevel = mode == 1 || mode == 3;
  levelIndex = BalanceMngr::StoredLevel();
  ShowModeLabel();

  ChooseRecord();
  CreatePlayer();
  CreatePet();

  isPlay = true;
  addCoin = 0;
  if (engine::GameObject* icon = saveIcon.Get()) icon->SetActive(false);
}

void GameMngr::ShowModeLabel() {
  engine::Text* label = modeText.Get();
  if (!label) return;
  const char* text = !defaultGame ? "Custom Game" : levelIndex == 0 ? "Normal" : levelIndex == 4 ? "Easy" : nullptr;
  if (text) label->text = text;
  label->gameObject().SetActive(text != nullptr);
}

void GameMngr::ChooseRecord() {
  SaveDataMngr* store = SaveDataMngr::instance;
  if (!store || static_cast<size_t>(levelIndex) >= store->SaveDataList.size()) {
    // The run's holders make the store before any game scene; without it the game
    // is played as a new one and nothing of it is kept.
    engine::Log::Error("game: there is no save store; this game is not kept");
    REFSaveData = nullptr;
    loadLevel = false;
    StartNewGame();
    return;
  }
  SaveData& record = defaultGame ? store->SaveDataList[static_cast<size_t>(levelIndex)] : store->customSaveData;
  REFSaveData = &record;
  if (loadLevel && record.saved) {
    LoadAll();
    // Day 0 is a game saved in its first second, before its first morning: no full moon.
    fullMoon = dayCount > 0 && dayCount % 15 == 0;
    return;
  }
  // Continuing a record that holds no game would hand every manager an emptied
  // record (a player with no hit points, no inventory rows): it is a new game.
  loadLevel = false;
  StartNewGame();
}

void GameMngr::StartNewGame() {
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  dayCount = 1;
  isNight = false;
  fullMoon = false;
  secretCoin.Set(0);
  growBeard = false;
  nextGrowBeardDay = balance ? balance->growBeardDay : 0;
  actorIndex = CheckedActor(PlayerPrefs::GetInt(kActorIndexKey, 0));
  revivalAmount = balance ? balance->CFRevival : 0;
  rubyRevivalCount = 1;
  hatIndex = CheckedHat(PlayerPrefs::GetInt(kSelectHatIndexKey, -1));
  petIndex = CheckedPet(PlayerPrefs::GetInt(kSelectPetIndexKey, -1));
  // A normal game takes its level's slot as it is; a custom game's record already
  // holds the new setting.
  if (defaultGame && REFSaveData) REFSaveData->startVersion = 1;
}

void GameMngr::LoadAll() {
  const SaveData& record = *REFSaveData;
  dayCount = record.dayCount >= 0 ? record.dayCount : 1;
  secretCoin.Set(record.totalCoin);
  growBeard = record.growBeard;
  nextGrowBeardDay = record.nextGrowBeardDay;
  actorIndex = CheckedActor(record.actorIndex);
  revivalAmount = record.revivalAmount;
  rubyRevivalCount = record.rubyRevivalCount;
  hatIndex = CheckedHat(record.hatIndex);
  petIndex = CheckedPet(record.petIndex);
  // The player chose to wear the lobby's hat and pet in the continued game; the
  // character always stays the saved one. A change brings a remark a second later.
  if (PlayerPrefs::GetInt(kUseCurHatPetKey, 0) == 1) {
    const int hat = CheckedHat(PlayerPrefs::GetInt(kSelectHatIndexKey, -1));
    const int pet = CheckedPet(PlayerPrefs::GetInt(kSelectPetIndexKey, -1));
    SpeechBubble* speech = engine::OnTagged<SpeechBubble>("UIManager");
    if ((hat != hatIndex || pet != petIndex) && speech) {
      const int line = (hat == -1 && hat != hatIndex) || (pet == -1 && pet != petIndex) ? 22 : 21;
      speech->StartRoutine(speech->ForceOnSpeechBubbleWaitTime(line, 1));
    }
    hatIndex = hat;
    petIndex = pet;
  }
}

void GameMngr::CreatePlayer() {
  if (!DV || !ActorDatabase::instance) return;
  if (!playerTemplate) {
    engine::Log::Error("game state: no character template was handed in; no player is made");
    return;
  }
  const Actor* actor = ActorDatabase::instance->ActorAt(actorIndex);
  engine::ModelPtr model = actor ? engine::Resources::LoadModel("Actor/" + actor->fileName) : nullptr;
  engine::GameObject* player =
      engine::Instantiate(playerTemplate(model), engine::Vector3(0.0f), engine::QuaternionIdentity());
  DV->player = player;
  DV->playerCtrl = player->GetComponent<PlayerCtrl>();
  DV->playerTr = &player->transform();
  if (loadLevel) {
    // Nothing east of the side-zone line is ever saved, so a position there (or one
    // that is no position at all) is not the player's: the origin stays.
    const engine::Vector3 saved = REFSaveData->playerPos;
    if (std::isfinite(saved.x) && std::isfinite(saved.y) && std::isfinite(saved.z) && saved.x <= eventZonelimitX)
      DV->playerTr->SetPosition(saved);
  }
  if (DV->playerCtrl) DV->playerCtrl->HatMeshChange(hatIndex);
}

void GameMngr::CreatePet() {
  if (petIndex < 0 || !DV || !DV->playerTr) return;
  // On the ground one unit east of the player, whatever the player stands on.
  const engine::Vector3 at = DV->playerTr->position();
  SpawnPet(engine::Vector3(at.x + 1.0f, 0.0f, at.z));
}

engine::GameObject* GameMngr::SpawnPet(const engine::Vector3& at) {
  const Pet* row = PetHatDatabase::instance ? PetHatDatabase::instance->PetAt(petIndex) : nullptr;
  if (!row || !row->petModel || !DV) return nullptr;
  engine::GameObject* pet = engine::Resources::Instantiate(row->petModel, at, engine::QuaternionIdentity());
  if (!pet) return nullptr;
  DV->pet = pet;
  // The model carries its kind's controller, switched off.
  PetAIBase* ai = AddPetController(*pet, row->petType);
  ai->SetEnabled(true);
  ai->StartSet(petIndex, true);
  return pet;
}

void GameMngr::Start() {
  if (engine::Text* coins = scoreText.Get()) coins->text = engine::FormatInt(secretCoin.GetInt());
  const int rubies = ParseDecimalInt(SecretPlayerPrefs::GetString(SecretPrefsKey::RubyAmount, "0")).value_or(0);
  secretRuby.Set(rubies);
  if (engine::Text* text = rubyAmountText.Get()) text->text = rubies == 0 ? "0" : engine::FormatThousands(rubies);
  LoadOpenPetList();
  // The revival's advertisement answers here while this game lives.
  if (OvaroAdsScript* ads = OvaroAdsScript::instance)
    ads->SetFeature(AdState::GameOver, *this, [this] { SuccessAd_GameOver(); }, [this] { FailAd_GameOver(); });
  if (DV && DV->fadeInOut) StartRoutine("FadeOutScreen", DV->fadeInOut->FadeOutScreen());
  if (OvaroAdsScript::instance)
    OvaroAdsScript::instance->AnalyticsLogEvent((defaultGame ? "StartLevelIndex_" : "CustomGameIndex_") +
                                                std::to_string(levelIndex));
}

void GameMngr::LoadOpenPetList() {
  const size_t count = PetHatDatabase::instance ? PetHatDatabase::instance->pets.size() : 0;
  petIsOpen.assign(count, 0);
  const std::string stored = SecretPlayerPrefs::GetString(SecretPrefsKey::PetIsOpenList, "null");
  if (stored == "null") return;
  const std::optional<std::vector<int>> owned = JsonHelper::FromJson(stored);
  if (!owned) return;
  for (size_t i = 0; i < count && i < owned->size(); ++i) petIsOpen[i] = (*owned)[i];
}

bool GameMngr::CheckUnlockPet(int itemID) {
  // The four monster eggs hatch the four boss pets.
  if (itemID < 158 || itemID > 161) {
    finalOpenPetID = -1;
    return false;
  }
  finalOpenPetID = itemID - 113;
  const size_t pet = static_cast<size_t>(finalOpenPetID);
  return pet >= petIsOpen.size() || petIsOpen[pet] != 1;
}

void GameMngr::Morning() {
  const int day = dayCount;
  if (day % 15 == 0) {
    fullMoon = true;
  } else if (fullMoon) {
    fullMoon = false;
    if (DV && DV->mapMngr) DV->mapMngr->ChangeOriginalBGColor();
  }
  if (day == nextGrowBeardDay && !growBeard) UpdateBeard(true);
  // The unicorn and the cave entry rock come before the save, so what they place
  // this morning is saved with it; each keeps its own chance.
  if (day % 10 == 0)
    if (NPCMngr* npc = NPCMngr::instance) npc->SpawnUnicorn();
  if (day >= 5 && day % 5 == 0)
    if (NaturalMngr* field = NaturalMngr::instance) field->SpawnCaveEntryRock();
  if (UIMngr* ui = UIMngr::instance) ui->MorningOpenBank();
  CallSaveGame([] {});
  const BalanceMngr* balance = DV ? DV->balanceMngr : nullptr;
  if (balance && balance->whiteAntsPer >= 1 && NaturalMngr::instance) NaturalMngr::instance->ConfirmWhiteAnts();
  if (day % 2 == 0)
    if (PopupEventMngr* popup = DV ? DV->PopupMngr : nullptr) popup->CallStartPopupEvent();
}

void GameMngr::UpdateBeard(bool grow) {
  growBeard = grow;
  if (DV && DV->playerCtrl) DV->playerCtrl->ShowBeardObject(grow);
  if (!grow) nextGrowBeardDay = dayCount + (DV && DV->balanceMngr ? DV->balanceMngr->growBeardDay : 0) - 1;
}

namespace {

// A counter as the interface shows a balance: "0", else the thousands grouped.
std::string BalanceText(int value) { return value == 0 ? "0" : engine::FormatThousands(value); }

void Boing(const engine::Ref<engine::Animator>& animator) {
  if (engine::Animator* ani = animator.Get()) ani->SetTrigger("Boing");
}

// A balance that would pass the ends of an int stays at the end.
int SaturatedSum(int balance, int amount) {
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void GameMngr::UpdateCoinAmount(int amount) {
  const int coins = SaturatedSum(secretCoin.GetInt(), amount);
  secretCoin.Set(coins);
  if (amount > 0) addCoin = SaturatedSum(addCoin, amount);
  if (engine::Text* text = scoreText.Get()) text->text = BalanceText(coins);
  Boing(coinAni);
  if (SoundMngr::instance) SoundMngr::instance->GetCoinSound();
}

void GameMngr::UpdateRubyAmount(int amount, bool save) {
  const int rubies = SaturatedSum(secretRuby.GetInt(), amount);
  secretRuby.Set(rubies);
  if (engine::Text* text = rubyAmountText.Get()) text->text = BalanceText(rubies);
  Boing(rubyAni);
  if (save) SecretPlayerPrefs::SetAlreadyString(SecretPrefsKey::RubyAmount, secretRuby.GetString());
  if (SoundMngr::instance) SoundMngr::instance->GetCoinSound();
}

bool GameMngr::CallOpenPet(int itemID) {
  if (!defaultGame) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(27);
    return false;
  }
  if (!CheckUnlockPet(itemID)) return false;
  const size_t pet = static_cast<size_t>(finalOpenPetID);
  if (pet >= petIsOpen.size()) return false;  // the pet table lacks the egg's pet
  petIsOpen[pet] = 1;
  SecretPlayerPrefs::SetString(SecretPrefsKey::PetIsOpenList, JsonHelper::ToJson(petIsOpen));
  if (UIMngr* ui = UIMngr::instance) ui->ShowGetBossPetWindow();
  return true;
}

void GameMngr::ChangePet() {
  ChangePet(finalOpenPetID);
  if (UIMngr* ui = UIMngr::instance) ui->CloseGetBossPetWindow();
}

void GameMngr::ChangePet(int petID) {
  // An id from outside the pet table is no pet the player could own.
  const bool owned = petID >= 0 && static_cast<size_t>(petID) < petIsOpen.size() && petIsOpen[petID] == 1 &&
                     PetHatDatabase::instance && PetHatDatabase::instance->PetAt(petID);
  if (!owned) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(0);
    return;
  }
  if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
  if (engine::GameObject* old = DV ? DV->pet.Get() : nullptr) old->SetActive(false);
  petIndex = petID;
  if (DV && DV->playerTr) {
    const engine::Vector3 player = DV->playerTr->position();
    if (curZone != Zone::Field) {
      SpawnPet(player + engine::Vector3(1, 0, 0));
      if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(30, player);
    } else {
      // Out of view, so it walks in; beside the player when no ground lies round it.
      const std::optional<engine::Vector3> outOfView =
          DV->PopupMngr ? DV->PopupMngr->SearchPosOutCamera(true) : std::nullopt;
      SpawnPet(outOfView.value_or(player + engine::Vector3(1, 0, 0)));
    }
  }
  CallSaveGame([] {});
}

void GameMngr::SaveCoinPlayerPrefs() {
  if (addCoin <= 0) return;
  const int64_t gained = defaultGame ? addCoin : engine::RoundToInt(static_cast<float>(addCoin) * 0.3f);
  // The lifetime total outgrows 32 bits; a stored text that is not a whole number counts as none.
  const int64_t total = std::max<int64_t>(
      0, ParseDecimalInt64(SecretPlayerPrefs::GetString(SecretPrefsKey::AccrueTotalCoin, "0")).value_or(0));
  SecretPlayerPrefs::SetString(SecretPrefsKey::AccrueTotalCoin, engine::FormatInt(total + gained));
  addCoin = 0;
}

void GameMngr::FadeThenLoad(int buildIndex) {
  StartRoutine(CoverScreen(DV ? DV->fadeInOut : nullptr, [buildIndex] { engine::SceneManager::LoadScene(buildIndex); }));
}

void GameMngr::GoMainLobby(bool save) {
  if (AdPlaying()) return;
  engine::Time::timeScale = 1;
  // Money still on its way to the counters is the player's: credit, then leave.
  if (UIMngr::instance) UIMngr::instance->CreditFlyingCoins();
  SaveCoinPlayerPrefs();
  if (save)
    CallSaveGame([this] { FadeThenLoad(kLobbyScene); });
  else
    FadeThenLoad(kLobbyScene);
}

void GameMngr::RePlay() {
  if (AdPlaying()) return;
  engine::Time::timeScale = 1;
  if (UIMngr::instance) UIMngr::instance->CreditFlyingCoins();
  SaveCoinPlayerPrefs();
  FadeThenLoad(kLoadingScene);
}

void GameMngr::GameExit(bool save) {
  if (AdPlaying()) return;
  if (UIMngr::instance) UIMngr::instance->CreditFlyingCoins();
  if (save)
    CallSaveGame([] { engine::Application::Quit(); });
  else
    engine::Application::Quit();
}

}  // namespace dv
