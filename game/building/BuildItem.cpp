/*
 * Keeps a placed structure's hit points, bar and look, and removes it when it falls or is picked
 * up. The running value is hp and the stored one item.curHp: ReOnEnable loads hp from it at each
 * showing, and KeepHpHurt writes it back on pick-up. Hurt wears down hp, while KeepHpHurt wears
 * down the separate keepHp, so picking up does no damage. Both end in a drop and Remove;
 * RepairBuild and HealPercent raise hp and hide the bar once it is full.
 */
#include "game/building/BuildItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/building/BuildMngr.h"
#include "game/building/Door.h"
#include "game/core/GameMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

constexpr int kWoodID = 5;

void Remove(BuildItem& structure) {
  if (BuildMngr::instance && BuildMngr::instance->OffBuildObject(structure.buildIndex)) return;
  // Outside the manager's pool (a test's lone structure): it only leaves the field.
  structure.gameObject().SetActive(false);
}

// A null path stands for the root itself; a missing child or renderer gives null.
engine::MeshRenderer* RendererAt(engine::Transform& root, const char* path) {
  engine::Transform* at = path ? root.Find(path) : &root;
  return at ? at->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void BuildItem::Awake() {
  meshRender = RendererAt(transform(), nullptr);
  if (meshRender) ownLook_ = meshRender->sharedMaterial;
  if (transform().Find("CenterObj")) {
    for (const char* path : {"CenterObj", "CenterObj/MovingObj"})
      if (engine::MeshRenderer* child = RendererAt(transform(), path)) {
        // Both lists grow together, so one index finds a child and the material it started with.
        meshRenderChild.push_back(child);
        childLooks_.push_back(child->sharedMaterial);
      }
  }
  if (engine::Transform* bar = transform().Find("Canvas_HpBar")) {
    hpBarObj = &bar->gameObject();
    if (engine::Transform* fill = bar->Find("HpGauge")) hpBarImg = fill->gameObject().GetComponent<engine::Image>();
    bar->gameObject().SetActive(false);
  }
}

void BuildItem::OnEnable() { ReOnEnable(); }

void BuildItem::OnDisable() {
  if (buildType == BuildType::Door) {
    // RotationBuild may have turned the door, so it is set straight before the object is used
    // again.
    transform().SetRotation(engine::QuaternionIdentity());
    if (engine::GameObject* bar = hpBarObj.Get()) bar->transform().SetRotation(engine::QuaternionIdentity());
  }
  const engine::Vector3 at = transform().position();
  if (NaturalMngr::instance) NaturalMngr::instance->SetEmptyTilePosition(at.x, at.z, false);
}

void BuildItem::SetFill(float amount) {
  if (hpBarImg) hpBarImg->SetFillAmount(amount);
}

void BuildItem::ShowBar(bool show) {
  if (engine::GameObject* bar = hpBarObj.Get(); bar && bar->activeSelf() != show) bar->SetActive(show);
}

void BuildItem::ShowOwnLook() {
  if (meshRender && ownLook_) meshRender->SetSharedMaterial(ownLook_);
  for (size_t i = 0; i < meshRenderChild.size(); ++i)
    if (childLooks_[i]) meshRenderChild[i]->SetSharedMaterial(childLooks_[i]);
}

void BuildItem::ReOnEnable() {
  hp = item.curHp;
  // Progress towards picking up starts over at each showing, unlike the hit points.
  keepHp = 100;
  // A maximum of 0 (a table row without hit points) shows an empty bar, not a division by zero.
  SetFill(item.hp > 0 ? item.curHp / item.hp : 0);
  ShowBar(hp < item.hp);
  // A flash cut short when the structure was hidden could have left the bright material on.
  ShowOwnLook();
}

// Answers false only for the blow that brings the structure down. A hit on a hidden or already
// fallen one answers true and leaves hp alone, so the drop and the removal happen once.
bool BuildItem::Hurt(float damage) {
  if (!gameObject().activeInHierarchy()) return true;
  feedback::Sound("NaturalHurt");
  if (hp <= 0) return true;
  hp -= damage;
  ShowBar(true);
  SetFill(item.hp > 0 ? hp / item.hp : 0);
  StartRoutine("ChangeMaterial", ChangeMaterial());
  if (hp > 0) return true;
  feedback::Sound("TreeDeath");
  // A destroyed structure leaves wood whatever it was; its own item comes back only through
  // KeepHpHurt.
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kWoodID, transform().position() + engine::Vector3(0, 1, 0));
  Remove(*this);
  return false;
}

engine::Routine BuildItem::ChangeMaterial() {
  const NaturalMngr* mngr = NaturalMngr::instance;
  // Without the bright material there is nothing to flash, so the looks are left untouched.
  if (!mngr || !mngr->naturalBrightMTL) co_return;
  if (meshRender) meshRender->SetSharedMaterial(mngr->naturalBrightMTL);
  for (engine::MeshRenderer* child : meshRenderChild) child->SetSharedMaterial(mngr->naturalBrightMTL);
  co_await (GameMngr::instance ? GameMngr::instance->delay15Sec : engine::Seconds{0.15f});
  ShowOwnLook();
}

void BuildItem::KeepHpHurt(int per) {
  if (!gameObject().activeInHierarchy()) return;
  feedback::Sound("NaturalHurt");
  // With 30 a hit, keepHp goes 100, 70, 40, 10, -20, so the fourth hit picks the structure up.
  if (keepHp > 0) keepHp -= static_cast<float>(per);
  if (keepHp > 0) return;
  feedback::Sound("TreeDeath");
  // Written before the drop, so that the dropped item carries the hit points left.
  item.curHp = hp;
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(item);
  Remove(*this);
}

void BuildItem::RepairBuild() {
  feedback::Sound("NaturalHurt");
  if (hp < item.hp) {
    // Each repair adds 15% of the maximum: at 150 of 200 the first gives 180, and the second
    // reaches 210 and is cut to 200 below.
    hp += item.hp * 0.15f;
    SetFill(hp / item.hp);
  }
  if (hp >= item.hp) {
    hp = item.hp;
    SetFill(1);
    ShowBar(false);
    // A door hears of the repair only once it is whole, not at each step.
    if (buildType == BuildType::Door)
      if (Door* door = GetComponent<Door>()) door->RepairedDoor();
  }
}

// The power is a share of the maximum, not a number of points: 0.2 of 150 adds 30. Answers true
// once the structure is full, with any excess cut off.
bool BuildItem::HealPercent(float power) {
  hp += item.hp * power;
  if (hp < item.hp) {
    SetFill(hp / item.hp);
    return false;
  }
  hp = item.hp;
  SetFill(1);
  ShowBar(false);
  return true;
}

void BuildItem::RotationBuild() {
  if (buildType != BuildType::Door) return;
  transform().Rotate({0, 90, 0}, engine::Transform::Space::World);
  // The bar and the rust warning keep facing the camera as the door turns.
  if (engine::GameObject* bar = hpBarObj.Get()) bar->transform().SetRotation(engine::QuaternionIdentity());
  if (Door* door = GetComponent<Door>())
    if (engine::GameObject* warning = door->warningUI.Get()) warning->transform().SetRotation(engine::QuaternionIdentity());
}

// Sets hp as given, without clamping it or touching item.curHp. A value below the maximum shows
// the bar, a higher one leaves the bar as it was, and even 0 removes nothing.
void BuildItem::ForceSetHP(float value) {
  hp = value;
  if (hp < item.hp) {
    ShowBar(true);
    SetFill(item.hp > 0 ? hp / item.hp : 0);
  }
}

}  // namespace dv
