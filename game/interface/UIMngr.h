#pragma once
// The interface manager of the game scene: the window frame that keeps at most one
// in-game window open, the add-action button of the structure at the player, the
// range sphere, the refresh and make hooks of the crafting windows; the flying
// coin and ruby icons, the bank's daily limit, the anvil's cool-down, the key and
// boss-pet windows, the boss timer, the camera-angle button, the interface texts
// and its share of the save. One per game scene, on the object tagged "UIManager",
// reached as UIMngr::instance; rebuilt with every game scene.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class AnvilWindow;
class BankSystem;
class BasicCraftSystem;
class BossTimer;
class Btn_AddAct;
class CoinIcon;
class CraftSystem;
class DVSystem;
class FactorySystem;
class Laboratory;
class PurifierSystem;
class StorageSystem;
class UpgradeWindow;
class WindowOnOff;

class UIMngr : public engine::Behaviour {
 public:
  enum class WindowState { None = 0, Inventory = 1, Craft = 2, Factory = 3, Laboratory = 4, Bank = 5, Purifier = 6, Storage = 7 };

  // The window objects, set in the scene.
  struct UIWindowOBJ {
    engine::Ref<engine::GameObject> inventory, character, basicCraft, craft, factory, laboratory, bank, purifier,
        storage, upgradeBuild, anvil, settingHome, getKeyWindow;
  };
  // Their open and close animations, looked up at creation.
  struct UIWindowAni {
    WindowOnOff *inventory = nullptr, *character = nullptr, *basicCraft = nullptr, *craft = nullptr,
                *factory = nullptr, *laboratory = nullptr, *bank = nullptr, *purifier = nullptr, *storage = nullptr,
                *upgradeBuild = nullptr, *anvil = nullptr, *settingHome = nullptr, *getKeyWindow = nullptr;
  };
  struct TextGroup {
    engine::Ref<engine::Text> surviveDay, sell, buy, registerHome, zombiePowerUp, continuePlay, noAds, free, bankClosed,
        bankAgain, bankTomorrow, petUse, petClose;
  };

  static constexpr int kCoinIcons = 5;
  static constexpr int kRubyIcons = 3;

  static inline UIMngr* instance = nullptr;

  DVSystem* DV = nullptr;
  BasicCraftSystem* basicCraftSystem = nullptr;
  CraftSystem* craftSystem = nullptr;
  FactorySystem* factorySystem = nullptr;
  Laboratory* laboratory = nullptr;
  StorageSystem* storageSystem = nullptr;
  PurifierSystem* purifierSystem = nullptr;
  UpgradeWindow* upgradeWindow = nullptr;
  BankSystem* bankSystem = nullptr;
  AnvilWindow* anvilWindow = nullptr;
  WindowState windowState = WindowState::None;
  UIWindowOBJ UIWindow;
  UIWindowAni windowAni;
  TextGroup textList;
  BossTimer* bossTimer = nullptr;
  bool openedWindow = false;
  bool renewOpenedWindow = false;
  engine::Ref<engine::GameObject> blackScreen;
  int nearStructureID = -1;
  engine::Ref<engine::GameObject> nearStructureGO;
  engine::Ref<engine::GameObject> rangeSphereObj;
  engine::Ref<engine::GameObject> addActButton;
  engine::Ref<engine::GameObject> subAddActButton;
  Btn_AddAct* btn_AddAct = nullptr;
  engine::Image* unlockLevelImage = nullptr;
  engine::Ref<engine::GameObject> getKeyEffect;
  engine::Ref<engine::GameObject> getBossPetWindow;
  engine::Image* bossPetImage = nullptr;
  std::vector<engine::SpritePtr> bossPetSprites;
  engine::Ref<engine::GameObject> cameraAngleButton;
  engine::Transform* coinDstn = nullptr;
  engine::Ref<engine::GameObject> coinIconGroup;
  std::array<CoinIcon*, kCoinIcons> getCoinIcons{};
  engine::Vector3 eatCoinIconPos{0, 110, 0};
  int eatCoinIndex = 0;
  engine::Transform* rubyDstn = nullptr;
  engine::Ref<engine::GameObject> rubyIconGroup;
  std::array<CoinIcon*, kRubyIcons> getRubyIcons{};
  int eatRubyIndex = 0;
  int bankLimitType = 0;
  int bankLimitAmount = 15;
  int bankCurAmount = 0;
  bool cfAble = true;
  bool anvilFreeAble = true;
  float anvilCoolTime = 120;
  float anvilTimeCount = 0;
  engine::Seconds delayFrame1{1.0f};
  engine::Ref<engine::GameObject> durChestIcon;
  engine::Ref<engine::GameObject> durShoesIcon;

  void Awake() override;
  void Start() override;

  // The window frame: each Show is a toggle.
  void ShowInventory();
  void ShowCrafting();
  void ShowFactory();
  void ShowLaboratory();
  void ShowBank();
  void ShowPurifier();
  void ShowStorage();
  void ShowUpgradeWindow();
  void ShowAnvilWindow();
  void ShowHomeWindow();
  void CloseAll(bool ani);
  void CloseStorage(engine::GameObject* obj);

  void ShowButtonAddAct(int id, engine::GameObject* structure);
  void HideButtonAddAct();
  void ShowRangeSphere();
  void SetForwardArea(int id, engine::GameObject* structure);
  bool ReturnSameIDNearOBJ(int id) const;
  bool ReturnSameNearOBJ(const engine::GameObject* obj) const;
  void RenewalActButton();
  void CallRenewalCraft();
  void CallMakingItem();
  void CallNotMakingItem();

  // Counters and small windows.
  void ShowCoinIcon(int score);
  void ShowRubyIcon(int score);
  void UpdateBankLimitAmount();
  void MorningOpenBank();
  void CFOpenBank();
  void CallAnvilCoolTime();
  bool ShowGetKeyWindow();
  void ShowGetBossPetWindow();
  void CloseGetBossPetWindow();
  void ShowBossTimer(bool on);
  void ShowCameraAngleButton(bool show);
  bool SaveAll();
  void LoadAll();
  void ChangeLanguage();
  // Money still flying to its counter (icons, and coins flying to the player) is
  // credited now: called before the game is saved or left.
  void CreditFlyingCoins();

 private:
  void ShowWindow(const engine::Ref<engine::GameObject>& window);
  void CloseWindow(const engine::Ref<engine::GameObject>& window, WindowOnOff* animation, bool ani);
  bool Shown(const engine::Ref<engine::GameObject>& window) const;
  // Opening one of the stateful windows: the previous one closed as its row says.
  void OpenStateful(WindowState state, std::initializer_list<const engine::Ref<engine::GameObject>*> shown,
                    bool closePreviousAnimated);
  void CloseState(WindowState state, bool ani);
  void TakeIcons(const engine::Ref<engine::GameObject>& group, CoinIcon** icons, int count);
  void FlyIcon(CoinIcon** ring, int count, int& index, int score);
  void RefreshAnvilCoolTime();
  engine::Routine AnvilCoolTimeCounting();
  engine::Routine GetKeyWindowAnimation();
};

}  // namespace dv
