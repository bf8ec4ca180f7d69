#include "support/PlayWalk.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/GameOverCtrl.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/controls/Btn_Pause.h"
#include "game/scenes/Scenes.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/CaveMngr.h"
#include "game/world/EventZonePortal.h"
#include "game/world/FeverMngr.h"
#include "game/world/NaturalMngr.h"

namespace dvtest {
namespace {

void Seconds(float s) { engine::FrameLoop::StepSeconds(s, 1.0f / 30.0f); }
dv::UIMngr& Ui() { return *dv::UIMngr::instance; }
dv::DVSystem& DV() { return *dv::GameMngr::instance->DV; }
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
// A stop the walk did not reach is a fault of the walk, not of a text.
void Reached(bool reached, const std::string& stop) {
  if (!reached) ADD_FAILURE() << "the walk did not reach " << stop;
}

void NewGame(int language) {
  engine::PlayerPrefs::SetInt("Language", language);
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", 0);
  engine::PlayerPrefs::SetInt("ActorIndex", 0);
  engine::PlayerPrefs::SetInt("SelectHatIndex", -1);
  engine::PlayerPrefs::SetInt("SelectPetIndex", -1);
  dv::RegisterScenes();
  dv::StartGame(0);
  Seconds(5);  // the player has got up
  dv::PlayerCtrl& player = *DV().playerCtrl;
  player.hunger = player.hunger_Max = player.water = player.water_Max = player.heat = player.heat_Max = 1e9f;
  player.noDamage = true;
}

// Opens a window as its structure's add-action button would, waits for its opening
// clip, stops, and closes it again.
void Window(const std::string& stop, int structureId, void (dv::UIMngr::*show)(),
            const engine::Ref<engine::GameObject>& window, const std::function<void(const std::string&)>& atEachStop) {
  engine::GameObject* structure = engine::Find("WalkStructure");
  if (!structure) structure = engine::GameObject::Create("WalkStructure");
  if (structureId >= 0) Ui().ShowButtonAddAct(structureId, structure);
  (Ui().*show)();
  Seconds(1);
  Reached(Shown(window.Get()), stop);
  atEachStop(stop);
  Ui().CloseAll(true);
  Seconds(1);
}

}  // namespace

void WalkPlay(int language, const std::function<void(const std::string& stop)>& atEachStop) {
  NewGame(language);
  atEachStop("play interface");

  Window("bag", -1, &dv::UIMngr::ShowInventory, Ui().UIWindow.inventory, atEachStop);
  Window("worktable", 47, &dv::UIMngr::ShowCrafting, Ui().UIWindow.craft, atEachStop);
  Window("chest", 48, &dv::UIMngr::ShowStorage, Ui().UIWindow.storage, atEachStop);
  Window("purifier", 49, &dv::UIMngr::ShowPurifier, Ui().UIWindow.purifier, atEachStop);
  Window("factory", 51, &dv::UIMngr::ShowFactory, Ui().UIWindow.factory, atEachStop);
  Window("laboratory", 53, &dv::UIMngr::ShowLaboratory, Ui().UIWindow.laboratory, atEachStop);
  Window("bank", -1, &dv::UIMngr::ShowBank, Ui().UIWindow.bank, atEachStop);
  Window("upgrade", -1, &dv::UIMngr::ShowUpgradeWindow, Ui().UIWindow.upgradeBuild, atEachStop);
  Window("anvil", -1, &dv::UIMngr::ShowAnvilWindow, Ui().UIWindow.anvil, atEachStop);
  Window("home", -1, &dv::UIMngr::ShowHomeWindow, Ui().UIWindow.settingHome, atEachStop);

  // The bank closed for the day, with its offer to open again.
  Ui().bankLimitType = 2;
  Window("bank closed", -1, &dv::UIMngr::ShowBank, Ui().UIWindow.bank, atEachStop);
  Ui().bankLimitType = 0;

  // A door faced: the action button and the door's own button beside it.
  // (The player's next look round hides them again, as no door stands near.)
  Ui().ShowButtonAddAct(54, engine::GameObject::Create("WalkDoor"));
  Reached(Shown(Ui().subAddActButton.Get()), "door");
  atEachStop("door");
  Ui().HideButtonAddAct();

  // A boss's pet won.
  dv::GameMngr::instance->finalOpenPetID = 45;
  Ui().ShowGetBossPetWindow();
  Seconds(1);
  Reached(Shown(Ui().getBossPetWindow.Get()), "the boss pet's window");
  atEachStop("boss pet");
  Ui().CloseGetBossPetWindow();
  Seconds(1);

  // A key found: the next level's window.
  Ui().ShowGetKeyWindow();
  Seconds(1);
  Reached(Shown(Ui().UIWindow.getKeyWindow.Get()), "the key's window");
  atEachStop("key");
  Ui().CloseAll(true);
  Seconds(1);

  dv::Btn_Pause* pause = engine::Find("Btn_Pause")->GetComponent<dv::Btn_Pause>();
  pause->OnPauseWindow();
  Seconds(0.5f);
  Reached(Shown(pause->pauseWindowObj.Get()), "pause");
  atEachStop("pause");
  pause->OnPauseWindow();
  Seconds(0.5f);

  // The cave, through an entry rock broken open at the field's edge.
  dv::NaturalMngr& field = *dv::NaturalMngr::instance;
  const int chance = field.caveSpawnPer;
  field.caveSpawnPer = 101;
  field.SpawnCaveEntryRock();
  field.caveSpawnPer = chance;
  dv::CaveEntryRock& rock = *field.caveEntryRock;
  field.CallOpenCaveEntry(rock.transform().position());
  rock.entryEffect->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
  Seconds(3);
  Reached(dv::GameMngr::instance->curZone == dv::GameMngr::Zone::Cave, "cave");
  atEachStop("cave");
  DV().caveMngr->EnableExitPortal();
  DV().caveMngr->exitPortalObj->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
  Seconds(3);

  DV().feverMngr->EnableEnterPortal({6, 0, 4});
  DV().feverMngr->enterPortalObj->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
  Seconds(3);
  Reached(dv::GameMngr::instance->curZone == dv::GameMngr::Zone::Fever, "fever zone");
  atEachStop("fever zone");
  Seconds(30);  // the countdown ends and the player is back on the field
  Reached(dv::GameMngr::instance->curZone == dv::GameMngr::Zone::Field, "the field after the fever zone");
  atEachStop("after the fever zone");

  DV().playerCtrl->noDamage = false;
  DV().playerCtrl->Hurt(1e6f, false);
  Seconds(5);  // the window's parts are revealed one after another
  Reached(dv::GameOverCtrl::instance && Shown(dv::GameOverCtrl::instance->buttonGroupObj.Get()), "game over");
  atEachStop("game over");
}

}  // namespace dvtest
