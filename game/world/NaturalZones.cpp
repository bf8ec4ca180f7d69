// NaturalMngr's objects that serve the side zones and the advertisements: the
// billboards, the cave entry rock, the cave's pool and the fever zone's red box.
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/inventory/Inventory.h"
#include "game/player/controls/Btn_Action.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/FeverMngr.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector3;

constexpr int kBillboard = 42;
constexpr int kRedBox = 53;
constexpr int kStone = 6, kDiamond = 12, kHearthstone = 112;
constexpr int kFailedAdMessage = 26;
// The rock's saved position that means "no rock".
const Vector3 kNoRock(1, 1, 1);

// Null counts as hidden, so the result of At or of a reference's Get can be tested directly.
bool Shown(const NaturalObject* natural) { return natural && natural->gameObject().activeSelf(); }
bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

NaturalObject* At(const std::vector<NaturalObject*>& pool, int index) {
  return index >= 0 && static_cast<size_t>(index) < pool.size() ? pool[static_cast<size_t>(index)] : nullptr;
}

DropItemMngr* Drops() { return DropItemMngr::instance; }

}  // namespace

// ---- billboards ----

void NaturalMngr::OnBillboardObject(int index) {
  // A wrong index does nothing. The billboard is shown directly and joins no chunk list, so its
  // visibility does not follow the player.
  NaturalObject* billboard = At(billboardObjPool, index);
  if (!billboard) return;
  const auto pos = SearchPosFarPC();
  // A full field keeps the billboard hidden until a later outcome finds room.
  if (!pos) return;
  billboard->transform().SetPosition(*pos);
  SetEmptyTilePosition(pos->x, pos->z, true);
  billboard->gameObject().SetActive(true);
}

// Asks for the billboard advertisement with the game clock stopped. SuccessAd_Billboard and
// FailAd_Billboard are the two outcomes that start the clock again.
void NaturalMngr::ShowAd_Billboard() {
  OvaroAdsScript* ads = OvaroAdsScript::instance;
  if (!ads || ads->cfPlay) return;
  engine::Time::timeScale = 0;
  // A refused request is taken as having no outcome to wait for, so the clock must be restarted
  // here or the game would stay frozen.
  if (!ads->CallShowAd(AdState::Billboard)) engine::Time::timeScale = 1;
}

void NaturalMngr::SuccessAd_Billboard() {
  // The clock comes first, so it runs again even when AdsFinished finds no shown billboard and
  // returns early.
  engine::Time::timeScale = 1;
  AdsFinished();
}

// Pays the reward for the billboard at billboardCurIndex: its row's drops, 20 to 50 coins and the
// player's NggingHeal routine. Then the same billboard moves to a new spot.
void NaturalMngr::AdsFinished() {
  NaturalObject* billboard = At(billboardObjPool, billboardCurIndex);
  if (!Shown(billboard)) return;
  const Vector3 at = billboard->transform().position();
  if (const Natural* row = Row(kBillboard)) DropAll(*row, at);
  if (Drops()) Drops()->DropCoin(Random::Range(20, 51), at);
  if (DV && DV->playerCtrl) StartRoutine("NggingHeal", DV->playerCtrl->NggingHeal());
  // Hidden before the new place is sought: if OnBillboardObject finds no room, the billboard is
  // then gone instead of still standing at its old spot.
  billboard->gameObject().SetActive(false);
  if (Inventory::instance && Inventory::instance->btn_Action) Inventory::instance->btn_Action->ForcePoinerUp();
  OnBillboardObject(billboardCurIndex);
}

void NaturalMngr::FailAd_Billboard() {
  engine::Time::timeScale = 1;
  if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kFailedAdMessage);
  AdsFailed();
}

// The lesser outcome: a single kStone in place of the row's drops and coins, then the same move to
// a new spot.
void NaturalMngr::AdsFailed() {
  NaturalObject* billboard = At(billboardObjPool, billboardCurIndex);
  if (!Shown(billboard)) return;
  if (Drops()) Drops()->DropItem(kStone, billboard->transform().position());
  billboard->gameObject().SetActive(false);
  OnBillboardObject(billboardCurIndex);
}

// ---- the cave entry rock ----

int NaturalMngr::CustomCaveSpawnPer(int s) { return s < 200 ? 50 : s < 280 ? 55 : s < 450 ? 58 : 62; }

// May bring the one cave entry rock, at the edge of the field. The steps before the position is
// found change nothing, so a morning without luck or room leaves the state as it was.
void NaturalMngr::SpawnCaveEntryRock() {
  // onCaveEntry keeps it to one rock at a time: while it is set, no other is rolled for.
  if (onCaveEntry) return;
  const int day = GameMngr::instance ? GameMngr::instance->dayCount : 0;
  const int chance = day >= 50 ? caveSpawnPer + 20 : caveSpawnPer;
  // The roll is 0 to 100, so a caveSpawnPer of 50 succeeds in 50 of 101 cases, and from day 50 on
  // in 70 of 101.
  if (Random::Range(0, 101) >= chance) return;
  const auto pos = SearchEmptyPosEdgeMap();
  if (!pos) {
    engine::Log::Warning("NaturalMngr: no free edge of the field for the cave entry rock; none comes this morning");
    return;
  }
  // The rock is made once and afterwards moved and shown again.
  if (!caveEntryRock) {
    NaturalObject* rock = Spawn(caveRockIndex, *pos, &transform());
    caveEntryRock = rock ? rock->GetComponent<CaveEntryRock>() : nullptr;
    // Without the component the flag stays unset, so a later call may try again.
    if (!caveEntryRock) return;
  } else {
    caveEntryRock->transform().SetPosition(*pos);
    caveEntryRock->gameObject().SetActive(true);
  }
  SetEmptyTilePosition(pos->x, pos->z, true);
  // A reused rock may have been opened in its earlier use, so it is closed again before it counts
  // as present.
  caveEntryRock->ResetCaveEntryClosed();
  onCaveEntry = true;
}

// Puts a rock at the given position without roll, search or tile mark; LoadCaveEntryRock marks the
// tile itself. It overwrites caveEntryRock without hiding a former rock, so it is meant for a time
// when none stands.
void NaturalMngr::ForceSpawnCaveEntryRock(const Vector3& pos) {
  NaturalObject* rock = Spawn(caveRockIndex, pos, &transform());
  caveEntryRock = rock ? rock->GetComponent<CaveEntryRock>() : nullptr;
  if (!caveEntryRock) return;
  caveEntryRock->ResetCaveEntryClosed();
  onCaveEntry = true;
}

void NaturalMngr::CallOpenCaveEntry(const Vector3& pos) {
  if (!onCaveEntry || !caveEntryRock) return;
  // The drop lies a little above and beside the point: (10, 0, 5) becomes (10, 0.7, 5.7). A
  // missing row costs only the drop, and the entry still opens.
  if (const Natural* row = Row(caveRockIndex))
    if (Drops()) Drops()->DropItem(row->dropItems, Vector3(pos.x, pos.y + 0.7f, pos.z + 0.7f));
  caveEntryRock->CaveEntryOpen();
}

void NaturalMngr::OffCaveEntryRock() {
  if (!caveEntryRock || !caveEntryRock->gameObject().activeSelf()) return;
  const Vector3 at = caveEntryRock->transform().position();
  // The tile is freed from the position read before the collapse begins.
  SetEmptyTilePosition(at.x, at.z, false);
  caveEntryRock->CaveEntryCollapse();
}

void NaturalMngr::LoadCaveEntryRock() {
  // GameMngr and its REFSaveData must exist by now; neither is tested.
  const SaveData& record = *GameMngr::instance->REFSaveData;
  const Vector3 at = record.caveRockPos;
  // An exact comparison is enough, because SaveCaveEntryRock writes this very constant when no
  // rock stands.
  if (at == kNoRock) return;
  if (!IsTile(at.x, at.z)) {
    engine::Log::Warning("NaturalMngr: the saved cave entry rock stands on no tile of the field; it is left out");
    return;
  }
  ForceSpawnCaveEntryRock(at);
  if (!caveEntryRock) return;
  // The game was saved inside the cave: the entry is put back open and its delayed collapse
  // starts, as a routine on the rock itself. This path returns before the tile is marked.
  if (record.curZoneIndex == static_cast<int>(GameMngr::Zone::Cave)) {
    caveEntryRock->ForceCaveEntryOpen();
    caveEntryRock->StartRoutine("DelayCaveEntryCollapse", caveEntryRock->DelayCaveEntryCollapse());
    return;
  }
  if (record.openedCaveRock) caveEntryRock->ForceCaveEntryOpen();
  SetEmptyTilePosition(at.x, at.z, true);
}

void NaturalMngr::SaveCaveEntryRock() {
  // SaveAll has tested both pointers before it calls this; another caller must do the same.
  SaveData& record = *GameMngr::instance->REFSaveData;
  // A hidden rock is saved as no rock. Both fields are written either way, so nothing from an
  // earlier save remains.
  if (caveEntryRock && caveEntryRock->gameObject().activeSelf()) {
    record.caveRockPos = caveEntryRock->transform().position();
    record.openedCaveRock = caveEntryRock->opened;
  } else {
    record.caveRockPos = kNoRock;
    record.openedCaveRock = false;
  }
}

// ---- the cave's objects ----

void NaturalMngr::OnCaveObject(const Vector3& pos, int id) {
  // Cave objects are in no chunk list, so a hidden one with the right id is free to reuse. No
  // field tile is marked for them.
  for (NaturalObject* object : caveObjScriptPool) {
    if (Shown(object) || object->naturalID != id) continue;
    object->transform().SetPosition(pos);
    object->gameObject().SetActive(true);
    return;
  }
  CreateCaveObject(pos, id);
}

NaturalObject* NaturalMngr::CreateCaveObject(const Vector3& pos, int id) {
  NaturalObject* object = Spawn(id, pos, caveParentObj);
  if (!object) return nullptr;
  // The slot about to be filled, read before push_back; OffCaveObject finds the object by it, so
  // the pool's order must not change.
  object->naturalIndex = static_cast<int>(caveObjScriptPool.size());
  caveObjScriptPool.push_back(object);
  return object;
}

void NaturalMngr::OffCaveObject(int index, const Vector3& pos) {
  NaturalObject* object = At(caveObjScriptPool, index);
  if (!Shown(object)) return;
  // Ids 57 to 60, both included, give coins on top of their row's drops. The bounds are cut to
  // whole numbers and the upper one is excluded: (3, 8) gives 3 to 7 coins.
  if (object->naturalID >= 57 && object->naturalID <= 60 && Drops())
    Drops()->DropCoin(Random::Range(static_cast<int>(caveJarCoinAmount.x), static_cast<int>(caveJarCoinAmount.y)), pos);
  if (const Natural* row = Row(object->naturalID)) DropAll(*row, pos);
  object->gameObject().SetActive(false);
}

// Clears the cave without any drops, along with the planted trees and farm plots that lie past the
// field's limit in x.
void NaturalMngr::AllOffCaveObjects() {
  for (NaturalObject* object : caveObjScriptPool)
    if (Shown(object)) object->gameObject().SetActive(false);
  const float limit = GameMngr::instance ? GameMngr::instance->eventZonelimitX : 200.0f;
  // Walking backwards keeps the erase below correct: it shifts only entries already visited. Going
  // forwards would skip the one after each erased tree.
  for (size_t i = userCreatedTreePool.size(); i-- > 0;) {
    NaturalObject* tree = userCreatedTreePool[i];
    if (!Shown(tree) || tree->transform().position().x <= limit) continue;
    tree->gameObject().SetActive(false);
    // Makes the tree a spare again for either OnTreeObject.
    tree->isLive = false;
    userCreatedTreePool.erase(userCreatedTreePool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (NaturalObject* farm : farmScriptPool)
    if (Shown(farm) && farm->transform().position().x > limit) farm->gameObject().SetActive(false);
}

// ---- the fever zone's red box ----

void NaturalMngr::CreateRedBoxObject(const Vector3& Pos) {
  // One box serves every visit: made on first use, then moved and shown again.
  engine::GameObject* box = eventRedBox.Get();
  if (!box) {
    NaturalObject* made = Spawn(kRedBox, Pos, boxParentObj);
    if (!made) return;
    box = &made->gameObject();
    eventRedBox = box;
    // The light is looked up only when the box is made; a box without a child named "Light" works
    // without the effect.
    if (engine::Transform* light = box->transform().Find("Light")) eventRedBoxEffect = &light->gameObject();
  } else {
    box->transform().SetPosition(Pos);
    box->SetActive(true);
  }
  // These three steps undo what OpenRedBox did to a reused box: the lid, the collider and the
  // light.
  if (auto* clips = box->GetComponent<engine::Animation>()) clips->Play("Close");
  if (auto* collider = box->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
  if (engine::GameObject* light = eventRedBoxEffect.Get()) light->SetActive(true);
}

void NaturalMngr::OpenRedBox(const Vector3& pos) {
  engine::GameObject* box = eventRedBox.Get();
  if (!Shown(box)) return;
  NaturalFeedback::ForceSound("openRedBox");
  // The opened box stays shown until OffRedBoxObject, so Shown would still let it through;
  // switching off the collider takes it out of collisions.
  if (auto* collider = box->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
  if (auto* clips = box->GetComponent<engine::Animation>()) clips->Play("Open");
  if (engine::GameObject* light = eventRedBoxEffect.Get()) light->SetActive(false);
  DropItemMngr* drops = Drops();
  // Gives 2 to 4 pieces.
  const int count = Random::Range(2, 5);
  // Rolls 0 to 49 of 0 to 100 give diamonds; the others give the same number of ores, each drawn
  // anew from ids 138 to 140.
  if (Random::Range(0, 101) < 50) {
    for (int i = 0; i < count; ++i)
      if (drops) drops->DropItem(kDiamond, pos);
  } else {
    for (int i = 0; i < count; ++i) {
      const int ore = Random::Range(138, 141);
      if (drops) drops->DropItem(ore, pos);
    }
  }
  // Rolls 30 to 100, 71 of 101, give one ruby; the rest give 2 or 3.
  const int rubies = Random::Range(0, 101) >= 30 ? 1 : Random::Range(2, 4);
  if (drops) {
    drops->DropRubys(rubies, pos);
    drops->DropItem(kHearthstone, pos);
  }
  // Outside the drops' test, so the way out opens even when nothing could be dropped.
  if (DV && DV->feverMngr) DV->feverMngr->EnableExitPortal();
}

void NaturalMngr::OffRedBoxObject() {
  engine::GameObject* box = eventRedBox.Get();
  if (!Shown(box)) return;
  // Played while the box is still active, before it is hidden.
  if (auto* clips = box->GetComponent<engine::Animation>()) clips->Play("Close");
  box->SetActive(false);
}

// ---- the beanstalk ----

void NaturalMngr::CallBeanstalkEvent(int index, const Vector3& point) {
  NaturalObject* beanstalk = At(farmScriptPool, index);
  if (!Shown(beanstalk)) return;
  GameMngr* game = GameMngr::instance;
  FeverMngr* fever = DV ? DV->feverMngr : nullptr;
  // The entry point and the zone are set before StartFeverTime, so they already hold when the
  // fever time begins.
  if (fever) fever->tempEnterPosition = point;
  if (game) game->curZone = GameMngr::Zone::Fever;
  if (fever) fever->StartFeverTime(false);
  NaturalFeedback::ForceSound("warpZone");
  if (DV && DV->playerCtrl) DV->playerCtrl->dontMove = false;
  if (const Natural* row = Row(beanstalk->naturalID)) DropAll(*row, point);
  const Vector3 at = beanstalk->transform().position();
  SetEmptyTilePosition(at.x, at.z, false);
  // Hidden before the save is asked for: SaveAll keeps only shown plots, so the used beanstalk is
  // not recorded by it.
  beanstalk->gameObject().SetActive(false);
  if (game) game->CallSaveGame([] {});
}

}  // namespace dv
