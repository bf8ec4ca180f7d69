#include "support/FrontWalk.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneIndex.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/LoadLevelWindow.h"
#include "game/scenes/Scenes.h"

namespace dvtest {
namespace {

void Frames(int n) { engine::FrameLoop::StepFrames(n, 1.0f / 60.0f); }
void Seconds(float s) { engine::FrameLoop::StepSeconds(s, 1.0f / 60.0f); }

bool Under(const engine::GameObject& go, const std::string& ancestor) {
  if (ancestor.empty()) return true;
  for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
    if (t->gameObject().name() == ancestor) return true;
  return false;
}

// The shown button of that name (under an object named `within`, when given).
engine::GameObject* ShownButton(const std::string& name, const std::string& within) {
  for (engine::Button* b : engine::World::Get().FindObjectsOfType<engine::Button>(false))
    if (b->gameObject().activeInHierarchy() && b->gameObject().name() == name && Under(b->gameObject(), within))
      return &b->gameObject();
  return nullptr;
}

// A mouse click on the middle of the button, as a player makes it.
bool Click(const std::string& name, const std::string& within = {}) {
  engine::GameObject* go = ShownButton(name, within);
  EXPECT_NE(go, nullptr) << "no shown button " << name << " in " << within;
  if (!go) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(&go->transform());
  if (!rect) return false;
  const engine::Rect r = rect->worldRect();
  const engine::InputScript script = engine::InputScript().Click({r.x + r.width / 2, r.y + r.height / 2});
  engine::InputSource::Play(script);
  Frames(script.frameCount() + 1);
  return true;
}

bool ReachScene(int buildIndex, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
    if (engine::SceneManager::GetActiveSceneIndex() == buildIndex) return true;
    Frames(1);
  }
  return engine::SceneManager::GetActiveSceneIndex() == buildIndex;
}

}  // namespace

void WalkFront(int language, const std::function<void(const std::string& stop)>& atEachStop) {
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("Language", language);

  engine::SceneManager::LoadScene(dv::kSplashScene);
  Frames(1);
  atEachStop("splash");
  ASSERT_TRUE(ReachScene(dv::kLobbyScene, 5.0f));
  Seconds(1.6f);
  atEachStop("lobby: tap to start");
  Click("TapImage");
  Seconds(1.3f);
  atEachStop("lobby");

  Click("Btn_Info", "ActorUIGroup");
  atEachStop("lobby: stats panel");
  Click("Btn_Right", "ActorUIGroup");
  Frames(2);
  atEachStop("lobby: a locked character");
  // The unlock asks first when the player's level allows it.
  if (ShownButton("Btn_Unlock", "LockedPanel")) {
    Click("Btn_Unlock", "LockedPanel");
    if (ShownButton("Btn_Cancel", "BuyActorWindow")) {
      atEachStop("buy character");
      Click("Btn_Cancel", "BuyActorWindow");
    }
  }
  Click("Btn_Left", "ActorUIGroup");
  Click("Btn_Info", "ActorUIGroup");

  // A game saved on the Forest and a custom game saved, shown by the continue and
  // custom game windows.
  dv::EnsureRunHolders();
  for (dv::SaveData* slot : {&dv::SaveDataMngr::instance->SaveDataList.at(0), &dv::SaveDataMngr::instance->customSaveData}) {
    slot->saved = true;
    slot->modeType = slot == &dv::SaveDataMngr::instance->customSaveData ? 1 : 0;
    slot->levelIndex = 0;
    slot->dayCount = 7;
    slot->totalCoin = 1234;
    slot->time = 3723.0f;
  }

  // The windows the lobby's buttons open, each closed again.
  struct Window {
    const char* stop;
    const char* open;
    const char* window;
    const char* close;
  };
  const Window windows[] = {
      {"settings", "Btn_Setting", "SettingWindow", "Btn_Close"},
      {"info", "Btn_InfoWindow", "InfoWindow", "Btn_Close"},
      {"manual", "Btn_Manual", "ManualWindow", "Btn_Close"},
      {"quit", "Btn_Exit", "ExitWindow", "Btn_No"},
      {"continue", "Btn_Continue", "LoadGameWindow", "Btn_Close"},
      {"custom game", "Btn_CustomGame", "CustomGameWindow", "Btn_Close"},
      {"credit shop", "Btn_CreditShop", "CreditShopWindow", "Btn_Close"},
  };
  for (const Window& w : windows) {
    if (!Click(w.open)) continue;
    Frames(2);
    atEachStop(w.stop);
    Click(w.close, w.window);
    Frames(2);
  }

  // The continue window while its cool-down runs.
  engine::PlayerPrefs::SetInt(dv::LoadLevelWindow::kCoolTimeKey, 1);
  engine::PlayerPrefs::SetString(dv::LoadLevelWindow::kLastLoadTimeKey, engine::WallClock::ToText(engine::WallClock::Now()));
  Click("Btn_Continue");
  Frames(2);
  atEachStop("continue while cooling down");
  Click("Btn_Close", "LoadGameWindow");
  engine::PlayerPrefs::SetInt(dv::LoadLevelWindow::kCoolTimeKey, 0);

  // Buying credit from the shop: too dear first, then the exchange's confirmation.
  Click("Btn_CreditShop");
  Click("Offer_100", "CreditShopWindow");
  atEachStop("not enough rubies");
  if (ShownButton("Btn_OK", "SellRubyMessage")) Click("Btn_OK", "SellRubyMessage");
  if (ShownButton("Btn_Close", "CreditShopWindow")) Click("Btn_Close", "CreditShopWindow");
  Click("Btn_CreditShop");
  for (engine::Button* b : engine::World::Get().FindObjectsOfType<engine::Button>(false))
    if (b->gameObject().activeInHierarchy() && b->gameObject().name().rfind("Offer_", 0) == 0) {
      Click(b->gameObject().name(), "CreditShopWindow");
      break;
    }
  atEachStop("buy credit");
  if (ShownButton("Btn_Cancel", "BuyCreditMessage")) Click("Btn_Cancel", "BuyCreditMessage");
  if (ShownButton("Btn_Close", "CreditShopWindow")) Click("Btn_Close", "CreditShopWindow");

  // The free ruby: the advertisement, then the reward.
  Click("Btn_FreeRuby");
  Seconds(1.0f);
  atEachStop("free ruby");
  if (ShownButton("Btn_OK", "GetRubyWindow")) Click("Btn_OK", "GetRubyWindow");
  Seconds(0.5f);

  // The games service's buttons while not signed in.
  for (const char* service : {"Btn_Cloud Save", "Btn_Cloud Load", "Btn_Achievements", "Btn_Leaderboards"}) {
    Click(service);
    Seconds(0.3f);
    atEachStop(std::string("lobby after ") + service);
  }

  // The collection's pages and the capsule machines, with one draw.
  Click("Btn_Collection");
  Seconds(0.5f);
  for (const char* page : {"Btn_Hat", "Btn_Pet"}) {
    Click(page, "ScrollModelWindow");
    Seconds(0.5f);
    atEachStop(std::string("collection ") + page);
  }
  Click("Btn_Back", "ScrollModelWindow");
  Seconds(0.5f);
  Click("Btn_Capsule");
  Seconds(0.5f);
  atEachStop("capsule machines");
  Click("Btn_BuyHat", "DiceUI");
  for (int i = 0; i < 600 && !ShownButton("Btn_OK", "ResultUI"); ++i) Frames(1);
  atEachStop("capsule draw");
  if (ShownButton("Btn_OK", "ResultUI")) Click("Btn_OK", "ResultUI");
  Seconds(0.5f);
  if (ShownButton("Btn_Back", "ScrollModelWindow")) Click("Btn_Back", "ScrollModelWindow");
  Seconds(0.5f);

  // The new game: the level cards, the start items; its start opens the intro.
  Click("Btn_NewGame");
  Frames(2);
  atEachStop("new game");
  Click("AddItem_0", "AddItemSlots");
  Click("AddItem_3", "AddItemSlots");
  atEachStop("new game with start items");
  Click("Btn_Start", "NewGameWindow");
  // The draw spent the credits the start items need: the shop's notice, then a
  // start without them.
  if (ShownButton("Btn_OK", "SellCreditMessage")) {
    atEachStop("not enough credits");
    Click("Btn_OK", "SellCreditMessage");
    Click("AddItem_0", "AddItemSlots");
    Click("AddItem_3", "AddItemSlots");
    Click("Btn_Start", "NewGameWindow");
  }
  // The saved Forest game is in the way: its warning, then the new game.
  EXPECT_NE(ShownButton("OKBTN_DefaultGame", "SaveRemoveMessage"), nullptr);
  if (ShownButton("OKBTN_DefaultGame", "SaveRemoveMessage")) {
    atEachStop("a saved game would be lost");
    Click("OKBTN_DefaultGame", "SaveRemoveMessage");
  }
  ASSERT_TRUE(ReachScene(dv::kIntroScene, 1.0f));
  Seconds(5.7f);
  atEachStop("intro page 1");
  for (int page = 2; page <= 15 && ShownButton("TouchArea", "IntroCanvas"); ++page) {
    Click("TouchArea", "IntroCanvas");
    Seconds(0.2f);
    atEachStop("intro page " + std::to_string(page));
  }
  Seconds(5.2f);
  atEachStop("intro's start");

  // The loading scene, as a later game starts.
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", 0);
  engine::SceneManager::LoadScene(dv::kLoadingScene);
  Frames(1);
  Seconds(1.0f);
  atEachStop("loading");
  engine::FrameLoop::ResetAll();
}

}  // namespace dvtest
