#include "game/interface/UIMngr.h"

#include <string>

#include "engine/core/GameObject.h"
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
