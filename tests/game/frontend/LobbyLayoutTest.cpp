// What the lobby shows a newcomer: the stats panel's names, the start items'
// pictures, the capsule machines' buttons under their machines and the
// custom-game window over the whole lobby.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Lighting.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ActorDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/FrontendFixture.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"

namespace {

using engine::PlayerPrefs;

class LobbyLayout : public dvtest::FrontendFixture {
 protected:
  static dv::ChoiceActorMngr& Actors() { return *Lobby().choiceActorMngr; }
  static engine::Rect RectOf(const engine::GameObject& go) {
    return static_cast<const engine::RectTransform&>(go.transform()).worldRect();
  }
  static float MiddleY(const engine::GameObject& go) { return RectOf(go).y + RectOf(go).height / 2; }
  static float MiddleX(const engine::GameObject& go) { return RectOf(go).x + RectOf(go).width / 2; }
  static const engine::Text* TextAt(const std::string& path) {
    const engine::GameObject* go = Object(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
  }
};

// Every number of the stats panel has its name on its row, before it; the passive
// and the start item are named too, and the start item says what it is.
TEST_F(LobbyLayout, TheStatsPanelNamesEveryNumber) {
  Visit([] { PlayerPrefs::SetInt("ShowActorInfo", 1); });
  const std::string panel = "LobbyCanvas/ActorUIGroup/InfoUIGroup/";
  const std::pair<const char*, const char*> rows[] = {{"HP", "Health"}, {"Heat", "Heat"},   {"Hunger", "Hunger"},
                                                      {"Water", "Water"}, {"Poo", "Toilet"}, {"Power", "Power"},
                                                      {"Speed", "Speed"}};
  for (int actor = 0; actor < 7; ++actor) {
    SCOPED_TRACE("character " + std::to_string(actor));
    float above = 1e9f;
    for (const auto& [value, name] : rows) {
      const engine::Text* number = TextAt(panel + value);
      const engine::Text* label = TextAt(panel + "Label_" + value);
      ASSERT_TRUE(number && label) << value;
      EXPECT_FALSE(number->text.empty()) << value;
      EXPECT_EQ(label->text, name);
      EXPECT_TRUE(label->gameObject().activeInHierarchy() && label->enabled());
      EXPECT_NEAR(MiddleY(label->gameObject()), MiddleY(number->gameObject()), 0.5f) << name << " on its number's row";
      EXPECT_LE(RectOf(label->gameObject()).xMax(), RectOf(number->gameObject()).xMin()) << name << " before it";
      EXPECT_LT(MiddleY(number->gameObject()), above) << "the rows run down the panel";
      above = MiddleY(number->gameObject());
    }
    const dv::Actor& row = *dv::ActorDatabase::instance->ActorAt(Actors().actorIndex);
    const engine::GameObject& passive = *Object(panel + "Passive");
    ASSERT_EQ(passive.activeInHierarchy(), row.passiveIndex >= 0);
    if (row.passiveIndex >= 0) EXPECT_EQ(TextAt(panel + "Passive/Label")->text, "Passive");
    const engine::GameObject& box = *Object(panel + "AddItemBox");
    ASSERT_EQ(box.activeInHierarchy(), row.startItemID >= 0);
    if (row.startItemID >= 0) {
      EXPECT_EQ(TextAt(panel + "AddItemBox/Label")->text, "Start Item");
      // The item table's own English name, the one the language table's sheet 1 gives.
      EXPECT_EQ(TextAt(panel + "AddItemBox/Name")->text,
                dv::ItemDatabase::Rows()[static_cast<size_t>(row.startItemID)].itemDesc);
    }
    Actors().RightArrowClick();
  }
}

// Each start-item toggle shows the picture of the item its flag grants: with every
// flag set, the new game's bag holds exactly the pictured items.
TEST_F(LobbyLayout, TheStartItemsShowThePicturesOfTheItemsTheGameGrants) {
  Visit();
  std::multiset<std::string> pictured;
  for (int i = 0; i < 5; ++i) {
    const engine::GameObject* icon = Object("LobbyCanvas/NewGameWindow/LevelGroup/AddItemSlots/AddItem_" +
                                            std::to_string(i) + "/Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Image* image = icon->GetComponent<engine::Image>();
    ASSERT_TRUE(image->sprite) << "start item " << i << " has a picture";
    ASSERT_NE(dv::ItemDatabase::FindRow(image->sprite->name), nullptr) << image->sprite->name << " is an item's icon";
    pictured.insert(image->sprite->name);
  }
  EXPECT_EQ(std::set<std::string>(pictured.begin(), pictured.end()).size(), 5u) << "five different pictures";

  engine::FrameLoop::ResetAll();
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("AddItem" + std::to_string(i), 1);
  Handover(0, 0, 0);
  Play(0);
  std::set<std::string> granted;
  for (const dv::SlotScript* slot : dv::Inventory::instance->slotScripts)
    if (slot->item.itemID >= 0) granted.insert(slot->item.itemName);
  EXPECT_EQ(granted, std::set<std::string>(pictured.begin(), pictured.end()));
}

// On the capsule page each title and price button stands centred under its machine,
// on every screen.
TEST_F(LobbyLayout, TheCapsuleButtonsStandCentredUnderTheirMachines) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Visit();
    // The screen and the cameras' picture, as the desktop program sets both from its window.
    engine::Screen::SetSize(width, height);
    engine::Camera::pixelWidth = width;
    engine::Camera::pixelHeight = height;
    Lobby().ShowScrollModelWindow(3);
    Seconds(1);
    const engine::Camera& camera = *Lobby().scrollModelMngr->scrollCamera;
    for (const auto& [machine, parts] :
         {std::pair{"HatMachine", std::vector<const char*>{"Btn_BuyHat", "HatDrawText"}},
          std::pair{"PetMachine", std::vector<const char*>{"Btn_BuyPet", "PetDrawText"}}}) {
      const engine::GameObject* body = engine::Find(std::string("ScrollArea/DiceObjParent/") + machine);
      ASSERT_TRUE(body && body->activeInHierarchy()) << machine;
      const float x = camera.WorldToScreenPoint(body->transform().position()).x;
      for (const char* part : parts) {
        const engine::GameObject* go = Object(std::string("LobbyCanvas/ScrollModelWindow/DiceUI/") + part);
        ASSERT_TRUE(go && go->activeInHierarchy()) << part;
        EXPECT_NEAR(MiddleX(*go), x, 1.0f) << part << " under " << machine;
      }
    }
  }
  engine::Camera::pixelWidth = 1280;
  engine::Camera::pixelHeight = 720;
}

// The custom-game window opens without the dimmer: an opaque back of its own over
// the whole screen hides the lobby, drawn over everything of the lobby that shows.
TEST_F(LobbyLayout, TheCustomGameWindowCoversTheLobby) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Visit([] { PlayerPrefs::SetInt("ShowActorInfo", 1); });
    engine::Screen::SetSize(width, height);
    Lobby().ShowCustomGameWindow();
    Frames(1);
    const engine::GameObject& window = *Lobby().windowList.customGameWindow;
    ASSERT_TRUE(window.activeInHierarchy());
    const std::vector<engine::Graphic*> drawn = engine::Find("LobbyCanvas")->GetComponent<engine::Canvas>()->GraphicsInDrawOrder();
    auto inWindow = [&window](const engine::Graphic* g) {
      for (const engine::Transform* t = &g->transform(); t; t = t->parent())
        if (&t->gameObject() == &window) return true;
      return false;
    };
    const auto back = std::find_if(drawn.begin(), drawn.end(), [&](const engine::Graphic* g) {
      const engine::Rect r = RectOf(g->gameObject());
      return inWindow(g) && dynamic_cast<const engine::Image*>(g) && g->EffectiveColor().a >= 1.0f && r.xMin() <= 0 &&
             r.yMin() <= 0 && r.xMax() >= static_cast<float>(width) && r.yMax() >= static_cast<float>(height);
    });
    ASSERT_NE(back, drawn.end()) << "an opaque picture of the window covers the screen";
    for (auto g = back; g != drawn.end(); ++g)
      EXPECT_TRUE(inWindow(*g)) << (*g)->gameObject().name() << " of the lobby shows over the window";
  }
}

}  // namespace
