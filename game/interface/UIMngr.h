#pragma once
// The interface manager: which window is open, the add-action button's structure,
// the black screen behind the pause and game-over windows, the boss-pet window,
// and the bank's count of the day with its saved share. One per game scene, on the object
// tagged "UIManager", reached as UIMngr::instance.
//
// So far the windows are states: each Show* toggles its window's state and
// openedWindow, so the add-action button's dispatch works now; the windows
// themselves come with the interface's own work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class Btn_AddAct;

class UIMngr : public engine::Behaviour {
 public:
  enum class WindowState {
    None,
    Home,
    Crafting,
    Storage,
    Purifier,
    Factory,
    Bank,
    Laboratory,
    Anvil,
    Upgrade,
  };

  static inline UIMngr* instance = nullptr;

  bool openedWindow = false;
  WindowState windowState = WindowState::None;
  bool renewOpenedWindow = false;  // the anvil window is open and follows the held tool
  int nearStructureID = -1;        // the add-action button's structure item id
  engine::Ref<engine::GameObject> nearStructureGO;
  engine::Ref<engine::GameObject> blackScreen;
  engine::Ref<engine::GameObject> addActButton;
  engine::Ref<engine::GameObject> doorButton;
  engine::Ref<engine::GameObject> rangeSphere;
  Btn_AddAct* btnAddAct = nullptr;
  engine::Ref<engine::GameObject> getBossPetWindow;
  // The bank's state of the day: 0 or 1 open (with or without the advertisement's
  // reopening left), 2 or 3 used up; and how often it was used today.
  int bankLimitType = 0;
  int bankCurAmount = 0;
  bool cfAble = true;
  float timeRemaining = 0;  // the boss timer's, kept for it in the save

  void Awake() override;
  // A continued game's share comes back at the scene start.
  void Start() override;

  void LoadAll();
  bool SaveAll();
  // The bank's daily reset, every morning.
  void MorningOpenBank();
  void ShowGetBossPetWindow();
  void CloseGetBossPetWindow();

  // Closes every window, with its closing animation when `animate`.
  void CloseAll(bool animate);
  void ShowHomeWindow() { Toggle(WindowState::Home); }
  void ShowCrafting() { Toggle(WindowState::Crafting); }
  void ShowStorage() { Toggle(WindowState::Storage); }
  void ShowPurifier() { Toggle(WindowState::Purifier); }
  void ShowFactory() { Toggle(WindowState::Factory); }
  void ShowBank() { Toggle(WindowState::Bank); }
  void ShowLaboratory() { Toggle(WindowState::Laboratory); }
  void ShowAnvilWindow() { Toggle(WindowState::Anvil); }
  void ShowUpgradeWindow() { Toggle(WindowState::Upgrade); }
  // The range sphere of the structure at nearStructureGO.
  void ShowRangeSphere();
  // The refresh of the open crafting-type window after an inventory change.
  void CallRenewalCraft() {}
  // The open anvil window follows the newly held tool.
  void RenewalActButton() {}

  // The level's key: grants its achievement and unlocks the next level once;
  // false when that level was already unlocked.
  bool ShowGetKeyWindow();

  // Shows the add-action button for structure `structure` of item `id` (and the
  // door button for a door); a new id changes its icon.
  void ShowButtonAddAct(int id, engine::GameObject* structure);
  // Hides both buttons; the id stays.
  void HideButtonAddAct();

 private:
  void Toggle(WindowState window);
};

}  // namespace dv
