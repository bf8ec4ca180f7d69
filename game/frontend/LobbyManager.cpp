/*
 * Runs the lobby's windows as a small state machine. lobbyState names the main window that is
 * open, while onMessage and onRubyShop mark layers above it. Most window methods are toggles that
 * read the window's visibility and then update the window and its state together, so calling one
 * again closes what it opened. CloseAll relies on this: it finds the topmost layer and calls that
 * layer's own method. Awake finds the neighbouring components and loads the wallet and level, and
 * OnDestroy books gains that are still being counted up.
 */
#include "game/frontend/LobbyManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Format.h"
#include "engine/platform/Links.h"
#include "engine/resources/Settings.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/LobbyBGSetting.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/frontend/SettingWindow.h"
#include "game/services/GoogleConnect.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

bool AdPlaying() { return OvaroAdsScript::instance && OvaroAdsScript::instance->cfPlay; }

// The lifetime coins come back from the store and from the cloud: text that is not a
// whole number, or a negative one, counts as no coins.
int64_t ReadLifetimeCoins() {
  const auto coins = ParseDecimalInt64(SecretPlayerPrefs::GetString(SecretPrefsKey::AccrueTotalCoin, "0"));
  return coins && *coins > 0 ? *coins : 0;
}

}  // namespace

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Reads the object's own active flag; an empty reference counts as hidden, so a toggle on it takes
// the opening branch.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o && o->activeSelf();
}

void LobbyManager::Awake() {
  // An instance that is already bound is not replaced.
  if (!instance) BindInstance(instance);
  if (!lobbyBGSetting) lobbyBGSetting = GetComponent<LobbyBGSetting>();
  soundMngr = engine::OnTagged<LobbySoundMngr>("SoundManager");
  choiceActorMngr = GetComponent<ChoiceActorMngr>();
  settingWindow = engine::OnTagged<SettingWindow>("Button_Action");
  LoadWallet();
  CalculationEXP();
}

void LobbyManager::Start() {
  lobbyState = LobbyState::None;
  onRubyShop = false;
  onMessage = false;
  // Registers both outcomes of the ruby ad. The callbacks capture this lobby object, so each new
  // lobby has to register its own.
  if (OvaroAdsScript::instance)
    OvaroAdsScript::instance->SetFeature(
        AdState::GetRuby, *this, [this] { ShowGetRubyWindow(); }, [this] { FailAd_GetRuby(); });
}

void LobbyManager::ShowScrollModelWindow(int page) {
  if (soundMngr) soundMngr->ButtonDownSound();
  if (scrollModelMngr) scrollModelMngr->ShowScrollWindow(page);
  lobbyState = LobbyState::ScrollModel;
}

void LobbyManager::CloseScrollModelWindow() {
  if (soundMngr) soundMngr->ButtonDownSound();
  if (scrollModelMngr) scrollModelMngr->CloseScrollWindow();
  lobbyState = LobbyState::None;
}

void LobbyManager::CallSaveToCloud() {
  if (GoogleConnect::instance) GoogleConnect::instance->SaveToCloud(true);
}

void LobbyManager::CallSaveToCloudNoUI() {
  if (GoogleConnect::instance) GoogleConnect::instance->SaveToCloud(false);
}

void LobbyManager::CallLoadFromCloud() {
  if (GoogleConnect::instance) GoogleConnect::instance->LoadFromCloud(true);
}

std::string LobbyManager::HelpSite(int language) {
  return language == 1 ? engine::Settings::GetString(kHelpForumSetting, "https://forum.delvestead.example/ko")
                       : engine::Settings::GetString(kHelpSiteSetting, "https://delvestead.example/help");
}

void LobbyManager::ShowHelpSite() {
  if (soundMngr) soundMngr->ButtonDownSound();
  engine::Links::OpenURL(HelpSite(languageIndex));
}

void LobbyManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Backspace))
    CloseAll(true);
}

void LobbyManager::OnDestroy() {
  // Leaving the lobby ends its routines; a gain still counting up is not lost.
  if (pendingRuby_ != 0) {
    // The balance does not yet contain the pending part: with 20 rubies held and 5 still to count,
    // 25 is stored. Clearing the pending amount afterwards keeps it from being added twice.
    secretRuby.Set(secretRuby.GetInt() + pendingRuby_);
    StoreRuby();
    pendingRuby_ = 0;
  }
  if (pendingCredit_ != 0) {
    secretCredit.Set(secretCredit.GetInt() + pendingCredit_);
    StoreCredit();
    pendingCredit_ = 0;
  }
}

// The new-game and custom-game windows are refused while the shown character is locked.
void LobbyManager::ToggleCharacterWindow(const engine::Ref<engine::GameObject>& window, LobbyState state) {
  if (actorLocked) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  if (soundMngr) soundMngr->ButtonDownSound();
  // The window's real visibility decides the direction, not lobbyState. Unlike ToggleWithDimmer,
  // this leaves the black screen alone.
  const bool open = !IsShown(window);
  SetShown(window, open);
  lobbyState = open ? state : LobbyState::None;
}

void LobbyManager::ShowNewGameWindow() { ToggleCharacterWindow(windowList.newGameWindow, LobbyState::NewGame); }

void LobbyManager::ShowLoadGameWindow() {
  if (soundMngr) soundMngr->ButtonDownSound();
  if (IsShown(windowList.loadGameWindow)) {
    // While an ad plays the window stays open and lobbyState keeps its value; the button sound has
    // already played by then.
    if (AdPlaying()) return;
    SetShown(blackScreen, false);
    SetShown(windowList.loadGameWindow, false);
    lobbyState = LobbyState::None;
  } else {
    SetShown(blackScreen, true);
    SetShown(windowList.loadGameWindow, true);
    lobbyState = LobbyState::LoadGame;
  }
}

void LobbyManager::ShowCustomGameWindow() {
  ToggleCharacterWindow(windowList.customGameWindow, LobbyState::CustomGame);
}

void LobbyManager::ShowSettingWindow() {
  if (soundMngr) soundMngr->ButtonDownSound();
  if (IsShown(windowList.settingWindow)) {
    // Settings are saved on closing, and since CloseAll closes the window through this same
    // method, the back key saves them too.
    if (settingWindow) settingWindow->SaveSetting();
    SetShown(blackScreen, false);
    SetShown(windowList.settingWindow, false);
    lobbyState = LobbyState::None;
  } else {
    SetShown(blackScreen, true);
    SetShown(windowList.settingWindow, true);
    lobbyState = LobbyState::Setting;
  }
}

void LobbyManager::ToggleWithDimmer(const engine::Ref<engine::GameObject>& window, LobbyState state) {
  if (soundMngr) soundMngr->ButtonDownSound();
  const bool open = !IsShown(window);
  SetShown(window, open);
  SetShown(blackScreen, open);
  lobbyState = open ? state : LobbyState::None;
}

void LobbyManager::ShowInfoWindow() { ToggleWithDimmer(windowList.infoWindow, LobbyState::Info); }
void LobbyManager::ShowManualWindow() { ToggleWithDimmer(windowList.manualWindow, LobbyState::Manual); }

void LobbyManager::ShowExitWindow() {
  if (soundMngr) soundMngr->ButtonDownSound();
  const bool open = !IsShown(windowList.exitWindow);
  SetShown(windowList.exitWindow, open);
  SetShown(blackScreen, open);
  // The exit window counts as a message box and leaves lobbyState unchanged, so a second press of
  // the back key closes it through the onMessage branch of CloseAll.
  onMessage = open;
}

void LobbyManager::ShowBuyActorWindow(bool on) {
  if (soundMngr) soundMngr->ButtonDownSound();
  SetShown(blackScreen, on);
  SetShown(windowList.buyActorWindow, on);
  onMessage = on;
}

void LobbyManager::CloseGetRubyWindow() {
  SetShown(windowList.getRubyWindow, false);
  onMessage = false;
}

void LobbyManager::OnSaveRemoveMessage(int gameState) {
  // Exactly one confirm button is shown: 1 picks the custom game, 2 the custom game with an ad,
  // and every other value the default game. All three are set each time, so no button remains from
  // an earlier call.
  SetShown(OKBTN_CustomGameAd, gameState == 2);
  SetShown(OKBTN_CustomGame, gameState == 1);
  SetShown(OKBTN_DefaultGame, gameState != 1 && gameState != 2);
  if (soundMngr) soundMngr->ButtonDownSound();
  SetShown(blackScreen, true);
  SetShown(windowList.saveRemoveMessage, true);
  onMessage = true;
}

void LobbyManager::OffSaveRemoveMessage() {
  if (soundMngr) soundMngr->ButtonDownSound();
  SetShown(blackScreen, false);
  SetShown(windowList.saveRemoveMessage, false);
  onMessage = false;
}

// Handles one layer per call, from the top down: message box, ruby shop, then main window. The
// exit argument is true for the back key; it allows the exit window to open when nothing else is
// open.
void LobbyManager::CloseAll(bool exit) {
  if (AdPlaying()) return;
  if (onMessage) {
    // Applies only when the call is not from the back key and the credit shop is shown. The
    // ruby-sale and credit-purchase boxes are then handled by ShowCreditShopWindow, whereas the
    // back key closes just the box.
    const bool inShop = !exit && IsShown(windowList.creditShopWindow);
    if (IsShown(windowList.exitWindow)) {
      ShowExitWindow();
    } else if (IsShown(windowList.sellRubyMessage)) {
      if (inShop) ShowCreditShopWindow();
      else ShowSellRubyMessage(false);
    } else if (IsShown(windowList.sellCreditMessage)) {
      ShowSellCreditMessage(false);
    } else if (IsShown(windowList.saveRemoveMessage)) {
      OffSaveRemoveMessage();
    } else if (IsShown(windowList.buyActorWindow)) {
      ShowBuyActorWindow(false);
    } else if (IsShown(windowList.getRubyWindow)) {
      CloseGetRubyWindow();
    } else if (IsShown(windowList.buyCreditMessage)) {
      if (inShop) ShowCreditShopWindow();
      else ShowBuyCreditMessage(false);
    }
    // As long as onMessage is set, the shop and the main window below are not reached.
    return;
  }
  if (onRubyShop) {
    ShowCreditShopWindow();
    return;
  }
  switch (lobbyState) {
    case LobbyState::None:
      if (exit) ShowExitWindow();
      break;
    case LobbyState::NewGame: ShowNewGameWindow(); break;
    case LobbyState::LoadGame: ShowLoadGameWindow(); break;
    case LobbyState::CustomGame: ShowCustomGameWindow(); break;
    case LobbyState::Setting: ShowSettingWindow(); break;
    case LobbyState::Info: ShowInfoWindow(); break;
    case LobbyState::Manual: ShowManualWindow(); break;
    case LobbyState::ScrollModel:
      // Not while a draw runs: its machine, its result and its prize would be cut off.
      if (!scrollModelMngr || !scrollModelMngr->IsDrawing()) CloseScrollModelWindow();
      break;
  }
}

// Each level costs twice the one before. With levelPerCoin at 4000, 30000 coins pay 4000, 8000 and
// 16000, which gives level 3 with 2000 left of the 32000 needed next, so the bar fills to 0.0625.
void LobbyManager::CalculationEXP() {
  expPoint = ReadLifetimeCoins();
  playerLevel = 0;
  int64_t rest = expPoint;
  int64_t need = levelPerCoin;
  // The need > 0 test matters because levelPerCoin is a public field: at zero, doubling would
  // never raise the cost and the loop would not end. The bar's division below is guarded for the
  // same reason.
  while (need > 0 && rest >= need) {
    rest -= need;
    need *= 2;
    ++playerLevel;
  }
  if (engine::Text* t = levelText.Get()) t->text = engine::FormatInt(playerLevel) + " LEVEL";
  if (engine::Image* bar = expBar.Get()) bar->SetFillAmount(need > 0 ? static_cast<float>(static_cast<double>(rest) / static_cast<double>(need)) : 0.0f);
  if (engine::Text* t = expText.Get()) t->text = engine::FormatInt(rest) + " / " + engine::FormatInt(need);
}

// Switches only visibility; the wording stays as CalculationEXP last wrote it.
void LobbyManager::ShowEXPText(bool on) {
  if (engine::Text* t = expText.Get()) t->SetEnabled(on);
}

void LobbyManager::ExitGame() { engine::Application::Quit(); }

}  // namespace dv
