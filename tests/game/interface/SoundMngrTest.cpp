/*
 * Checks which clip each audio source plays, at what volume and when, by driving the sound manager
 * directly and reading its speakers and the recorded plays. Music is chosen from the game's state,
 * and a change of music runs as a routine that fades, falls silent and then chooses again. Effects
 * go to named sources or to a row of one-shot sources, and positional ones lose volume with
 * distance. The tests call NewGame before they touch the manager, and they set state such as
 * isNight or curZone by hand, so the order of those writes and the calls after them matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Prefs.h"
#include "game/interface/SpeechBubble.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/BossSystem.h"
#include "game/interface/FeedbackFixture.h"

namespace {

using engine::Vector3;
using Zone = dv::GameMngr::Zone;

class SoundPlayer : public dvtest::FeedbackFixture {
 protected:
  // Gives an empty name when there is no music source or no clip on it, so a missing clip shows up
  // as a failed comparison and not as a crash.
  static std::string Music() {
    const engine::AudioSource* bgm = Sound().speakers.BGM;
    return bgm && bgm->clip ? bgm->clip->name : "";
  }
};

TEST_F(SoundPlayer, TheGameStartsWithTheLevelsDayMusicAndHas71Clips) {
  NewGame();
  EXPECT_EQ(Music(), "dayTimeSound_Forest");
  EXPECT_TRUE(Sound().speakers.BGM->isPlaying());
  // Stops the test on a wrong count, so that front and back are not read from an empty table.
  ASSERT_EQ(dv::SoundMngr::ClipFields().size(), 71u);
  EXPECT_EQ(dv::SoundMngr::ClipFields().front().first, "nightSound");
  EXPECT_EQ(dv::SoundMngr::ClipFields().back().first, "caveCollapse");
  // The table pairs a name with a pointer to a member of the manager. A clip passes when it is
  // loaded and its own name equals the name of the field that holds it.
  for (const auto& [name, field] : dv::SoundMngr::ClipFields()) {
    ASSERT_NE(Sound().*field, nullptr) << name;
    EXPECT_EQ((Sound().*field)->name, name);
  }
  // 0.0625 is 1/16, the share of volume lost per unit of distance, so a sound reaches zero at 16
  // units.
  EXPECT_FLOAT_EQ(Sound().volumePerDis, 0.0625f);
  EXPECT_EQ(Sound().speakers.Weather->clip, Sound().rainingSound);
}

TEST_F(SoundPlayer, TheMusicRuleFollowsZoneBossNightFullMoonAndDayCount) {
  NewGame();
  struct Case {
    const char* what;
    Zone zone;
    bool caveBoss, boss, night, fullMoon;
    int dayCount;
    const char* onBGM;  // the switch's choice
    const char* fade;   // the fade's choice
  };
  // The rows show which state wins: the fever zone over a called boss, the cave over that same
  // boss, and the field boss over a full-moon night. The two choices differ only in the last row,
  // where OnBGM keeps the day music on a night with dayCount 0 and the fade takes the night music.
  const Case cases[] = {
      {"fever zone", Zone::Fever, false, true, true, false, 3, "feverSound", "feverSound"},
      {"cave", Zone::Cave, false, true, false, false, 3, "caveSound", "caveSound"},
      {"cave boss", Zone::Cave, true, false, false, false, 3, "caveBossBGSound", "caveBossBGSound"},
      {"field boss", Zone::Field, false, true, true, true, 0, "bossBGSound", "bossBGSound"},
      {"day", Zone::Field, false, false, false, false, 3, "dayTimeSound_Forest", "dayTimeSound_Forest"},
      {"full moon", Zone::Field, false, false, true, true, 3, "dayTimeSound_Forest", "dayTimeSound_Forest"},
      {"night", Zone::Field, false, false, true, false, 3, "nightSound", "nightSound"},
      {"night before day 1", Zone::Field, false, false, true, false, 0, "dayTimeSound_Forest", "nightSound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game().curZone = c.zone;
    Game().caveBossFighting = c.caveBoss;
    dv::BossSystem::instance->calledBoss = c.boss;
    Game().isNight = c.night;
    Game().fullMoon = c.fullMoon;
    Game().dayCount = c.dayCount;
    Sound().OnBGM(true);
    EXPECT_EQ(Music(), c.onBGM);
    // ChooseBGM(false) gives the choice a fade would make without playing it. The null check comes
    // first because the next line reads the clip's name.
    ASSERT_NE(Sound().ChooseBGM(false), nullptr);
    EXPECT_EQ(Sound().ChooseBGM(false)->name, c.fade);
  }
}

// From 0.5 a fade takes 16, 9 or 3 steps of 0.1 s, then 0.4 s of silence, then
// the music of that moment at 0.5.
TEST_F(SoundPlayer, AFadeStepsDownThenWaitsThenPlaysTheMusicOfTheMoment) {
  NewGame();
  struct Case {
    float speed;
    int steps;
  };
  // The steps stop when what is left is no more than one step: 0.5 - 16 x 0.03 leaves 0.02, while
  // 9 x 0.05 and 3 x 0.15 both leave 0.05. So 0.05 gives 9 audible levels and not 10.
  for (const Case c : {Case{0.03f, 16}, Case{0.05f, 9}, Case{0.15f, 3}}) {
    SCOPED_TRACE(c.speed);
    engine::AudioSource& bgm = *Sound().speakers.BGM;
    bgm.volume = 0.5f;
    bgm.Play();
    Sound().ChangeBGMEvent(c.speed);
    // The first step is taken inside the call, before a frame runs. The list of levels below
    // therefore starts with this volume.
    EXPECT_NEAR(bgm.volume, 0.5f - c.speed, 1e-5f);
    Game().isNight = true;  // heard at the end of the fade
    std::vector<float> levels{bgm.volume};
    // Frames of 0.02 s are finer than the steps of 0.1 s, so no level is missed. The limit of 500
    // frames, 10 s, ends the loop if the music never stops.
    for (int frame = 0; frame < 500 && bgm.isPlaying(); ++frame) {
      Frames(1, 0.02f);
      if (bgm.isPlaying() && bgm.volume != levels.back()) levels.push_back(bgm.volume);
    }
    EXPECT_EQ(static_cast<int>(levels.size()), c.steps);
    EXPECT_NEAR(levels.back(), 0.5f - c.speed * static_cast<float>(c.steps), 1e-4f);
    EXPECT_FLOAT_EQ(bgm.volume, 0.0f);
    float silence = 0;
    for (int frame = 0; frame < 500 && !bgm.isPlaying(); ++frame) {
      Frames(1, 0.02f);
      silence += 0.02f;
    }
    EXPECT_NEAR(silence, 0.4f, 0.03f);
    EXPECT_FLOAT_EQ(bgm.volume, 0.5f);
    EXPECT_EQ(Music(), "nightSound");
    // Back to day, so that in the next pass the change to night again happens after its fade has
    // begun.
    Game().isNight = false;
  }
}

// Two fades close together share the fade's level: the later goes on from where the
// earlier has brought the volume, and each ends by starting the music again.
TEST_F(SoundPlayer, TwoFadesShareTheirLevelAndEachRestartsTheMusic) {
  NewGame();
  engine::AudioSource& bgm = *Sound().speakers.BGM;
  Sound().ChangeBGMEvent(0.05f);
  // The call itself steps to 0.45, and two more steps follow within 0.25 s, which brings the
  // volume to about 0.35.
  Seconds(0.25f, 0.05f);
  const float reached = bgm.volume;
  EXPECT_LT(reached, 0.4f);
  Sound().ChangeBGMEvent(0.05f);
  EXPECT_NEAR(bgm.volume, reached - 0.05f, 1e-5f);
  Seconds(3.0f, 0.05f);
  // Each fade ends with its own start of the music, so two plays are recorded even though the
  // fades overlapped.
  EXPECT_EQ(PlayedOn("BGM").size(), 2u);
  EXPECT_FLOAT_EQ(bgm.volume, 0.5f);
}

TEST_F(SoundPlayer, MusicChangesOnlyWithMusicOnAndTheDayAndNightChangeOnlyInTheFieldWithoutABoss) {
  NewGame();
  Sound().OnBGM(false);
  EXPECT_FALSE(Sound().speakers.BGM->isPlaying());
  Sound().ChangeBGMEvent(0.15f);
  Sound().ChangeBGMDayAndNight();
  // Asks for the routine by name, because with the music off neither the volume nor the clip would
  // show that a fade had begun.
  EXPECT_FALSE(Sound().IsRoutineRunning("FadeBGM"));
  Game().isNight = true;
  Sound().OnBGM(true);
  EXPECT_EQ(Music(), "nightSound") << "turned on, the music is the state's of that moment";

  for (Zone zone : {Zone::Fever, Zone::Cave}) {
    Game().curZone = zone;
    Sound().ChangeBGMDayAndNight();
    EXPECT_FALSE(Sound().IsRoutineRunning("FadeBGM"));
  }
  Game().curZone = Zone::Field;
  dv::BossSystem::instance->calledBoss = true;
  Sound().ChangeBGMDayAndNight();
  EXPECT_FALSE(Sound().IsRoutineRunning("FadeBGM"));
  dv::BossSystem::instance->calledBoss = false;
  Sound().ChangeBGMDayAndNight();
  // The same call now starts a fade, which shows that the zone and the boss held it back in the
  // cases before.
  EXPECT_TRUE(Sound().IsRoutineRunning("FadeBGM"));
}

TEST_F(SoundPlayer, APositionalSoundFadesToSilenceAt16UnitsAndIsNotPlayedBeyond) {
  NewGame();
  const Vector3 player = DV().playerTr->position();
  // The volume is 1 - distance x 0.0625. At 16 units that is 0 and the sound is still played, at
  // 16.01 it is dropped, and at 4 units it is 0.75.
  Sound().Play3DSound(Sound().treeDeath, player + Vector3(16, 0, 0));
  Sound().Play3DSound(Sound().rockDeath, player + Vector3(16.01f, 0, 0));
  Sound().Play3DSound(Sound().grassDeath, player + Vector3(0, 0, 4));
  auto played = PlayedOn("SFX_0");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "treeDeath");
  EXPECT_FLOAT_EQ(played[0].volume, 0.0f);
  EXPECT_EQ(Heard("rockDeath"), 0);
  // The silent first sound still holds SFX_0, so the third one moves on to the next source.
  ASSERT_EQ(PlayedOn("SFX_1").size(), 1u) << "the first source still sounds";
  EXPECT_FLOAT_EQ(PlayedOn("SFX_1")[0].volume, 0.75f);
}

TEST_F(SoundPlayer, WithEveryOneShotSourceBusyTheFirstIsShared) {
  NewGame();
  const size_t sources = Sound().sfxSpeakers.size();
  ASSERT_GE(sources, 1u);
  // Runs once more than there are sources. The extra sound finds them all busy and goes to SFX_0,
  // which then has two plays.
  for (size_t i = 0; i <= sources; ++i) Sound().PlayForceSound(Sound().success);
  EXPECT_EQ(PlayedOn("SFX_0").size(), 2u);
  for (size_t i = 1; i < sources; ++i) EXPECT_EQ(PlayedOn("SFX_" + std::to_string(i)).size(), 1u);
  EXPECT_EQ(PlayedOn("SFX_0")[1].volume, 1.0f);
}

TEST_F(SoundPlayer, EffectsOffSilenceTheRoutinesAndRainStartedThenStaysSilent) {
  NewGame();
  dv::SoundMngr& s = Sound();
  s.OnFXSound(false);
  s.ErrorSound();
  s.PlayForceSound(s.success);
  s.FishingBrakeSound(true);
  s.OnRainingSound(true);
  // The call is dropped and not remembered, so there is no rain to resume when effects come back
  // on.
  EXPECT_FALSE(s.raining);
  s.OnFXSound(true);
  EXPECT_FALSE(s.speakers.Weather->isPlaying()) << "the rain that began with effects off stays silent";
  EXPECT_EQ(engine::Audio::Recorder().events.size(), 0u);

  s.OnRainingSound(true);
  s.FishingBrakeSound(true);
  EXPECT_TRUE(s.speakers.Weather->isPlaying());
  EXPECT_TRUE(s.speakers.Loop->isPlaying());
  // Here rain and brake began with effects on. Turning effects off stops both sources, and turning
  // them on starts both again.
  s.OnFXSound(false);
  EXPECT_FALSE(s.speakers.Weather->isPlaying());
  EXPECT_FALSE(s.speakers.Loop->isPlaying());
  s.OnFXSound(true);
  EXPECT_TRUE(s.speakers.Weather->isPlaying());
  EXPECT_TRUE(s.speakers.Loop->isPlaying());
  s.FishingBrakeSound(false);
  // Ending the brake sound takes the clip off the loop source as well as ending the play.
  EXPECT_EQ(s.speakers.Loop->clip, nullptr);
  s.OnRainingSound(false);
  EXPECT_FALSE(s.raining);
  EXPECT_FALSE(s.speakers.Weather->isPlaying());

  // The named routines cut what their source played.
  s.OpenWindowSound();
  s.ErrorSound();
  auto ui = PlayedOn("UI");
  // Both sounds went to the same source and both are recorded, but the source is left holding the
  // second clip.
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_EQ(ui[1].clip, "error");
  EXPECT_EQ(s.speakers.UI->clip, s.error);
  s.WaterBrust();
  EXPECT_EQ(s.speakers.action->clip, s.waterBurst);
  s.GameOverSound();
  EXPECT_EQ(s.speakers.gameEvent->clip, s.gameOver);
}

// The field's objects name the sounds, effects and remarks they want.
TEST_F(SoundPlayer, TheFieldsFeedbackReachesTheSoundPlayerTheEffectsAndTheBubble) {
  NewGame();
  EXPECT_EQ(dv::SoundMngr::NamedRoutines().size(), 27u);
  // Sound looks up a play routine, here TreeDeath, while ForceSound looks up a clip by its field
  // name. The two sets of names are separate, as the two messages at the end show.
  dv::NaturalFeedback::Sound("TreeDeath");
  EXPECT_EQ(Sound().speakers.action->clip, Sound().treeDeath);
  dv::NaturalFeedback::ForceSound("specialRockHurt");
  EXPECT_EQ(Heard("specialRockHurt"), 1);
  dv::NaturalFeedback::Sound3D("whiteAntsAttack", DV().playerTr->position() + Vector3(8, 0, 0));
  ASSERT_EQ(PlayedOn("SFX_1").size(), 1u);
  // 8 units away gives 1 - 8 x 0.0625 = 0.5. The sound lands on SFX_1 because the forced one
  // before it still holds SFX_0.
  EXPECT_FLOAT_EQ(PlayedOn("SFX_1")[0].volume, 0.5f);
  const int shown = Shown(12);
  dv::NaturalFeedback::Effect(12, Vector3(3, 0, 3));
  EXPECT_EQ(Shown(12), shown + 1);
  dv::NaturalFeedback::Speech(13);
  EXPECT_TRUE(dv::SpeechBubble::instance->onSpeech);
  // An unknown name is logged and otherwise ignored, so a misspelt name in a field object shows up
  // in the log and not as a crash.
  dv::NaturalFeedback::Sound("NoSuchSound");
  dv::NaturalFeedback::ForceSound("noSuchClip");
  EXPECT_TRUE(LoggedContaining("no play routine 'NoSuchSound'"));
  EXPECT_TRUE(LoggedContaining("no clip 'noSuchClip'"));
}

TEST_F(SoundPlayer, ThePauseButtonsSetUpReadsTheStoredSwitches) {
  struct Case {
    int music, sound, vibrate;  // stored; -1 unset
    bool onMusic, onFX, onVibrate;
  };
  // A switch that was never stored counts as on. The 2 stored for vibration reads as off, just as
  // a 0 does for the others.
  const Case cases[] = {
      {-1, -1, -1, true, true, true},
      {0, 1, 1, false, true, true},
      {1, 0, 2, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.sound) + " " + std::to_string(c.vibrate));
    // Clears what the last case stored, so that -1 really means unset. The values must be written
    // before NewGame, since the switches are read while the game is set up.
    FreshMachine();
    if (c.music >= 0) engine::PlayerPrefs::SetInt("OnMusic", c.music);
    if (c.sound >= 0) engine::PlayerPrefs::SetInt("OnSound", c.sound);
    if (c.vibrate >= 0) engine::PlayerPrefs::SetInt("OnVibrate", c.vibrate);
    NewGame();
    EXPECT_EQ(Sound().onMusic, c.onMusic);
    EXPECT_EQ(Sound().onFXSound, c.onFX);
    EXPECT_EQ(Sound().onVibrate, c.onVibrate);
    EXPECT_EQ(Sound().speakers.BGM->isPlaying(), c.onMusic) << "no music starts while it is off";
  }
}

}  // namespace
