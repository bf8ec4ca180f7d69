// How the lobby comes on screen: the logo's language, the sign-in of a launch's first
// visit, the music as stored, the backdrop of the level played last, and the small
// blinking and turning parts.
#include <cmath>

#include "engine/platform/LocalGamesService.h"
#include "engine/render/Lighting.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/frontend/LobbyBGSetting.h"
#include "game/frontend/LobbyImageCtrl.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/services/GoogleConnect.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using engine::PlayerPrefs;

// Most tests here put stored values in place first and load the lobby scene second, because the
// lobby takes them in while it starts; they then compare live scene objects with what was stored.
// Each table row starts from a new visit or a fresh machine, so no row inherits the preferences of
// the one before. The blinking and turning test needs no lobby: it builds its own objects and
// steps them with a fixed frame time.
class LobbyPresentation : public dvtest::FrontendFixture {
 protected:
  // Searches the world again on each call and dereferences the result unchecked, so it may only be
  // used once the lobby scene is loaded.
  static dv::LobbyImageCtrl& Entrance() { return *engine::World::Get().FindObjectOfType<dv::LobbyImageCtrl>(); }
};

TEST_F(LobbyPresentation, TheFirstVisitShowsTheLogoInItsLanguage) {
  struct Case {
    int language;  // -2: unset
    bool korean;
  };
  for (const Case& c : {Case{-2, false}, Case{0, false}, Case{1, true}, Case{5, false}}) {
    SCOPED_TRACE(c.language);
    FreshMachine();
    // For -2 nothing is written, so that row covers a missing key, which is different from a key
    // that holds an odd number.
    if (c.language != -2) PlayerPrefs::SetInt("Language", c.language);
    Load(dv::kLobbyScene);
    // The test never writes this key, so the 1 has to come from the load itself.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLobby", 0), 1);
    dv::LobbyImageCtrl& entrance = Entrance();
    EXPECT_EQ(entrance.dvLogoimage->sprite, c.korean ? entrance.dvLogoKorean : entrance.dvLogoEnglish);
  }
}

TEST_F(LobbyPresentation, OnlyTheFirstVisitOfALaunchSignsIn) {
  struct Case {
    const char* name;
    bool firstVisit;
    bool signedInBefore;
    bool signInSucceeds;
    bool signedInAfter;
  };
  const Case cases[] = {
      {"first visit: signs in", true, false, true, true},
      {"first visit, refused", true, false, false, false},
      {"later visit: only the check", false, false, true, false},
      {"later visit, signed in earlier", false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshMachine();
    // Set before any sign-in, since the next line may already sign in and the lobby may do so
    // while loading.
    engine::Settings::Override(engine::LocalGamesService::kSignInSetting, c.signInSucceeds);
    if (c.signedInBefore) engine::LocalGamesService::Get().SignIn({});
    PlayerPrefs::SetInt("FirstLobby", c.firstVisit ? 0 : 1);
    Load(dv::kLobbyScene);
    Frames(2);
    // In the third row a sign-in would succeed, so still being signed out shows that the later
    // visit did not attempt one.
    EXPECT_EQ(engine::LocalGamesService::Get().IsSignedIn(), c.signedInAfter);
    ASSERT_NE(dv::GoogleConnect::instance, nullptr);
    EXPECT_EQ(dv::GoogleConnect::instance->textLogin->activeSelf(), !c.signedInAfter) << "the sign-in hint";
  }
}

TEST_F(LobbyPresentation, TheMusicStartsAsStored) {
  for (int onMusic : {1, 0}) {
    SCOPED_TRACE(onMusic);
    FreshMachine();
    PlayerPrefs::SetInt("OnMusic", onMusic);
    Load(dv::kLobbyScene);
    Seconds(0.2f);
    EXPECT_EQ(Lobby().soundMngr->speakerBGM->isPlaying(), onMusic == 1);
    EXPECT_EQ(Lobby().soundMngr->onMusic, onMusic == 1);
  }
}

TEST_F(LobbyPresentation, TheBackdropIsTheLevelPlayedLast) {
  struct Case {
    int bgLevel;
    size_t entry;  // the backdrop shown
  };
  // Levels 2 and 3 have backdrops of their own, while 4 and 7 fall back to entry 0, the one level
  // 0 shows.
  for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{2, 2}, Case{3, 3}, Case{7, 0}}) {
    SCOPED_TRACE(c.bgLevel);
    Visit([&] { PlayerPrefs::SetInt("BGLevel", c.bgLevel); });
    const dv::LobbyBGSetting& back = *Lobby().lobbyBGSetting;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(back.backTerrainList[i]->activeSelf(), i == c.entry) << i;
      EXPECT_EQ(back.backObjectList[i]->activeSelf(), i == c.entry) << i;
      EXPECT_EQ(back.backAnimalList[i]->activeSelf(), i == c.entry) << i;
    }
    EXPECT_EQ(engine::RenderSettings::ambientLight, back.lightColorList[c.entry]);
    // Comes after the comparison above because it overwrites the same global ambient light, here
    // with plain white.
    Lobby().lobbyBGSetting->ChangeLobbyLightColor(false);
    EXPECT_EQ(engine::RenderSettings::ambientLight, engine::Color::white);
  }
}

TEST_F(LobbyPresentation, BlinkingAndTurning) {
  auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
  auto* image = canvasObject->AddComponent<engine::Image>();
  auto* blink = canvasObject->AddComponent<dv::Blinking>();
  const float dt = 1.0f / 100.0f;
  Frames(1, dt);
  EXPECT_TRUE(image->enabled());
  // With 0.01 s a frame this reaches about 0.71 s, when the image is off; the next 67 frames reach
  // about 1.38 s, when it is on again.
  Frames(70, dt);
  EXPECT_FALSE(image->enabled());
  Frames(67, dt);
  EXPECT_TRUE(image->enabled());
  // A quarter turn in 0.9 s; back to no rotation after a full turn.
  auto* turner = engine::GameObject::Create("Turner")->AddComponent<dv::RotationObject>();
  const engine::Vector3 forward = turner->transform().rotation() * engine::Vector3(0, 0, 1);
  EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
  Frames(90, dt);
  const engine::Vector3 quarter = turner->transform().rotation() * engine::Vector3(0, 0, 1);
  // The absolute value accepts a turn to either side, and 0.03 allows roughly 14 degrees of error
  // around the quarter.
  EXPECT_NEAR(std::fabs(quarter.x), 1.0f, 0.03f);
  // At 100 degrees a second, 90 + 280 frames make about 370 degrees, so an angle that wraps is
  // near 10 and one that does not fails the limit of 20.
  Frames(280, dt);
  EXPECT_LT(turner->curAngle, 20.0f) << "past 360 degrees it starts again";
  // Shown again, the blink starts over.
  canvasObject->SetActive(false);
  canvasObject->SetActive(true);
  // No frame runs after the object is shown again, so activation itself has to switch the image
  // on, whatever phase the blink had reached.
  EXPECT_TRUE(image->enabled());
  (void)blink;
}

}  // namespace
