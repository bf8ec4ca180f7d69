/*
 * Checks the player's home: choosing a tent in the home window, moving the home to another tent,
 * the compass that points to it, and keeping it through a saved game. The home is a reference to
 * the tent's object, and the flag, the home button and the compass follow from it. FixAt goes the
 * player's way, with the tent in front, the window open and its button pressed, while some tests
 * call HomeSystem directly. Outcomes are partly read from the numbered messages recorded by the
 * fixture.
 */
#include <gtest/gtest.h>

#include "game/building/BuildFixture.h"
#include "game/building/HomeSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"

namespace {

using engine::Vector3;

class HomeTest : public dvtest::BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  static dv::HomeSystem& Home() { return *DV().homeSystem; }
  static dv::UIMngr& Ui() { return *dv::UIMngr::instance; }
  static bool WindowShown() { return Ui().UIWindow.settingHome->activeSelf(); }
  // The home window opened at `tent` by the add-action button, then its button pressed.
  static void FixAt(dv::BuildItem* tent) {
    if (tent) Ui().ShowButtonAddAct(tent->item.itemID, &tent->gameObject());
    if (!WindowShown()) Ui().ShowHomeWindow();
    Home().FixHome();
  }
};

TEST_F(HomeTest, TheHomeWindowSetsAndMovesTheHome) {
  EXPECT_FALSE(Home().homeButton->activeSelf()) << "no home yet";
  dv::BuildItem* first = Place(Row(45), Tile(2, 0));
  // A second kind of tent, which must serve as a home just as well as id 45.
  dv::BuildItem* second = Place(Row(172), Tile(4, 0));

  FixAt(first);
  EXPECT_EQ(Home().homeOBJ.Get(), &first->gameObject());
  EXPECT_TRUE(Home().homeFlag->activeSelf());
  EXPECT_EQ(Home().homeFlag->transform().position(), first->transform().position());
  EXPECT_TRUE(Home().homeButton->activeSelf());
  EXPECT_FALSE(WindowShown()) << "the button's toggle closes the window";
  EXPECT_EQ(Count("ShowMessage 8"), 1);

  FixAt(first);
  EXPECT_EQ(Count("ShowMessage 8"), 2) << "the same tent again";
  EXPECT_FALSE(WindowShown());

  FixAt(second);
  EXPECT_EQ(Home().homeOBJ.Get(), &second->gameObject());
  EXPECT_EQ(Home().homeFlag->transform().position(), second->transform().position());
  EXPECT_TRUE(Home().homeButton->activeSelf());
  EXPECT_EQ(Count("ShowMessage 8"), 3);

  // The first is an ordinary tent again: taking it back leaves the home alone.
  for (int i = 0; i < 10 && first->gameObject().activeSelf(); ++i) first->KeepHpHurt(10);
  // The first tent is gone by now. Only the current home matters, so taking back a former one must
  // not cancel anything.
  EXPECT_EQ(Home().homeOBJ.Get(), &second->gameObject());
  EXPECT_EQ(Count("ShowMessage 9"), 0);

  // No tent in front (a wall, or nothing): message 0 and no change.
  Ui().ShowButtonAddAct(60, &Place(Row(60), Tile(6, 0))->gameObject());
  // FixHome is called directly here, once with a wall in front and once with nothing. Each call
  // gives message 0, hence the count of 2.
  Home().FixHome();
  Ui().HideButtonAddAct();
  Home().FixHome();
  EXPECT_EQ(Count("ShowMessage 0"), 2);
  EXPECT_EQ(Home().homeOBJ.Get(), &second->gameObject());
}

TEST_F(HomeTest, TheCompassShowsOnceForTenSecondsAndPointsHome) {
  Home().TouchHomeButton();
  EXPECT_EQ(Count("ShowMessage 7"), 1) << "no home";
  EXPECT_FALSE(Home().guideArrow->activeSelf());

  dv::BuildItem* tent = Place(Row(45), Tile(6, 0));
  FixAt(tent);
  Home().TouchHomeButton();
  ASSERT_TRUE(Home().guideArrow->activeSelf());
  Seconds(4, kStep);
  // Were the time to start again here, the compass would last until 14 s. It must still show at
  // about 9.8 s and be gone at about 10.1 s.
  Home().TouchHomeButton();  // one compass, counted from the first touch
  Step();
  const Vector3 at = Player().transform().position();
  EXPECT_NEAR(glm::distance(Home().guideArrowTr->position(), at), 0, 1e-4f);
  const Vector3 toFlag = glm::normalize(Home().homeFlag->transform().position() - at);
  // A dot product of two unit vectors near 1 means the arrow points along the line from player to
  // flag.
  EXPECT_GT(glm::dot(Home().guideArrowTr->forward(), toFlag), 0.999f);
  Seconds(5.8f, kStep);
  EXPECT_TRUE(Home().guideArrow->activeSelf());
  Seconds(0.3f, kStep);
  EXPECT_FALSE(Home().guideArrow->activeSelf());
  EXPECT_FALSE(Home().showArrow);

  // Cancelling the home puts a showing compass away.
  Home().TouchHomeButton();
  ASSERT_TRUE(Home().showArrow);
  Home().CancelHome();
  EXPECT_FALSE(Home().guideArrow->activeSelf());
  EXPECT_FALSE(Home().showArrow);
  EXPECT_FALSE(Home().homeFlag->activeSelf());
  EXPECT_FALSE(Home().homeButton->activeSelf());
  // A few more frames make sure that the compass's own update does not bring it back.
  Step(5);
  EXPECT_FALSE(Home().guideArrow->activeSelf());
}

TEST_F(HomeTest, TheCompassPointsOnlyWithinTheZoneOfTheHome) {
  using Zone = dv::GameMngr::Zone;
  struct Case {
    Zone zone;
    float homeX;
    bool shows;
  };
  // The home's x decides its zone: 10 lies in the main field and 260 in the cave. In the fever
  // zone the compass stays away for both.
  const Case cases[] = {{Zone::Field, 10, true},  {Zone::Field, 260, false}, {Zone::Cave, 260, true},
                        {Zone::Cave, 10, false},  {Zone::Fever, 10, false},  {Zone::Fever, 260, false}};
  engine::GameObject* tent = &Place(Row(45), Tile(2, 0))->gameObject();
  Home().ForceSetHome(tent);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.zone) * 1000 + static_cast<int>(c.homeX));
    // Moving the object is enough, since the zone is judged from where the home stands at the
    // moment of the touch.
    tent->transform().SetPosition({c.homeX, 0, 0});
    Game().curZone = c.zone;
    dv::feedback::ClearRecord();
    Home().TouchHomeButton();
    EXPECT_EQ(Home().showArrow, c.shows);
    EXPECT_TRUE(dv::feedback::Recorded().empty()) << "no message either way";
    // Longer than the compass lasts, so one shown in this case is gone before the next begins.
    Seconds(10.1f, kStep);
  }
  Game().curZone = Zone::Field;
}

TEST_F(HomeTest, AContinuedGameKeepsItsHomeAndButtonWithoutAMessage) {
  dv::BuildItem* tent = Place(Row(45), Tile(3, 0));
  FixAt(tent);
  Game().REFSaveData->dayCount = 2;
  Builder().SaveAll();
  dv::SaveData& slot = Slot(0);
  // SaveAll writes to the live record, so that is copied to slot 0 before the slot is prepared and
  // loaded.
  slot = *Game().REFSaveData;
  SavedSlot(slot, 2, slot.time);
  // FixAt has already shown message 8. Clearing the record here means the count below covers only
  // the loading.
  dv::feedback::ClearRecord();
  Handover(1, 0);
  Play(0);
  ASSERT_TRUE(Game().loadLevel);
  ASSERT_TRUE(Home().homeOBJ);
  EXPECT_TRUE(Home().homeButton->activeSelf());
  EXPECT_TRUE(Home().homeFlag->activeSelf());
  EXPECT_EQ(Count("ShowMessage 8"), 0);
}

}  // namespace
