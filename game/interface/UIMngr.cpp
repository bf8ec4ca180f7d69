/*
 * Runs the game scene's windows and small counters. The window frame rests on two fields,
 * openedWindow and windowState: the stateful windows go through OpenStateful or ShowStorage and
 * are closed by CloseState, while the upgrade, anvil and home windows leave windowState at None
 * and are recognised by being visible. ShowButtonAddAct records the structure at the player, which
 * the purifier, storage and upgrade windows and the range sphere then work on. Start sets the
 * defaults before LoadAll puts the saved bank and boss timer values over them.
 */
#include "game/interface/UIMngr.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/building/BuildMngr.h"
#include "game/building/workshops/BankSystem.h"
#include "game/building/workshops/Laboratory.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/CameraShake.h"
#include "game/interface/CoinIcon.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/WindowOnOff.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/crafting/AnvilWindow.h"
#include "game/inventory/crafting/BasicCraftSystem.h"
#include "game/inventory/crafting/CraftSystem.h"
#include "game/inventory/crafting/FactorySystem.h"
#include "game/inventory/crafting/UpgradeWindow.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/localisation/Language.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/controls/Btn_Action.h"
#include "game/player/controls/Btn_AddAct.h"
#include "game/services/Leaderboard.h"
#include "game/world/BossTimer.h"

namespace dv {

namespace {

// Item ids 54 to 59 and 141 to 143 are the ones for which ShowButtonAddAct also brings up the
// second action button.
bool IsDoor(int id) { return (id >= 54 && id <= 59) || (id >= 141 && id <= 143); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}

void WindowSound() {
  if (SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
}

// A null result is fine: CloseWindow then hides the window at once instead of animating it.
WindowOnOff* AnimationOf(const engine::Ref<engine::GameObject>& window) {
  engine::GameObject* object = window.Get();
  return object ? object->GetComponent<WindowOnOff>() : nullptr;
}

}  // namespace

void UIMngr::Awake() {
  if (!instance) BindInstance(instance);
  DV = engine::OnTagged<DVSystem>("GameManager");
  basicCraftSystem = engine::OnTagged<BasicCraftSystem>("BasicCraftSystem");
  craftSystem = engine::OnTagged<CraftSystem>("CraftSystem");
  factorySystem = engine::OnTagged<FactorySystem>("FactorySystem");
  laboratory = engine::OnTagged<Laboratory>("LaboratorySystem");
  storageSystem = engine::OnTagged<StorageSystem>("Inventory");
  purifierSystem = engine::OnTagged<PurifierSystem>("BuildManager");
  // Filled by position, so this order must match the declaration of UIWindowAni. The members share
  // one type, and a swapped pair would still compile and close the wrong window.
  windowAni = {AnimationOf(UIWindow.inventory),  AnimationOf(UIWindow.character),    AnimationOf(UIWindow.basicCraft),
               AnimationOf(UIWindow.craft),      AnimationOf(UIWindow.factory),      AnimationOf(UIWindow.laboratory),
               AnimationOf(UIWindow.bank),       AnimationOf(UIWindow.purifier),     AnimationOf(UIWindow.storage),
               AnimationOf(UIWindow.upgradeBuild), AnimationOf(UIWindow.anvil),      AnimationOf(UIWindow.settingHome),
               AnimationOf(UIWindow.getKeyWindow)};
  SetShown(durChestIcon, false);
  SetShown(durShoesIcon, false);
}

void UIMngr::Start() {
  if (!btn_AddAct) btn_AddAct = GetComponent<Btn_AddAct>();
  SetShown(rangeSphereObj, false);
  SetShown(addActButton, false);
  SetShown(subAddActButton, false);
  SetShown(getBossPetWindow, false);
  if (unlockLevelImage) {
    // The map manager comes from DV when it has one, otherwise from the tag lookup; with neither,
    // the image keeps its present sprite.
    const MapMngr* map = DV && DV->mapMngr ? DV->mapMngr : engine::OnTagged<MapMngr>("MapMngr");
    if (map) unlockLevelImage->sprite = map->getLevelImage;
  }
  openedWindow = false;
  renewOpenedWindow = false;
  eatCoinIndex = 0;
  eatCoinIconPos = {0, 110, 0};
  TakeIcons(coinIconGroup, getCoinIcons.data(), kCoinIcons);
  eatRubyIndex = 0;
  TakeIcons(rubyIconGroup, getRubyIcons.data(), kRubyIcons);
  ChangeLanguage();
  const GameMngr* game = GameMngr::instance;
  // The limit is not in the save, so it is worked out here on each start, before LoadAll: 15 for a
  // default game or when there is no GameMngr, otherwise 50.
  bankLimitAmount = !game || game->defaultGame ? 15 : 50;
  if (game && game->loadLevel) {
    LoadAll();
  } else {
    bankCurAmount = 0;
    bankLimitType = 0;
    cfAble = true;
  }
  anvilFreeAble = true;
}

// Clears the whole ring first, so a group with fewer children than count leaves null entries,
// which FlyIcon copes with. The children are taken in scene order and hidden until they fly.
void UIMngr::TakeIcons(const engine::Ref<engine::GameObject>& group, CoinIcon** icons, int count) {
  for (int i = 0; i < count; ++i) icons[i] = nullptr;
  engine::GameObject* parent = group.Get();
  if (!parent) return;
  const auto& children = parent->transform().children();
  for (int i = 0; i < count && i < static_cast<int>(children.size()); ++i) {
    icons[i] = children[static_cast<size_t>(i)]->gameObject().GetComponent<CoinIcon>();
    children[static_cast<size_t>(i)]->gameObject().SetActive(false);
  }
}

// --- the window frame ------------------------------------------------------------

bool UIMngr::Shown(const engine::Ref<engine::GameObject>& window) const {
  const engine::GameObject* object = window.Get();
  // A window playing its closing animation is still active but counts as not shown, so a toggle
  // pressed at that moment opens it again.
  return object && object->activeSelf() && !(object->GetComponent<WindowOnOff>() && object->GetComponent<WindowOnOff>()->closing());
}

void UIMngr::ShowWindow(const engine::Ref<engine::GameObject>& window) {
  engine::GameObject* object = window.Get();
  if (!object) return;
  // An active object may be halfway through closing; Reopen is asked for here because SetActive
  // would change nothing on it.
  if (object->activeSelf()) {
    if (WindowOnOff* animation = object->GetComponent<WindowOnOff>()) animation->Reopen();
    return;
  }
  object->SetActive(true);
}

void UIMngr::CloseWindow(const engine::Ref<engine::GameObject>& window, WindowOnOff* animation, bool ani) {
  engine::GameObject* object = window.Get();
  if (!object) return;
  if (ani && animation)
    animation->CloseAnimation();
  else
    object->SetActive(false);
}

// Closes the windows that belong to one state together, including the inventory shown beside most
// of them. It leaves openedWindow and windowState alone; the callers reset those.
void UIMngr::CloseState(WindowState state, bool ani) {
  switch (state) {
    case WindowState::Inventory:
      CloseWindow(UIWindow.character, windowAni.character, ani);
      CloseWindow(UIWindow.basicCraft, windowAni.basicCraft, ani);
      CloseWindow(UIWindow.inventory, windowAni.inventory, ani);
      break;
    case WindowState::Craft:
      CloseWindow(UIWindow.craft, windowAni.craft, ani);
      CloseWindow(UIWindow.inventory, windowAni.inventory, ani);
      break;
    case WindowState::Factory:
      CloseWindow(UIWindow.factory, windowAni.factory, ani);
      CloseWindow(UIWindow.inventory, windowAni.inventory, ani);
      break;
    case WindowState::Laboratory:
      CloseWindow(UIWindow.laboratory, windowAni.laboratory, ani);
      CloseWindow(UIWindow.inventory, windowAni.inventory, ani);
      break;
    case WindowState::Bank:
      CloseWindow(UIWindow.bank, windowAni.bank, ani);
      break;
    case WindowState::Purifier:
      CloseWindow(UIWindow.purifier, windowAni.purifier, ani);
      CloseWindow(UIWindow.inventory, windowAni.inventory, ani);
      if (purifierSystem) purifierSystem->EmptyCurPurifier();
      break;
    case WindowState::Storage:
      CloseWindow(UIWindow.storage, windowAni.storage, ani);
      CloseWindow(UIWindow.inventory, windowAni.inventory, ani);
      break;
    case WindowState::None:
      // None covers the three windows without a state of their own. As the frame keeps one open at
      // a time, the first one found visible is the one to close.
      if (Shown(UIWindow.upgradeBuild)) {
        if (upgradeWindow) upgradeWindow->curSelecObject = {};
        CloseWindow(UIWindow.upgradeBuild, windowAni.upgradeBuild, ani);
      } else if (Shown(UIWindow.anvil)) {
        renewOpenedWindow = false;
        CloseWindow(UIWindow.anvil, windowAni.anvil, ani);
      } else if (Shown(UIWindow.settingHome)) {
        CloseWindow(UIWindow.settingHome, windowAni.settingHome, ani);
      }
      break;
  }
}

void UIMngr::CloseAll(bool ani) {
  // With openedWindow false nothing is touched, so a caller that shows a window must set the flag
  // or it can't be closed from here.
  if (!openedWindow) return;
  // A piece in hand goes back to its slot before its window goes.
  if (Inventory::instance) Inventory::instance->ReturnDraggedItem();
  CloseState(windowState, ani);
  openedWindow = false;
  windowState = WindowState::None;
}

// Asking for the state that is already open closes it with animation and returns. Any other
// request closes the open window first, then shows the listed ones and records the new state.
void UIMngr::OpenStateful(WindowState state, std::initializer_list<const engine::Ref<engine::GameObject>*> shown,
                          bool closePreviousAnimated) {
  if (windowState == state && openedWindow) {
    if (Inventory::instance) Inventory::instance->ReturnDraggedItem();
    CloseState(state, true);
    openedWindow = false;
    windowState = WindowState::None;
    WindowSound();
    return;
  }
  // This must come before the loop below: several states share the inventory window, and closing
  // the old state afterwards would take away the inventory just shown.
  if (openedWindow) CloseAll(closePreviousAnimated);
  for (const engine::Ref<engine::GameObject>* window : shown) ShowWindow(*window);
  openedWindow = true;
  windowState = state;
  WindowSound();
}

void UIMngr::ShowInventory() {
  OpenStateful(WindowState::Inventory, {&UIWindow.inventory, &UIWindow.character, &UIWindow.basicCraft}, false);
}
void UIMngr::ShowCrafting() { OpenStateful(WindowState::Craft, {&UIWindow.craft, &UIWindow.inventory}, false); }
void UIMngr::ShowFactory() { OpenStateful(WindowState::Factory, {&UIWindow.factory, &UIWindow.inventory}, false); }
void UIMngr::ShowLaboratory() {
  OpenStateful(WindowState::Laboratory, {&UIWindow.laboratory, &UIWindow.inventory}, false);
}
// The bank shares no window with the other states, so the previous one can play its closing
// animation while the bank opens.
void UIMngr::ShowBank() { OpenStateful(WindowState::Bank, {&UIWindow.bank}, true); }

void UIMngr::ShowPurifier() {
  // An open purifier skips this block and is closed by the toggle in OpenStateful. Otherwise the
  // old window is closed and the structure bound before the window shows, and OpenStateful then
  // finds nothing left to close.
  if (!(windowState == WindowState::Purifier && openedWindow)) {
    // The window works on the purifier at the player; without one there is nothing to bind.
    if (!nearStructureGO.Get()) return;
    if (openedWindow) CloseAll(false);
    if (purifierSystem) purifierSystem->RenewalCurPurifier(nearStructureGO.Get());
  }
  OpenStateful(WindowState::Purifier, {&UIWindow.purifier, &UIWindow.inventory}, false);
}

void UIMngr::ShowStorage() {
  if (windowState == WindowState::Storage && openedWindow) {
    // With the window open, a different chest at the player is loaded into the same window; the
    // same chest, or none, closes it.
    if (storageSystem && storageSystem->curStorageObj.Get() != nearStructureGO.Get() && nearStructureGO.Get()) {
      storageSystem->RenewalCurStorage(nearStructureGO.Get());
    } else {
      CloseWindow(UIWindow.storage, windowAni.storage, true);
      CloseWindow(UIWindow.inventory, windowAni.inventory, true);
      openedWindow = false;
      windowState = WindowState::None;
    }
    WindowSound();
    return;
  }
  // A chest window needs the chest at the player.
  if (!nearStructureGO.Get()) return;
  // The old window goes without animation because the inventory may belong to it and is shown
  // again a few lines below.
  if (openedWindow) CloseAll(false);
  if (storageSystem) {
    storageSystem->RenewalCurStorage(nearStructureGO.Get());
    storageSystem->UnSelectInvenSlot();
  }
  ShowWindow(UIWindow.storage);
  ShowWindow(UIWindow.inventory);
  openedWindow = true;
  windowState = WindowState::Storage;
  WindowSound();
}

void UIMngr::ShowUpgradeWindow() {
  // Visibility decides the toggle, since windowState stays None for this window. CloseAll has
  // already put it back to None if a stateful window was open.
  if (Shown(UIWindow.upgradeBuild)) {
    if (upgradeWindow) upgradeWindow->curSelecObject = {};
    CloseWindow(UIWindow.upgradeBuild, windowAni.upgradeBuild, true);
    openedWindow = false;
  } else {
    if (openedWindow) CloseAll(true);
    ShowWindow(UIWindow.upgradeBuild);
    if (upgradeWindow) {
      // The window gets its own copy of the target, so it keeps its structure when the player
      // walks on and nearStructureGO changes. Both ways of closing it in this class clear the
      // object again.
      upgradeWindow->curSelecObject = nearStructureGO;
      upgradeWindow->curSelecObjectID = nearStructureID;
    }
    openedWindow = true;
  }
  WindowSound();
}

void UIMngr::ShowAnvilWindow() {
  if (Shown(UIWindow.anvil)) {
    CloseWindow(UIWindow.anvil, windowAni.anvil, true);
    openedWindow = false;
    renewOpenedWindow = false;
  } else {
    if (openedWindow) CloseAll(true);
    ShowWindow(UIWindow.anvil);
    openedWindow = true;
    // Raised together with the anvil window and lowered again both by this toggle and by the None
    // branch of CloseState.
    renewOpenedWindow = true;
  }
  WindowSound();
}

void UIMngr::ShowHomeWindow() {
  if (Shown(UIWindow.settingHome)) {
    CloseWindow(UIWindow.settingHome, windowAni.settingHome, true);
    openedWindow = false;
  } else {
    if (openedWindow) CloseAll(true);
    ShowWindow(UIWindow.settingHome);
    openedWindow = true;
  }
  WindowSound();
}

void UIMngr::CloseStorage(engine::GameObject* obj) {
  // Closes the window only if it shows this very chest, so a call for another chest leaves the
  // player's open one alone.
  if (windowState != WindowState::Storage || !storageSystem || !obj || storageSystem->curStorageObj.Get() != obj) return;
  CloseWindow(UIWindow.storage, windowAni.storage, true);
  CloseWindow(UIWindow.inventory, windowAni.inventory, true);
  WindowSound();
  openedWindow = false;
  windowState = WindowState::None;
}

// --- the structure at the player -------------------------------------------------

void UIMngr::ShowButtonAddAct(int id, engine::GameObject* structure) {
  engine::GameObject* button = addActButton.Get();
  const bool hidden = !button || !button->activeSelf();
  // A hidden button or a new id needs the full refresh of sprite and second button. The same id on
  // another object, such as a second chest of one kind, only changes the target and plays the
  // sound. The same object again does nothing, so repeated calls stay silent.
  if (hidden || id != nearStructureID) {
    if (SoundMngr::instance) SoundMngr::instance->OnAddActBtnSound();
    nearStructureID = id;
    nearStructureGO = structure;
    SetShown(addActButton, true);
    if (btn_AddAct) btn_AddAct->SetSpriteImg();
    SetShown(subAddActButton, IsDoor(id));
  } else if (structure != nearStructureGO.Get()) {
    nearStructureGO = structure;
    if (SoundMngr::instance) SoundMngr::instance->OnAddActBtnSound();
  }
}

void UIMngr::HideButtonAddAct() {
  engine::GameObject* button = addActButton.Get();
  if (!button || !button->activeSelf()) return;
  button->SetActive(false);
  SetShown(subAddActButton, false);
  // The id is kept but the object is cleared. ReturnSameIDNearOBJ and ShowRangeSphere both require
  // the object, so the old id alone matches nothing.
  nearStructureGO = {};
}

void UIMngr::ShowRangeSphere() {
  const ItemDatabase* table = DV ? DV->database : engine::OnTagged<ItemDatabase>("ItemDatabase");
  engine::GameObject* structure = nearStructureGO.Get();
  engine::GameObject* sphere = rangeSphereObj.Get();
  // Without a current structure the sphere has nowhere to stand.
  if (!table || !structure || !sphere || nearStructureID < 0 ||
      static_cast<size_t>(nearStructureID) >= table->items.size())
    return;
  const float range = table->items[static_cast<size_t>(nearStructureID)].itemRange;
  // An item without a range leaves the sphere as it was, including one still showing for an
  // earlier structure.
  if (range <= 0) return;
  // Switching it off first makes a sphere that is already visible go through activation again.
  if (sphere->activeSelf()) sphere->SetActive(false);
  sphere->SetActive(true);
  sphere->transform().SetPosition(structure->transform().position());
  // The range is doubled on each axis: an itemRange of 4 gives a local scale of 8.
  sphere->transform().SetLocalScale({range * 2, range * 2, range * 2});
}

void UIMngr::SetForwardArea(int id, engine::GameObject* structure) {
  // This call has to come first, as ShowRangeSphere reads the id and object it records.
  ShowButtonAddAct(id, structure);
  ShowRangeSphere();
}

bool UIMngr::ReturnSameIDNearOBJ(int id) const {
  const engine::GameObject* structure = nearStructureGO.Get();
  // A structure switched off through one of its parents also fails this test, not only one
  // switched off itself.
  return structure && nearStructureID == id && structure->activeInHierarchy();
}

bool UIMngr::ReturnSameNearOBJ(const engine::GameObject* obj) const {
  const engine::GameObject* structure = nearStructureGO.Get();
  return structure && structure == obj;
}

void UIMngr::RenewalActButton() {
  if (anvilWindow && Shown(UIWindow.anvil)) anvilWindow->ResetWindow();
}

void UIMngr::CallRenewalCraft() {
  if (!openedWindow) return;
  switch (windowState) {
    case WindowState::Inventory:
      // The basic craft panel is one of three windows in this state, so it is refreshed only while
      // it is itself visible. Bank, storage and the windows without a state have no page to
      // refresh.
      if (basicCraftSystem && Shown(UIWindow.basicCraft)) basicCraftSystem->ResetShowPage();
      break;
    case WindowState::Craft:
      if (craftSystem) craftSystem->ResetShowPage();
      break;
    case WindowState::Factory:
      if (factorySystem) factorySystem->ResetShowPage();
      break;
    case WindowState::Laboratory:
      if (laboratory) laboratory->ResetShowPage();
      break;
    case WindowState::Purifier:
      if (purifierSystem) purifierSystem->ResetShowPage();
      break;
    default:
      break;
  }
}

void UIMngr::CallMakingItem() {
  Inventory* inventory = Inventory::instance;
  // No crafting while an item is being dragged, so the inventory does not change under the piece
  // in hand.
  if (inventory && inventory->draggingItem) return;
  if (inventory) {
    // The selection and tooltip go before the craft changes the slots, and the action button is
    // refreshed after it.
    inventory->UnSelectInvenSlot();
    inventory->ShowTooltip(false);
  }
  switch (windowState) {
    case WindowState::Inventory:
      if (basicCraftSystem) basicCraftSystem->MakingItem();
      break;
    case WindowState::Craft:
      if (craftSystem) craftSystem->MakingItem();
      break;
    case WindowState::Factory:
      if (factorySystem) factorySystem->MakingItem();
      break;
    case WindowState::Laboratory:
      if (laboratory) laboratory->MakingItem();
      break;
    case WindowState::Purifier:
      if (purifierSystem) purifierSystem->MakingItem();
      break;
    default:
      break;
  }
  if (inventory) inventory->RefreshActButton();
}

void UIMngr::CallNotMakingItem() { feedback::Sound("ErrorSound"); }

// --- counters ----------------------------------------------------------------------

void UIMngr::FlyIcon(CoinIcon** ring, int count, int& index, int score) {
  CoinIcon* icon = ring[index];
  // Advances before the null check, so a missing icon doesn't block the ring. With five icons the
  // index runs 0 to 4 and then returns to 0.
  index = (index + 1) % count;
  if (!icon) {
    // Without its icon the money still reaches the balance.
    if (GameMngr* game = GameMngr::instance) {
      // The ring's address tells the currency: any ring other than the coin one is paid out as
      // rubies.
      if (ring == getCoinIcons.data())
        game->UpdateCoinAmount(score);
      else
        game->UpdateRubyAmount(score, true);
    }
    return;
  }
  // When more rewards arrive than there are icons, the oldest is reused in mid-flight. Its amount
  // is credited first, because StartMoving gives the icon a new score.
  if (icon->gameObject().activeSelf() && !icon->added) icon->ForceAdd();
  icon->transform().SetLocalPosition(eatCoinIconPos);
  icon->gameObject().SetActive(true);
  icon->StartMoving(score);
}

void UIMngr::ShowCoinIcon(int score) { FlyIcon(getCoinIcons.data(), kCoinIcons, eatCoinIndex, score); }

void UIMngr::ShowRubyIcon(int score) { FlyIcon(getRubyIcons.data(), kRubyIcons, eatRubyIndex, score); }

void UIMngr::CreditFlyingCoins() {
  // Covers both stages of flight: coins still on their way to the player, then the icons on their
  // way to the counter. The added flag keeps an icon that has already paid from paying twice.
  if (DropItemMngr::instance) DropItemMngr::instance->CreditFlyingCoins();
  for (CoinIcon* icon : getCoinIcons)
    if (icon && icon->gameObject().activeSelf() && !icon->added) icon->ForceAdd();
  for (CoinIcon* icon : getRubyIcons)
    if (icon && icon->gameObject().activeSelf() && !icon->added) icon->ForceAdd();
}

void UIMngr::UpdateBankLimitAmount() {
  bankCurAmount += 1;
  // The type combines two facts: 0 and 1 are below the limit, 2 and 3 have reached it, and the odd
  // ones mean cfAble is false. With a limit of 15, the 14th call still gives 0 or 1 and the 15th
  // gives 2 or 3.
  if (bankCurAmount < bankLimitAmount)
    bankLimitType = cfAble ? 0 : 1;
  else
    bankLimitType = cfAble ? 2 : 3;
  if (bankSystem) bankSystem->ResetBankLimitUI();
}

void UIMngr::MorningOpenBank() {
  bankCurAmount = 0;
  BuildMngr* build = BuildMngr::instance;
  if (!build || !build->bankOpen) {
    bankLimitType = 0;
    if (build) build->CallAllOpenBank(true);
  }
  // Gives back the option that CFOpenBank takes away in a default game.
  cfAble = true;
  if (bankSystem && Shown(UIWindow.bank)) bankSystem->ResetBankLimitUI();
}

void UIMngr::CFOpenBank() {
  bankCurAmount = 0;
  const bool normal = !GameMngr::instance || GameMngr::instance->defaultGame;
  // Type and cfAble are set as a pair that agrees with LoadAll: 1 with false in a default game, 0
  // with true otherwise. A missing GameMngr counts as a default game, as in Start.
  bankLimitType = normal ? 1 : 0;
  cfAble = !normal;
  if (bankSystem) bankSystem->ResetBankLimitUI();
  if (BuildMngr::instance) BuildMngr::instance->CallAllOpenBank(true);
}

void UIMngr::RefreshAnvilCoolTime() {
  if (!anvilWindow) return;
  // The text drops the fraction, and the bar shows the share still left: 60 of 120 fills half.
  // anvilCoolTime must not be 0.
  if (engine::Text* text = anvilWindow->coolTimeText.Get()) text->text = std::to_string(static_cast<int>(anvilTimeCount));
  if (anvilWindow->coolTimeBar) anvilWindow->coolTimeBar->SetFillAmount(anvilTimeCount / anvilCoolTime);
}

void UIMngr::CallAnvilCoolTime() {
  anvilFreeAble = false;
  // A count still running is stopped first; two at once would both lower anvilTimeCount and end
  // the wait early.
  StopRoutine("AnvilCoolTimeCounting");
  StartRoutine("AnvilCoolTimeCounting", AnvilCoolTimeCounting());
}

engine::Routine UIMngr::AnvilCoolTimeCounting() {
  anvilTimeCount = anvilCoolTime;
  if (anvilWindow && Shown(UIWindow.anvil)) {
    SetShown(anvilWindow->coolTimeObj, true);
    RefreshAnvilCoolTime();
  }
  while (true) {
    co_await delayFrame1;
    anvilTimeCount -= 1;
    // Asked again on each step, because the window can open or close during the wait. The count
    // goes on while it is closed, and the free use comes back either way.
    const bool shown = anvilWindow && Shown(UIWindow.anvil);
    if (shown) RefreshAnvilCoolTime();
    if (anvilTimeCount <= 0) {
      // Set before ResetWindow, so the window is rebuilt with the wait already over.
      anvilFreeAble = true;
      if (shown) {
        SetShown(anvilWindow->coolTimeObj, false);
        anvilWindow->ResetWindow();
      }
      co_return;
    }
  }
}

bool UIMngr::ShowGetKeyWindow() {
  const int level = GameMngr::instance ? GameMngr::instance->levelIndex : 0;
  // Reported on each call, even if the key was won before. For levelIndex 0 this is achievement 2,
  // while the stored key below ends in 1, the next level.
  if (Leaderboard::instance) Leaderboard::instance->SetAchievement(level + 2);
  const std::string key = std::string(SecretPrefsKey::BGLocked) + std::to_string(level + 1);
  const std::string stored = SecretPlayerPrefs::GetString(key, "0");
  int unlocked = 0;
  try {
    unlocked = std::stoi(stored);
  } catch (const std::exception&) {
    // A tampered value: the level counts as locked and is unlocked now.
    engine::Log::Error("UIMngr: stored \"" + key + "\" is not a number; the level is unlocked again");
  }
  if (unlocked != 0) return false;
  // Stored before the animation starts, so a second call during those two seconds finds the level
  // unlocked and returns false.
  SecretPlayerPrefs::SetString(key, "1");
  StartRoutine("GetKeyWindowAnimation", GetKeyWindowAnimation());
  return true;
}

// Runs outside the window frame: openedWindow is not set, so CloseAll neither closes this window
// nor is needed before it.
engine::Routine UIMngr::GetKeyWindowAnimation() {
  ShowWindow(UIWindow.getKeyWindow);
  SetShown(getKeyEffect, true);
  if (SoundMngr::instance) SoundMngr::instance->GetNewModeSound();
  co_await engine::Seconds{2.0f};
  SetShown(getKeyEffect, false);
  CloseWindow(UIWindow.getKeyWindow, windowAni.getKeyWindow, true);
}

void UIMngr::ShowGetBossPetWindow() {
  const int pet = GameMngr::instance ? GameMngr::instance->finalOpenPetID : -1;
  // Pet ids start at 45 and map straight onto the sprites: with three sprites, 45 to 47 are
  // accepted and 47 takes index 2. The -1 used without a GameMngr falls out here too.
  if (pet < 45 || pet >= 45 + static_cast<int>(bossPetSprites.size())) return;
  if (bossPetImage) bossPetImage->sprite = bossPetSprites[static_cast<size_t>(pet - 45)];
  SetShown(getBossPetWindow, true);
  SetShown(getKeyEffect, true);
  if (SoundMngr::instance) SoundMngr::instance->GetNewModeSound();
}

void UIMngr::CloseGetBossPetWindow() {
  if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
  SetShown(getBossPetWindow, false);
  SetShown(getKeyEffect, false);
}

void UIMngr::ShowBossTimer(bool on) {
  if (!bossTimer) return;
  if (on) {
    bossTimer->gameObject().SetActive(true);
    const float minutes = DV && DV->balanceMngr ? DV->balanceMngr->bossTimeLimit : 0.0f;
    // The balance value is in minutes and the timer is started in seconds, so 5 becomes 300.
    // Without balance data it starts at 0.
    bossTimer->StartTimeCount(minutes * 60);
  } else {
    bossTimer->CloseTimer();
  }
}

void UIMngr::ShowCameraAngleButton(bool show) {
  engine::GameObject* button = cameraAngleButton.Get();
  if (show) {
    if (button && !button->activeSelf()) button->SetActive(true);
    return;
  }
  // Runs on each hide request, even when the button is already hidden or missing.
  if (DV && DV->cameraShake) DV->cameraShake->ChangeCameraAngle(true);
  if (button && button->activeSelf()) button->SetActive(false);
}

void UIMngr::ChangeLanguage() {
  const int language = GameMngr::instance ? GameMngr::instance->languageIndex : 0;
  // Pairs each text with its row in table 0. The numbers are fixed here, so moving rows in that
  // table means changing them too. A row without a line leaves the text as it was.
  const std::pair<engine::Ref<engine::Text>*, int> rows[] = {
      {&textList.surviveDay, 32},   {&textList.sell, 33},         {&textList.buy, 34},
      {&textList.registerHome, 35}, {&textList.zombiePowerUp, 41}, {&textList.continuePlay, 36},
      {&textList.noAds, 65},        {&textList.free, 37},         {&textList.bankClosed, 38},
      {&textList.bankAgain, 39},    {&textList.bankTomorrow, 40}, {&textList.petUse, 233},
      {&textList.petClose, 234},
  };
  for (const auto& [field, row] : rows) {
    engine::Text* text = field->Get();
    if (!text) continue;
    if (const std::string* line = Language::Text(0, row, language)) text->text = *line;
  }
}

bool UIMngr::SaveAll() {
  SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return false;
  // An inactive timer writes nothing, so the record keeps the time it already had.
  if (bossTimer && bossTimer->gameObject().activeSelf()) record->timeRemaining = bossTimer->curTime;
  record->bankLimitType = bankLimitType;
  record->bankCurAmount = bankCurAmount;
  return true;
}

void UIMngr::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  if (record->calledBoss && bossTimer) {
    float remaining = record->timeRemaining;
    // The finite test is needed as well as the sign test, since NaN compares false with 0 and
    // would slip past the second.
    if (!std::isfinite(remaining) || remaining < 0) {
      engine::Log::Error("UIMngr: the saved boss time is not a time; the timer starts at 0");
      remaining = 0;
    }
    bossTimer->gameObject().SetActive(true);
    // The saved time is the timer's own curTime, so it goes back without the conversion from
    // minutes in ShowBossTimer.
    bossTimer->StartTimeCount(remaining);
  }
  bankLimitType = record->bankLimitType;
  if (bankLimitType < 0 || bankLimitType > 3) {
    engine::Log::Error("UIMngr: saved bank state " + std::to_string(bankLimitType) + " is not 0 to 3; the bank opens");
    bankLimitType = 0;
  }
  bankCurAmount = record->bankCurAmount >= 0 ? record->bankCurAmount : 0;
  // cfAble is not saved but read back from the type, as UpdateBankLimitAmount encodes it: 0 and 2
  // mean true, 1 and 3 false. It must follow the range check above, which may replace the type.
  cfAble = bankLimitType == 0 || bankLimitType == 2;
}

}  // namespace dv
