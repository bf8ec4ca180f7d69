// The fever zone: its way in by the unicorn's portal or a beanstalk, what it lays
// out, the red box's way back, the countdown, and going home.
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/inventory/drops/DroppedCoin.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/world/BossSystem.h"
#include "game/world/NaturalObject.h"
#include "support/ZoneFixture.h"

namespace {

using engine::Vector3;
using Zone = dv::GameMngr::Zone;

class FeverZone : public dvtest::ZoneFixture {
 protected:
  static constexpr Vector3 kUnicornAt{6, 0, 4};
  static void EnterByPortal() {
    Fever().EnableEnterPortal(kUnicornAt);
    Fever().enterPortalObj->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
  }
  static int ZoneCoins() {
    int n = 0;
    for (const dv::DroppedCoin* coin : Drops().dropCoinScriptPool)
      n += coin->gameObject().activeSelf() && coin->transform().position().x > 200;
    return n;
  }
  static int ZoneItems() {
    int n = 0;
    for (const dv::DroppedItem* drop : Drops().ShownItems()) n += drop->transform().position().x > 200;
    return n;
  }
  static int ZoneRubies() {
    int n = 0;
    for (const dv::DroppedCoin* ruby : Drops().dropRubyScriptPool)
      n += ruby->gameObject().activeSelf() && ruby->transform().position().x > 200;
    return n;
  }
  static dv::NaturalObject& RedBox() { return *Field().eventRedBox->GetComponent<dv::NaturalObject>(); }
  static std::string TimerText() { return Fever().feverTimer->timeText->text; }
};

// 312 coins laid as square outlines, three resource piles and the red box at one
// of its four places; the timer starts at 26 and the entrance hides.
TEST_F(FeverZone, TheZoneIsLaidOutAndTheCountdownStarts) {
  ReadyGame();
  EnterByPortal();
  EXPECT_EQ(Zone(), Zone::Fever);
  EXPECT_LT(Distance2D(DV().playerTr->position(), {300, 0, 0}), 0.5f);
  EXPECT_FALSE(Fever().enterPortalObj->activeSelf());
  EXPECT_TRUE(Fever().feverTimer->gameObject().activeSelf());
  EXPECT_EQ(TimerText(), "26");
  EXPECT_FALSE(CameraButtonShown());
  EXPECT_EQ(Events("Entry_FeverZone"), 1);
  EXPECT_EQ(ZoneCoins(), 32 + 56 + 12) << "the middle squares at once, the others' first coins";
  Seconds(3.5f);  // one coin every 0.1 s per square
  EXPECT_EQ(ZoneCoins(), 312);
  for (const dv::DroppedCoin* coin : Drops().dropCoinScriptPool) {
    const Vector3 at = coin->transform().position();
    if (!coin->gameObject().activeSelf() || at.x <= 200) continue;
    const float dx = std::abs(at.x - 300), dz = std::abs(at.z);
    EXPECT_FALSE(dx < 4 && dz < 4) << "no coin inside the middle square";
  }
  const Vector3 box = Field().eventRedBox->transform().position();
  EXPECT_FLOAT_EQ(Distance2D(box, {300, 0, 0}), 42.0f);
  EXPECT_TRUE(box.x == 300 || box.z == 0);
  const int piles = ZoneItems();
  EXPECT_GE(piles, 3 * 4);
  EXPECT_LE(piles, 3 * 7);
}

// Breaking the red box shows the exit 45 from the centre on the box's axis; the
// exit warps the player back, its sound twice.
TEST_F(FeverZone, TheRedBoxOpensTheExitWhichWarpsTwice) {
  ReadyGame();
  EnterByPortal();
  const Vector3 box = Field().eventRedBox->transform().position();
  RedBox().HurtFromPlayer(1e6f);
  ASSERT_TRUE(Fever().exitPortalObj->activeSelf());
  const Vector3 exit = Fever().exitPortalObj->transform().position();
  EXPECT_FLOAT_EQ(Distance2D(exit, {300, 0, 0}), 45.0f);
  EXPECT_NEAR(Distance2D(exit, box), 3.0f, 1e-4f);
  EXPECT_GT(ZoneRubies(), 0);
  engine::Audio::Recorder().Clear();
  Fever().exitPortalObj->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
  EXPECT_EQ(Zone(), Zone::Field);
  EXPECT_LT(Distance2D(DV().playerTr->position(), kUnicornAt), 0.5f);
  EXPECT_EQ(Plays("warpZone"), 2);
  EXPECT_FALSE(Fever().exitPortalObj->activeSelf());
  EXPECT_FALSE(Field().eventRedBox->activeSelf());
}

// At 0 the player is sent back with the warp sound; what is left in the zone goes
// and its rubies count for the player.
TEST_F(FeverZone, TimeRunningOutSendsThePlayerBackAndCreditsTheRubies) {
  ReadyGame();
  EnterByPortal();
  Drops().DropRubys(3, {310, 0, 5});
  const int rubies = Game().secretRuby.GetInt();
  PlaySeconds(25.5f);
  EXPECT_EQ(Zone(), Zone::Fever);
  engine::Audio::Recorder().Clear();
  PlaySeconds(1);
  EXPECT_EQ(Zone(), Zone::Field);
  EXPECT_EQ(TimerText(), "0");
  EXPECT_FALSE(Fever().feverTimer->gameObject().activeSelf());
  EXPECT_EQ(Plays("warpZone"), 1);
  EXPECT_LT(Distance2D(DV().playerTr->position(), kUnicornAt), 0.5f);
  EXPECT_EQ(ZoneCoins(), 0);
  EXPECT_EQ(ZoneItems(), 0);
  EXPECT_EQ(ZoneRubies(), 0);
  EXPECT_TRUE(CameraButtonShown());
  PlaySeconds(3);
  EXPECT_EQ(Zone(), Zone::Field) << "the countdown ended with its leave";
  EXPECT_EQ(Game().secretRuby.GetInt(), rubies + 3) << "each ruby flies to its counter";
}

// Going home leaves the zone without moving the player back and without the warp.
TEST_F(FeverZone, GoingHomeLeavesWithoutTheWarp) {
  ReadyGame();
  EnterByPortal();
  engine::Audio::Recorder().Clear();
  Fever().GoOutFeverZone(false);
  EXPECT_EQ(Zone(), Zone::Field);
  EXPECT_EQ(Plays("warpZone"), 0);
  EXPECT_GT(DV().playerTr->position().x, 200.0f);
  EXPECT_FALSE(Fever().feverTimer->gameObject().activeSelf());
  // The exit and the countdown in one frame after that leave nothing more.
  Fever().GoOutFeverZone(true);
  EXPECT_GT(DV().playerTr->position().x, 200.0f);
}

// A beanstalk opens the zone with its own return point, hides a waiting unicorn
// portal, and saves at once.
TEST_F(FeverZone, ABeanstalkOpensTheZoneFromWhereItStood) {
  ReadyGame();
  Fever().EnableEnterPortal(kUnicornAt);
  const Vector3 at = FreeTileNearPlayer();
  Field().OnFarmObject(71, at);
  dv::NaturalObject* beanstalk = FirstShown(Field().farmScriptPool, [](auto& f) { return f.naturalID == 71; });
  ASSERT_NE(beanstalk, nullptr);
  beanstalk->HurtFromPlayer(1e6f);
  EXPECT_EQ(Zone(), Zone::Fever);
  EXPECT_EQ(Fever().tempEnterPosition, at);
  EXPECT_FALSE(Fever().enterPortalObj->activeSelf());
  EXPECT_FALSE(beanstalk->gameObject().activeSelf());
  EXPECT_EQ(Events("Entry_FeverZone_Beanstalk"), 1);
  EXPECT_TRUE(Slot(0).saved);
  EXPECT_LT(Distance2D(Slot(0).playerPos, at), 0.5f) << "the save keeps the point of entry";
}

// A portal takes the player no sooner than 1.5 s after it shows; while a field
// boss is called the entrances refuse with the error sound, then the warp.
TEST_F(FeverZone, PortalsWakeAfterASecondAndAHalfAndRefuseWhileABossIsOut) {
  ReadyGame();
  const Vector3 player = DV().playerTr->position();
  Fever().EnableEnterPortal(player);
  PlaySeconds(1.25f);
  EXPECT_EQ(Zone(), Zone::Field);
  PlaySeconds(0.75f);
  EXPECT_EQ(Zone(), Zone::Fever);
  Fever().GoOutFeverZone(false);

  dv::BossSystem::instance->calledBoss = true;
  Fever().EnableEnterPortal({6, 0, 4});
  dv::CaveEntryRock& rock = OpenRock();
  for (dv::EventZonePortal* portal :
       {Fever().enterPortalObj->GetComponent<dv::EventZonePortal>(), &Entrance(rock)}) {
    engine::Audio::Recorder().Clear();
    portal->IntoTheWormhole();
    EXPECT_EQ(Zone(), Zone::Field);
    EXPECT_TRUE(portal->gameObject().activeSelf());
    EXPECT_EQ(Plays("warpZone"), 1);
    EXPECT_GE(Plays("error"), 1);
  }
}

}  // namespace
