/*
 * Runs a visit to the cave, from the player's arrival to the return to the field. StartCaveTime
 * expects curZone to be Cave already; it hides the field's creatures and tiles, starts the
 * generation and sets the step machine going. From then on TimeCounting and ChangeCaveStep drive
 * each other: a timer that runs out advances caveStep, and the new step starts the next timer,
 * until step 4 leads through CollepseDelay to GoOutCaveZone. The timer and the collapse test
 * InCave after waiting, so a change of curZone ends them.
 */
#include "game/world/CaveMngr.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/building/BuildMngr.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/core/WeatherMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/CameraShake.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/services/Leaderboard.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/NaturalMngr.h"
#include "game/world/OptimizeTileMngr.h"
#include "game/world/PopupEventMngr.h"
#include "game/world/TileSearch.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector3;

constexpr float kGroundRayLength = 6;
constexpr int kFirstEntryAchievement = 5;
constexpr const char* kFirstEnterCaveKey = "FirstEnterCave";
constexpr int kStepOneLine = 14, kFirstTremorLine = 15, kSecondTremorLine = 16, kCollapseLine = 17,
              kBackHomeLine = 18;
constexpr int kStone = 6, kCoal = 8;
// Object ids, which go to NaturalMngr, and the monster ids below, which go to NPCMngr, are
// separate numberings: 56 is the vine in one and the gold scarab in the other.
constexpr int kVine = 56, kCoalRock = 61, kCobweb = 72;
constexpr int kWebwormBoss = 63, kSpiderBoss = 64, kDragonBoss = 65, kDragonSkelBoss = 66;
constexpr int kGoldScarab = 56, kDiamondScarab = 57;
constexpr int kLavaLevel = 3;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

void ForceSpeech(int line) {
  if (SpeechBubble* speech = SpeechBubble::instance) speech->ForceOnSpeechBubble(line);
}

// "Redrawn from [a, b)": the bound is drawn anew before every placement and once
// more at the end.
template <class Place>
void Redrawn(int a, int b, Place place) {
  // The count is at least a and at most b - 1, but not evenly spread. For (4, 7) the first four
  // placements are certain, the fifth needs a draw of 5 or 6 (2 in 3) and the sixth a draw of 6 (1
  // in 3), so 4, 5 and 6 come up in 3, 4 and 2 of 9 cases.
  for (int k = 0; Random::Range(a, b) > k; ++k) place();
}

// An unset point yields the origin. With the default zone that lies far outside the cave square,
// so the searches round it find nothing and place nothing.
Vector3 PointOf(const engine::Ref<engine::GameObject>& point) {
  const engine::GameObject* go = point.Get();
  return go ? go->transform().position() : Vector3(0.0f);
}

}  // namespace

CaveMngr::CaveMngr() {
  rayLayerMask = engine::LayerMask(10, 11, 13, 15, 16, 20, 23, 28);
  // One row is drawn per visit and its columns are read in pairs: 0 and 1 in passes 1 and 2, 2 and
  // 3 for the second group of pass 2, 4 and 5 in pass 3, 6 and 7 for the second group of pass 3.
  // Column 5 also stands at the genPosD points.
  caveMobIDList = {{{54, 55, 46, 47, 58, 60, 47, 49}, {50, 53, 46, 49, 59, 61, 49, 48}, {51, 52, 47, 48, 54, 60, 48, 49}}};
}

void CaveMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  Show(exitPortalObj, false);
  Show(caveTerrainObj, false);
  if (caveIconBack) caveIconBack->gameObject().SetActive(false);
}

// False without a GameMngr, so code that has just passed this test may use GameMngr::instance
// unchecked.
bool CaveMngr::InCave() const { return GameMngr::instance && GameMngr::instance->curZone == GameMngr::Zone::Cave; }

// ---- entering ----

void CaveMngr::StartCaveTime(const Vector3& cavePos) {
  GameMngr* game = GameMngr::instance;
  NPCMngr* npc = NPCMngr::instance;
  if (npc) {
    if (game && game->isNight) npc->ForceOffAllZB();
    npc->ForceOffAllMonster();
  }
  if (DV && DV->optiTileMngr) DV->optiTileMngr->ForceOffOptimizeTiles();
  if (SoundMngr::instance) SoundMngr::instance->ChangeBGMEvent(0.15f);
  if (DV && DV->fogMaskMngr) {
    DV->fogMaskMngr->StopFadingAllCoroutine();
    DV->fogMaskMngr->ForceChangeToCaveNight();
  }
  if (DV && DV->mapMngr) DV->mapMngr->ChangeLightColor_Cave();
  if (DV && DV->weatherMngr) DV->weatherMngr->ChangeWeatherForZone();
  RenewalCaveZone();
  // The return point for GoOutCaveZone, which uses it when asked to move the player.
  tempEnterPosition = cavePos;
  if (DV && DV->playerCtrl) {
    DV->playerCtrl->ForceMovePlayer(zonePos);
    DV->playerCtrl->RenewalPlayerSpeed();
  }
  if (UIMngr::instance) UIMngr::instance->ShowCameraAngleButton(false);
  if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("Entry_CaveZone");
  if (game && game->defaultGame && engine::PlayerPrefs::GetInt(kFirstEnterCaveKey, 0) == 0) {
    if (Leaderboard::instance) Leaderboard::instance->SetAchievement(kFirstEntryAchievement);
    engine::PlayerPrefs::SetInt(kFirstEnterCaveKey, 1);
  }
  if (DV && DV->PopupMngr) StartRoutine("StateEvent_CaveLight", DV->PopupMngr->StateEvent_CaveLight());
}

void CaveMngr::RenewalCaveZone() {
  if (caveIconBack) {
    caveIconBack->sprite = caveSpriteA;
    caveIconBack->gameObject().SetActive(true);
  }
  if (DV && DV->mapMngr) DV->mapMngr->ChangeBGColor(engine::Color::black);
  Show(caveTerrainObj, true);
  StartRoutine("GenerationCaveObjects", GenerationCaveObjects());
  // caveStep may still be 4 if the cave was last left during the collapse; 0 makes ChangeCaveStep
  // begin again at step 1.
  caveStep = 0;
  ChangeCaveStep();
}

// ---- the step machine ----

void CaveMngr::ChangeCaveStep() {
  // The case is the step that has just ended, so case 1 begins step 2 and case 2 begins step 3.
  // Case 3 starts no new timer: CollepseDelay takes over, and a call at step 4 changes nothing.
  switch (caveStep) {
    case 0:
      if (caveIcon) {
        caveIcon->sprite = caveSpriteA;
        caveIcon->color = colorA;
        caveIcon->SetFillAmount(0);
      }
      caveStep = 1;
      StartStepTimer();
      return;
    case 1:
      if (caveIcon) {
        caveIcon->sprite = caveSpriteA;
        caveIcon->color = colorB;
      }
      Tremor(2, 0.02f, kFirstTremorLine);
      return;
    case 2:
      if (caveIconBack) caveIconBack->sprite = caveSpriteB;
      if (caveIcon) {
        caveIcon->sprite = caveSpriteB;
        caveIcon->color = colorC;
      }
      Tremor(3, 0.05f, kSecondTremorLine);
      if (DV && DV->PopupMngr) StartRoutine("StateEvent_AddCaveTime", DV->PopupMngr->StateEvent_AddCaveTime());
      return;
    case 3:
      caveStep = 4;
      if (DV && DV->cameraShake) DV->cameraShake->CallCameraShaking(4, 0.1f);
      NaturalFeedback::ForceSound("caveShakeLoud");
      Show(stoneFallingEffect, true);
      if (feedback::onVibrate()) feedback::Vibrate();
      StartRoutine("CollepseDelay", CollepseDelay());
      return;
    default:
      return;
  }
}

void CaveMngr::Tremor(int newStep, float power, int line) {
  if (caveIcon) caveIcon->SetFillAmount(0);
  if (caveIconAni) caveIconAni->SetTrigger("Boing");
  // Set before the timer starts, because TimeCounting reads caveStep to decide on the opening
  // speech and the extra time.
  caveStep = newStep;
  StartStepTimer();
  if (DV && DV->cameraShake) DV->cameraShake->CallCameraShaking(5, power);
  NaturalFeedback::ForceSound("caveShake");
  Show(stoneFallingEffect, true);
  DropStones();
  ForceSpeech(line);
  if (feedback::onVibrate()) feedback::Vibrate();
}

void CaveMngr::StartStepTimer() {
  // The timer that advanced the machine is the one stopped here: one at a time.
  StopRoutine("TimeCounting");
  StartRoutine("TimeCounting", TimeCounting());
}

engine::Routine CaveMngr::TimeCounting() {
  if (caveStep == 1) {
    co_await engine::Seconds{1.5f};
    // The player may have left during the wait; without this test the line would be spoken in the
    // field.
    if (!InCave()) co_return;
    ForceSpeech(kStepOneLine);
  }
  curStepTime = Random::Range(caveTimmPerStep.x, caveTimmPerStep.y);
  // Step 1 keeps its drawn length. In a long-time cave a draw of 200 s becomes 235 s for each of
  // steps 2 and 3.
  if ((caveStep == 2 || caveStep == 3) && longTimeCave) curStepTime += longTimeSec;
  timeCount = 0;
  while (InCave()) {
    // The step's time stands still while the game is not in play, though the routine keeps waking
    // each frame.
    if (GameMngr::instance->isPlay) {
      timeCount += engine::Time::deltaTime;
      // AddLimitTime raises the divisor, so the icon drops back: 100 of 200 s shows 0.5, and 50 s
      // more makes it 0.4.
      if (caveIcon) caveIcon->SetFillAmount(timeCount / curStepTime);
      if (curStepTime <= timeCount) {
        ChangeCaveStep();
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

void CaveMngr::AddLimitTime(float sec) {
  if (caveStep > 3) return;
  curStepTime += sec;
  if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
  if (caveIconAni) caveIconAni->SetTrigger("Boing");
}

engine::Routine CaveMngr::CollepseDelay() {
  co_await engine::Seconds{1.5f};
  // Both waits are followed by the same test. Leaving ends the collapse through InCave, and
  // leaving and entering again puts caveStep back to 1, so an old collapse cannot throw the player
  // out of a new visit.
  if (!InCave() || caveStep != 4) co_return;
  ForceSpeech(kCollapseLine);
  co_await engine::Seconds{1.5f};
  if (!InCave() || caveStep != 4) co_return;
  GoOutCaveZone(true);
  caveStep = 0;
}

void CaveMngr::DropStones() {
  DropItemMngr* drops = DropItemMngr::instance;
  const Vector3 player = DV && DV->playerTr ? DV->playerTr->position() : zonePos;
  Redrawn(4, 7, [&] {
    const int c = Random::Range(0, 10);
    // The search is centred on the player, within 15 units, and a failed search just skips this
    // stone. The item starts at height 5 and not on the ground.
    const auto at = SearchEmptyPosInCave(player, 15);
    if (!at || !drops) return;
    drops->DropItem(c < 5 ? kStone : kCoal, Vector3(at->x, 5, at->z));
  });
}

// ---- leaving ----

void CaveMngr::GoOutCaveZone(bool playerMove) {
  GameMngr* game = GameMngr::instance;
  if (!InCave()) return;
  if (DV && DV->PopupMngr) DV->PopupMngr->StateEvent_OffCaveLight();
  // Changed before the rest of the clean-up, so a second call returns at the test above and the
  // step timer stops at its next one. The weather call below also runs with the new zone.
  game->curZone = GameMngr::Zone::Field;
  game->caveBossFighting = false;
  if (SoundMngr::instance) SoundMngr::instance->ChangeBGMEvent(0.05f);
  longTimeCave = false;
  FogMaskMngr* fog = DV ? DV->fogMaskMngr : nullptr;
  MapMngr* map = DV ? DV->mapMngr : nullptr;
  if (game->isNight) {
    if (fog) fog->ForceChangeToNight();
  } else {
    if (fog) fog->FirstSetFog();
    if (map) map->ChangeLightColor_FieldDay(false);
  }
  if (DV && DV->weatherMngr) DV->weatherMngr->ChangeWeatherForZone();
  if (map) map->ChangeOriginalBGColor();
  PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  // With playerMove false neither the position nor the speech is touched here; the speed and
  // dontMove are restored either way.
  if (player && playerMove) {
    player->ForceMovePlayer(tempEnterPosition);
    if (SpeechBubble* speech = SpeechBubble::instance)
      speech->StartRoutine(speech->ForceOnSpeechBubbleWaitTime(kBackHomeLine, 2.2f));
  }
  if (player) {
    player->RenewalPlayerSpeed();
    player->dontMove = false;
  }
  if (UIMngr::instance) UIMngr::instance->ShowCameraAngleButton(true);
  if (BuildMngr::instance) BuildMngr::instance->AllOffCaveBuildObject();
  if (DropItemMngr::instance) DropItemMngr::instance->OffZoneDropItems();
  if (NaturalMngr::instance) NaturalMngr::instance->AllOffCaveObjects();
  if (NPCMngr::instance) NPCMngr::instance->AllOffCaveMonsters();
  if (NaturalMngr::instance) NaturalMngr::instance->OffCaveEntryRock();
  Show(exitPortalObj, false);
  Show(caveTerrainObj, false);
  if (caveIconBack) caveIconBack->gameObject().SetActive(false);
  Show(stoneFallingEffect, false);
  // Entering at night put the zombies away, so their spawning has to be started again if it is
  // night now.
  if (game->isNight && NPCMngr::instance) NPCMngr::instance->SpawnZBCoroutineStart();
  if (DV && DV->optiTileMngr) DV->optiTileMngr->ForceOnOptimizeTiles();
}

void CaveMngr::EnableExitPortal() {
  if (engine::GameObject* portal = exitPortalObj.Get()) {
    portal->transform().SetPosition(zonePos);
    portal->SetActive(true);
  }
}

// ---- the ground searches ----

bool CaveMngr::InBounds(float x, float z) const {
  // The edges are excluded: with the default zone x must lie between 450 and 550, and 450 itself
  // fails.
  return zonePos.x - caveMapSize < x && x < zonePos.x + caveMapSize && zonePos.z - caveMapSize < z &&
         z < zonePos.z + caveMapSize;
}

bool CaveMngr::GroundTest(float x, float z) const {
  // The ray starts at checkheight and is 6 long, so with the default 5 it reaches down to y = -1.
  // Anything else on the masked layers that it meets before the ground makes the point count as
  // occupied.
  const auto hit = engine::Physics::Raycast({x, checkheight, z}, {0, -1, 0}, kGroundRayLength, rayLayerMask);
  return hit && hit->tag() == "DIRT";
}

std::optional<Vector3> CaveMngr::SquareDraws(const Vector3& pos, int dis, int attempts) const {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    // The upper bound is exclusive, so a dis of 5 gives whole offsets from -5 to 4.
    const float x = pos.x + static_cast<float>(Random::Range(-dis, dis));
    const float z = pos.z + static_cast<float>(Random::Range(-dis, dis));
    if (InBounds(x, z) && GroundTest(x, z)) return Vector3(x, 0, z);
  }
  return std::nullopt;
}

std::optional<Vector3> CaveMngr::SearchEmptyPosInCave(const Vector3& pos, int dis) const {
  if (const auto drawn = SquareDraws(pos, dis, kSearchAttempts)) return drawn;
  auto fits = [this](float x, float z) { return InBounds(x, z) && GroundTest(x, z); };
  // The scan covers the same offsets as the draws, so it finds a point whenever the draws could
  // have. It takes the first fit from the low corner, which is why the random draws come first.
  for (int dx = -dis; dx < dis; ++dx)
    for (int dz = -dis; dz < dis; ++dz)
      if (fits(pos.x + static_cast<float>(dx), pos.z + static_cast<float>(dz)))
        return Vector3(pos.x + static_cast<float>(dx), 0, pos.z + static_cast<float>(dz));
  engine::Log::Warning("CaveMngr: no cave ground near a generation point; nothing is placed there");
  return std::nullopt;
}

std::optional<Vector3> CaveMngr::SearchEmptyPosInCave(const Vector3& pos, int minDis, int maxDis) const {
  const int px = static_cast<int>(pos.x), pz = static_cast<int>(pos.z);
  auto draw = [=] {
    int x = 0, z = 0;
    // One coordinate lies on the ring and the other anywhere across the square, which keeps the
    // middle clear. With px 500 and distances 3 to 7, x falls in 494 to 497 or 503 to 506, while z
    // runs from pz - 7 to pz + 6.
    if (Random::Range(0, 101) < 50) {
      const int a = Random::Range(minDis, maxDis);
      const int s = Random::Range(0, 101);
      z = Random::Range(pz - maxDis, pz + maxDis);
      x = s < 50 ? px + a : px - a;
    } else {
      x = Random::Range(px - maxDis, px + maxDis);
      const int a = Random::Range(minDis, maxDis);
      const int s = Random::Range(0, 101);
      z = s < 50 ? pz + a : pz - a;
    }
    return std::pair{x, z};
  };
  auto inRing = [=](int v, int centre) {
    const int d = std::abs(v - centre);
    return d >= minDis && d < maxDis;
  };
  auto fits = [&](int x, int z) {
    const float fx = static_cast<float>(x), fz = static_cast<float>(z);
    return InBounds(fx, fz) && GroundTest(fx, fz);
  };
  // The scan keeps to the draws' shape: one coordinate on the ring.
  auto fitsOnRing = [&](int x, int z) { return (inRing(x, px) || inRing(z, pz)) && fits(x, z); };
  const auto found = TileSearch(draw, fitsOnRing, px - maxDis, px + maxDis + 1, pz - maxDis, pz + maxDis + 1);
  if (!found) engine::Log::Warning("CaveMngr: no cave ground round a generation point; nothing is placed there");
  return found;
}

Vector3 CaveMngr::SearchEmptyPosInCaveLimitNumber(const Vector3& pos, int dis) const {
  // The origin lies outside the default cave square, so a caller can tell a miss from a found
  // point.
  return SquareDraws(pos, dis, 10).value_or(Vector3(0.0f));
}

int CaveMngr::RandomSpecialRockChoice() const {
  // Of the 101 values, 53 give 0, 32 give 1 and 16 give 2. The generation uses the same limits for
  // ids 64, 65 and 66.
  const int r = Random::Range(0, 101);
  return r < 53 ? 0 : r < 85 ? 1 : 2;
}

// ---- the generation ----

int CaveMngr::MobCount(int lo, int hi) const {
  const float per = DV && DV->balanceMngr ? DV->balanceMngr->caveMobPer : 1.0f;
  // The count is drawn once, unlike in Redrawn, and then scaled: a draw of 4 at a factor of 1.2
  // gives 4.8, rounded to 5.
  return engine::RoundToInt(static_cast<float>(Random::Range(lo, hi)) * per);
}

void CaveMngr::Object(const std::optional<Vector3>& at, int id) const {
  if (at && NaturalMngr::instance) NaturalMngr::instance->OnCaveObject(*at, id);
}

void CaveMngr::Monster(const std::optional<Vector3>& at, int id) const {
  if (at && NPCMngr::instance) NPCMngr::instance->OnCaveMonster(*at, id);
}

engine::Routine CaveMngr::GenerationCaveObjects() {
  // Pass 0, at the centre.
  const int row = Random::Range(0, 3);
  const auto& ids = caveMobIDList[static_cast<size_t>(row)];
  Redrawn(1, 3, [&] {
    // The point is found in its own statement before the id is drawn. C++ leaves the order of
    // argument evaluation open, so nesting both in one call could change the sequence of random
    // draws.
    const auto at = SearchEmptyPosInCave(zonePos, 2, 5);
    Object(at, Random::Range(56, 61));
  });
  Redrawn(1, 3, [&] { Object(SearchEmptyPosInCave(zonePos, 2, 5), kCoalRock); });
  co_await engine::Seconds{0.1f};

  // Pass 1.
  for (const auto& point : genPosA) {
    const Vector3 p = PointOf(point);
    // Here and in the later passes the range starts at 57, because the vine, 56, has its own loop.
    Redrawn(0, 3, [&] {
      const auto at = SearchEmptyPosInCave(p, 3, 7);
      Object(at, Random::Range(57, 61));
    });
    Redrawn(1, 5, [&] { Object(SearchEmptyPosInCave(p, 3, 7), kVine); });
    Redrawn(1, 4, [&] { Object(SearchEmptyPosInCave(p, 3, 7), kCoalRock); });
    // Drawn once outside the loop, so a group in this pass is of one kind; pass 2 draws anew for
    // each monster and mixes both.
    const int id = Random::Range(0, 100) > 49 ? ids[1] : ids[0];
    for (int i = 0, n = MobCount(2, 5); i < n; ++i) Monster(SearchEmptyPosInCave(p, 5), id);
  }
  co_await engine::Seconds{0.1f};

  // Pass 2.
  for (const auto& point : genPosB) {
    const Vector3 p = PointOf(point);
    Redrawn(0, 3, [&] {
      const auto at = SearchEmptyPosInCave(p, 4, 8);
      Object(at, Random::Range(57, 61));
    });
    Redrawn(1, 5, [&] { Object(SearchEmptyPosInCave(p, 4, 8), kVine); });
    if (Random::Range(0, 100) < 70) {
      Redrawn(2, 7, [&] {
        const auto at = SearchEmptyPosInCave(p, 4, 8);
        Object(at, Random::Range(61, 64));
      });
    } else {
      Redrawn(2, 7, [&] {
        const int u = Random::Range(0, 101);
        const int id = u < 53 ? 64 : u < 85 ? 65 : 66;
        Object(SearchEmptyPosInCave(p, 4, 8), id);
      });
    }
    for (int i = 0, n = MobCount(3, 7); i < n; ++i) {
      const auto at = SearchEmptyPosInCave(p, 6);
      Monster(at, Random::Range(0, 100) > 49 ? ids[1] : ids[0]);
    }
    const int id = Random::Range(0, 100) > 49 ? ids[3] : ids[2];
    for (int i = 0, n = MobCount(0, 3); i < n; ++i) Monster(SearchEmptyPosInCave(p, 4, 8), id);
  }
  co_await engine::Seconds{0.1f};

  // Pass 3.
  longTimeCave = Random::Range(0, 101) < perBossSpawn;
  const int d = genPosD.empty() ? 0 : Random::Range(0, static_cast<int>(genPosD.size()));
  for (size_t i = 0; i < genPosC.size(); ++i) {
    const Vector3 p = PointOf(genPosC[i]);
    Redrawn(0, 3, [&] {
      const auto at = SearchEmptyPosInCave(p, 4, 10);
      Object(at, Random::Range(57, 61));
    });
    Redrawn(1, 3, [&] { Object(SearchEmptyPosInCave(p, 4, 10), kVine); });
    const int m = Random::Range(0, 101);
    const int first = m < 53 ? 64 : m < 85 ? 65 : 66;
    Redrawn(3, 7, [&] {
      const auto at = SearchEmptyPosInCave(p, 4, 10);
      // The rock kind is fixed per point, and 40 of 100 draws take its variant three ids higher,
      // such as 67 for 64.
      Object(at, Random::Range(0, 100) > 59 ? first + 3 : first);
    });
    // The genPosC point four places after the boss's index in genPosD gets special objects and no
    // monsters: with d = 1 that is genPosC[5].
    if (longTimeCave && i == static_cast<size_t>(d) + 4) {
      Redrawn(4, 7, [&] {
        const auto at = SearchEmptyPosInCave(p, 4, 10);
        Object(at, Random::Range(0, 100) > 59 ? 73 : 74);
      });
      continue;
    }
    for (int k = 0, n = MobCount(4, 6); k < n; ++k) {
      const auto at = SearchEmptyPosInCave(p, 6);
      Monster(at, Random::Range(0, 100) > 49 ? ids[5] : ids[4]);
    }
    const int id = Random::Range(0, 100) > 49 ? ids[7] : ids[6];
    for (int k = 0, n = MobCount(0, 3); k < n; ++k) Monster(SearchEmptyPosInCave(p, 4, 10), id);
  }
  co_await engine::Seconds{0.1f};

  // Pass 4.
  for (size_t j = 0; j < genPosD.size(); ++j) {
    const Vector3 q = PointOf(genPosD[j]);
    // These monsters stand exactly on their points, without a ground search. In a long-time cave
    // the point d gets the boss in place of the usual monster.
    if (longTimeCave && j == static_cast<size_t>(d))
      CallCaveBoss(q);
    else
      Monster(q, ids[5]);
  }
  // Independent of the boss draw: 30 of 101 visits get one scarab, gold or diamond with equal
  // chance, near a random genPosB point.
  if (Random::Range(0, 101) < perJewelMobSpawn && !genPosB.empty()) {
    const int k = Random::Range(0, static_cast<int>(genPosB.size()));
    const auto at = SearchEmptyPosInCave(PointOf(genPosB[static_cast<size_t>(k)]), 5);
    Monster(at, Random::Range(0, 100) > 49 ? kDiamondScarab : kGoldScarab);
  }
}

void CaveMngr::CallCaveBoss(const Vector3& pos) {
  // Of the 101 values, 37 call the webworm, 35 the spider and 29 a dragon, whose kind depends on
  // the level.
  const int a = Random::Range(0, 101);
  if (a < 37) {
    Monster(pos, kWebwormBoss);
  } else if (a < 72) {
    Monster(pos, kSpiderBoss);
    // The ring keeps the three to six cobwebs off the spot where the spider stands.
    Redrawn(3, 7, [&] { Object(SearchEmptyPosInCave(pos, 4, 8), kCobweb); });
  } else {
    const bool lava = GameMngr::instance && GameMngr::instance->levelIndex == kLavaLevel;
    Monster(pos, lava ? kDragonSkelBoss : kDragonBoss);
  }
}

}  // namespace dv
