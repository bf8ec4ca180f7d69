/*
 * Turns hits on a natural object into lost hit points, a short bright flash, or a break. The entry
 * points differ by attacker: they send special rocks to HurtSpecialRock and the rest to Hurt,
 * which calls Break once the hit points run out. Break chooses by the row's type which NaturalMngr
 * call removes the object, and whether its tile and chunk list entry are given up here.
 * HurtTreeFromNPC goes round Break and does its own removal. Showing an object again refills its
 * hit points, which lets a pooled one be reused.
 */
#include "game/world/NaturalObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/BossSystem.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

using Type = Natural::NaturalType;
namespace feedback = NaturalFeedback;

constexpr int kCactus = 10, kSmallCactus = 11, kTombstone = 22, kRedBox = 53, kBeanstalk = 71, kCobweb = 72;
// A billboard broken by a blow this strong gives its consolation without an advertisement.
constexpr float kAdLessBlow = 900;
// The speech line of a special rock hit without a drill.
constexpr int kNeedDrillLine = 13;

// The item in the player's selected action-bar slot, or none for an empty slot.
const Item* HeldItem() {
  const Inventory* inventory = Inventory::instance;
  // An index below zero or past the last slot counts as an empty hand, just like a slot whose item
  // type is None.
  if (!inventory || inventory->selectActSlotIndex < 0 ||
      static_cast<size_t>(inventory->selectActSlotIndex) >= inventory->slotScripts.size())
    return nullptr;
  const Item& item = inventory->slotScripts[static_cast<size_t>(inventory->selectActSlotIndex)]->item;
  return item.itemType == Item::ItemType::None ? nullptr : &item;
}

}  // namespace

void NaturalObject::Awake() {
  meshRender = GetComponentInChildren<engine::Renderer>(true);
  if (meshRender) ownLook_ = meshRender->sharedMaterial;
  isLive = true;
}

// Answers null when there is no table or the id lies outside it, so callers must test the result.
const Natural* NaturalObject::Row() const {
  const NaturalDatabase* table = NaturalDatabase::instance;
  if (!table || naturalID < 0 || static_cast<size_t>(naturalID) >= table->naturalObjects.size()) return nullptr;
  return &table->naturalObjects[static_cast<size_t>(naturalID)];
}

void NaturalObject::Start() {
  if (const Natural* row = Row()) hp = row->maxHp;
}

// The hit points come from the row of the current naturalID, so the id must be set before the
// object is shown. A planted mark has to be set after showing, or it is lost here.
void NaturalObject::OnEnable() {
  if (const Natural* row = Row()) hp = row->maxHp;
  userCreated = false;
}

// An object hidden in the middle of a flash would otherwise come back from the pool still wearing
// the bright material.
void NaturalObject::OnDisable() {
  if (meshRender && ownLook_) meshRender->SetSharedMaterial(ownLook_);
}

// The upper bound is excluded: with 64 and 71, ids 64 to 70 are special, while 71, the beanstalk,
// takes ordinary hits.
bool NaturalObject::IsSpecialRock() const {
  const NaturalMngr* mngr = NaturalMngr::instance;
  const int lo = mngr ? mngr->specialRockMinID : 64, hi = mngr ? mngr->specialRockMaxID : 71;
  return naturalID >= lo && naturalID < hi;
}

void NaturalObject::HurtFromPlayer(float damage) {
  if (IsSpecialRock())
    HurtSpecialRock(true, damage);
  else
    Hurt(damage);
}

void NaturalObject::HurtFromNPC(float damage) {
  if (!IsSpecialRock()) Hurt(damage);
}

// Passing false skips the drill check, so a bomb wears a special rock down by its plain damage.
void NaturalObject::HurtFromBomb(float damage) {
  if (IsSpecialRock())
    HurtSpecialRock(false, damage);
  else
    Hurt(damage);
}

void NaturalObject::Hurt(float damage) {
  // A broken or pooled object takes no more hits, so nothing breaks twice.
  if (!gameObject().activeInHierarchy()) return;
  hp -= damage;
  // Stored before Break runs, because the billboard case reads it there.
  lastBlow_ = damage;
  // Exactly zero breaks: 30 hit points hit for 30 go on to Break, hit for 29 they flash with 1
  // left.
  if (hp > 0) {
    feedback::Sound("NaturalHurt");
    Flash();
    const Natural* row = Row();
    // Reached only by a blow the flag survives; the breaking one goes to Break instead.
    if (row && row->naturalType == Type::Flag && NPCMngr::instance) NPCMngr::instance->StartTracingAllFaction();
    return;
  }
  Break();
  if (NaturalMngr* mngr = NaturalMngr::instance) feedback::Effect(mngr->dustEffectID, transform().position());
}

void NaturalObject::Break() {
  const Natural* row = Row();
  NaturalMngr* mngr = NaturalMngr::instance;
  if (!row || !mngr) return;
  const engine::Vector3 position = transform().position();
  switch (row->naturalType) {
    case Type::Vegetation:
      // A cactus is removed here without a pool call, so this branch must free the tile, hide the
      // object, clear isLive and leave the chunk list itself. The row's percent sets the amount of
      // water poured.
      if (naturalID == kCactus || naturalID == kSmallCactus) {
        feedback::Sound("GrassDeath");
        feedback::Sound("WaterBrust");
        feedback::Effect(mngr->waterEffectID, position);
        if (mngr->DV && mngr->DV->playerCtrl) mngr->DV->playerCtrl->PourWater(static_cast<float>(row->percent), position);
        FreeOwnTile();
        gameObject().SetActive(false);
        isLive = false;
        LeaveChunkList();
        return;
      }
      feedback::Sound("TreeDeath");
      mngr->OffTreeObject(naturalIndex, position);
      LeaveChunkList();
      return;
    case Type::Rock:
      feedback::Sound("RockDeath");
      if (naturalID == kTombstone && NPCMngr::instance) NPCMngr::instance->SpawnGraveGhost(position);
      mngr->OffRockObject(naturalIndex, position);
      FreeOwnTile();
      LeaveChunkList();
      return;
    case Type::Meteor:
      feedback::Sound("RockDeath");
      mngr->OffMeteorObject(naturalIndex, position);
      FreeOwnTile();
      return;
    case Type::Grass:
      feedback::Sound("GrassDeath");
      mngr->OffTreeObject(naturalIndex, position);
      LeaveChunkList();
      return;
    case Type::Flag:
      feedback::Sound("TreeDeath");
      mngr->OffFactionFlagObject();
      FreeOwnTile();
      return;
    case Type::Farm:
      if (naturalID == kBeanstalk) {
        // It never opens the zone while a field boss is out, and stays at 1 hit point.
        if (!(BossSystem::instance && BossSystem::instance->calledBoss))
          mngr->CallBeanstalkEvent(naturalIndex, position);
        // Any later hit of 1 or more brings the beanstalk back to this case, so the event can be
        // tried again once the boss is gone.
        hp = 1;
        return;
      }
      feedback::Sound("GrassDeath");
      mngr->OffFarmObject(naturalIndex, position);
      return;
    case Type::Billboard:
      feedback::Sound("RockDeath");
      // ShowAd_Billboard and AdsFailed take no index, so the pending billboard must be noted
      // before either is called.
      mngr->billboardCurIndex = naturalIndex;
      FreeOwnTile();
      // A blow of 899 asks for the advertisement; one of 900 goes straight to AdsFailed.
      if (lastBlow_ < kAdLessBlow)
        mngr->ShowAd_Billboard();
      else
        mngr->AdsFailed();
      return;
    case Type::Etc:
      feedback::Sound("RockDeath");
      if (naturalID == kRedBox)
        mngr->OpenRedBox(position);
      else
        mngr->OffBoxObject(naturalIndex, position);
      return;
    case Type::CaveTree:
      feedback::Sound(naturalID == kCobweb ? "GrassDeath" : "TreeDeath");
      mngr->OffCaveObject(naturalIndex, position);
      return;
    case Type::CaveRock:
      feedback::Sound("RockDeath");
      mngr->OffCaveObject(naturalIndex, position);
      return;
  }
}

void NaturalObject::HurtSpecialRock(bool fromPlayer, float damage) {
  if (!gameObject().activeInHierarchy()) return;
  if (fromPlayer) {
    const Item* held = HeldItem();
    // Without a drill the hit costs no hit points: the sound and the speech line play, and it
    // returns before any subtraction.
    if (!held || held->itemType != Item::ItemType::Drill) {
      feedback::Sound("NaturalHurt");
      feedback::Speech(kNeedDrillLine);
      return;
    }
    const float p = held->itemPower;
    // This comes to damage plus the drill's power: a hit of 30 with power 10 takes 30 - 10 + 20 =
    // 40.
    hp -= damage - p + 2 * p;
  } else {
    hp -= damage;
  }
  const Natural* row = Row();
  const bool ore = row && row->naturalType == Type::CaveRock;
  if (hp > 0) {
    if (ore)
      feedback::ForceSound("specialRockHurt");
    else
      feedback::Sound("NaturalHurt");
    Flash();
    return;
  }
  const engine::Vector3 position = transform().position();
  NaturalMngr* mngr = NaturalMngr::instance;
  if (ore) {
    feedback::ForceSound("specialRockDeath");
    if (mngr) mngr->OffCaveObject(naturalIndex, position);
  } else {
    feedback::Sound("RockDeath");
    // Among the special rocks that are not ore, only the one with the manager's caveRockIndex
    // opens a cave entry.
    if (mngr && naturalID == mngr->caveRockIndex) mngr->CallOpenCaveEntry(position);
  }
  if (mngr) feedback::Effect(mngr->dustEffectID, position);
}

// An already hidden tree also answers false, so false means no standing tree, not that this hit
// felled it.
bool NaturalObject::HurtTreeFromNPC(float damage) {
  if (!gameObject().activeInHierarchy()) return false;
  hp -= damage;
  if (hp > 0) {
    feedback::Sound("NaturalHurt");
    Flash();
    return true;
  }
  feedback::Sound("TreeDeath");
  NaturalMngr* mngr = NaturalMngr::instance;
  if (mngr) feedback::Effect(mngr->dustEffectID, transform().position());
  isLive = false;
  FreeOwnTile();
  const bool planted = userCreated;
  gameObject().SetActive(false);
  LeaveChunkList();
  if (planted && mngr) mngr->ForgetPlantedTree(*this);
  return false;
}

// Works from the current position, so it must run before the object is moved to another tile.
void NaturalObject::FreeOwnTile() const {
  if (NaturalMngr* mngr = NaturalMngr::instance) {
    const engine::Vector3 at = transform().position();
    mngr->SetEmptyTilePosition(at.x, at.z, false);
  }
}

void NaturalObject::LeaveChunkList() {
  if (NaturalMngr* mngr = NaturalMngr::instance) mngr->LeaveOptiTileList(*this);
}

void NaturalObject::Flash() {
  if (meshRender) StartRoutine("ChangeMaterial", ChangeMaterial());
}

engine::Routine NaturalObject::ChangeMaterial() {
  const NaturalMngr* mngr = NaturalMngr::instance;
  if (!meshRender || !mngr || !mngr->naturalBrightMTL) co_return;
  meshRender->SetSharedMaterial(mngr->naturalBrightMTL);
  co_await (GameMngr::instance ? GameMngr::instance->delay15Sec : engine::Seconds{0.15f});
  // Restores the look saved in Awake, not the one worn when the flash began, so a flash started
  // during another cannot leave the object bright.
  if (meshRender && ownLook_) meshRender->SetSharedMaterial(ownLook_);
}

}  // namespace dv
