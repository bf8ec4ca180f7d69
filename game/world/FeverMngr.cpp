/*
 * Runs a visit to the fever zone from entry to return. StartFeverTime clears the field's
 * creatures, builds the zone through RenewalFeverZone, moves the player in and starts the timer;
 * GoOutFeverZone undoes this, called by the exit portal or by the timer at zero. They rely on
 * curZone, which the caller sets to Fever before the start, on tempEnterPosition for the way back,
 * and on curRedBoxPosIndex, which ties the exit portal's place to the red box.
 */
#include "game/world/FeverMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/DVSystem.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/core/WeatherMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/services/Leaderboard.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/FeverTimer.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector2;
using engine::Vector3;

constexpr int kFirstEntryAchievement = 6;
constexpr const char* kFirstEnterFeverKey = "FirstEnterFever";

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

}  // namespace

void FeverMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  Show(enterPortalObj, false);
  Show(exitPortalObj, false);
  Show(feverTerrainObj, false);
}

void FeverMngr::EnableEnterPortal(const Vector3& pos) {
  // Kept for the way back: GoOutFeverZone moves the player to this point.
  tempEnterPosition = pos;
  if (engine::GameObject* portal = enterPortalObj.Get()) {
    portal->transform().SetPosition(pos);
    portal->SetActive(true);
  }
}

void FeverMngr::StartFeverTime(bool portal) {
  GameMngr* game = GameMngr::instance;
  if (SoundMngr::instance) SoundMngr::instance->ChangeBGMEvent(0.15f);
  FogMaskMngr* fog = DV ? DV->fogMaskMngr : nullptr;
  if (game && game->isNight) {
    if (fog) {
      // A fade still running is stopped and its flag cleared before FirstSetFog, or it would go on
      // working on the fog. GoOutFeverZone sets the night fog again if it is night then.
      if (fog->fading) {
        fog->StopFadingAllCoroutine();
        fog->fading = false;
      }
      fog->FirstSetFog();
    }
    if (NPCMngr::instance) NPCMngr::instance->ForceOffAllZB();
  }
  if (NPCMngr::instance) NPCMngr::instance->ForceOffAllMonster();
  if (DV && DV->mapMngr) DV->mapMngr->ChangeLightColor_Fever();
  if (DV && DV->weatherMngr) DV->weatherMngr->ChangeWeatherForZone();
  // Comes before the move below, so the player arrives on terrain that is already shown.
  RenewalFeverZone();
  if (DV && DV->playerCtrl) {
    DV->playerCtrl->ForceMovePlayer(Vector3(zonePos.x, 0, zonePos.y));
    DV->playerCtrl->RenewalPlayerSpeed();
  }
  ShowFeverTimer(true);
  Show(enterPortalObj, false);
  if (UIMngr::instance) UIMngr::instance->ShowCameraAngleButton(false);
  if (OvaroAdsScript::instance)
    OvaroAdsScript::instance->AnalyticsLogEvent(portal ? "Entry_FeverZone" : "Entry_FeverZone_Beanstalk");
  // The achievement goes out on the first entry of a default game: the stored key turns to 1 here,
  // and later entries read it and skip the block.
  if (game && game->defaultGame && engine::PlayerPrefs::GetInt(kFirstEnterFeverKey, 0) == 0) {
    if (Leaderboard::instance) Leaderboard::instance->SetAchievement(kFirstEntryAchievement);
    engine::PlayerPrefs::SetInt(kFirstEnterFeverKey, 1);
  }
}

void FeverMngr::RenewalFeverZone() {
  if (DV && DV->mapMngr) DV->mapMngr->ChangeBGColor(zoneBGColor);
  Show(feverTerrainObj, true);
  // Draws 0 to 3, as Range leaves out its upper bound. That side of the zone gets the red box and
  // the other three get an item pile; the index is kept for EnableExitPortal.
  curRedBoxPosIndex = Random::Range(0, 4);
  for (int j = 0; j < 4; ++j) {
    const Vector2 offset = redBoxPos[static_cast<size_t>(j)];
    if (j == curRedBoxPosIndex) {
      if (NaturalMngr::instance)
        NaturalMngr::instance->CreateRedBoxObject(Vector3(zonePos.x + offset.x, 0, zonePos.y + offset.y));
    } else {
      StartRoutine("GenerationItems", GenerationItems(offset));
    }
  }
  // Two square outlines round the centre, dropped without a wait between coins: 32 coins at size 4
  // and 56 at size 7. The outlines further out drop one coin at a time.
  StartRoutine("GenerationCoins", GenerationCoins({0, 0}, 4, false));
  StartRoutine("GenerationCoins", GenerationCoins({0, 0}, 7, false));
  for (const Vector2& p : coinCenterPos1) {
    StartRoutine("GenerationCoins", GenerationCoins(p, 2, true));
    StartRoutine("GenerationCoins", GenerationCoins(p, 4, true));
  }
  for (const Vector2& p : coinCenterPos2) StartRoutine("GenerationCoins", GenerationCoins(p, 1, true));
}

// Walks a square of side 2 * size + 1 and drops coins on its border alone. Size 2 about (300, 19)
// covers x 298 to 302 and z 17 to 21: 25 tiles less the inner 9 leave 16 coins, which take 1.6 s
// with the delay.
engine::Routine FeverMngr::GenerationCoins(Vector2 center, int size, bool delay) {
  const float ex = zonePos.x + center.x, ez = zonePos.y + center.y;
  const int cx = static_cast<int>(ex), cz = static_cast<int>(ez);
  const float s = static_cast<float>(size);
  for (int x = cx - size; x <= cx + size; ++x) {
    for (int z = cz - size; z <= cz + size; ++z) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      // Skips a tile that lies on none of the four sides. The comparison is exact, so the centre
      // must be whole numbers: at x 300.5 and size 2 no whole x equals 298.5 or 302.5.
      if (fx != ex - s && fx != ex + s && fz != ez - s && fz != ez + s) continue;
      if (DropItemMngr::instance) DropItemMngr::instance->DropCoin(1, Vector3(fx, 0, fz));
      if (delay) co_await engine::Seconds{0.1f};
    }
  }
}

engine::Routine FeverMngr::GenerationItems(Vector2 center) {
  // One id from 5 to 11 serves the whole pile, which gets 4 to 7 drops of it.
  const int id = Random::Range(5, 12);
  const int count = Random::Range(4, 8);
  const Vector3 at(zonePos.x + center.x, 0, center.y);
  for (int i = 0; i < count; ++i) {
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(id, at);
    co_await engine::Seconds{0.1f};
  }
}

void FeverMngr::EnableExitPortal() {
  Vector3 at(zonePos.x, 0, 0);
  // The portal stands 3 units beyond the red box on the same side: box offset (0, 42) goes with
  // portal offset (0, 45). The index is -1 until a first visit draws one, and the check keeps that
  // from indexing the array.
  if (curRedBoxPosIndex >= 0 && curRedBoxPosIndex < 4) {
    const Vector2 offset = exitPortalPos[static_cast<size_t>(curRedBoxPosIndex)];
    at = Vector3(zonePos.x + offset.x, 0, offset.y);
  }
  if (engine::GameObject* portal = exitPortalObj.Get()) {
    portal->transform().SetPosition(at);
    portal->SetActive(true);
  }
}

void FeverMngr::GoOutFeverZone(bool playerMove) {
  GameMngr* game = GameMngr::instance;
  if (!game || game->curZone != GameMngr::Zone::Fever) return;
  game->curZone = GameMngr::Zone::Field;
  if (SoundMngr::instance) SoundMngr::instance->ChangeBGMEvent(0.05f);
  MapMngr* map = DV ? DV->mapMngr : nullptr;
  // Goes by the hour at leaving, which may differ from the hour at entry.
  if (game->isNight) {
    if (DV && DV->fogMaskMngr) DV->fogMaskMngr->ForceChangeToNight();
  } else if (map) {
    map->ChangeLightColor_FieldDay(false);
  }
  if (DV && DV->weatherMngr) DV->weatherMngr->ChangeWeatherForZone();
  if (map) map->ChangeOriginalBGColor();
  if (DropItemMngr* drops = DropItemMngr::instance) {
    drops->OffZoneDropItems();
    drops->OffZoneDropRubys();
  }
  if (NaturalMngr::instance) NaturalMngr::instance->OffRedBoxObject();
  PlayerCtrl* player = DV ? DV->playerCtrl : nullptr;
  // With playerMove false the zone still closes, but the player is not moved and no warp sound
  // plays here.
  if (player && playerMove) {
    player->ForceMovePlayer(tempEnterPosition);
    NaturalFeedback::ForceSound("warpZone");
  }
  if (player) player->RenewalPlayerSpeed();
  if (UIMngr::instance) UIMngr::instance->ShowCameraAngleButton(true);
  // Stops the countdown too, so a player who leaves early by the portal is not sent back later by
  // the timer.
  if (feverTimer) feverTimer->CloseTimer();
  Show(exitPortalObj, false);
  Show(feverTerrainObj, false);
  if (game->isNight && NPCMngr::instance) NPCMngr::instance->SpawnZBCoroutineStart();
}

void FeverMngr::ShowFeverTimer(bool on) {
  if (!feverTimer) return;
  if (on) {
    // Shown before the count starts, since CloseTimer hides the object and hiding ends its
    // routines.
    feverTimer->gameObject().SetActive(true);
    feverTimer->StartTimeCount();
  } else {
    feverTimer->CloseTimer();
  }
}

}  // namespace dv
