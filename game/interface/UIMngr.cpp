#include "game/interface/UIMngr.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/building/BuildMngr.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/player/controls/Btn_AddAct.h"
#include "game/services/Leaderboard.h"

namespace dv {
namespace {

bool IsDoor(int id) { return (id >= 54 && id <= 59) || (id >= 141 && id <= 143); }

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}

}  // namespace

void UIMngr::Awake() { BindInstance(instance); }

void UIMngr::Start() {
  Show(getBossPetWindow, false);
  if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

void UIMngr::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  // Read back from a file: a state the bank does not have is its first one.
  bankLimitType = record->bankLimitType >= 0 && record->bankLimitType <= 3 ? record->bankLimitType : 0;
  bankCurAmount = record->bankCurAmount >= 0 ? record->bankCurAmount : 0;
  timeRemaining = std::isfinite(record->timeRemaining) ? record->timeRemaining : 0.0f;
}

bool UIMngr::SaveAll() {
  SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return false;
  record->bankLimitType = bankLimitType;
  record->bankCurAmount = bankCurAmount;
  record->timeRemaining = timeRemaining;
  return true;
}

void UIMngr::MorningOpenBank() {
  bankCurAmount = 0;
  // Closed banks open again; the structures themselves follow with the bank.
  if (!BuildMngr::instance || !BuildMngr::instance->bankOpen) bankLimitType = 0;
  cfAble = true;
}

void UIMngr::ShowGetBossPetWindow() { Show(getBossPetWindow, true); }
void UIMngr::CloseGetBossPetWindow() { Show(getBossPetWindow, false); }

void UIMngr::CloseAll(bool /*animate*/) {
  openedWindow = false;
  windowState = WindowState::None;
  renewOpenedWindow = false;
  Show(rangeSphere, false);
}

void UIMngr::Toggle(WindowState window) {
  if (openedWindow && windowState == window) {
    CloseAll(true);
    return;
  }
  openedWindow = true;
  windowState = window;
  renewOpenedWindow = window == WindowState::Anvil;
}

void UIMngr::ShowRangeSphere() {
  engine::GameObject* structure = nearStructureGO.Get();
  engine::GameObject* sphere = rangeSphere.Get();
  if (!structure || !sphere) return;
  sphere->transform().SetPosition(structure->transform().position());
  sphere->SetActive(true);
}

bool UIMngr::ShowGetKeyWindow() {
  const int level = GameMngr::instance ? GameMngr::instance->levelIndex : 0;
  if (Leaderboard::instance) Leaderboard::instance->SetAchievement(level + 2);
  const std::string key = SecretPrefsKey::BGLocked + std::to_string(level + 1);
  if (SecretPlayerPrefs::GetString(key, "0") != "0") return false;
  SecretPlayerPrefs::SetString(key, "1");
  return true;
}

void UIMngr::ShowButtonAddAct(int id, engine::GameObject* structure) {
  const bool changed = id != nearStructureID;
  nearStructureID = id;
  nearStructureGO = structure;
  Show(addActButton, true);
  Show(doorButton, IsDoor(id));
  if (changed && btnAddAct) btnAddAct->SetSpriteImg();
}

void UIMngr::HideButtonAddAct() {
  Show(addActButton, false);
  Show(doorButton, false);
}

}  // namespace dv
