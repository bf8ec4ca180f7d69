// The hat and pet collection: the stored lists, the draws' rules, the carousel's
// arithmetic, and a draw played through the lobby to its result.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/JsonHelper.h"
#include "game/frontend/ScrollModel.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/frontend/VendingMachine.h"
#include "engine/random/Random.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::ScrollModelMngr;
using dv::SecretPlayerPrefs;
namespace Key = dv::SecretPrefsKey;

TEST(CollectionRules, StoredListsOfEveryLengthAndForm) {
  struct Case {
    const char* stored;
    std::vector<int> flags;
  };
  // The result has exactly the requested length: short lists are filled up with 0 and extra
  // entries cut off. A nonzero number counts as owned, so 2 and -1 both become 1, and text that
  // does not hold a list of numbers gives nothing owned.
  const Case cases[] = {
      {"null", {0, 0, 0, 0}},
      {"{\"Items\":[0,1]}", {0, 1, 0, 0}},
      {"{\"Items\":[1,0,1,1,1,1]}", {1, 0, 1, 1}},
      {"{\"Items\":[0,2,-1,0]}", {0, 1, 1, 0}},
      {"not json", {0, 0, 0, 0}},
      {"{\"Items\":\"1\"}", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollModelMngr::ReadOwnedList(c.stored, 4), c.flags) << c.stored;
}

// Every drawn number, counted: each row wins with its weight, the hat draw's
// last row once more; a pet draw never gives a row the sums pass over.
TEST(CollectionRules, EachRowWinsWithItsWeight) {
  int total = 0;
  // The sums are 10, 5, 2. Draws 0 to 2 fall to row 2, 3 to 5 to row 1 and 6 to 10 to row 0.
  // Starting at 0 is what hands the last row its third win.
  const std::vector<int> hats = ScrollModelMngr::SuffixWeights({5, 3, 2}, {}, total);
  ASSERT_EQ(total, 10);
  std::map<int, int> wins;
  for (int a = 0; a <= total; ++a) ++wins[ScrollModelMngr::WinningRow(hats, a)];
  EXPECT_EQ(wins, (std::map<int, int>{{0, 5}, {1, 3}, {2, 3}}));

  // The total is written anew by the call, not added to: 4 + 6 + 1 makes 11, with the 9 of the
  // skipped row left out. The sums become 11, 7, 0, 1.
  const std::vector<int> pets = ScrollModelMngr::SuffixWeights({4, 6, 9, 1}, {false, false, true, false}, total);
  ASSERT_EQ(total, 11);
  EXPECT_EQ(pets[2], 0) << "a boss pet holds nothing";
  wins.clear();
  // Starts at 1, unlike the hat count, so the 0 held by the boss row is below every draw and
  // cannot win.
  for (int a = 1; a <= total; ++a) ++wins[ScrollModelMngr::WinningRow(pets, a)];
  EXPECT_EQ(wins, (std::map<int, int>{{0, 4}, {1, 6}, {3, 1}}));
}

TEST(CollectionRules, TheRealTablesDrawNoBossPetAndSeededFrequenciesFollowTheWeights) {
  std::vector<int> weights;
  std::vector<bool> boss;
  for (const auto& row : dv::PetHatDatabase::PetRows()) {
    weights.push_back(row.percent);
    boss.push_back(row.type == dv::Pet::PetType::BossPet);
  }
  int total = 0;
  const std::vector<int> pets = ScrollModelMngr::SuffixWeights(weights, boss, total);
  ASSERT_GT(total, 0);
  // A fixed seed makes the run repeatable, so the tolerance below cannot fail by chance from one
  // run to the next.
  engine::Random::InitState(7);
  std::vector<int> wins(weights.size(), 0);
  const int draws = 200000;
  for (int i = 0; i < draws; ++i) ++wins[static_cast<size_t>(ScrollModelMngr::WinningRow(pets, engine::Random::Range(1, total + 1)))];
  for (size_t k = 0; k < weights.size(); ++k) {
    if (boss[k]) {
      EXPECT_EQ(wins[k], 0) << "boss pet " << k;
      continue;
    }
    // The allowed gap is about six standard deviations, taking the root of the expected count as
    // one. A pet expected 10000 times may be off by 601. The added 1 keeps the band open for very
    // small counts.
    const double expected = static_cast<double>(draws) * weights[k] / total;
    EXPECT_NEAR(wins[k], expected, 6 * std::sqrt(expected) + 1) << "pet " << k;
  }
}

TEST(CollectionRules, ADuplicateUnlocksTheNearestUnownedRowBelowThenAbove) {
  //                          0  1  2  3  4  5  6  7  8
  const std::vector<int> open = {1, 1, 1, 0, 1, 1, 1, 0, 1};
  // Row 3 and row 7 are both unowned and two steps from row 5; the search goes down first, so 3
  // wins. From row 1 nothing is free below, so it turns upward and also finds 3.
  EXPECT_EQ(ScrollModelMngr::NearestUnowned(open, {}, 5), 3);
  EXPECT_EQ(ScrollModelMngr::NearestUnowned(open, {}, 1), 3);
  EXPECT_EQ(ScrollModelMngr::NearestUnowned(open, {}, 8), 7);
  // With every row owned there is no answer, and the caller has to handle the empty optional.
  EXPECT_EQ(ScrollModelMngr::NearestUnowned({1, 1, 1}, {}, 1), std::nullopt);
  // Boss pets (here rows 0 and 1) are passed over even when only they are left below.
  EXPECT_EQ(ScrollModelMngr::NearestUnowned({0, 0, 1, 1, 0}, {true, true, false, false, false}, 3), 4);
}

TEST(CollectionRules, TheRowStopsAtItsEndsAndTheCentreFollowsTheWorldX) {
  // The lowest position is the one that centres the last entry: 45 entries spaced 2 apart give
  // -(44 * 2) = -88, and 50 spaced 3 apart give -147. The upper end is 0, where the first entry is
  // centred.
  EXPECT_EQ(ScrollModelMngr::ClampRowX(-200, 45, 2), -88);
  EXPECT_EQ(ScrollModelMngr::ClampRowX(-200, 50, 3), -147);
  EXPECT_EQ(ScrollModelMngr::ClampRowX(5, 45, 2), 0);
  EXPECT_EQ(ScrollModelMngr::ClampRowX(-37.5f, 45, 2), -37.5f);
  // The entry is -x divided by the spacing, rounded and kept within the list: 2.5 becomes 2, 3.5
  // becomes 4, and 150 is held at 44. Spacing comes before count here, the reverse of ClampRowX.
  EXPECT_EQ(ScrollModelMngr::CentreEntry(-5, 2, 45), 2) << "a half goes to the even one";
  EXPECT_EQ(ScrollModelMngr::CentreEntry(-7, 2, 45), 4);
  EXPECT_EQ(ScrollModelMngr::CentreEntry(-7.2f, 2, 45), 4);
  EXPECT_EQ(ScrollModelMngr::CentreEntry(-300, 2, 45), 44);
}

// Two numberings meet in these tests. Stored lists and saved choices count rows from 0, while the
// carousel has an empty box at entry 0, so row n is shown as entry n + 1.
class Collection : public dvtest::FrontendFixture {
 protected:
  static ScrollModelMngr& C() { return *Lobby().scrollModelMngr; }
  static engine::Transform& Row(bool hat) { return (hat ? C().hatObjParent : C().petObjParent)->transform(); }
  // The fallback "null" reads as nothing owned, so a key that was never written gives a full list
  // of zeros. The length of 49 is that of the pet table.
  static std::vector<int> Stored(const char* key) {
    return ScrollModelMngr::ReadOwnedList(SecretPlayerPrefs::GetString(key, "null"), 49);
  }
  // Runs until the result shows, at most `seconds`.
  static void UntilResult(float seconds) {
    // Takes 60 frames for a second. It also returns when time runs out, without failing, so the
    // caller has to check that the result is showing.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !C().resultUIParent->activeSelf(); ++i) Frames(1);
  }
};

TEST_F(Collection, TheChosenHatOpensTheRowOnItsMirrorAndItEasesToItsPlace) {
  Visit([] {
    // Only five flags are stored for the 44 hats; those beyond the list count as unowned.
    SecretPlayerPrefs::SetString(Key::HatIsOpenList, dv::JsonHelper::ToJson({0, 0, 0, 0, 1}));
    engine::PlayerPrefs::SetInt("SelectHatIndex", 4);
  });
  ASSERT_EQ(C().selectedHatIndex, 5);
  EXPECT_EQ(Lobby().choiceActorMngr->selectedHatIndex, 4) << "the character wears it";
  Lobby().ShowScrollModelWindow(1);
  ASSERT_TRUE(Shown("LobbyCanvas/ScrollModelWindow"));
  // Entry 5 belongs at x = -10, five entries of spacing 2 to the side. From +10 the distance is
  // 20, and a first step of 10 / 60 of it covers 3.33, leaving the row near 6.67.
  EXPECT_EQ(C().curIndex, 5);
  // Placed at +10, the mirror image, and eased at once by the routine's first step.
  EXPECT_NEAR(Row(true).localPosition().x, 10 - 20 * 10 / 60.0f, 0.01f);
  Frames(1);
  EXPECT_LT(Row(true).localPosition().x, 10);
  EXPECT_GT(Row(true).localPosition().x, -10);
  Seconds(1.5f);
  EXPECT_NEAR(Row(true).localPosition().x, -10, 0.01f);
  EXPECT_NEAR(C().hatScripts[5]->transform().localScale().x, 2, 0.01f) << "the centre grows";
  // The total counts hats only; the empty box is not among the 44.
  EXPECT_EQ(C().haveAmountText->text, "1 / 44");
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(Shown("LobbyCanvas/ScrollModelWindow"));
}

TEST_F(Collection, ChoosingAnUnownedRowIsRefusedAndTheEmptyBoxStoresNone) {
  Visit([] { SecretPlayerPrefs::SetString(Key::PetIsOpenList, dv::JsonHelper::ToJson({1})); });
  Lobby().ShowScrollModelWindow(2);
  // Entry 2 is row 1, which the stored list of one flag leaves unowned, so its name is hidden.
  C().ChangeCurrentPetIndex(2, false);
  EXPECT_EQ(C().modelNameText->text, "?");
  engine::Audio::Recorder().Clear();
  C().ClickToSelectModel();
  EXPECT_EQ(Plays("errorSound"), 1);
  // The fallback -7 is no value that a choice stores here, so getting it back proves nothing was
  // written. A fallback of -1 would look like a stored choice of none.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectPetIndex", -7), -7);
  C().ChangeCurrentPetIndex(1, false);
  C().ClickToSelectModel();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectPetIndex", -7), 0);
  // Entry 0 is the empty box, and choosing it stores -1: one less than the entry, as for the pets.
  C().ChangeCurrentPetIndex(0, false);
  C().ClickToSelectModel();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectPetIndex", -7), -1);
}

TEST_F(Collection, APetDrawStoresTheNewPetBeforeTheMachineAndTheCharacterTakesIt) {
  Visit([] { SecretPlayerPrefs::SetString(Key::RubyAmount, "40"); });
  Click("LobbyCanvas/BtnGroup/Btn_Capsule");
  Click("LobbyCanvas/ScrollModelWindow/DiceUI/Btn_BuyPet");
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::RubyAmount, "?"), "20") << "the price is taken at once";
  ASSERT_TRUE(C().IsDrawing());
  // resultID is a row of the pet table, usable directly as an index into the stored list.
  const int row = C().resultID;
  ASSERT_GE(row, 0);
  EXPECT_EQ(Stored(Key::PetIsOpenList)[static_cast<size_t>(row)], 1) << "stored before the machine runs";
  EXPECT_TRUE(C().machineRed->activeSelf());
  EXPECT_FALSE(C().backBtn->activeSelf());
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(Shown("LobbyCanvas/ScrollModelWindow")) << "no close while a draw runs";
  UntilResult(8);
  // UntilResult may have timed out, so this has to hold before the sounds and the result's parts
  // mean anything.
  ASSERT_TRUE(C().resultUIParent->activeSelf());
  EXPECT_GT(Plays("startMachineSound"), 0);
  EXPECT_GT(Plays("dropCapsuleSound"), 0);
  EXPECT_FALSE(C().machineRed->activeSelf());
  EXPECT_TRUE(C().resultNewText->activeSelf());
  Seconds(1.2f);  // the result comes out from under the fader
  Click("LobbyCanvas/ScrollModelWindow/ResultUI/Btn_OK");
  EXPECT_FALSE(C().IsDrawing());
  EXPECT_TRUE(C().backBtn->activeSelf());

  Lobby().ShowScrollModelWindow(2);
  // The row becomes a carousel entry by adding one; after the choice the saved index is the plain
  // row again.
  C().ChangeCurrentPetIndex(row + 1, false);
  C().ClickToSelectModel();
  Lobby().CloseScrollModelWindow();
  EXPECT_EQ(Lobby().choiceActorMngr->selectedPetIndex, row) << "the character has the pet";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectPetIndex", -1), row) << "and the game will";
}

TEST_F(Collection, DrawsWithoutMoneyOrWithNothingLeftAreRefused) {
  // The two refusals have different causes. 19 rubies are one short of the pet price of 20, while
  // the credits are plentiful and the hat draw fails only because all 44 are owned.
  std::vector<int> allHats(44, 1);
  Visit([&] {
    SecretPlayerPrefs::SetString(Key::RubyAmount, "19");
    SecretPlayerPrefs::SetString(Key::CreditAmount, "90000");
    SecretPlayerPrefs::SetString(Key::HatIsOpenList, dv::JsonHelper::ToJson(allHats));
  });
  Lobby().ShowScrollModelWindow(3);
  // Drops sounds from opening the window, so the two errors counted are one from each refused
  // draw.
  engine::Audio::Recorder().Clear();
  C().ReadyBuyPet();
  C().ReadyBuyHat();
  EXPECT_EQ(Plays("errorSound"), 2);
  EXPECT_FALSE(C().IsDrawing());
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::CreditAmount, "?"), "90000");
  EXPECT_EQ(C().hatBtn->color, Lobby().transColor) << "every hat owned";
  EXPECT_EQ(C().petBtnText->color, Lobby().errorTextColor) << "rubies short";
}

TEST_F(Collection, ADuplicatePrizeIsPaidAtTheCloseOrKeptWhenTheLobbyGoes) {
  // Every drawable pet owned: each draw is a duplicate, and with no row left to
  // unlock only the credit prize can come.
  std::vector<int> pets(49, 1);
  // Rows 45 to 48 are the boss pets. They stay unowned, yet must not be offered as a replacement
  // for the duplicate.
  for (int boss = 45; boss < 49; ++boss) pets[static_cast<size_t>(boss)] = 0;
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "the lobby goes first" : "the result closes");
    // Stores the same amounts again on each pass, so the second does not start with the credits
    // won in the first.
    Visit([&] {
      SecretPlayerPrefs::SetString(Key::RubyAmount, "2000");
      SecretPlayerPrefs::SetString(Key::CreditAmount, "100");
      SecretPlayerPrefs::SetString(Key::PetIsOpenList, dv::JsonHelper::ToJson(pets));
    });
    // The pet button counts only the drawable pets: they are all owned, so draw the
    // duplicate through the rule itself.
    Lobby().ShowScrollModelWindow(3);
    // A zero count of owned pets lets the draw begin although the stored list leaves nothing to
    // win.
    C().petHaveAmount = 0;
    int prize = -1;
    for (int i = 0; i < 40 && prize <= 0; ++i) {
      C().ReadyBuyPet();
      if (C().IsDrawing()) {
        prize = C().resultCredit;
        break;
      }
    }
    ASSERT_GT(prize, 0);
    // The prize is a whole number from 800 to 1600.
    EXPECT_GE(prize, 800);
    EXPECT_LT(prize, 1601);
    EXPECT_EQ(SecretPlayerPrefs::GetString(Key::CreditAmount, "?"), "100") << "not before the result closes";
    if (leave) {
      Load(dv::kLoadingScene);
    } else {
      UntilResult(8);
      EXPECT_EQ(C().resultCreditText->text, "+ " + std::to_string(prize));
      C().CloseResult();
    }
    // The sum has to be exact: the prize is added once, whether the result is closed or the scene
    // leaves with it still pending.
    EXPECT_EQ(SecretPlayerPrefs::GetString(Key::CreditAmount, "?"), std::to_string(100 + prize));
  }
}

TEST_F(Collection, ACloudMergeTurnsTheNewlyOwnedModelsFromBlack) {
  Visit();
  // Entry 3 is hat row 2, which shows in black while unowned. The list stored below sets precisely
  // that flag.
  ASSERT_EQ(C().hatScripts[3]->shownRenderer()->sharedMaterial, C().blackMaterial);
  SecretPlayerPrefs::SetString(Key::HatIsOpenList, dv::JsonHelper::ToJson({0, 0, 1}));
  // Changing the stored list alone does not touch the models; this call reads it again and updates
  // materials and counts.
  C().RenewalAllList();
  EXPECT_NE(C().hatScripts[3]->shownRenderer()->sharedMaterial, C().blackMaterial);
  EXPECT_EQ(C().hatHaveAmount, 1);
}

class Capsule : public dvtest::FrontendFixture {
 protected:
  static ScrollModelMngr& C() { return *Lobby().scrollModelMngr; }
};

TEST_F(Capsule, TheCapsuleFliesToTheCentreWithoutOvershootingThenTheResultFollows) {
  struct Case {
    float distance;
    float frame;
    float flight;  // seconds between EndAnimation and the result (once the fader covers), about
  };
  // Thirty times the distance adds only about 0.2 seconds. The third case uses frames of 0.3
  // seconds, where a step not limited to the remaining distance would carry the capsule past the
  // centre.
  const Case cases[] = {{0.2f, 1 / 60.0f, 1.95f}, {6.0f, 1 / 60.0f, 2.15f}, {6.0f, 0.3f, 2.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " at " + std::to_string(c.frame));
    Visit();
    Lobby().ShowScrollModelWindow(3);
    dv::VendingMachine& machine = *C().machineBlue->GetComponent<dv::VendingMachine>();
    // No draw is run here, so the outcome it would have left is set by hand: the first hat, shown
    // by the blue machine.
    C().resultIsHat = true;
    C().resultID = 0;
    C().machineBlue->SetActive(true);
    Frames(1);
    machine.capsuleTr->SetPosition(machine.centerTr->position() + engine::Vector3(c.distance, 0, 0));
    // Routines already running on the machine would move the capsule or end the show on their own;
    // after this only the one from EndAnimation is timed.
    machine.StopAllRoutines();
    machine.EndAnimation();
    float t = 0, closest = 1e9f;
    while (!C().resultUIParent->activeSelf() && t < 5) {
      Frames(1, c.frame);
      t += c.frame;
      // Signed, not absolute: the capsule starts on the positive side, so a negative value means
      // it went past the centre.
      const float d = machine.capsuleTr->position().x - machine.centerTr->position().x;
      closest = std::min(closest, d);
    }
    // Allows two frames plus 0.1 seconds, since the result can only be noticed on a whole frame:
    // about 0.13 at 60 frames a second and 0.7 with the long ones.
    EXPECT_NEAR(t, c.flight, c.frame * 2 + 0.1f);
    EXPECT_GE(closest, -1e-4f) << "never past the centre";
  }
}


}  // namespace

namespace {

class CollectionSwipe : public dvtest::FrontendFixture {
 protected:
  static ScrollModelMngr& C() { return *Lobby().scrollModelMngr; }
  static float RowX() { return C().hatObjParent->transform().localPosition().x; }
  // The swipe panel on the screen, in pixels from the bottom left.
  static engine::Rect Panel() {
    // A cast to a reference throws if the panel has no RectTransform, so a changed layout stops
    // the test here.
    return dynamic_cast<engine::RectTransform&>(Object("LobbyCanvas/ScrollModelWindow/SwipePanel")->transform()).worldRect();
  }
};

TEST_F(CollectionSwipe, ADragOverThePanelMovesTheRowOneToOneAndAPressElsewhereDoesNot) {
  Visit();
  Lobby().ShowScrollModelWindow(1);
  Seconds(0.5f);
  ASSERT_NEAR(RowX(), 0, 0.01f);
  const engine::Camera& camera = *C().scrollCamera;
  const engine::Rect panel = Panel();
  const float middle = panel.y + panel.height / 2;
  // The pointer goes leftward over 30 percent of the panel's width, at half its height, so both
  // ends are well inside.
  const engine::Vector2 from{panel.x + panel.width * 0.65f, middle}, to{panel.x + panel.width * 0.35f, middle};
  const float worldShift =
      camera.ScreenToWorldPoint({to.x, to.y, 1}).x - camera.ScreenToWorldPoint({from.x, from.y, 1}).x;
  // The button is left down, so the row is measured while held, before any easing to an entry
  // begins.
  engine::InputSource::Play(engine::InputScript().MouseMove(from).MouseDown().MouseMove(to, 6));
  Frames(8);
  // Dragged to the left, the row goes to the left with the pointer and the later
  // entries come in.
  ASSERT_GT(worldShift, 2.0f);
  // A leftward pointer raises world x in this view, which makes worldShift positive while the
  // row's own x falls by the same amount.
  EXPECT_NEAR(RowX(), -worldShift, 0.01f) << "one to one at depth 1";
  const engine::Vector3 firstOnScreen = camera.WorldToScreenPoint(C().hatScripts[0]->transform().position());
  EXPECT_LT(firstOnScreen.x, from.x - (from.x - to.x) * 0.9f) << "the empty box went left with the pointer";
  // Noted before the release, because the row has to settle on the entry that was centred at that
  // moment.
  const int centre = C().curIndex;
  EXPECT_EQ(centre, ScrollModelMngr::CentreEntry(RowX(), 2, 45));
  engine::InputSource::Play(engine::InputScript().MouseUp());
  Seconds(1.0f);
  EXPECT_NEAR(RowX(), -2.0f * static_cast<float>(centre), 0.01f) << "eased to the last centre";

  // A press on the page buttons, outside the panel, moves nothing.
  const float before = RowX();
  const float above = panel.y + panel.height + 20;
  // Makes sure the start of the second check is valid: at this height the topmost object hit, if
  // there is one, is not the swipe panel.
  ASSERT_TRUE(engine::EventSystem::RaycastAll({panel.x + 300, above}).empty() ||
              !engine::EventSystem::RaycastAll({panel.x + 300, above}).front().gameObject->CompareTag("SwipePanel"));
  // The same kind of leftward drag over 600 pixels, so an unmoved row is due to where the press
  // began and not to a short movement.
  engine::InputSource::Play(
      engine::InputScript().MouseMove({panel.x + 900, above}).MouseDown().MouseMove({panel.x + 300, above}, 6).MouseUp());
  Frames(10);
  EXPECT_NEAR(RowX(), before, 0.01f);
}

}  // namespace
