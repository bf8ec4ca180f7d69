#pragma once
// The single controller of the lobby: its windows and the dimmer behind them, which
// main window and message box are open, the back key, the player level from the
// lifetime coins, and the wallet of rubies and credits (LobbyWallet.cpp). Every
// other lobby component reaches it through `instance`. Rebuilt with every lobby
// visit; it sits on the lobby's object tagged "GameManager".
#include <array>
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/SecretInt.h"

namespace dv {

class ChoiceActorMngr;
class ChoiceLevelWindow;
class CustomModeSettingMngr;
class FadeInOut;
class FreeRubyTimer;
class GetRubyAction;
class ScrollModelMngr;
class LoadLevelWindow;
class LobbyBGSetting;
class LobbySoundMngr;
class SettingWindow;

enum class LobbyState { None = 0, NewGame = 1, LoadGame = 2, CustomGame = 3, Setting = 4, Info = 5, Manual = 6, ScrollModel = 7 };

class LobbyManager : public engine::Behaviour {
 public:
  struct WindowGroup {
    engine::Ref<engine::GameObject> newGameWindow, loadGameWindow, customGameWindow, settingWindow, infoWindow,
        manualWindow, creditShopWindow, buyActorWindow, getRubyWindow, sellRubyMessage, sellCreditMessage,
        buyCreditMessage, saveRemoveMessage, exitWindow;
  };
  // The lobby's texts that follow the language (ChangeLanguage); an element the
  // scene left empty is skipped.
  struct TextGroup {
    engine::Ref<engine::Text> tapText;
    std::array<engine::Ref<engine::Text>, 2> newGameText;
    std::array<engine::Ref<engine::Text>, 3> continueText;
    engine::Ref<engine::Text> startText;
    std::array<engine::Ref<engine::Text>, 5> addItemTexts;
    engine::Ref<engine::Text> freeRubyText, noAdsText, loadNoAdsText, buyActorMent, sellMent, saveRemoveMent, quitMent,
        loadNow, select, creditShopText, sellCreditMent, confirmCreditMent, getHatText, getPetText, newText,
        tryAgainMent, customModeText, resetText, lastSettingText, shortNoAdText;
    std::array<engine::Ref<engine::Text>, 2> useCurHatPetInGame;
  };
  // The notice that the continue files are not part of the cloud record.
  static constexpr const char* kNoSaveFileKorean = "게임 이어하기 파일은 저장되지 않습니다.";
  static constexpr const char* kNoSaveFileOther = "'Continue  files(Save files)' is not saved.";

  static inline LobbyManager* instance = nullptr;

  LobbyBGSetting* lobbyBGSetting = nullptr;
  ChoiceLevelWindow* choiceLevelWindow = nullptr;
  bool choiceLevelSetting = false;
  LoadLevelWindow* loadLevelWindow = nullptr;
  ChoiceActorMngr* choiceActorMngr = nullptr;
  CustomModeSettingMngr* customModeMngr = nullptr;
  LobbySoundMngr* soundMngr = nullptr;
  SettingWindow* settingWindow = nullptr;
  FadeInOut* fadeInOut = nullptr;  // set in the scene when it has a fader
  FreeRubyTimer* freeRubyTimer = nullptr;
  GetRubyAction* getRubyAction = nullptr;
  ScrollModelMngr* scrollModelMngr = nullptr;
  LobbyState lobbyState = LobbyState::None;
  bool onRubyShop = false;
  // One flag for every message box, not a count: closing any box clears it.
  bool onMessage = false;
  int defaultRuby = 20;
  int defaultCredit = 3000;
  bool actorLocked = false;
  int lockActorPrice = 50;
  // The lifetime coins can pass 32 bits, so the level arithmetic does not stop there.
  int64_t expPoint = 0;
  int playerLevel = 0;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Image> expBar;
  engine::Ref<engine::Text> expText;
  int levelPerCoin = 4000;
  WindowGroup windowList;
  engine::Ref<engine::GameObject> blackScreen;
  engine::Ref<engine::GameObject> OKBTN_DefaultGame, OKBTN_CustomGame, OKBTN_CustomGameAd;
  int languageIndex = 0;
  // The first for English and Korean, the second for every other language.
  std::array<engine::FontPtr, 2> languageFont;
  TextGroup textList;
  engine::Ref<engine::Text> noSaveFileText;

  // The wallet.
  engine::Ref<engine::Animator> rubyGroupAni;
  SecretInt secretRuby;
  engine::Ref<engine::Text> rubyAmountText;
  int tempTotalRuby = 0;
  engine::Ref<engine::Animator> creditGroupAni;
  SecretInt secretCredit;
  engine::Ref<engine::Text> creditAmountText;
  int tempTotalCredit = 0;
  int changeRuby = 0;
  int changeCredit = 0;

  engine::Color errorTextColor{0.86f, 0.2f, 0.16f};
  engine::Color transColor{1, 1, 1, 0.35f};
  engine::Color customBtnColor{0.55f, 0.85f, 1.0f};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Window toggles.
  void ShowNewGameWindow();
  void ShowLoadGameWindow();
  void ShowCustomGameWindow();
  void ShowSettingWindow();
  void ShowInfoWindow();
  void ShowManualWindow();
  void ShowExitWindow();
  void ShowBuyActorWindow(bool on);
  void CloseGetRubyWindow();
  // The hat and pet collection: a page (1 hats, 2 pets, 3 the draws) and closing it.
  void ShowScrollModelWindow(int page);
  void CloseScrollModelWindow();
  void OnSaveRemoveMessage(int gameState);
  void OffSaveRemoveMessage();
  // The back key's rule: closes the first thing open, or opens the exit window.
  void CloseAll(bool exit);

  // Puts `languageIndex` into the lobby's texts, fonts and sizes, the character
  // information, the hat and pet names and the custom-game window.
  void ChangeLanguage();
  // The start-item labels' sizes in a language.
  static std::array<int, 5> AddItemTextSizes(int language);

  void CalculationEXP();
  void ShowEXPText(bool on);
  // Opens the help page in the browser: the game's forum for Korean, the makers'
  // page for every other language; both addresses are settings.
  void ShowHelpSite();
  static std::string HelpSite(int language);
  static constexpr const char* kHelpSiteSetting = "links.helpSite";
  static constexpr const char* kHelpForumSetting = "links.helpForum";
  void ExitGame();
  // The cloud save, through the lobby's games-service connection.
  void CallSaveToCloud();
  void CallSaveToCloudNoUI();
  void CallLoadFromCloud();
  // A refresh after the stored preferences changed under the lobby (a cloud load).
  template <class Function>
  void MergeDataFromPlayerPrefs(Function function) {
    MergeData();
    function();
  }

  // The wallet (LobbyWallet.cpp).
  void LoadWallet();
  void SetRubyMoney(int amount);
  void SetCreditMoney(int amount, bool progress);
  engine::Routine AddRubyMoney(int amount, float speed);
  engine::Routine AddCreditMoney(int amount, float speed);
  engine::Routine FastAddRubyMoney(int amount, float speed);
  engine::Routine FastAddCreditMoney(int amount, float speed);
  engine::Routine DelaySetRubyMoney(int amount);
  void ShowAd_GetRuby();
  void ShowGetRubyWindow();
  void FailAd_GetRuby();
  int RandomRubyAmount();
  void ShowSellRubyMessage(bool on);
  void ShowSellCreditMessage(bool on);
  void ShowBuyCreditMessage(bool on);
  void ShowCreditShopWindow();
  void ConfirmBuyCredit(int ruby);
  void BuyCredit();
  int GetChangeRuby() const { return changeRuby; }
  int GetChangeCredit() const { return changeCredit; }
  static int CreditOffer(int ruby);
  void DrawRubyCounter(int64_t value);
  void DrawCreditCounter(int64_t value);

 private:
  enum class Currency { Ruby, Credit };
  engine::Routine CountUp(Currency currency, int amount, float speed, bool fast);
  void ShowShortMessage(const engine::Ref<engine::GameObject>& box, bool on);
  void ToggleCharacterWindow(const engine::Ref<engine::GameObject>& window, LobbyState state);
  void ToggleWithDimmer(const engine::Ref<engine::GameObject>& window, LobbyState state);
  void MergeData();
  void StoreRuby();
  void StoreCredit();
  void RenewStartItems();
  // What running count-ups have still to add: a count-up cut short by leaving the
  // lobby stores it all the same.
  int pendingRuby_ = 0;
  int pendingCredit_ = 0;
};

// A lobby window object shown or hidden; an empty reference is left alone.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
bool IsShown(const engine::Ref<engine::GameObject>& object);

}  // namespace dv
