/*
 * Runs the pop-up offers of a field game from the showing of the button to the reward, and checks
 * the contents a supply box gives. A test that plays advertisements first sets their readiness and
 * outcome through settings, then starts a game, shows an offer with CallShowPopupButton and taps
 * it. The results are read back from shared state: the pop-up manager's flags, the shown drops,
 * the time scale, the message lines and the event log of the analytics. As drops and events pile
 * up there, tests clear them just before the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/MessageTextScript.h"
#include "game/player/PetAIBase.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/CaveMngr.h"
#include "game/world/PopupEventMngr.h"
#include "support/FieldFixture.h"

namespace {

using dv::PopupEventType;
using engine::Vector3;

class PopupEvents : public dvtest::FieldFixture {
 protected:
  static dv::PopupEventMngr& Popup() { return *DV().PopupMngr; }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
  // Goes before NewGame in these tests, because the advertisement networks load their first videos
  // in the frames after it. The default for `ready` is a list holding 0; the failing case passes
  // an empty list instead and gets no reward even though its outcome still says "rewarded".
  static void Outcome(const char* outcome, engine::OrderedJson ready = {0}) {
    engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, std::move(ready));
    engine::Settings::Override(engine::LocalRewardedVideo::kOutcomeSetting, outcome);
  }
  static const std::vector<std::string>& Events() { return engine::LocalAnalytics::Get().events(); }
  static bool Logged(const std::string& event) {
    return std::find(Events().begin(), Events().end(), event) != Events().end();
  }
  // Looks the message up by index but finds it on screen by its text, so a line counts only if its
  // object is active and it shows exactly that string.
  static bool MessageShown(int index) {
    const std::string& text = dv::MessageMngr::instance->totalMessageInfo.at(static_cast<size_t>(index)).message;
    for (const dv::MessageTextScript* line : dv::MessageMngr::instance->messageScript)
      if (line->gameObject().activeSelf() && line->message && line->message->text == text) return true;
    return false;
  }
  // Drops at `at`, by id.
  static std::vector<const dv::Item*> DropsAt(const Vector3& at) {
    // The pointers lead into the drops themselves, so they are read before the next OffAllDropItem
    // or GiveSupplyBox. Positions are compared exactly, which works only while a drop still lies
    // where it was made.
    std::vector<const dv::Item*> out;
    // Read in the frame of the drop, before the push has moved anything.
    for (const dv::DroppedItem* drop : Drops().ShownItems())
      if (drop->transform().position().x == at.x && drop->transform().position().z == at.z) out.push_back(&drop->item);
    return out;
  }
  // Tap the showing offer and let the advertisement's outcome arrive.
  static void TapAndWatch() {
    // Needs an offer that is already showing. The time scale is 0 right after the tap and must be
    // back at 1 four frames later, whether the advertisement was watched or failed.
    Popup().EventButtonClick();
    EXPECT_EQ(engine::Time::timeScale, 0) << "play stops while the advertisement runs";
    Frames(4);
    EXPECT_EQ(engine::Time::timeScale, 1);
  }
};

TEST_F(PopupEvents, EachOfferGrantsItsRewardWhenWatched) {
  struct Case {
    PopupEventType type;
    dv::GameMngr::Zone zone;
    const char* event;
  };
  for (const Case c : {Case{PopupEventType::CustomStart, dv::GameMngr::Zone::Field, "Ads_PopUp_CustomStart"},
                       Case{PopupEventType::CaveLight, dv::GameMngr::Zone::Cave, "Ads_PopUp_CaveLight"},
                       Case{PopupEventType::CaveTime, dv::GameMngr::Zone::Cave, "Ads_PopUp_CaveTime"},
                       Case{PopupEventType::SupplyBox, dv::GameMngr::Zone::Field, "Ads_PopUp_SupplyBox"}}) {
    SCOPED_TRACE(c.event);
    Outcome("rewarded");
    NewGame(0);
    KeepPlayerFed();
    KeepPlayerUnharmed();
    Frames(2);  // the networks load their first videos
    Game().curZone = c.zone;
    // Cleared after the game has started, so that a logged event can only come from this offer.
    engine::LocalAnalytics::Get().ClearEvents();
    Popup().CallShowPopupButton(c.type);
    ASSERT_TRUE(Popup().onPopup);
    EXPECT_TRUE(Shown(Popup().eventBtnObj));
    // The sprites start at the offer whose enum value is 1: that one uses btnSprites[0], the next
    // btnSprites[1].
    EXPECT_EQ(Popup().btnIcon->sprite, Popup().btnSprites[static_cast<size_t>(c.type) - 1]);
    // Drops and step time are taken as a baseline before the tap. Without this, drops already
    // lying about would mix with the three start items, and the 60 added to the cave's time could
    // not be told apart.
    Drops().OffAllDropItem();
    const float stepTime = DV().caveMngr->curStepTime;
    TapAndWatch();
    EXPECT_FALSE(Shown(Popup().eventBtnObj));
    EXPECT_TRUE(Logged(c.event));
    switch (c.type) {
      case PopupEventType::CustomStart: {
        std::vector<int> ids = DroppedIds();
        // The order of the drops doesn't matter, only that each of the three ids is there once.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{116, 117, 118}));
        break;
      }
      case PopupEventType::CaveLight: EXPECT_TRUE(Shown(Popup().fireflysObj)); break;
      case PopupEventType::CaveTime: EXPECT_FLOAT_EQ(DV().caveMngr->curStepTime, stepTime + 60); break;
      case PopupEventType::SupplyBox: {
        ASSERT_TRUE(Shown(Popup().supplyBoxObj));
        // The box's clip lands it and gives its contents; it goes 2 s later.
        Frames(150);
        // The box draws its contents at random here. A draw below 80 brings the visiting pet and
        // no drop, which sets `eventing`; other draws leave items, so either sign is accepted.
        EXPECT_TRUE(!Drops().ShownItems().empty() || Popup().eventing);
        PlaySeconds(3);
        EXPECT_FALSE(Shown(Popup().supplyBoxObj));
        break;
      }
      case PopupEventType::None: break;
    }
    NewRun();
  }
}

TEST_F(PopupEvents, AnOfferRunsOutDropsASecondAndIsLostWhileAnotherAdvertisementPlays) {
  Outcome("rewarded");
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  Popup().CallShowPopupButton(PopupEventType::SupplyBox);
  Popup().CallShowPopupButton(PopupEventType::CustomStart);
  // The first offer keeps the button until it ends, so the type must still be that of the first
  // call.
  EXPECT_EQ(Popup().eventType, PopupEventType::SupplyBox) << "the second offer is dropped, not queued";
  // The offer is still up after 4.75 s and gone after 4.75 + 5.5 = 10.25 s, which puts its life
  // between these two times.
  PlaySeconds(4.75f);
  EXPECT_TRUE(Popup().onPopup);
  EXPECT_GT(Popup().btnLoadingBar->fillAmount(), 0);
  PlaySeconds(5.5f);
  EXPECT_FALSE(Popup().onPopup);
  EXPECT_FALSE(Shown(Popup().eventBtnObj));

  // An offer made while the last button's closing plays keeps its button.
  const auto runOut = [] {
    // Stops in the first frame in which the offer has ended, so the button's closing is still
    // playing for the check that follows. The limit of 1000 frames lets an offer that never ends
    // fail a check instead of hanging the test.
    for (int i = 0; i < 1000 && Popup().onPopup; ++i) Frames(1);
  };
  Popup().CallShowPopupButton(PopupEventType::SupplyBox);
  runOut();
  ASSERT_TRUE(Popup().eventBtnWindow->closing());
  Popup().CallShowPopupButton(PopupEventType::CaveTime);
  // One second is meant to outlast the old closing. If the end of that closing still hid the
  // button, the new offer would be on without anything to tap.
  PlaySeconds(1);
  EXPECT_TRUE(Popup().onPopup);
  EXPECT_TRUE(Shown(Popup().eventBtnObj));
  // The second offer must close in its turn, which shows that keeping the button did not cancel
  // later closings.
  runOut();
  PlaySeconds(1);
  EXPECT_FALSE(Shown(Popup().eventBtnObj));

  // A tap while another advertisement plays loses the offer silently.
  Popup().CallShowPopupButton(PopupEventType::CustomStart);
  // Occupies the advertisement slot with one for the bank, so the tap below finds it taken.
  ASSERT_TRUE(dv::OvaroAdsScript::instance->CallShowAd(dv::AdState::Bank));
  Drops().OffAllDropItem();
  Popup().EventButtonClick();
  EXPECT_FALSE(Popup().onPopup);
  EXPECT_FALSE(Shown(Popup().eventBtnObj));
  // The lost tap must not stop play, since no outcome would arrive for it to start play again.
  EXPECT_EQ(engine::Time::timeScale, 1);
  // Four frames are the time in which TapAndWatch sees an outcome arrive. The bank's advertisement
  // may end here, and its reward must not be taken for the lost offer's.
  Frames(4);
  EXPECT_TRUE(Drops().ShownItems().empty());
}

TEST_F(PopupEvents, AFailedAdvertisementShowsMessage26AndGrantsNothing) {
  Outcome("rewarded", engine::OrderedJson::array());
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  Drops().OffAllDropItem();
  Popup().CallShowPopupButton(PopupEventType::CustomStart);
  // Play still stops and resumes around the failure, as TapAndWatch expects.
  TapAndWatch();
  EXPECT_TRUE(MessageShown(26));
  EXPECT_TRUE(Drops().ShownItems().empty());
}

TEST_F(PopupEvents, TheSupplyBoxDrawDecidesItsContents) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  const Vector3 at = FreeTileNearPlayer();
  const std::vector<int> structures = {173, 172, 169, 170, 171};
  const std::vector<int> weapons = {115, 134, 162, 163, 164, 165, 166, 167, 168};
  auto in = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  // Both ends of each band are tried: 80 and 159 give a structure, 160 and 359 a weapon, 360 and
  // 1000 neither. Moving a limit by one in the manager would fail one of these rows.
  for (int draw : {80, 159, 160, 359, 360, 1000}) {
    SCOPED_TRACE(draw);
    Drops().OffAllDropItem();
    Popup().GiveSupplyBox(at, draw);
    const auto items = DropsAt(at);
    if (draw < 160) {
      ASSERT_EQ(items.size(), 1u);
      EXPECT_TRUE(in(structures, items[0]->itemID));
    } else if (draw < 360) {
      ASSERT_EQ(items.size(), 1u) << "one stack";
      EXPECT_TRUE(in(weapons, items[0]->itemID));
    } else {
      for (const dv::Item* item : items) EXPECT_FALSE(in(structures, item->itemID) || in(weapons, item->itemID));
    }
  }
  // None of the draws from 80 up may start a visit, so the flag that draw 79 sets below is known
  // to come from that draw alone.
  EXPECT_FALSE(Popup().eventing);
  Drops().OffAllDropItem();
  Popup().GiveSupplyBox(at, 79);
  EXPECT_TRUE(Popup().eventing) << "below 80: the visiting pet and nothing else";
  EXPECT_TRUE(DropsAt(at).empty());
  ASSERT_TRUE(Shown(Popup().popupPet));
  EXPECT_TRUE(Shown(Popup().eventingIconObj));

  // The dart row drops as one item counting 15.
  bool darts = false;
  // Draw 200 fixes the weapon band but not the weapon, which is picked at random. The box is given
  // again until id 162 turns up, at most 500 times, and `darts` then tells whether it did. The pet
  // from draw 79 may still be visiting, which must not hinder the drops.
  for (int i = 0; i < 500 && !darts; ++i) {
    Drops().OffAllDropItem();
    Popup().GiveSupplyBox(at, 200);
    const auto items = DropsAt(at);
    if (items.size() == 1 && items[0]->itemID == 162) {
      EXPECT_EQ(items[0]->itemValue, 15);
      darts = true;
    }
  }
  EXPECT_TRUE(darts);
}

TEST_F(PopupEvents, ResourceRunsDrawTheirBoundFromHalfTheAmountToTheAmount) {
  struct Case {
    int amount, low, high;
  };
  // The low bound is half the amount and the high bound is the amount plus one, so a draw that
  // leaves out its upper bound can still reach the amount. For 4 the bounds are 2 and 5, giving 2,
  // 3 or 4.
  for (const Case c : {Case{4, 2, 5}, Case{2, 1, 3}, Case{8, 4, 9}, Case{6, 3, 7}}) {
    const auto [low, high] = dv::PopupEventMngr::RunBounds(c.amount);
    EXPECT_EQ(low, c.low) << c.amount;
    EXPECT_EQ(high, c.high) << c.amount;
  }
}

TEST_F(PopupEvents, TheVisitingPetLeavesAfterItsTimeAndComesBackAsTheSameObject) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  const Vector3 at = FreeTileNearPlayer();
  // Draw 0 lies below 80, so it brings the pet every time and nothing else.
  Popup().GiveSupplyBox(at, 0);
  ASSERT_TRUE(Popup().eventing);
  // The plain pointer is kept past the end of the visit, because the pet is switched off then and
  // not destroyed.
  engine::GameObject* pet = Popup().popupPet.Get();
  ASSERT_NE(pet, nullptr);
  // Longer than a visit lasts, so the pet, its icon and the `eventing` flag must all be gone.
  PlaySeconds(370);
  EXPECT_FALSE(Popup().eventing);
  EXPECT_FALSE(pet->activeSelf());
  EXPECT_FALSE(Shown(Popup().eventingIconObj));
  // The next visits reuse or replace it: never more than one visitor.
  for (int visit = 0; visit < 3; ++visit) {
    Popup().GiveSupplyBox(at, 0);
    PlaySeconds(370);
  }
  int visitors = 0;
  // Passing true also finds inactive objects. A visitor that was switched off and left behind by
  // an earlier visit would be counted too, while the player's own pet is left out.
  for (const dv::PetAIBase* ai : engine::World::Get().FindObjectsOfType<dv::PetAIBase>(true))
    if (!ai->playerPet) ++visitors;
  EXPECT_LE(visitors, 1);
}

TEST_F(PopupEvents, NoSupplyOfferWhileAPetVisitsOrOutsideTheField) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  dv::PopupEventMngr& popup = Popup();
  // These values bring an offer within 2 s, as the last part shows. The first two parts use the
  // same values, so only the pet or the cave can be what keeps the offer away.
  popup.eventPer = 101;
  popup.callEventNextTime = {1, 1};
  popup.eventing = true;
  popup.CallStartPopupEvent();
  PlaySeconds(2);
  EXPECT_FALSE(popup.onPopup) << "a pet visits";

  popup.eventing = false;
  popup.CallStartPopupEvent();
  // The zone changes after the call has started, so the offer has to be refused when its wait ends
  // and not just when it begins.
  Game().curZone = dv::GameMngr::Zone::Cave;
  PlaySeconds(2);
  EXPECT_FALSE(popup.onPopup) << "the player went into the cave";

  Game().curZone = dv::GameMngr::Zone::Field;
  popup.CallStartPopupEvent();
  PlaySeconds(2);
  EXPECT_TRUE(popup.onPopup);
  EXPECT_EQ(popup.eventType, PopupEventType::SupplyBox);
}

}  // namespace
