/*
 * Exercises the player's controls in a running game: the item in the hand, the action button, the
 * structure windows and the pause window. A test starts a new game, feeds a key, touch or button
 * press, lets frames run where the result needs them, and then reads the shared player, button and
 * UI objects. Sounds, messages and switches are checked through a record of named events, which is
 * cleared where the whole sequence is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerFixture.h"
#include "game/player/controls/Btn_AddAct.h"
#include "game/player/controls/Btn_Pause.h"

namespace {

using State = dv::PlayerCtrl::PlayerState;

class Controls : public dvtest::PlayerFixture {
 protected:
  static dv::Btn_Pause& Pause() { return *engine::Find("Btn_Pause")->GetComponent<dv::Btn_Pause>(); }
  static bool PauseOpen() { return Pause().pauseWindowObj->activeSelf(); }
  // Press and release get a step each, so a frame runs with the key down before it goes up.
  static void Tap(engine::KeyCode key) {
    engine::InputSource::FeedKey(key, true);
    Step();
    engine::InputSource::FeedKey(key, false);
    Step();
  }
};

TEST_F(Controls, TheHeldItemShowsInTheHandAndSetsTheKind) {
  NewGameStanding();
  using Kind = dv::PlayerCtrl::SelectItem;
  struct Case {
    int item;
    Kind kind;
    bool weaponHand;
    float scale;
  };
  // Hand and kind are independent: item 30 is shown in the weapon hand although its kind is
  // Another, while 87 and 60 share that kind and appear as plain items. The scale is read only for
  // those two, so the 1 in the weapon rows is never compared.
  const Case cases[] = {{24, Kind::Weapon, true, 1},  {30, Kind::Another, true, 1}, {44, Kind::Wrench, true, 1},
                        {133, Kind::Hammer, true, 1}, {154, Kind::Drill, true, 1},  {87, Kind::Another, false, 1},
                        {60, Kind::Another, false, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    Hold(c.item);
    EXPECT_EQ(Player().selectItemType, c.kind);
    EXPECT_EQ(Button().weaponObj->activeSelf(), c.weaponHand);
    EXPECT_EQ(Button().itemObj->activeSelf(), !c.weaponHand);
    if (!c.weaponHand) { EXPECT_FLOAT_EQ(Button().itemObj->transform().localScale().x, c.scale); }
  }
  EXPECT_TRUE(Player().buildGridObj->activeSelf()) << "a wall can be placed: the cursor shows";
  Hold(-1);
  EXPECT_EQ(Player().selectItemType, Kind::BareHands);
  EXPECT_FALSE(Button().weaponObj->activeSelf());
  EXPECT_FALSE(Button().itemObj->activeSelf());
  EXPECT_FALSE(Player().buildGridObj->activeSelf());

  // Poo smells once however often it is selected, and stops with anything else.
  Hold(108);
  Hold(108);
  EXPECT_EQ(Count("SetActiveFollowObject 22"), 1);
}

TEST_F(Controls, ALongPressUsesTheItemOnlyWhenHeldForItsWholeSpeed) {
  NewGameStanding();
  Player().hunger = 10;
  Hold(87, 3);  // apples: 0.2 s each
  PressButton();
  EXPECT_EQ(Player().PS, State::Eat);
  EXPECT_TRUE(Button().longTimeTouch);
  ReleaseButton();
  EXPECT_EQ(Bag().HeldItem().itemValue, 3) << "released early: nothing used";
  EXPECT_FLOAT_EQ(Player().hunger, 10);

  PressButton();
  // Longer than one use of 0.2 s but short of the 0.4 s for two, so a stack going from 3 to 2 and
  // hunger from 10 to 30 mean one apple.
  Seconds(0.35f, kStep);
  EXPECT_EQ(Bag().HeldItem().itemValue, 2);
  EXPECT_FLOAT_EQ(Player().hunger, 30);
  EXPECT_FALSE(Button().longTimeTouch);
  EXPECT_FALSE(Player().actBtnTouch) << "the use ends the press";
  // The button is still held here. With 0.85 s in total there would be time for more apples, so
  // the unchanged stack shows that a new use needs a new press.
  Seconds(0.5f, kStep);
  EXPECT_EQ(Bag().HeldItem().itemValue, 2) << "used once";
  ReleaseButton();
}

TEST_F(Controls, ChangingTheHeldItemEndsALongPress) {
  NewGameStanding();
  Player().hunger = 10;
  Hold(87, 3);
  Bag().SlotItem(1) = DV().database->items.at(83);  // raw meat in the next slot
  PressButton();
  Step(2);
  // The slot changes while the button is down and no release follows, so the change itself has to
  // end the press and bring the player back to Idle.
  Bag().SelectActionSlot(1);
  EXPECT_FALSE(Player().actBtnTouch);
  EXPECT_FALSE(Button().longTimeTouch);
  EXPECT_EQ(Player().PS, State::Idle);
  // Well past the apple's 0.2 s: a use still counting down would show up as a smaller stack or a
  // changed hunger.
  Seconds(0.6f, kStep);
  EXPECT_EQ(Bag().SlotItem(0).itemValue, 3);
  EXPECT_EQ(Bag().SlotItem(1).itemValue, 1);
  EXPECT_FLOAT_EQ(Player().hunger, 10) << "nothing eaten";
}

TEST_F(Controls, APressWithoutATouchIsIgnoredAndTheReleaseStillClears) {
  NewGameStanding();
  Hold(24);
  // Calls the handler directly instead of going through PressButton, so no touch stands behind the
  // press.
  Button().Press();
  EXPECT_FALSE(Player().actBtnTouch);
  EXPECT_EQ(Player().PS, State::Idle);
  // The ignored press left the flag false, so it is raised by hand to give the release something
  // to clear.
  Player().actBtnTouch = true;
  Button().Release();
  EXPECT_FALSE(Player().actBtnTouch);
  // A placement on a taken spot refuses at the press.
  Hold(60);
  // Forced by hand, so no blocker has to stand on the spot. It must come after Hold and before the
  // press, which is where the refusal happens.
  Player().ableBuild = false;
  PressButton();
  EXPECT_EQ(Player().PS, State::Idle);
  EXPECT_EQ(Count("ShowMessage 4"), 1);
  EXPECT_FALSE(Player().building);
  ReleaseButton();
}

TEST_F(Controls, ReleasingTheActionButtonLeavesADeadPlayerDead) {
  NewGameStanding();
  Hold(24);
  PressButton();
  EXPECT_TRUE(Player().actBtnTouch);
  Player().Hurt(1000, true);
  ASSERT_FALSE(Player().isLive);
  // The release has two duties here: clear the touch flag, yet not write Idle over the Death state
  // that came while the button was held.
  Button().Release();
  EXPECT_EQ(Player().PS, State::Death);
  EXPECT_FALSE(Player().actBtnTouch);
}

TEST_F(Controls, TheAddActionButtonOpensTheStructuresWindow) {
  NewGameStanding();
  dv::UIMngr& ui = *dv::UIMngr::instance;
  dv::Btn_AddAct& add = *ui.btn_AddAct;
  using W = dv::UIMngr::WindowState;
  // The home, anvil and upgrade windows have no state of their own: open, with state None.
  struct Case {
    int id;
    W window;
    bool opened;
  };
  const Case cases[] = {{45, W::None, true},        {47, W::Craft, true},   {48, W::Storage, true},
                        {49, W::Purifier, true},    {51, W::Factory, true}, {52, W::Bank, true},
                        {53, W::Laboratory, true},  {119, W::None, true},   {60, W::None, true},
                        {54, W::None, true},        {65, W::None, true},    {90, W::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    // Resets the window state between cases; otherwise a row expecting None could read the window
    // left by the row before.
    ui.CloseAll(false);
    engine::GameObject* structure = Thing("Structure", dv::kStructureLayer, {0, 0, -1});
    ui.ShowButtonAddAct(c.id, structure);
    add.OnPointerDown();
    EXPECT_EQ(ui.windowState, c.window);
    // The state alone cannot tell 45 from 90, as both give None; only this flag shows that the
    // first opened a window and the second did not.
    EXPECT_EQ(ui.openedWindow, c.opened);
    EXPECT_EQ(ui.subAddActButton->activeSelf(), c.id == 54);
    // Each case puts its structure on the same spot, so the old one has to go before the next
    // arrives.
    structure->SetActive(false);
  }
  // Walking off closes the window.
  ui.ShowBank();
  engine::InputSource::FeedKey(engine::KeyCode::W, true);
  Step(2);
  engine::InputSource::FeedKey(engine::KeyCode::W, false);
  Step();
  EXPECT_FALSE(ui.openedWindow);
  EXPECT_EQ(Count("OpenWindowSound"), 1);
}

TEST_F(Controls, EscapePausesAndResumesAndTheSwitchesAreStoredAtTheResume) {
  // Written before the game starts, because the switches are read from the store during the start.
  // The sound and vibration keys stay unset and so begin as on.
  engine::PlayerPrefs::SetInt("OnMusic", 0);
  NewGameStanding();
  EXPECT_FALSE(dv::feedback::onMusic()) << "read from the store";
  EXPECT_TRUE(Pause().offMusicImage->activeSelf());
  EXPECT_TRUE(dv::feedback::onFXSound()) << "an unset switch is on";

  Tap(engine::KeyCode::Escape);
  EXPECT_TRUE(PauseOpen());
  EXPECT_TRUE(dv::UIMngr::instance->blackScreen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0);
  const auto time = Clock().curTime;
  Seconds(1, kStep);
  EXPECT_EQ(Clock().curTime, time) << "game time stands still";

  dv::feedback::ClearRecord();
  Pause().FXSoundButtonClick();  // off: no button sound
  Pause().FXSoundButtonClick();  // on, then the button sound
  Pause().MusicButtonClick();    // the button sound, then on
  Pause().VibrateButtonClick();  // the button sound, a vibration, then on... it was on: off
  const std::vector<std::string> order = {"OnFXSound off", "OnFXSound on",    "ButtonDownSound", "ButtonDownSound",
                                          "OnBGM on",      "ButtonDownSound", "OnVibrate off"};
  // Four clicks give seven events: the first gives one, as the sound is already off, and the other
  // three give two each. Music began at 0 and turns on; vibration began on and turns off.
  EXPECT_EQ(dv::feedback::Recorded(), order);
  // The fallback of 1 differs from the expected 0, so a missing key would fail too. The fallbacks
  // of -1 below do the same for both switch values.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OnMusic", 1), 0) << "stored only when the window closes";

  Tap(engine::KeyCode::Backspace);
  EXPECT_FALSE(PauseOpen());
  EXPECT_FALSE(dv::UIMngr::instance->blackScreen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OnMusic", -1), 1);
  // Two clicks brought the sound back to on, and the value is still written, although the key was
  // unset before.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OnSound", -1), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OnVibrate", -1), 0);

  // After the game is over the keys do nothing.
  Game().isPlay = false;
  Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(PauseOpen());
  EXPECT_EQ(engine::Time::timeScale, 1);
}

// The cover shown with the pause window takes the presses under it, but not the
// pause button's: a player who only touches must be able to resume.
TEST_F(Controls, ThePauseButtonPausesAndResumesByTouch) {
  NewGameStanding();
  // Taken once, before the window opens, so the second tap lands on the same point with the cover
  // already showing.
  const engine::Vector2 at = CentreOf(Pause());
  auto touch = [at] {
    engine::InputSource::FeedTouch(2, engine::TouchPhase::Began, at);
    Step();
    engine::InputSource::FeedTouch(2, engine::TouchPhase::Ended, at);
    Step(2);
  };
  touch();
  ASSERT_TRUE(PauseOpen());
  EXPECT_EQ(engine::Time::timeScale, 0);
  touch();
  EXPECT_FALSE(PauseOpen());
  EXPECT_FALSE(dv::UIMngr::instance->blackScreen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
