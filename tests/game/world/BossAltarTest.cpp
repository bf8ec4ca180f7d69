/*
 * Follows the boss altar from the cast to each way it can end. The fixture builds an altar beside
 * the player; casting runs through the boss system, which calls the boss, darkens the screen and
 * starts the countdown timer. The tests then end that state by time-out, by the boss's death, by
 * picking the altar up or by destroying it, and check what is left of the altar, the timer and the
 * dropped stones. A cast can also be cancelled before the boss comes, and the last test repeats
 * the path with an altar from the build pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/building/Altar.h"
#include "game/building/BuildMngr.h"
#include "game/building/BuildItem.h"
#include "game/core/BalanceMngr.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/controls/JoyStick.h"
#include "game/world/BossSystem.h"
#include "game/world/BossTimer.h"
#include "support/FieldFixture.h"

namespace {

using engine::Vector3;

class BossAltar : public dvtest::FieldFixture {
 protected:
  static dv::BossSystem& Boss() { return *dv::BossSystem::instance; }
  static dv::BossTimer& Timer() { return *dv::UIMngr::instance->bossTimer; }
  // An unset reference counts as hidden, since Get() is tested before the object is used.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }

  // A game with an altar standing beside the player and a two-minute limit.
  dv::Altar& Start() {
    NewGame(0);
    KeepPlayerFed();
    // The limit is in minutes: 2 makes the timer's first text "1 : 59".
    DV().balanceMngr->bossTimeLimit = 2;
    engine::GameObject* go = engine::GameObject::Create("Altar");
    go->transform().SetPosition(FreeTileNearPlayer());
    // The hit points must be above 0, because that is how switching the altar off later is told
    // apart from its destruction.
    go->AddComponent<dv::BuildItem>()->hp = 100;
    engine::GameObject* candle = engine::GameObject::Create("Candle");
    candle->transform().SetParent(&go->transform(), false);
    // The candle starts hidden, so finding it lit later shows that the cast did it.
    candle->SetActive(false);
    engine::GameObject* point = engine::GameObject::Create("EffectPoint");
    point->transform().SetParent(&go->transform(), false);
    auto* altar = go->AddComponent<dv::Altar>();
    altar->candleObj = candle;
    altar->effectPoint = &point->transform();
    altarObj = go;
    return *altar;
  }
  // Casts at the altar until the boss comes.
  void Summon(dv::Altar& altar) {
    altar.CastSpell();
    // The cast needs 5 s and one more frame; the limit of 40 frames ends the wait if the boss
    // never comes.
    for (int i = 0; i < 40 && !Boss().calledBoss; ++i) Frames(1, kFrame);
    // A fatal assertion leaves only this helper, so the calling test still runs on after a failure
    // here.
    ASSERT_TRUE(Boss().calledBoss);
  }
  engine::GameObject* altarObj = nullptr;
};

TEST_F(BossAltar, TheBossComesTheFrameAfterFiveSecondsOfCasting) {
  dv::Altar& altar = Start();
  altar.CastSpell();
  EXPECT_TRUE(Boss().casting);
  EXPECT_EQ(Player().PS, dv::PlayerCtrl::PlayerState::Dance);
  EXPECT_TRUE(Shown(altar.candleObj));
  EXPECT_TRUE(Shown(Boss().loadingParentObj));
  int frames = 0;
  // Stops on the frame where the loading time reaches the cast time, so the checks below see the
  // state just before completion. The frame limit keeps a stuck cast from looping forever.
  while (Boss().loadingTime < Boss().castTime && frames < 100) {
    Frames(1, kFrame);
    ++frames;
  }
  EXPECT_FLOAT_EQ(Boss().loadingTime, 5);
  EXPECT_FALSE(Boss().calledBoss) << "the cast at exactly 5 s completes on the next frame";
  Frames(1, kFrame);
  EXPECT_TRUE(Boss().calledBoss);
  EXPECT_FALSE(Boss().casting);
  EXPECT_EQ(Player().PS, dv::PlayerCtrl::PlayerState::Idle);
  EXPECT_FALSE(Shown(Boss().loadingParentObj));
  EXPECT_TRUE(Shown(Boss().darkScreen));
  EXPECT_TRUE(Timer().gameObject().activeSelf());
  EXPECT_EQ(Timer().timeText->text, "1 : 59") << "its first tick runs at once";
  EXPECT_TRUE(Shown(altar.candleObj)) << "the candle burns while the boss is called";
}

TEST_F(BossAltar, MovementOrAHeldActionButtonCancelsTheCast) {
  dv::Altar& altar = Start();
  // All three ways use the same altar, so each round also shows that a cancelled cast leaves it
  // ready to cast again.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    altar.CastSpell();
    ASSERT_TRUE(Boss().casting);
    PlaySeconds(2);
    if (way == 0) Player().joyStick->draggingJoy = true;
    if (way == 1) Player().actBtnTouch = true;
    if (way == 2) altar.CastSpell();  // a second tap
    Frames(1, kFrame);
    // The inputs are released before the next round, or they would cancel its cast as well.
    Player().joyStick->draggingJoy = false;
    Player().actBtnTouch = false;
    EXPECT_FALSE(Boss().casting);
    EXPECT_FALSE(Shown(altar.candleObj));
    EXPECT_EQ(Boss().curAltarObj.Get(), nullptr);
    EXPECT_EQ(Player().PS, dv::PlayerCtrl::PlayerState::Idle);
    // With the 2 s already played this makes 7 s, past the 5 s cast time, so a cast that was still
    // running would have called the boss by now.
    PlaySeconds(5);
    EXPECT_FALSE(Boss().calledBoss);
  }
}

TEST_F(BossAltar, TheTimeRunningOutBreaksTheAltarOnceAndGivesBackTheStones) {
  dv::Altar& altar = Start();
  Summon(altar);
  const Vector3 at = altarObj->transform().position();
  // Clears the ground first, so that the ids checked below can only be the altar's stones.
  Drops().OffAllDropItem();
  Timer().curTime = 1;
  std::vector<std::string> texts;
  for (int i = 0; i < 12 && Timer().gameObject().activeSelf(); ++i) {
    Frames(1, kFrame);
    // The text is taken on every frame, the last one included, where a time below 0 would show a
    // minus sign.
    texts.push_back(Timer().timeText->text);
  }
  EXPECT_FALSE(Timer().gameObject().activeSelf()) << "it ends at the first frame at or below 0";
  for (const std::string& text : texts) EXPECT_EQ(text.find('-'), std::string::npos) << text;
  EXPECT_FALSE(Boss().calledBoss);
  EXPECT_FALSE(Shown(Boss().darkScreen));
  EXPECT_FALSE(altarObj->activeSelf());
  EXPECT_EQ(Boss().curAltarObj.Get(), nullptr);
  ASSERT_EQ(DroppedIds(), (std::vector<int>{13, 14, 15}));
  for (const dv::DroppedItem* drop : Drops().ShownItems()) EXPECT_NEAR(drop->transform().position().x, at.x, 1.0f);
  Boss().ForceDestroyAltar();
  EXPECT_EQ(Drops().ShownItems().size(), 3u) << "a second ending does nothing more";
}

TEST_F(BossAltar, TheBossDyingConsumesTheAltarAndPickingItUpSendsTheBossAway) {
  {
    dv::Altar& altar = Start();
    Summon(altar);
    Boss().DeathBoss();
    EXPECT_FALSE(Boss().calledBoss);
    EXPECT_FALSE(altarObj->activeSelf()) << "the altar is destroyed";
    EXPECT_EQ(Boss().curAltarObj.Get(), nullptr);
    // The timer is checked only after a frame has run, unlike the boss state, which changes within
    // the call.
    Frames(1, kFrame);
    EXPECT_FALSE(Timer().gameObject().activeSelf());
    // A second death with no boss called must leave the state as it is.
    Boss().DeathBoss();
    EXPECT_FALSE(Boss().calledBoss);
    NewRun();
  }
  {
    dv::Altar& altar = Start();
    Summon(altar);
    altarObj->SetActive(false);  // picked up: its hit points are above 0
    EXPECT_FALSE(Boss().calledBoss);
    EXPECT_FALSE(Shown(Boss().darkScreen));
    EXPECT_FALSE(Timer().gameObject().activeSelf());
    NewRun();
  }
  {
    // Destroyed by damage while the boss is called: the boss and the timer stay,
    // and the time out drops no stones.
    dv::Altar& altar = Start();
    Summon(altar);
    // 10000 damage against 100 hit points destroys the altar. This differs from the block above,
    // where it is switched off with hit points left and the boss goes away.
    altarObj->GetComponent<dv::BuildItem>()->Hurt(10000);
    EXPECT_TRUE(Boss().calledBoss);
    EXPECT_EQ(Boss().curAltarObj.Get(), nullptr);
    EXPECT_TRUE(Timer().gameObject().activeSelf());
    Drops().OffAllDropItem();
    // With 0.1 s left, two frames are enough for the time to run out. The altar reference is
    // already empty, so there is nothing to break and no stones fall.
    Timer().curTime = 0.1f;
    Frames(2, kFrame);
    EXPECT_FALSE(Boss().calledBoss);
    EXPECT_TRUE(Drops().ShownItems().empty());
  }
}

TEST_F(BossAltar, TheTimeTurnsRedOnceBelowAMinute) {
  Start();
  Timer().gameObject().SetActive(true);
  // The timer is started directly, without a boss. From 61 s, half a second on still leaves at
  // least a minute, and one and a half seconds on leaves less, so the colour must change between
  // the two checks.
  Timer().StartTimeCount(61);
  EXPECT_EQ(Timer().timeText->text, "1 : 00");
  PlaySeconds(0.5f);
  EXPECT_FALSE(Timer().isRed);
  PlaySeconds(1.0f);
  EXPECT_TRUE(Timer().isRed);
  EXPECT_EQ(Timer().timeText->color, engine::Color::red);
  PlaySeconds(5);
  EXPECT_TRUE(Timer().isRed);
  Timer().StartTimeCount(120);
  EXPECT_FALSE(Timer().isRed) << "a new start is white again";
  EXPECT_EQ(Timer().timeText->color, engine::Color::white);
}

}  // namespace

namespace {

TEST_F(BossAltar, ABuiltAltarCastsThroughItsButtonAndTakingItBackSendsTheBossAway) {
  NewGame(0);
  KeepPlayerFed();
  DV().balanceMngr->bossTimeLimit = 2;
  // This altar comes from the build pool with its own candle and effect point, instead of the
  // parts that Start() wires by hand.
  dv::BuildItem* built = dv::BuildMngr::instance->CreateBuildObjPool(82, FreeTileNearPlayer());
  ASSERT_NE(built, nullptr);
  dv::Altar* altar = built->GetComponent<dv::Altar>();
  ASSERT_NE(altar, nullptr);
  // The method is found by its name at run time, so renaming CastSpell would still compile but
  // break the button.
  built->gameObject().SendMessage("CastSpell");
  EXPECT_TRUE(Boss().casting);
  EXPECT_TRUE(Shown(altar->candleObj));
  // 6 s cover the 5 s cast and the extra frame on which it completes.
  PlaySeconds(6);
  ASSERT_TRUE(Boss().calledBoss);
  EXPECT_EQ(Boss().curAltarObj.Get(), &built->gameObject());
  built->gameObject().SetActive(false);  // taken back whole
  EXPECT_FALSE(Boss().calledBoss);
  ASSERT_NE(Timer().windowOnOff.Get(), nullptr);
  EXPECT_TRUE(Timer().windowOnOff->closing()) << "the countdown closes with its window's animation";
  // The timer's object stays active until the closing animation is over, so its state is read a
  // second later.
  PlaySeconds(1);
  EXPECT_FALSE(Timer().gameObject().activeSelf());
}

}  // namespace
