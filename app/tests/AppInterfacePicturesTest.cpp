// The interface's pictures other than the items' icons: every sprite the running
// game shows resolves through the picture table to a picture of its own, two
// different things never share one, and a missing font, glyph or name gives the
// plain stand-in with one log line instead of a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/EmojiFont.h"
#include "app/core/InterfacePictures.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/GameMngr.h"
#include "game/core/GameOverCtrl.h"
#include "game/data/ActorResources.h"
#include "game/data/ItemDatabase.h"
#include "game/frontend/FrontendFixture.h"
#include "game/frontend/LobbyManager.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/StatebarGauge.h"
#include "game/player/PlayerCtrl.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/CharacterSlot.h"
#include "game/scenes/Scenes.h"

namespace {

using dvapp::InterfacePictures;

// The sprite names of every image shown now, items excepted (their icons are the
// item table's), each with the path of one image that shows it.
void CollectShown(std::map<std::string, std::string>& names) {
  for (engine::Image* image : engine::World::Get().FindObjectsOfType<engine::Image>()) {
    if (!image->sprite || !image->enabled() || !image->gameObject().activeInHierarchy()) continue;
    const std::string& name = image->sprite->name;
    if (dv::ItemDatabase::FindRow(name)) continue;
    std::string path = image->gameObject().name();
    for (engine::Transform* up = image->transform().parent(); up; up = up->parent())
      path = up->gameObject().name() + "/" + path;
    names.emplace(name, path);
  }
}

// Painted pictures compared pixel by pixel: the share of pixels whose colour over a
// mid-grey ground differs by more than a tenth.
float ShareApart(const engine::Picture& a, const engine::Picture& b) {
  const engine::Picture pa = dvapp::Resample(a, 32, 32), pb = dvapp::Resample(b, 32, 32);
  int apart = 0;
  for (size_t i = 0; i < pa.rgba.size(); i += 4) {
    float most = 0;
    for (size_t c = 0; c < 3; ++c) {
      const float ca = (pa.rgba[i + c] * pa.rgba[i + 3] + 128.0f * (255 - pa.rgba[i + 3])) / 255.0f;
      const float cb = (pb.rgba[i + c] * pb.rgba[i + 3] + 128.0f * (255 - pb.rgba[i + 3])) / 255.0f;
      most = std::max(most, std::abs(ca - cb));
    }
    apart += most > 25.5f;
  }
  return static_cast<float>(apart) / (32.0f * 32.0f);
}

class AppInterfacePictures : public dvtest::FrontendFixture {
 protected:
  InterfacePictures& Table() { return table_; }
  InterfacePictures table_ = InterfacePictures::Load();
  int WarningsAbout(const std::string& part) const {
    return static_cast<int>(std::count_if(logged.begin(), logged.end(),
                                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
  }
};

TEST_F(AppInterfacePictures, EverySpriteTheGameShowsHasAPictureOfItsOwn) {
  std::map<std::string, std::string> shown;
  // The lobby and its windows.
  Visit();
  CollectShown(shown);
  dv::LobbyManager& lobby = Lobby();
  for (int page = 1; page <= 3; ++page) {
    lobby.ShowScrollModelWindow(page);
    Seconds(0.5f);
    CollectShown(shown);
  }
  lobby.CloseScrollModelWindow();
  Seconds(0.5f);
  const std::vector<void (dv::LobbyManager::*)()> windows{
      &dv::LobbyManager::ShowCreditShopWindow, &dv::LobbyManager::ShowGetRubyWindow,
      &dv::LobbyManager::ShowNewGameWindow,    &dv::LobbyManager::ShowLoadGameWindow,
      &dv::LobbyManager::ShowCustomGameWindow, &dv::LobbyManager::ShowSettingWindow,
      &dv::LobbyManager::ShowInfoWindow};
  for (auto open : windows) {
    (lobby.*open)();
    Seconds(0.5f);
    CollectShown(shown);
    Key(engine::KeyCode::Escape);
    Seconds(0.5f);
  }

  // A level by day: the play interface, its bag and pause windows, every message
  // line's state icon, the boss pet's window and every cause of death.
  Play(0);
  Seconds(1.0f);
  CollectShown(shown);
  dv::UIMngr& ui = *dv::UIMngr::instance;
  ui.ShowInventory();
  Seconds(0.5f);
  CollectShown(shown);
  // An empty equipment slot shows a picture of what it takes, not a blank icon.
  const auto equipment = engine::World::Get().FindObjectsOfType<dv::CharacterSlot>();
  ASSERT_EQ(equipment.size(), 2u);
  for (const dv::CharacterSlot* slot : equipment) {
    const engine::Transform* icon = slot->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->gameObject().activeInHierarchy()) << slot->gameObject().name() << " shows a blank icon";
  }
  for (int message = 0; message < 28; ++message) {
    dv::MessageMngr::instance->ShowMessage(message);
    CollectShown(shown);
  }
  for (int pet = 45; pet <= 48; ++pet) {
    Game().finalOpenPetID = pet;
    ui.ShowGetBossPetWindow();
    CollectShown(shown);
  }
  // The buttons a faced structure and a home bring up.
  for (const char* button : {"UIManager/Canvas/Btn_AddAct", "UIManager/Canvas/Btn_Home"}) {
    engine::GameObject* shownButton = Object(button);
    ASSERT_NE(shownButton, nullptr) << button;
    shownButton->SetActive(true);
  }
  CollectShown(shown);
  for (int gauge = 0; gauge < 5; ++gauge) Game().DV->playerCtrl->statebarGauge->SHowDangerIcon(gauge, true);
  CollectShown(shown);
  for (int why = 0; why < 5; ++why) {
    // The window shows its lines one by one, then stops the game.
    engine::Time::timeScale = 1;
    dv::GameOverCtrl::instance->ShowGameOver(static_cast<dv::GameMngr::WhyDie>(why));
    Frames(240);
    CollectShown(shown);
  }

  ASSERT_FALSE(shown.empty());
  for (const auto& [name, where] : shown) {
    const InterfacePictures::Source* source = Table().Find(name);
    EXPECT_NE(source, nullptr) << name << " (shown at " << where << ") is not in the picture table";
    if (!source || !source->plain.empty()) continue;
    EXPECT_NE(Table().PictureOf(name), nullptr) << name << " (shown at " << where << ") has no picture";
  }
  // The things the play interface stands for are pictures, not plain faces.
  for (const char* name : {"Gauge_Hp", "Gauge_Heat", "Gauge_Hunger", "Gauge_Water", "Gauge_Poo", "Gauge_Danger",
                           "StateIcon_Check", "StateIcon_Warning", "StateIcon_Danger", "Die_Hp", "Die_Hunger",
                           "Die_Water", "Die_Heat", "Die_Poo", "Icon_Coin", "Icon_Ruby", "Icon_Credit", "Btn_Bag",
                           "Btn_Pause", "Btn_Camera", "Btn_Home", "Btn_AddAct", "BareHands", "Slot_Chest", "Slot_Shoes",
                           "BossPet_45"}) {
    EXPECT_TRUE(shown.count(name)) << name << " was never shown";
    const InterfacePictures::Source* source = Table().Find(name);
    EXPECT_TRUE(source && source->plain.empty()) << name << " must be a picture";
  }
}

TEST_F(AppInterfacePictures, TwoDifferentThingsNeverShareAPicture) {
  // The same source twice is allowed only through "same", which says the two names
  // are one thing; and two different sources must not paint look-alikes.
  dv::RegisterActorResources();  // the pets' and characters' models
  std::map<std::string, std::string> bySource;
  std::vector<std::pair<std::string, engine::PicturePtr>> painted;
  for (const auto& [name, source] : Table().sources()) {
    if (!source.same.empty() || !source.plain.empty()) continue;
    std::string key = source.scene.empty() ? source.model : "scene " + source.scene;
    if (source.emoji) key = "emoji " + std::to_string(source.emoji);
    if (!source.title.empty()) key = "title " + source.title + " in " + source.font;
    if (source.soft) key = "soft " + std::to_string(source.soft->r) + std::to_string(source.soft->g) +
                           std::to_string(source.soft->b) + std::to_string(source.soft->a);
    if (source.tint) key += " tint " + std::to_string(source.tint->r) + std::to_string(source.tint->g) +
                            std::to_string(source.tint->b);
    const auto [it, fresh] = bySource.emplace(key, name);
    EXPECT_TRUE(fresh) << name << " and " << it->second << " share one picture";
    const engine::PicturePtr picture = Table().PictureOf(name);
    ASSERT_NE(picture, nullptr) << name;
    painted.emplace_back(name, picture);
  }
  for (size_t i = 0; i < painted.size(); ++i)
    for (size_t j = i + 1; j < painted.size(); ++j)
      EXPECT_GT(ShareApart(*painted[i].second, *painted[j].second), 0.15f)
          << painted[i].first << " and " << painted[j].first << " look alike";
  // Every "same" names a row that paints.
  for (const auto& [name, source] : Table().sources())
    if (!source.same.empty()) EXPECT_NE(Table().PictureOf(name), nullptr) << name << " -> " << source.same;
}

TEST_F(AppInterfacePictures, AnEmojiFillsItsFrameAndAMissingOneIsAStandInWithOneLogLine) {
  dvapp::EmojiFont font;
  // A heart: red, large in its frame, its edges soft.
  const engine::PicturePtr heart = font.Paint(0x2764, 64);
  ASSERT_NE(heart, nullptr);
  ASSERT_EQ(heart->width, 64);
  ASSERT_EQ(heart->rgba.size(), 64u * 64u * 4u);
  int left = 64, right = -1, top = 64, bottom = -1, red = 0, covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = &heart->rgba[static_cast<size_t>((y * 64 + x) * 4)];
      if (p[3] < 128) continue;
      ++covered;
      red += p[0] > 150 && p[1] < 100 && p[2] < 100;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_GE(right - left + 1, 56) << "the glyph is cut to what it covers and fills the width";
  EXPECT_GT(red, covered / 2) << "the colour glyph, not a grey outline";

  // A code point the font has no glyph for, asked twice: nothing, one line.
  EXPECT_EQ(font.Paint(0xE000, 64), nullptr);
  EXPECT_EQ(font.Paint(0xE000, 64), nullptr);
  EXPECT_EQ(WarningsAbout("U+E000"), 1);

  // A font file that is not there: nothing for every code point, one line in all.
  dvapp::EmojiFont gone((dataDir() / "NoSuchEmoji.ttf").string());
  EXPECT_EQ(gone.Paint(0x2764, 64), nullptr);
  EXPECT_EQ(gone.Paint(0x1F392, 64), nullptr);
  EXPECT_EQ(WarningsAbout("NoSuchEmoji.ttf"), 1);

  // Through the table: a name it does not know, and a row whose font is missing,
  // each answer the stand-in with one line however often they are drawn.
  InterfacePictures noFont = InterfacePictures::Load(InterfacePictures::DefaultFile(),
                                                     (dataDir() / "AlsoMissing.ttf").string());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(noFont.PictureOf("Gauge_Hp"), nullptr);
    EXPECT_EQ(noFont.PictureOf("Gauge_Water"), nullptr);
    EXPECT_EQ(Table().PictureOf("NoSuchSprite"), nullptr);
  }
  EXPECT_EQ(WarningsAbout("AlsoMissing.ttf"), 1);
  EXPECT_EQ(WarningsAbout("\"NoSuchSprite\""), 1);
}

TEST_F(AppInterfacePictures, ABrokenTableRowIsLeftOutAndTheRestIsKept) {
  const std::filesystem::path file = dataDir() / "pictures.json";
  std::ofstream(file) << R"({"pictures": {
      "Good": {"emoji": "1F392"},
      "TwoKinds": {"emoji": "1F392", "model": "Pet/Pet_Cat_B"},
      "NoCodePoint": {"emoji": "not hex"},
      "Loop": {"same": "Loop"},
      "Alias": {"same": "Good"}}})";
  InterfacePictures table = InterfacePictures::Load(file);
  EXPECT_NE(table.Find("Good"), nullptr);
  EXPECT_EQ(table.Find("Alias"), table.Find("Good"));
  EXPECT_EQ(table.Find("TwoKinds"), nullptr);
  EXPECT_EQ(table.Find("NoCodePoint"), nullptr);
  EXPECT_EQ(table.Find("Loop"), nullptr) << "a loop of same rows finds nothing rather than hanging";
  EXPECT_EQ(WarningsAbout("is left out"), 2);
}

}  // namespace
