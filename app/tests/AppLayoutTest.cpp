// The interface's layout as the desktop program draws it, in English, on three
// screens: every window of the lobby and of a game opened in turn, each shown text
// laid out with the real font as the interface drawing lays it out. In an open
// window no two texts overlap, no text runs out of its box, and no world-space
// canvas (the structures' hit-point bars) is drawn over the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <imgui.h>

#include "app/core/GlyphSet.h"
#include "app/core/TextLayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/crypto/Crypto.h"
#include "engine/ui/Image.h"
#include "engine/input/InputSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/core/GameOverCtrl.h"
#include "game/data/ItemDatabase.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/GetRubyAction.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/crafting/RecipeWindow.h"
#include "engine/ui/PointerEventData.h"
#include "game/localisation/Language.h"
#include "game/player/controls/Btn_Pause.h"
#include "game/core/SceneIndex.h"
#include "game/scenes/Scenes.h"
#include "support/GameFixture.h"
#include "support/ShownTexts.h"
#include "support/TextFit.h"

namespace dvapp {
namespace {

using engine::GameObject;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
// The interface drawing's line height, in font sizes.
constexpr float kLineHeight = 1.15f;

using dvtest::Box;
using dvtest::PathOf;
using dvtest::ScreenBox;

// The font the program bakes, built on the CPU: only its measures are used.
class FontMeasure {
 public:
  // A missing file, a font that fails to load and an atlas that fails to build all end with font_
  // null, so ready() is the one check a caller needs before measuring.
  FontMeasure() {
    if (!std::filesystem::exists(kFontFile)) return;
    const auto table = dv::Language::Load(dv::Language::AssetFile());
    // ImGui reads this list as pairs of first and last character up to a closing zero. It keeps
    // the pointer and reads it during Build, so the list is a member and must not grow or move
    // between the two calls.
    for (uint32_t v : GlyphRanges(GlyphsToBake(table.get()), 0xFFFF)) ranges_.push_back(static_cast<ImWchar>(v));
    // The glyphs are baked at 36 pixels, and other sizes are scaled from that: text measured at 18
    // pixels has half the baked advances.
    font_ = atlas_.AddFontFromFileTTF(kFontFile, 36.0f, nullptr, ranges_.data());
    if (font_ && !atlas_.Build()) font_ = nullptr;
  }
  bool ready() const { return font_ != nullptr; }
  // Needs ready() to be true, as font_ is used unchecked. The limits FLT_MAX and 0 switch off
  // cutting and wrapping, so a string is measured unwrapped and line breaking stays with
  // LayoutText. Passing the end pointer matters because a string_view need not end in a zero.
  float Width(std::string_view s, float pixels) const {
    return font_->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
  }

 private:
  // The atlas owns the font that font_ points to, so the pointer lives as long as this object and
  // is not freed separately.
  ImFontAtlas atlas_;
  std::vector<ImWchar> ranges_;
  ImFont* font_ = nullptr;
};

// One shown text: its path, its box and the extent of its laid-out letters.
struct LaidText {
  std::string path;
  std::string text;
  // Both are in screen pixels with y down. The box is the area given to the text; the ink is the
  // union of its visible runs, and overlaps are judged by ink, so two boxes may cross as long as
  // their letters don't.
  Box box, ink;
};

// Every text shown under the roots, laid out as the interface drawing lays it out.
std::vector<LaidText> ShownTexts(const std::vector<const GameObject*>& roots, const FontMeasure& font) {
  std::vector<LaidText> texts;
  for (const GameObject* root : roots) {
    if (!root || !root->activeInHierarchy()) continue;
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
      const engine::RectTransform* rt = text->rectTransform();
      if (!text->isActiveAndEnabled() || !rt || text->plainText().empty() || text->EffectiveColor().a <= 0.01f) continue;
      LaidText laid{PathOf(text->gameObject()), text->plainText(), ScreenBox(*rt), {}};
      const engine::Rect local = rt->rect();
      const float scale = local.height > 0 ? (laid.box.bottom - laid.box.top) / local.height : 1.0f;
      // Fitted to its box as the interface drawing fits it.
      const FittedText fitted = FitText(text->runs(), text->color, laid.box.right - laid.box.left,
                                        laid.box.bottom - laid.box.top, static_cast<float>(text->fontSize) * scale,
                                        kLineHeight, text->alignment,
                                        [&](std::string_view s, float at) { return font.Width(s, at); });
      const float pixels = fitted.pixels;
      const auto measure = [&](std::string_view s) { return font.Width(s, pixels); };
      for (const PlacedRun& run : fitted.runs) {
        if (run.text.find_first_not_of(' ') == std::string::npos) continue;
        const float x = laid.box.left + run.x, y = laid.box.top + run.y;
        laid.ink.Add({x, y, x + measure(run.text), y + pixels});
      }
      if (!laid.ink.empty()) texts.push_back(std::move(laid));
    }
  }
  return texts;
}

// The faults of the open window made of `roots`; empty when it is laid out well.
std::vector<std::string> LayoutFaults(const std::vector<const GameObject*>& roots, const FontMeasure& font) {
  std::vector<std::string> faults;
  // Texts of all the roots go into one list, so a text of one window is also checked against those
  // of the window beside it. No root may lie inside another: its texts would be listed twice and
  // overlap themselves.
  const std::vector<LaidText> texts = ShownTexts(roots, font);
  for (size_t i = 0; i < texts.size(); ++i) {
    const LaidText& a = texts[i];
    if (!a.box.Holds(a.ink)) {
      std::ostringstream line;
      line << "\"" << a.text << "\" (" << a.path << ") runs out of its box: letters " << a.ink << ", box " << a.box;
      faults.push_back(line.str());
    }
    // Starting at i + 1 reports a pair once and spares a text from being compared with itself. A
    // text's own overflow comes before its overlaps, an order the first test relies on when it
    // reads the faults by index.
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const LaidText& b = texts[j];
      if (!a.ink.Overlaps(b.ink)) continue;
      std::ostringstream line;
      line << "\"" << a.text << "\" (" << a.path << ") " << a.ink << " overlaps \"" << b.text << "\" (" << b.path
           << ") " << b.ink;
      faults.push_back(line.str());
    }
  }
  return faults;
}

// The world-space canvases drawn after the screen canvas that holds the window.
std::vector<std::string> WorldCanvasesOver(const GameObject& window) {
  // The search climbs from the window itself to the nearest root canvas, since nested canvases are
  // not in the draw order list. With no such canvas the holder stays null and the result is empty.
  const engine::Canvas* holder = nullptr;
  for (const engine::Transform* t = &window.transform(); t && !holder; t = t->parent())
    if (const auto* c = t->gameObject().GetComponent<engine::Canvas>(); c && c->isRootCanvas()) holder = c;
  std::vector<std::string> over;
  // Canvases later in the list are drawn on top, so only those met after the holder count; a
  // hit-point bar drawn earlier lies under the window and is no fault.
  bool after = false;
  for (const engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
    if (canvas == holder) after = true;
    else if (after && canvas->renderMode == engine::RenderMode::WorldSpace) over.push_back(PathOf(canvas->gameObject()));
  }
  return over;
}

// The first two screens have the same 16:9 shape and differ in scale; the third is wider, about
// 19.5:9, and tests anchoring at the sides.
constexpr std::pair<int, int> kScreens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}};

std::string ScreenName(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

class AppLayout : public dvtest::GameFixture {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests can measure with the font
  // without asking ready() again.
  void SetUp() override {
    GameFixture::SetUp();
    if (!font.ready()) GTEST_SKIP() << "the Noto font is not installed (" << kFontFile << ")";
    for (const char* clip : {"lobbyBGM", "buttonDown", "errorSound", "flickSound", "upgradeSound", "coinSound",
                             "snapSound", "startMachineSound", "turnHandleSound", "dropCapsuleSound"})
      engine::Audio::RegisterClip({clip, 0.5f});
    dv::RegisterScenes();
  }

  // The lobby of a later visit, revealed, on a screen of this size.
  static void Lobby(int width, int height, int language = -1) {
    engine::FrameLoop::ResetAll();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("FirstLobby", 1);
    if (language >= 0) engine::PlayerPrefs::SetInt("Language", language);
    engine::Screen::SetSize(width, height);
    engine::SceneManager::LoadScene(dv::kLobbyScene);
    Seconds(1.5f);
  }

  void ExpectLaidOut(const std::string& what, const std::vector<const GameObject*>& roots) {
    Frames(1);  // laid out for the screen
    // A failed ASSERT leaves only this helper, not the test that called it, so a window that
    // didn't open is reported once and the remaining windows are still checked.
    for (const GameObject* root : roots) ASSERT_TRUE(root && root->activeInHierarchy()) << what << ": not open";
    const std::vector<std::string> faults = LayoutFaults(roots, font);
    for (const std::string& fault : faults) ADD_FAILURE() << what << ": " << fault;
    for (const GameObject* root : roots)
      for (const std::string& canvas : WorldCanvasesOver(*root))
        ADD_FAILURE() << what << ": the world-space canvas " << canvas << " is drawn over " << root->name();
  }

  // GoogleTest makes a new fixture object for each test, so the atlas is built once per test and
  // shared by its screens and cases.
  FontMeasure font;
};

// The faults the measure is there to find: two texts on one another, and a text
// larger than its box, each found; the same texts set apart and fitted, none.
TEST_F(AppLayout, TheMeasureFindsOverlapsAndOverflows) {
  engine::Screen::SetSize(1280, 720);
  GameObject* canvasObject = GameObject::Create<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto words = [&](const char* name, engine::Vector2 at, engine::Vector2 size, const char* text, int fontSize) {
    GameObject* go = GameObject::Create<engine::RectTransform>(name);
    auto* rt = static_cast<engine::RectTransform*>(&go->transform());
    rt->SetParent(&canvasObject->transform(), false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
  };
  engine::Text* stars = words("Stars", {0, 40}, {320, 160}, "*   *   *", 40);
  engine::Text* amount = words("Amount", {50, 40}, {160, 80}, "+1", 44);
  // Too low for its lines even at the smallest size a text shrinks to.
  engine::Text* longText = words("Long", {0, -200}, {100, 10}, "Needs much less water, but feels the cold more.", 20);
  Frames(1);
  const std::vector<std::string> faults = LayoutFaults({canvasObject}, font);
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_NE(faults[0].find("\"*   *   *\" (Canvas/Stars)"), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("overlaps \"+1\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("runs out of its box"), std::string::npos) << faults[1];

  static_cast<engine::RectTransform*>(&stars->transform())->SetAnchoredPosition({0, 100});
  static_cast<engine::RectTransform*>(&stars->transform())->SetSizeDelta({320, 50});
  static_cast<engine::RectTransform*>(&amount->transform())->SetAnchoredPosition({50, 20});
  static_cast<engine::RectTransform*>(&longText->transform())->SetSizeDelta({500, 60});
  longText->fontSize = 18;
  Frames(1);
  EXPECT_TRUE(LayoutFaults({canvasObject}, font).empty()) << ::testing::PrintToString(LayoutFaults({canvasObject}, font));
}

TEST_F(AppLayout, LobbyWindowsAreLaidOutOnEveryScreen) {
  using Lm = dv::LobbyManager;
  // Both steps take the lobby as an argument because the scene is loaded anew for each case; an
  // object captured while the table is built would belong to an earlier lobby.
  struct Case {
    const char* name;
    std::function<void(Lm&)> open;
    std::function<std::vector<const GameObject*>(Lm&)> roots;
  };
  // Turns a member of WindowGroup into a function that looks the window up only when called, after
  // it has been opened.
  auto window = [](engine::Ref<GameObject> Lm::WindowGroup::*w) {
    return [w](Lm& l) { return std::vector<const GameObject*>{(l.windowList.*w).Get()}; };
  };
  // Hats, pets and capsule machines are pages of one window, so all three cases check the same
  // root.
  auto collection = [](Lm& l) { return std::vector<const GameObject*>{l.scrollModelMngr->UIGroupParent.Get()}; };
  const Case cases[] = {
      {"the new-game window", [](Lm& l) { l.ShowNewGameWindow(); }, window(&Lm::WindowGroup::newGameWindow)},
      {"the continue window", [](Lm& l) { l.ShowLoadGameWindow(); }, window(&Lm::WindowGroup::loadGameWindow)},
      {"the custom-game window", [](Lm& l) { l.ShowCustomGameWindow(); }, window(&Lm::WindowGroup::customGameWindow)},
      {"the settings", [](Lm& l) { l.ShowSettingWindow(); }, window(&Lm::WindowGroup::settingWindow)},
      {"the information", [](Lm& l) { l.ShowInfoWindow(); }, window(&Lm::WindowGroup::infoWindow)},
      {"the manual", [](Lm& l) { l.ShowManualWindow(); }, window(&Lm::WindowGroup::manualWindow)},
      {"the credit shop", [](Lm& l) { l.ShowCreditShopWindow(); }, window(&Lm::WindowGroup::creditShopWindow)},
      {"the exchange", [](Lm& l) { l.ConfirmBuyCredit(10); }, window(&Lm::WindowGroup::buyCreditMessage)},
      {"too few rubies", [](Lm& l) { l.ShowSellRubyMessage(true); }, window(&Lm::WindowGroup::sellRubyMessage)},
      {"too few credits", [](Lm& l) { l.ShowSellCreditMessage(true); }, window(&Lm::WindowGroup::sellCreditMessage)},
      {"the save warning", [](Lm& l) { l.OnSaveRemoveMessage(0); }, window(&Lm::WindowGroup::saveRemoveMessage)},
      {"the character unlock", [](Lm& l) { l.ShowBuyActorWindow(true); }, window(&Lm::WindowGroup::buyActorWindow)},
      {"the quit question", [](Lm& l) { l.ShowExitWindow(); }, window(&Lm::WindowGroup::exitWindow)},
      {"the free ruby", [](Lm& l) { l.ShowGetRubyWindow(); }, window(&Lm::WindowGroup::getRubyWindow)},
      {"the free credits",
       [](Lm& l) {
         // The window is opened first and then switched to its reward, here a number of three
         // figures, so the wider text is measured too.
         l.ShowGetRubyWindow();
         l.getRubyAction->ShowRubyWindow(175);
       },
       window(&Lm::WindowGroup::getRubyWindow)},
      {"the hats", [](Lm& l) { l.ShowScrollModelWindow(1); }, collection},
      {"the pets", [](Lm& l) { l.ShowScrollModelWindow(2); }, collection},
      {"the capsule machines", [](Lm& l) { l.ShowScrollModelWindow(3); }, collection},
  };
  for (const auto& [width, height] : kScreens) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + ScreenName(width, height));
      // A fresh lobby for each of the 18 cases on each of the three screens keeps a pop-up left
      // open by one case from covering the next.
      Lobby(width, height);
      c.open(*Lm::instance);
      Seconds(1.2f);  // the pop-up's reward and the collection's camera have arrived
      ExpectLaidOut(c.name, c.roots(*Lm::instance));
    }
  }
}

// The main lobby with the stats panel open, for every character: the panel names
// each number, and the passive and the start item fit their boxes.
TEST_F(AppLayout, TheLobbyAndItsStatsPanelAreLaidOutForEveryCharacter) {
  for (const auto& [width, height] : kScreens) {
    Lobby(width, height);
    dv::ChoiceActorMngr& actors = *dv::LobbyManager::instance->choiceActorMngr;
    actors.ShowActorInfo();
    const GameObject* canvas = engine::Find("LobbyCanvas");
    // The arrow is clicked after the check, so the first pass measures the character the lobby
    // opens with. The number in the trace is the place in this walk, and the lobby is not reloaded
    // between characters.
    for (int actor = 0; actor < 7; ++actor) {
      SCOPED_TRACE("character " + std::to_string(actor) + " at " + ScreenName(width, height));
      ExpectLaidOut("the lobby", {canvas});
      actors.RightArrowClick();
    }
  }
}

class AppGameLayout : public AppLayout {
 protected:
  // A new game on the first level, the player unharmed, a wall with its hit-point
  // bar beside the player.
  void NewGame(int width, int height, int language = -1) {
    engine::FrameLoop::ResetAll();
    engine::PlayerPrefs::DeleteAll();
    if (language >= 0) engine::PlayerPrefs::SetInt("Language", language);
    engine::Screen::SetSize(width, height);
    Handover(0, 0, 0);
    Play(0);
    KeepPlayerFed();
    Seconds(5, kFrame / 5);
    KeepPlayerUnharmed();
    const engine::Vector3 at = Player().transform().position();
    dv::BuildMngr::instance->OnBuildObject(DV().database->items.at(60),
                                           {std::round(at.x) + 2, 0, std::round(at.z) + 2});
    // The wall hurt, so its bar shows.
    for (const auto& entry : dv::BuildMngr::instance->buildScriptPool)
      if (dv::BuildItem* wall = entry.Get()) wall->Hurt(1);
    // A full bag, stacks of one to three figures, so every slot shows its count.
    dv::Inventory& bag = *dv::Inventory::instance;
    for (int i = 0; i < dv::Inventory::kSlotCount; ++i) {
      dv::SlotScript& slot = *bag.slotScripts.at(static_cast<size_t>(i));
      slot.item = DV().database->items.at(static_cast<size_t>(5 + i % 3));  // wood, stone, iron
      slot.item.itemValue = i % 3 == 0 ? 999 : i % 3 == 1 ? 42 : 1;
      slot.RenewalSlot();
    }
    Frames(1);
    int worldCanvases = 0;
    for (const engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder())
      worldCanvases += canvas->renderMode == engine::RenderMode::WorldSpace;
    EXPECT_GT(worldCanvases, 0) << "the wall's hit-point bar is shown";
  }
  // The first recipe of each shown recipe page chosen, so its name and ingredients show.
  static void ChooseFirstRecipes(const std::vector<const GameObject*>& roots) {
    for (const GameObject* root : roots)
      for (dv::RecipeSlot* slot : root->GetComponentsInChildren<dv::RecipeSlot>()) {
        engine::PointerEventData event;
        slot->OnPointerDown(event);
        Frames(1);
        break;
      }
  }
  static dv::UIMngr& Ui() { return *dv::UIMngr::instance; }
};

TEST_F(AppGameLayout, GameWindowsAreLaidOutOnEveryScreen) {
  using W = dv::UIMngr::UIWindowOBJ;
  struct Case {
    const char* name;
    int structureId;  // the structure the add-action button stands for, or -1
    void (dv::UIMngr::*show)();
    // These windows are open together and are checked as one group, so a text of the bag running
    // into the worktable's is found as well.
    std::vector<engine::Ref<GameObject> W::*> windows;
  };
  const Case cases[] = {
      {"the bag", -1, &dv::UIMngr::ShowInventory, {&W::inventory, &W::character, &W::basicCraft}},
      {"the worktable", 47, &dv::UIMngr::ShowCrafting, {&W::craft, &W::inventory}},
      {"the factory", 51, &dv::UIMngr::ShowFactory, {&W::factory, &W::inventory}},
      {"the laboratory", 53, &dv::UIMngr::ShowLaboratory, {&W::laboratory, &W::inventory}},
      {"the purifier", 49, &dv::UIMngr::ShowPurifier, {&W::purifier, &W::inventory}},
      {"the bank", -1, &dv::UIMngr::ShowBank, {&W::bank}},
      {"the chest", 48, &dv::UIMngr::ShowStorage, {&W::storage, &W::inventory}},
      {"the upgrade", -1, &dv::UIMngr::ShowUpgradeWindow, {&W::upgradeBuild}},
      {"the anvil", -1, &dv::UIMngr::ShowAnvilWindow, {&W::anvil}},
      {"the home", -1, &dv::UIMngr::ShowHomeWindow, {&W::settingHome}},
  };
  for (const auto& [width, height] : kScreens) {
    SCOPED_TRACE(ScreenName(width, height));
    NewGame(width, height);
    // A bare object stands in for the real machine. It is made after NewGame, whose reset would
    // otherwise come between it and the cases that use it.
    engine::GameObject* structure = GameObject::Create("Structure");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The button has to be told its structure before the window is shown; cases with -1 open
      // without one.
      if (c.structureId >= 0) Ui().ShowButtonAddAct(c.structureId, structure);
      (Ui().*c.show)();
      Seconds(1);  // the opening clips have run
      std::vector<const GameObject*> roots;
      for (auto W::*w : c.windows) roots.push_back((Ui().UIWindow.*w).Get());
      ExpectLaidOut(c.name, roots);
      ChooseFirstRecipes(roots);
      ExpectLaidOut(std::string(c.name) + " with a recipe chosen", roots);
      // The bag is part of several cases, so everything is closed and given a second to finish
      // before the next case opens it again.
      Ui().CloseAll(true);
      Seconds(1);
    }

    // The key is held for a frame so the press is noticed, then released, so that the later press
    // counts as a new one.
    engine::InputSource::FeedKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::InputSource::FeedKey(engine::KeyCode::Escape, false);
    Frames(2);
    ExpectLaidOut("the pause", {engine::Find("Btn_Pause")->GetComponent<dv::Btn_Pause>()->pauseWindowObj.Get()});
    // The second Escape closes the pause again, so the game runs on for the last check.
    engine::InputSource::FeedKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::InputSource::FeedKey(engine::KeyCode::Escape, false);
    Frames(2);

    // NewGame made the player immune, and this has to be lifted or the blow would do nothing. The
    // game over comes last because it ends the game; the next screen begins with a new one.
    Player().noDamage = false;
    Player().Hurt(1e6f, false);
    PlaySeconds(4);  // the game over's reveal has shown every line and button
    ExpectLaidOut("the game over", {dv::GameOverCtrl::instance->gameoverWindow.Get()});
  }
}

// The check the walks use finds each of its faults: a text too long even at the
// smallest size, a text under an image drawn after it, a character no font has;
// the same texts set right, none.
TEST_F(AppLayout, TextsThatDoNotFitFindsOverflowsCoveredTextsAndMissingGlyphs) {
  engine::Screen::SetSize(1280, 720);
  GameObject* canvasObject = GameObject::Create<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  // Two groups on the canvas: a slot with its label and icon, and a bar.
  GameObject* slot = GameObject::Create<engine::RectTransform>("Slot");
  static_cast<engine::RectTransform*>(&slot->transform())->SetParent(&canvasObject->transform(), false);
  GameObject* bar = GameObject::Create<engine::RectTransform>("Bar");
  static_cast<engine::RectTransform*>(&bar->transform())->SetParent(&canvasObject->transform(), false);
  GameObject* in = slot;
  auto place = [&](GameObject* go, engine::Vector2 at, engine::Vector2 size) {
    auto* rt = static_cast<engine::RectTransform*>(&go->transform());
    rt->SetParent(&in->transform(), false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  };
  auto words = [&](const char* name, engine::Vector2 at, engine::Vector2 size, const char* text) {
    GameObject* go = GameObject::Create<engine::RectTransform>(name);
    place(go, at, size);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = 20;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
  };
  engine::Text* longText = words("Long", {0, 200}, {60, 12}, "Needs much less water, but feels the cold more.");
  words("Label", {0, 0}, {200, 40}, "Камень возврата x3");
  GameObject* icon = GameObject::Create<engine::RectTransform>("Icon");
  engine::RectTransform* iconRect = place(icon, {60, 0}, {40, 40});
  icon->AddComponent<engine::Image>();
  in = bar;
  engine::Text* odd = words("Odd", {0, -200}, {200, 40}, "ok \u2603");
  Frames(1);
  const std::vector<std::string> faults = dvtest::TextsThatDoNotFit(1280, 720);
  ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
  auto has = [&](const char* what) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(has("(Canvas/Slot/Long) runs out of its box")) << ::testing::PrintToString(faults);
  EXPECT_TRUE(has("(Canvas/Slot/Label) lies under the image Canvas/Slot/Icon")) << ::testing::PrintToString(faults);
  EXPECT_TRUE(has("(Canvas/Bar/Odd) has no glyph for \u2603")) << ::testing::PrintToString(faults);

  static_cast<engine::RectTransform*>(&longText->transform())->SetSizeDelta({600, 30});
  iconRect->SetAnchoredPosition({160, 0});
  odd->text = "ok";
  // A faint glow over a text leaves it readable, and a window opened over the
  // interface lies over all of it: neither is a fault.
  in = slot;
  GameObject* glow = GameObject::Create<engine::RectTransform>("Glow");
  place(glow, {0, 0}, {60, 40});
  in = canvasObject;
  GameObject* window = GameObject::Create<engine::RectTransform>("Window");
  place(window, {0, -180}, {300, 60});
  window->AddComponent<engine::Image>();
  glow->AddComponent<engine::Image>()->color = engine::Color(1, 0.9f, 0.3f, 0.5f);
  Frames(1);
  EXPECT_TRUE(dvtest::TextsThatDoNotFit(1280, 720).empty()) << ::testing::PrintToString(dvtest::TextsThatDoNotFit(1280, 720));

  // A shade over the label's whole box hides it on purpose, and so does a button
  // standing on that shade (a cool-down over the saved games and its buttons).
  in = slot;
  GameObject* shade = GameObject::Create<engine::RectTransform>("Shade");
  place(shade, {0, 0}, {400, 100});
  shade->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.8f);
  in = shade;
  GameObject* button = GameObject::Create<engine::RectTransform>("Button");
  place(button, {0, 0}, {80, 30});
  button->AddComponent<engine::Image>();
  Frames(1);
  EXPECT_TRUE(dvtest::TextsThatDoNotFit(1280, 720).empty()) << ::testing::PrintToString(dvtest::TextsThatDoNotFit(1280, 720));
}

// Every character of every row of the language table, in each language the game can
// choose, is drawn by the baked fonts.
TEST(AppFonts, EveryCharacterOfTheTableHasABakedGlyph) {
  const dvapp::UiFonts* fonts = dvtest::ProgramFonts();
  if (!fonts) GTEST_SKIP() << "the Noto fonts are not installed";
  const auto table = dv::Language::Load(dv::Language::AssetFile());
  ASSERT_TRUE(table);
  int checked = 0;
  for (size_t sheet = 0; sheet < table->sheets.size(); ++sheet)
    for (size_t row = 0; row < table->sheets[sheet].list.size(); ++row)
      for (int language = 0; language < 11; ++language) {
        const std::string text = table->sheets[sheet].list[row].ReturnString(language);
        for (char32_t c : engine::Utf32FromUtf8Lossy(text)) {
          if (c < 0x20) continue;
          ++checked;
          if (!fonts->HasGlyph(c))
            ADD_FAILURE() << "sheet " << sheet << " row " << row << " language " << language << ": U+" << std::hex
                          << static_cast<uint32_t>(c) << " in \"" << text << "\" has no glyph";
        }
      }
  EXPECT_GT(checked, 10000);
}

// The lobby, its new-game window, and a started game with its bag open, at 1280 x 720, in every language:
// every shown text fits its box, lies under nothing drawn after it, and has its glyphs.
TEST_F(AppGameLayout, EveryTextFitsInEveryLanguage) {
  for (int language = 0; language < 11; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    Lobby(1280, 720, language);
    for (const std::string& fault : dvtest::TextsThatDoNotFit(1280, 720)) ADD_FAILURE() << "the lobby: " << fault;
    dv::LobbyManager::instance->ShowNewGameWindow();
    Seconds(1.2f);
    for (const std::string& fault : dvtest::TextsThatDoNotFit(1280, 720)) ADD_FAILURE() << "the new game: " << fault;
    NewGame(1280, 720, language);
    for (const std::string& fault : dvtest::TextsThatDoNotFit(1280, 720)) ADD_FAILURE() << "the game: " << fault;
    Ui().ShowInventory();
    Seconds(1);
    for (const std::string& fault : dvtest::TextsThatDoNotFit(1280, 720)) ADD_FAILURE() << "the bag: " << fault;
    Ui().CloseAll(true);
  }
}

}  // namespace
}  // namespace dvapp
