/*
 * Runs the game through the shared fixture and checks what the player's gauges show and how the
 * screen cover, pause window, music and speech follow game events. The Gauges tests change the
 * player's values, call the gauge methods or let hunger drain, then read back the drawn text, fill
 * and icons. The Wiring tests step time forward and compare the state before and after a moment
 * such as nightfall or a scene change. Sounds are counted from one shared recorder, so it is
 * cleared before the stretch that a count is meant to cover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/math/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/FadeInOut.h"
#include "game/interface/GaugeBar.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/MessageTextScript.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/StatebarGauge.h"
#include "game/interface/UIMngr.h"
#include "game/interface/FeedbackFixture.h"
#include "game/player/controls/Btn_Pause.h"

namespace {

// Gauges are reached by index: 0 is hit points, 2 hunger and 3 water, and 4 is the last one.
class Gauges : public dvtest::FeedbackFixture {
 protected:
  static dv::StatebarGauge& Bars() { return *Player().statebarGauge; }
  static dv::GaugeBar& Bar(int i) { return *Bars().GaugeBarList.at(static_cast<size_t>(i)); }
  static std::string Numbers(int i) { return Bar(i).gaugeText->text; }
  static bool NumbersShown(int i) { return Bar(i).gaugeText->enabled(); }
  // fmod by 1 finds a fraction, so 37.6 takes the one-decimal format and 37 is written as a whole
  // number.
  static std::string Value(float v) { return std::fmod(v, 1.0f) != 0 ? engine::FormatN1(v) : engine::FormatFloat(v); }
};

TEST_F(Gauges, TheGaugesShowThePlayersValuesWithOneDecimalWhenNotWhole) {
  NewGame();
  ASSERT_NE(Player().statebarGauge, nullptr);
  dv::PlayerCtrl& p = Player();
  EXPECT_EQ(Numbers(0), Value(p.hp) + " / " + engine::FormatFloat(p.hp_Max)) << "drawn at set-up";
  struct Case {
    float value, maximum;
    const char* text;
    float fill;
  };
  // The fill is value over maximum, so 37.6 of 100 gives 0.376. A maximum of 0 has to give an
  // empty bar instead of the result of dividing 5 by 0.
  for (const Case c : {Case{37.6f, 100, "37.6 / 100", 0.376f}, Case{37, 100, "37 / 100", 0.37f},
                       Case{100, 100, "100 / 100", 1}, Case{5, 0, "5 / 0", 0}}) {
    SCOPED_TRACE(c.text);
    p.hunger = c.value;
    p.hunger_Max = c.maximum;
    Bars().SetHungerBar(false);
    EXPECT_EQ(Numbers(2), c.text);
    EXPECT_FLOAT_EQ(Bar(2).gaugeBar->fillAmount(), c.fill);
  }
}

TEST_F(Gauges, ADangerIconWarnsOnceAndTheNumbersToggleWithTheirPreference) {
  NewGame();
  dv::PlayerCtrl& p = Player();
  Bars().SHowDangerIcon(3, true);
  // The second call finds the icon already up, so the warning counts once over both calls and a
  // repeated request stays silent.
  Bars().SHowDangerIcon(3, true);
  EXPECT_TRUE(Bar(3).dangerIcon->activeSelf());
  EXPECT_EQ(Heard("warning"), 1);
  Bars().SHowDangerIcon(3, false);
  EXPECT_FALSE(Bar(3).dangerIcon->activeSelf());
  // One past the last index: the call has to log the bad gauge instead of reaching into the list.
  Bars().SHowDangerIcon(5, true);
  EXPECT_TRUE(LoggedContaining("no gauge 5"));

  // Unset, only the hit points show their numbers; a tap shows all and stores 1, the next hides four.
  EXPECT_TRUE(NumbersShown(0));
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(NumbersShown(i));
  Bars().ShowGaugeText();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(NumbersShown(i));
  // The fallback of -1 can't be mistaken for a stored 0 or 1, so the read proves that the tap
  // wrote the preference.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowGaugeText", -1), 1);
  Bars().ShowGaugeText();
  EXPECT_TRUE(NumbersShown(0));
  EXPECT_FALSE(NumbersShown(4));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowGaugeText", -1), 0);
  EXPECT_EQ(Heard("buttonDown"), 2);

  // CheckHp brings hit points above the maximum back down to it, here 120 to 100.
  p.hp_Max = 100;
  p.hp = 120;
  Bars().CheckHp();
  EXPECT_FLOAT_EQ(p.hp, 100);
}

// The drain and hurt redraw their gauges and raise the danger icons; the starving
// hurt begins with message 14.
TEST_F(Gauges, TheDrainAndHurtRedrawTheGaugesAndStarvingShowsItsMessage) {
  NewGame();
  dv::PlayerCtrl& p = Player();
  p.hunger = 30;
  // 30 less 8 leaves 22. The icon's limit is a fifth of the maximum: with a maximum of 100 that is
  // 20, and 22 would leave the icon down.
  p.DownHunger(8);
  EXPECT_EQ(Numbers(2), "22 / " + engine::FormatFloat(p.hunger_Max));
  EXPECT_EQ(Bar(2).dangerIcon->activeSelf(), 22 < p.hunger_Max * 0.2f);
  p.DownHunger(100);
  EXPECT_TRUE(Bar(2).dangerIcon->activeSelf());
  const dv::MessageMngr& messages = *dv::MessageMngr::instance;
  const dv::MessageTextScript& line = *messages.messageScript[0];
  EXPECT_TRUE(line.gameObject().activeSelf());
  EXPECT_EQ(line.message->text, messages.totalMessageInfo[14].message);
  // Holds with the icon up, or with hit points still at a fifth of the maximum or more, where no
  // icon is required.
  EXPECT_TRUE(Bar(0).dangerIcon->activeSelf() || p.hp >= p.hp_Max * 0.2f);
  EXPECT_EQ(Numbers(0), Value(p.hp) + " / " + engine::FormatFloat(p.hp_Max)) << "the first hurt comes at once";
}

TEST_F(Gauges, ARisingGaugeBouncesAndAClickOnTheGaugesShowsTheirNumbers) {
  NewGame();
  ASSERT_NE(Bar(2).barAni, nullptr);
  // The flag asks for the bounce: true leads to Boing, while false leaves the animator in Idle.
  // The frame after each call lets the animator enter its state before it is read.
  Bars().SetHungerBar(true);
  Frames(1);
  EXPECT_TRUE(Bar(2).barAni->GetCurrentAnimatorStateInfo(0).IsName("Boing"));
  Bars().SetWaterBar(false);
  Frames(1);
  EXPECT_TRUE(Bar(3).barAni->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  EXPECT_FALSE(NumbersShown(2));
  PlaySeconds(1.5f);  // the screen's cover has cleared
  const engine::Rect gauge = static_cast<engine::RectTransform&>(Bar(2).transform()).worldRect();
  engine::InputScript script;
  script.Click({gauge.x + gauge.width * 0.5f, gauge.y + gauge.height * 0.5f}).Wait(1);
  engine::InputSource::Play(script);
  Frames(script.frameCount());
  EXPECT_TRUE(NumbersShown(2));
}

class Wiring : public dvtest::FeedbackFixture {
 protected:
  // Where a shown graphic comes in the frame's drawing of the screen canvases.
  static int DrawnAt(const engine::Graphic* graphic) {
    // The count runs on from one canvas to the next, so graphics on different canvases can be
    // compared, and a higher number is drawn later, on top. A graphic that isn't drawn gives -1,
    // which fails a check that expects it above another.
    int at = 0;
    for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder())
      for (engine::Graphic* drawn : canvas->GraphicsInDrawOrder()) {
        if (drawn == graphic) return at;
        ++at;
      }
    return -1;
  }
  // The target must have a RectTransform, because the cast isn't checked. The click goes to its
  // middle as scripted input, and the frames run for the script's whole length so that it is
  // finished on return.
  static void Click(const engine::GameObject& target) {
    const engine::Rect r = static_cast<const engine::RectTransform&>(target.transform()).worldRect();
    engine::InputScript script;
    script.Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f}).Wait(1);
    engine::InputSource::Play(script);
    Frames(script.frameCount(), 0.02f);
  }
};

TEST_F(Wiring, AGameFadesInFromBlackWithItsMusic) {
  Handover(0, 0);
  dv::RegisterScenes();
  // A single short frame follows the start, so the cover is read while still fully black; 1.2 s
  // later the fade has to be over.
  dv::StartGame(0);
  Frames(1, 0.02f);
  dv::FadeInOut& fade = *DV().fadeInOut;
  ASSERT_NE(fade.thisImage, nullptr);
  EXPECT_TRUE(fade.thisImage->enabled());
  EXPECT_FLOAT_EQ(fade.thisImage->color.a, 1.0f);
  EXPECT_TRUE(dv::SoundMngr::instance->speakers.BGM->isPlaying());
  Seconds(1.2f, 0.02f);
  EXPECT_FLOAT_EQ(fade.thisImage->color.a, 0.0f);
  EXPECT_FALSE(fade.thisImage->raycastTarget) << "the cleared cover takes no presses";
}

// A pause stands the uncovering cover still; the pause window shows over it and
// over the open bag and takes its presses, and leaving through it covers the
// window with the screen.
TEST_F(Wiring, APauseInTheFirstSecondShowsItsWindowOverTheStillCover) {
  NewGame();
  // Stops part-way through the uncovering, so that the alpha read later lies clearly between black
  // and clear.
  Seconds(0.4f, 0.02f);
  dv::FadeInOut& fade = *DV().fadeInOut;
  dv::UIMngr::instance->ShowInventory();
  // The key is held for one frame and then released, so the game sees a single press.
  engine::InputSource::FeedKey(engine::KeyCode::Escape, true);
  Frames(1, 0.02f);
  engine::InputSource::FeedKey(engine::KeyCode::Escape, false);
  // Gives 0.6 s in which a cover that ignored the pause would go on clearing.
  Frames(30, 0.02f);
  const engine::GameObject& window = *engine::Find("Btn_Pause")->GetComponent<dv::Btn_Pause>()->pauseWindowObj.Get();
  ASSERT_TRUE(window.activeSelf());
  const float still = fade.thisImage->color.a;
  EXPECT_GT(still, 0.3f) << "the cover stands still half-way";
  EXPECT_LT(still, 0.95f);
  const auto* face = window.GetComponent<engine::Image>();
  EXPECT_GT(DrawnAt(face), DrawnAt(fade.thisImage)) << "the window over the cover";
  EXPECT_GT(DrawnAt(dv::UIMngr::instance->blackScreen.Get()->GetComponent<engine::Image>()), DrawnAt(fade.thisImage));
  EXPECT_GT(DrawnAt(fade.thisImage), DrawnAt(Game().scoreText.Get())) << "the interface under the cover";
  EXPECT_GT(DrawnAt(face), DrawnAt(dv::UIMngr::instance->UIWindow.inventory->GetComponent<engine::Image>()))
      << "the window over the bag";

  Click(window.transform().Find("LobbyButton")->gameObject());
  EXPECT_EQ(engine::Time::timeScale, 1.0f);
  // The game is saved first; then the screen covers, and the lobby loads once it is black.
  bool covering = false;
  // At most 100 frames of 0.02 s, or 2 s, so a lobby that doesn't load ends the loop and fails
  // below. The scene is tested before each pass, so the cover and window are read only while the
  // Forest is active.
  for (int f = 0; f < 100 && engine::SceneManager::GetActiveSceneIndex() == dv::kForestScene; ++f) {
    if (fade.thisImage->color.a > 0 && fade.thisImage->color.a < 1 && fade.thisImage->raycastTarget) {
      covering = true;
      EXPECT_GT(DrawnAt(fade.thisImage), DrawnAt(face)) << "leaving covers the window too";
    }
    Frames(1, 0.02f);
  }
  // Without this, the drawing-order check inside the loop could pass by not having run.
  EXPECT_TRUE(covering);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), dv::kLobbyScene);
}

TEST_F(Wiring, LeavingForTheLobbyCoversTheScreenFirst) {
  NewGame();
  PlaySeconds(1.5f);
  dv::FadeInOut& fade = *DV().fadeInOut;
  EXPECT_FLOAT_EQ(fade.thisImage->color.a, 0.0f);
  Game().GoMainLobby(false);
  // The lobby call only begins the covering: after 0.2 s the Forest is still active, and by 0.5 s
  // the lobby has loaded.
  Seconds(0.2f);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), dv::kForestScene);
  EXPECT_GT(fade.thisImage->color.a, 0.0f);
  EXPECT_TRUE(fade.thisImage->raycastTarget) << "a covering screen takes the presses";
  Seconds(0.3f);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneIndex(), dv::kLobbyScene);
}

TEST_F(Wiring, NightfallBringsANightRemarkAndTheNightMusicAndAFullMoonAHowl) {
  for (bool fullMoon : {false, true}) {
    SCOPED_TRACE(fullMoon ? "full moon" : "plain night");
    FreshMachine();
    NewGame();
    KeepPlayerUnharmed();  // the field's creatures would end the day before its night
    Game().fullMoon = fullMoon;
    PlayUntil(220.5f);
    // Nightfall lies between 220.5 and 221, so clearing here leaves just the sounds of that
    // crossing to count.
    engine::Audio::Recorder().Clear();
    PlayUntil(221);
    const dv::SpeechBubble& speech = *dv::SpeechBubble::instance;
    if (fullMoon) {
      EXPECT_EQ(Heard("wolfHowl_fullMoon"), 1);
      EXPECT_FALSE(speech.onSpeech);
    } else {
      EXPECT_TRUE(speech.onSpeech);
      const std::string said = speech.speechText->text;
      // Either of two remarks may be said at nightfall, so both are accepted.
      EXPECT_TRUE(said == speech.totalSpeechInfo[10].message || said == speech.totalSpeechInfo[11].message) << said;
    }
    PlaySeconds(5);  // each step of the fade waits at least a frame
    // A full moon keeps the daytime music; a plain night changes it.
    EXPECT_EQ(Sound().speakers.BGM->clip->name, fullMoon ? "dayTimeSound_Forest" : "nightSound");
  }
}

TEST_F(Wiring, AContinuedGameWithAnotherHatOrPetSaysSoASecondLater) {
  struct Case {
    int lobbyHat, lobbyPet;
    int line;  // -1: nothing said
  };
  for (const Case c : {Case{5, 3, -1}, Case{7, 3, 21}, Case{-1, 3, 22}, Case{5, -1, 22}}) {
    SCOPED_TRACE(std::to_string(c.lobbyHat) + " " + std::to_string(c.lobbyPet));
    FreshMachine();
    Handover(1, 2, 4, c.lobbyHat, c.lobbyPet);
    engine::PlayerPrefs::SetInt("UseCurHatPetInContinueGame", 1);
    dv::SaveData& slot = SavedSlot(Slot(2), 4, 1400);
    // The slot has to be filled before Play, which continues from it.
    slot.hatIndex = 5;
    slot.petIndex = 3;
    Play(2);
    const dv::SpeechBubble& speech = *dv::SpeechBubble::instance;
    // Silent at 0.5 s and speaking by 1.1 s, which brackets the one-second delay.
    Seconds(0.5f);
    EXPECT_FALSE(speech.onSpeech);
    Seconds(0.6f);
    EXPECT_EQ(speech.onSpeech, c.line >= 0);
    if (c.line >= 0) { EXPECT_EQ(speech.speechText->text, speech.totalSpeechInfo[static_cast<size_t>(c.line)].message); }
  }
}

}  // namespace
