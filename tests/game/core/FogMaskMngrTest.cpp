/*
 * Plays the game through the shared fixture and checks the night fog: how its alpha fades in and
 * out, what the clock, the full moon and the cave do to it, and how lights and the player cut
 * holes in it. Tests usually call Handover and Play first, since Fog() dereferences the manager of
 * the running game. Fades advance only while frames are played, so a check after MakeFog or
 * RemoveFog depends on how many frames have run. Light holes come from one pool of masks, and each
 * light keeps the index of its mask in poolIndex.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "game/core/FogMaskAsset.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/MapMngr.h"
#include "game/data/PetHatDatabase.h"
#include "support/GameFixture.h"

namespace {

// The fixture shares its name with the manager under test, so the manager has to be written
// dv::FogMaskMngr in here.
class FogMaskMngr : public dvtest::GameFixture {
 protected:
  static dv::FogMaskMngr& Fog() { return *DV().fogMaskMngr; }
  static float Alpha() { return Fog().fogPlaneMTL->color.a; }
  // Both the plane and the camera must be on, so expecting false passes as soon as either one is
  // off.
  static bool FogShown() { return Fog().fogPlane->activeSelf() && Fog().fogCamera->enabled; }
  // Plays 0.05 s frames while the fade runs and answers the alphas shown between its ends.
  static std::vector<float> Steps(float& seconds) {
    std::vector<float> seen;
    seconds = 0;
    // The guard gives up after 1000 frames, 50 s of play, so a fade that never ends fails the
    // checks instead of hanging the run.
    for (int guard = 0; Fog().fading && guard < 1000; ++guard) {
      Frames(1, 0.05f);
      seconds += 0.05f;
      // One alpha lasts for several 0.05 s frames, so repeats are dropped. Fading is asked again
      // because the frame just played may have ended it.
      if (Fog().fading && Alpha() > 0 && Alpha() < 1 && (seen.empty() || seen.back() != Alpha()))
        seen.push_back(Alpha());
    }
    return seen;
  }
  // The new light is active at once and takes a mask without being toggled, as A and B show
  // further down.
  static engine::GameObject* LightObject(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<dv::FogMaskAsset>();
    return go;
  }
};

TEST_F(FogMaskMngr, EachFadeShows19AlphasAndEndsAfter2Point4Seconds) {
  Handover(0, 0);
  Play(0);
  EXPECT_FALSE(FogShown()) << "no fog by day";
  EXPECT_EQ(Alpha(), 0);

  float seconds = 0;
  Fog().MakeFog();
  EXPECT_TRUE(FogShown());
  std::vector<float> steps = Steps(seconds);
  EXPECT_EQ(steps.size(), 19u);
  EXPECT_NEAR(steps.front(), 0.05f, 1e-6f);
  EXPECT_NEAR(steps.back(), 0.95f, 1e-5f);
  // Time is counted in whole 0.05 s frames, so the tolerance is a little over one frame.
  EXPECT_NEAR(seconds, 2.4f, 0.06f);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(FogShown());

  Fog().RemoveFog();
  steps = Steps(seconds);
  EXPECT_EQ(steps.size(), 19u);
  EXPECT_NEAR(steps.front(), 0.95f, 1e-5f);
  EXPECT_NEAR(seconds, 2.4f, 0.06f);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(FogShown());
}

TEST_F(FogMaskMngr, AFullMoonHasNoFogButItsLightAndTheCaveIsFoggedEvenThen) {
  Handover(0, 0);
  Play(0);
  Game().fullMoon = true;
  Fog().MakeFog();
  EXPECT_FALSE(Fog().fading);
  // These 3 s outlast a 2.4 s fade, so one started by mistake would have shown its fog by now.
  Frames(60, 0.05f);
  EXPECT_FALSE(FogShown());
  Fog().ForceChangeToNight();
  EXPECT_FALSE(FogShown());
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(engine::RenderSettings::ambientLight, Game().fullMoonLightColor);
  Fog().ForceChangeToCaveNight();
  EXPECT_TRUE(FogShown());
  EXPECT_FLOAT_EQ(Alpha(), 0.93f);

  // Entering the cave mid-fade: the fade stops and the cave's fog holds.
  Game().fullMoon = false;
  Fog().FirstSetFog();
  Fog().MakeFog();
  // One second in, the 2.4 s fade is still under way.
  Frames(20, 0.05f);
  ASSERT_TRUE(Fog().fading);
  Fog().StopFadingAllCoroutine();
  Fog().ForceChangeToCaveNight();
  EXPECT_FALSE(Fog().fading);
  // Long enough for the stopped fade to have finished; had it lived on, it would have moved the
  // alpha off 0.93.
  Frames(60, 0.05f);
  EXPECT_FLOAT_EQ(Alpha(), 0.93f);
}

TEST_F(FogMaskMngr, TheClockFogsTheFieldAtNightfallClearsItAtMorningAndFogsAGameContinuedAtNight) {
  Handover(0, 0);
  Play(0);
  KeepPlayerUnharmed();  // a death would stop the clock before the night
  PlayUntil(221);
  EXPECT_TRUE(Game().isNight);
  EXPECT_TRUE(Fog().fading);
  EXPECT_TRUE(DV().mapMngr->fading);
  PlaySeconds(6);  // a step per 0.25 s frame
  EXPECT_EQ(Alpha(), 1);
  EXPECT_EQ(engine::RenderSettings::ambientLight, DV().mapMngr->nightLightColor);
  PlayUntil(348);
  EXPECT_FALSE(Game().isNight);
  EXPECT_FALSE(FogShown());
  EXPECT_EQ(engine::RenderSettings::ambientLight, DV().mapMngr->dayLightColor);

  struct Case {
    int day;
    float time;
    bool fog;
  };
  // The last time is 14 * 340 + 230 = 4990, the same 230 as the foggy first case but on day 15,
  // and there the field stays clear.
  const Case cases[] = {{1, 230, true}, {1, 100, false}, {15, 14 * 340 + 230, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + " at " + std::to_string(c.time));
    NewRun();
    Handover(1, 0);
    SavedSlot(Slot(0), c.day, c.time);
    Play(0);
    EXPECT_EQ(FogShown(), c.fog);
    EXPECT_EQ(Alpha(), c.fog ? 1.0f : 0.0f);
    EXPECT_FALSE(Fog().fading) << "at once";
  }
}

TEST_F(FogMaskMngr, ElevenLightsGrowThePoolTo11AndFreedMasksAreTakenFirstFreeFirst) {
  Handover(0, 0);
  Play(0);
  ASSERT_EQ(Fog().fogMaskPool.size(), 10u);
  std::vector<engine::GameObject*> lights;
  for (int i = 0; i < 11; ++i) {
    lights.push_back(LightObject("Torch" + std::to_string(i)));
    lights.back()->transform().SetPosition({static_cast<float>(i), 0, 2});
    // Switching off and on makes the light take its mask again at the new position. Light i frees
    // slot i and gets it back, since all lower slots are held.
    lights.back()->SetActive(false);
    lights.back()->SetActive(true);
  }
  EXPECT_EQ(Fog().fogMaskPool.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(lights[static_cast<size_t>(i)]->GetComponent<dv::FogMaskAsset>()->poolIndex, i);
  const engine::GameObject* mask = Fog().fogMaskPool[4].Get();
  EXPECT_EQ(mask->transform().position(), lights[4]->transform().position());
  EXPECT_EQ(mask->transform().localScale(), engine::Vector3(3, 1, 3));

  // Slot 7 is freed before slot 3, yet A gets 3: the lowest free index wins, not the one freed
  // first.
  lights[7]->SetActive(false);
  lights[3]->SetActive(false);
  EXPECT_FALSE(Fog().fogMaskPool[3]->activeSelf());
  engine::GameObject* a = LightObject("A");
  engine::GameObject* b = LightObject("B");
  EXPECT_EQ(a->GetComponent<dv::FogMaskAsset>()->poolIndex, 3);
  EXPECT_EQ(b->GetComponent<dv::FogMaskAsset>()->poolIndex, 7);
  EXPECT_EQ(Fog().fogMaskPool.size(), 11u);

  // A light hidden after its scene (and its fog manager) is gone does nothing.
  engine::KeepAcrossLoads(a);
  Handover(0, 0);
  dv::StartGame(0);
  Frames(1, kFrame);
  a->SetActive(false);
  a->SetActive(true);
  // The index is still 3 because hiding and showing neither gave up a slot nor took one.
  EXPECT_EQ(a->GetComponent<dv::FogMaskAsset>()->poolIndex, 3);
}

TEST_F(FogMaskMngr, ALightHatWidensThePlayersHoleByItsPower) {
  dv::EnsureRunHolders();
  int lightHat = -1, decoHat = -1;
  const auto& hats = dv::PetHatDatabase::instance->hats;
  for (size_t i = 0; i < hats.size(); ++i) {
    if (lightHat < 0 && hats[i].hatType == dv::Hat::HatType::Light) lightHat = static_cast<int>(i);
    if (decoHat < 0 && hats[i].hatType != dv::Hat::HatType::Light) decoHat = static_cast<int>(i);
  }
  // The index must be valid before it is cast to size_t below.
  ASSERT_GE(lightHat, 0);
  const dv::Hat* light = &hats[static_cast<size_t>(lightHat)];
  struct Case {
    int hat;
    float scale;
  };
  // The light hat's power is read here, before FreshMachine runs in the loop.
  const Case cases[] = {{-1, 3}, {decoHat, 3}, {lightHat, light->power + 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hat " + std::to_string(c.hat));
    FreshMachine();
    Handover(0, 0, 0, c.hat);
    Play(0);
    const engine::Transform& hole = Fog().playerFogMask->transform();
    EXPECT_EQ(hole.localScale(), engine::Vector3(c.scale, 1, c.scale));
    EXPECT_EQ(hole.parent(), DV().playerTr) << "the hole goes with the player";
    Fog().SetPlayerFogMask(5);
    // The 5 replaces the usual 3 while the hat's share stays: 5 without a light hat, power + 5
    // with one.
    EXPECT_FLOAT_EQ(hole.localScale().x, c.scale - 3 + 5);
  }
}

TEST_F(FogMaskMngr, AManagerWithoutItsPlaneOrCameraFogsNothingAndStandsFirm) {
  Handover(0, 0);
  Play(0);
  // Made by hand, with neither plane nor camera assigned, so every call below runs without them.
  auto* bare = engine::GameObject::Create("BareFog")->AddComponent<dv::FogMaskMngr>();
  Frames(1, kFrame);
  EXPECT_EQ(bare->fogPlaneMTL, nullptr);
  bare->MakeFog();
  Frames(60, 0.05f);
  bare->ForceChangeToNight();
  bare->ForceChangeToCaveNight();
  bare->RemoveFog();
  Frames(60, 0.05f);
  bare->OffFogMask(-1);
  bare->OffFogMask(99);
  EXPECT_FALSE(bare->fading);
}

}  // namespace
