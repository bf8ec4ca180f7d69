#include "play/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "app/core/Options.h"
#include "app/core/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/json/Json.h"
#include "engine/scene/SceneManager.h"
#include "app/core/GameStart.h"
#include "engine/input/InputSource.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/Door.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/NPCMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/WaterAndIce.h"
#include "game/core/TimeMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/ObjectPool.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"
#include "game/world/NaturalMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/NaturalObject.h"

namespace dvplay {
namespace {

std::string Fixed(float value, int decimals = 0) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// How often the soak counts what its pools show (what play made, every frame):
// an effect shows longer than a twentieth of a second, and a tree takes several
// hits to fall, so a fifth of a second sees every change of the field's costly pools.
constexpr int kPoolsEveryFrames = 3;
constexpr int kCostlyPoolsEveryFrames = 12;  // a multiple of the above

View Observe() {
  View view;
  const dv::GameMngr* game = dv::GameMngr::instance;
  const dv::DVSystem* registry = game ? game->DV : nullptr;
  if (!game || !registry || !registry->timeMngr) return view;
  view.inGame = true;
  view.playing = game->isPlay;
  view.night = game->isNight;
  view.day = game->dayCount;
  view.clock = registry->timeMngr->curTime;
  view.phaseLeft = static_cast<float>((game->isNight ? registry->timeMngr->night : registry->timeMngr->dayTime) -
                                      registry->timeMngr->switchCount);
  if (const dv::PlayerCtrl* player = registry->playerCtrl) {
    view.hp = player->hp;
    view.hpMax = player->hp_Max;
    view.hunger = player->hunger;
    view.water = player->water;
    view.heat = player->heat;
    view.poo = player->poo;
    // Dead by its state or by its life, whichever tells first.
    view.dead = player->PS == dv::PlayerCtrl::PlayerState::Death || !player->isLive;
  }
  if (registry->playerTr) view.playerAt = registry->playerTr->position();
  if (const dv::Inventory* bag = dv::Inventory::instance) {
    view.selectedSlot = bag->selectActSlotIndex;
    for (size_t i = 0; i < bag->slotScripts.size(); ++i) {
      const dv::Item& item = bag->slotScripts[i]->item;
      if (i < view.actionBar.size()) view.actionBar[i] = item.itemID;
      if (item.itemID >= 0) view.bag[item.itemID] += std::max(item.itemValue, 1);
    }
  }
  if (const dv::PlayerCtrl* player = registry->playerCtrl) {
    view.building = player->building;
    if (const engine::GameObject* target = player->targetObj.Get()) {
      view.target = target->CompareTag("Creature")            ? View::Target::Creature
                    : target->CompareTag("Structure")         ? View::Target::Structure
                    : target->GetComponent<dv::NaturalObject>() ? View::Target::Natural
                                                                : View::Target::None;
      view.targetAt = target->transform().position();
      if (const dv::NaturalObject* natural = target->GetComponent<dv::NaturalObject>()) {
        const auto& rows = dv::NaturalDatabase::Rows();
        const auto row = static_cast<size_t>(natural->naturalID);
        view.targetRock = row < rows.size() && rows[row].type == dv::Natural::NaturalType::Rock;
        view.targetNatural = natural->naturalID;
      }
    }
  }
  if (const dv::UIMngr* frame = dv::UIMngr::instance) {
    view.windowOpen = frame->openedWindow;
    if (const engine::GameObject* button = frame->addActButton.Get(); button && button->activeInHierarchy())
      view.nearStructure = frame->nearStructureID;
  }
  return view;
}

// Lets the days go by: what a person does when nothing needs doing.
class WaitGoal final : public Goal {
 public:
  std::string_view Name() const override { return "wait"; }
  bool Wants(const View&) override { return true; }
  void Act(const View& view, Hands& hands) override {
    hands.ReleaseAll();
    hands.LiftFinger();
    // A window left open that nothing is done at is walked away from (a step closes it).
    open_ = view.windowOpen && view.playing ? open_ + 1 : 0;
    if (open_ > 120) {
      hands.Hold(engine::KeyCode::S);
      open_ = 0;
    }
  }

 private:
  int open_ = 0;
};

// Items the goals know by their rows.
constexpr int kWood = 5, kStone = 6, kSand = 7, kCoal = 8, kIron = 9, kFactory = 51, kBottle = 91, kCampfire = 46, kWorktable = 47, kWoodAxe = 30, kWoodPickax = 36, kWoodSword = 24;
constexpr int kDoorWood = 54, kWallWood = 60, kApple = 87, kSilver = 10, kGold = 11;
bool IsFood(int id) { return (id >= 83 && id <= 88) || id == 103; }  // not the poisonous purple mushroom
bool IsPlainResource(int id) { return (id >= 5 && id <= 15) || id == 99 || (id >= 105 && id <= 107); }
bool IsDrink(int id) { return id == 92 || id == 93 || id == 95 || id == 96 || id == 98; }

// Hungry with hardly anything to eat in the bag.
bool Starving(const View& view) {
  int food = 0;
  for (const auto& [item, count] : view.bag) food += IsFood(item) ? count : 0;
  return view.hunger < 70 && food < 2;
}

// Where a slot of the bag (the action bar's first) is on the screen, while shown.
std::optional<engine::Vector2> ActionSlotAt(int slot) {
  const dv::Inventory* bag = dv::Inventory::instance;
  if (!bag || slot < 0 || static_cast<size_t>(slot) >= bag->slotScripts.size()) return std::nullopt;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&bag->slotScripts[static_cast<size_t>(slot)]->transform());
  if (!rect || !rect->gameObject().activeInHierarchy()) return std::nullopt;
  const engine::Rect at = rect->worldRect();
  return engine::Vector2{at.x + at.width / 2, at.y + at.height / 2};
}

// The keys that walk the player towards a point on the ground: W and S move it
// along -z and +z, D and A along -x and +x (the camera looks from the south).
void WalkTowards(const View& view, engine::Vector3 to, Hands& hands) {
  const float dx = to.x - view.playerAt.x, dz = to.z - view.playerAt.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  auto steer = [&](float along, engine::KeyCode plus, engine::KeyCode minus) {
    const bool go = length > 0 && std::abs(along) > 0.38f * length;
    if (go && along > 0) hands.Hold(plus); else hands.Release(plus);
    if (go && along < 0) hands.Hold(minus); else hands.Release(minus);
  };
  steer(dx, engine::KeyCode::A, engine::KeyCode::D);
  steer(dz, engine::KeyCode::S, engine::KeyCode::W);
}

void StopWalking(Hands& hands) {
  for (engine::KeyCode key : {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S, engine::KeyCode::D})
    hands.Release(key);
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// A walk in a straight line that goes round what stops it (a rock, a tree, a
// structure): once the player has stood still for a moment, it steps aside
// for a second, to one side and at the next stop to the other.
class Detour {
 public:
  engine::Vector3 Way(const View& view, engine::Vector3 to) {
    const bool still = Distance(view.playerAt, last_) < 0.005f;
    last_ = view.playerAt;
    if (aside_ > 0) {
      --aside_;
      const float dx = to.x - view.playerAt.x, dz = to.z - view.playerAt.z, length = std::max(std::hypot(dx, dz), 0.01f);
      return {view.playerAt.x - side_ * dz / length * 3, 0, view.playerAt.z + side_ * dx / length * 3};
    }
    if (still && ++still_ > 20) {
      still_ = 0;
      side_ = -side_;
      aside_ = 60;
    } else if (!still) {
      still_ = 0;
    }
    return to;
  }

 private:
  engine::Vector3 last_{0, 0, 0};
  int still_ = 0, aside_ = 0;
  float side_ = 1;
};

// Selects a slot of the action bar (tapping it) and, once it is selected, holds
// the action button. Returns false while it still changes the slot.
bool HoldActionOn(const View& view, Hands& hands, int slot) {
  if (slot != view.selectedSlot) {
    hands.LiftFinger();
    if (const auto at = ActionSlotAt(slot)) hands.Tap(*at);
    return false;
  }
  if (!hands.FingerDown())
    if (const auto action = view.FindElement("Btn_Action")) hands.HoldFinger(action->centre);
  return true;
}

// Strikes with the slot of the action bar that suits a blow: a tool of the
// kind, else empty hands.
bool HoldActionWith(const View& view, Hands& hands, std::initializer_list<int> tools) {
  int want = -1;
  for (int tool : tools)
    for (size_t i = 0; i < view.actionBar.size() && want < 0; ++i)
      if (view.actionBar[i] == tool) want = static_cast<int>(i);
  for (size_t i = 0; i < view.actionBar.size() && want < 0; ++i)
    if (view.actionBar[i] < 0) want = static_cast<int>(i);
  // A full bar: a plain resource in the hand strikes as bare hands do (a seed
  // or a structure would be set down instead, food eaten).
  for (size_t i = 0; i < view.actionBar.size() && want < 0; ++i)
    if (IsPlainResource(view.actionBar[i])) want = static_cast<int>(i);
  return HoldActionOn(view, hands, want >= 0 ? want : view.selectedSlot);
}

// Where a standing structure of that item is, if one stands.
std::optional<engine::Vector3> StructureAt(int itemID) {
  const dv::BuildMngr* build = dv::BuildMngr::instance;
  if (!build) return std::nullopt;
  for (const auto& ref : build->buildObjPool) {
    const engine::GameObject* object = ref.Get();
    const dv::BuildItem* structure = object && object->activeInHierarchy() ? object->GetComponent<dv::BuildItem>() : nullptr;
    if (structure && structure->item.itemID == itemID) return object->transform().position();
  }
  return std::nullopt;
}

// Walks to a point and stops within `within` of it; the last stretch goes a frame
// of walking and a frame of standing at a time, so as not to overshoot.
bool StepTo(const View& view, Hands& hands, engine::Vector3 to, float within, int frame) {
  const float off = Distance(view.playerAt, to);
  if (off <= within) {
    StopWalking(hands);
    return true;
  }
  if (off > 0.5f || frame % 2 == 0)
    WalkTowards(view, to, hands);
  else
    StopWalking(hands);
  return false;
}

// Holds the keys that walk along a whole-tile direction (a diagonal takes two).
void HoldDirection(Hands& hands, int dx, int dz) {
  StopWalking(hands);
  if (dx > 0) hands.Hold(engine::KeyCode::A);
  if (dx < 0) hands.Hold(engine::KeyCode::D);
  if (dz > 0) hands.Hold(engine::KeyCode::S);
  if (dz < 0) hands.Hold(engine::KeyCode::W);
}

// The bag's slot (past the action bar) that holds an item.
std::optional<int> BagSlotOf(int item) {
  const dv::Inventory* bag = dv::Inventory::instance;
  if (!bag) return std::nullopt;
  for (size_t i = 7; i < bag->slotScripts.size(); ++i)
    if (bag->slotScripts[i]->item.itemID == item) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> BarSlotOf(const View& view, int item) {
  for (size_t i = 0; i < view.actionBar.size(); ++i)
    if (view.actionBar[i] == item) return static_cast<int>(i);
  return std::nullopt;
}

// Brings an item from the bag to the action bar's last slot: the bag opened, the
// item dragged there, the bag closed.
class BagToBar {
 public:
  void Start(int from) {
    from_ = from;
    step_ = 1;
  }
  bool Running() const { return step_ > 0; }
  void Step(const View& view, Hands& hands) {
    hands.LiftFinger();
    StopWalking(hands);  // a step closes the bag
    const int step = step_++;
    if (step == 1 || step == 60) {
      if (const auto bag = view.FindElement("Btn_Inventory")) hands.Tap(bag->centre);
    } else if (step == 30) {
      const auto from = ActionSlotAt(from_), to = ActionSlotAt(static_cast<int>(view.actionBar.size()) - 1);
      if (from && to) hands.Drag(*from, *to, 8);
    } else if (step > 80) {
      step_ = 0;
    }
  }

 private:
  int from_ = -1, step_ = 0;
};

// The side of a structure away from the others next to it, where it is the
// nearest and so the one whose button shows.
engine::Vector3 BesideOnly(engine::Vector3 at) {
  const dv::BuildMngr* build = dv::BuildMngr::instance;
  if (!build) return at;
  float ax = 0, az = 0;
  for (const auto& ref : build->buildObjPool) {
    const engine::GameObject* object = ref.Get();
    if (!object || !object->activeInHierarchy()) continue;
    const engine::Vector3 other = object->transform().position();
    if (const float d = Distance(other, at); d > 0.3f && d < 3.0f) {
      ax += (at.x - other.x) / d;
      az += (at.z - other.z) / d;
    }
  }
  const float length = std::hypot(ax, az);
  if (length < 0.01f) return at;
  return {at.x + ax / length * 1.2f, 0, at.z + az / length * 1.2f};
}

// A door standing at a tile, if one does.
const dv::Door* DoorAt(engine::Vector3 at) {
  const dv::BuildMngr* build = dv::BuildMngr::instance;
  if (!build) return nullptr;
  for (const auto& ref : build->buildObjPool) {
    const engine::GameObject* object = ref.Get();
    if (!object || !object->activeInHierarchy() || Distance(object->transform().position(), at) > 0.3f) continue;
    if (const dv::Door* door = object->GetComponent<dv::Door>()) return door;
  }
  return nullptr;
}

bool IsDoorItem(int id) { return (id >= 54 && id <= 59) || (id >= 141 && id <= 143); }

// The shelter for the nights: the player's own tile, ringed by six walls, a door
// and the campfire, which blocks the way as a wall does and warms the room from
// beside it. Tiles are named by how far they lie along `d` (from the player's
// tile towards the campfire's) and to its side. The corners are walled too: a
// zombie let into a corner tile could reach over the diagonal to the player.
struct Fort {
  static constexpr int kWalls = 6;
  bool sited = false, done = false;
  int px = 0, pz = 0, dx = 0, dz = 0;
  engine::Vector3 At(int along, int side) const {
    return {static_cast<float>(px + along * dx - side * dz), 0, static_cast<float>(pz + along * dz + side * dx)};
  }
  // The walls it takes: one more while no campfire is at hand (none made, nor coal
  // for one), to close the campfire's tile.
  static int WallsWanted(const View& view) {
    return kWalls + (view.Has(kCampfire) || view.Has(kCoal) >= 4 ? 0 : 1);
  }
  // The ring's tiles for walls (all but the door's) that nothing stands on, in the
  // ring's order.
  std::vector<std::pair<int, int>> EmptyWallTiles() const {
    std::vector<std::pair<int, int>> empty;
    for (const auto& [along, side] : kRing)
      if (!(along == -1 && side == 0) && !AnyStructureAt(At(along, side))) empty.emplace_back(along, side);
    return empty;
  }
  // Once sited, the walls still to be set down: on the empty wall tiles, and on the
  // campfire's while no campfire is at hand.
  int WallsLacking(const View& view) const {
    const int empty = static_cast<int>(EmptyWallTiles().size());
    return empty + (!AnyStructureAt(Fire()) && !view.Has(kCampfire) && view.Has(kCoal) < 4 ? 1 : 0);
  }
  engine::Vector3 Inside() const { return At(0, 0); }
  engine::Vector3 Fire() const { return At(1, 0); }
  engine::Vector3 DoorTile() const { return At(-1, 0); }
  engine::Vector3 Outside() const { return At(-2, 0); }
  // Where the player stands against the fort's tiles: along d and to the side.
  std::pair<float, float> Relative(const View& view) const {
    const float rx = view.playerAt.x - static_cast<float>(px), rz = view.playerAt.z - static_cast<float>(pz);
    return {rx * static_cast<float>(dx) + rz * static_cast<float>(dz), -rx * static_cast<float>(dz) + rz * static_cast<float>(dx)};
  }
  // The walls' and the door's tiles (along, side); the door's is (-1, 0).
  static constexpr std::array<std::pair<int, int>, 7> kRing{{{1, -1}, {1, 1}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {-1, 0}}};
  // How many of them stand empty (a wall broken in the night).
  int Broken() const {
    int broken = 0;
    for (const auto& [along, side] : kRing) broken += !AnyStructureAt(At(along, side));
    return broken;
  }
  static bool AnyStructureAt(engine::Vector3 at) {
    const dv::BuildMngr* build = dv::BuildMngr::instance;
    if (!build) return false;
    for (const auto& ref : build->buildObjPool)
      if (const engine::GameObject* object = ref.Get();
          object && object->activeInHierarchy() && Distance(object->transform().position(), at) < 0.3f)
        return true;
    return false;
  }
  bool Holds(const View& view) const {
    if (!done) return false;
    const auto [along, side] = Relative(view);
    return std::abs(along) < 0.5f && std::abs(side) < 0.5f;
  }
};

// Where to walk on the way to a point so as not to run into the fort (or in at
// its open door and out again): past its side when it stands between.
engine::Vector3 AroundFort(const Fort& fort, const View& view, engine::Vector3 to) {
  if (!fort.sited) return to;
  const engine::Vector3 c = fort.Inside();
  const float dx = to.x - view.playerAt.x, dz = to.z - view.playerAt.z, length = std::hypot(dx, dz);
  if (length < 0.01f || Distance(view.playerAt, c) < 1.2f) return to;
  const float t = std::clamp(((c.x - view.playerAt.x) * dx + (c.z - view.playerAt.z) * dz) / (length * length), 0.0f, 1.0f);
  const engine::Vector3 nearest{view.playerAt.x + t * dx, 0, view.playerAt.z + t * dz};
  if (t <= 0 || t >= 1 || Distance(nearest, c) > 2.0f || Distance(to, c) < 1.6f) return to;
  // The side of the line the fort's middle lies off, taken the other way.
  const float cross = dx * (c.z - view.playerAt.z) - dz * (c.x - view.playerAt.x);
  const float s = cross > 0 ? 1.0f : -1.0f;
  return {c.x + s * dz / length * 2.9f, 0, c.z - s * dx / length * 2.9f};
}

// The nearest live creature within `range` of the player, as a person sees it coming.
std::optional<engine::Vector3> NearestCreature(const View& view, float range) {
  const dv::NPCMngr* npcs = dv::NPCMngr::instance;
  if (!npcs) return std::nullopt;
  std::optional<engine::Vector3> best;
  float bestDistance = range;
  for (const auto* pool : {&npcs->animalObjPool, &npcs->zombieScriptPool, &npcs->mobScriptPool})
    for (const dv::CreatureBase* creature : *pool) {
      if (!creature || !creature->isLive || !creature->gameObject().activeInHierarchy()) continue;
      const engine::Vector3 at = creature->transform().position();
      if (const float d = Distance(view.playerAt, at); d < bestDistance) {
        bestDistance = d;
        best = at;
      }
    }
  return best;
}

// Fights what comes close, and runs from what it cannot beat: a creature that
// hurts the player by day is struck while the player can take it, and left
// behind (running straight away from it) once the player has lost a third of
// its hp; at night whatever comes near is run from at once, and struck only
// when it stands marked before the player.
class FightGoal final : public Goal {
 public:
  explicit FightGoal(std::shared_ptr<const Fort> fort) : fort_(std::move(fort)) {}
  std::string_view Name() const override { return fleeing_ > 0 ? "flee" : "fight"; }
  bool Wants(const View& view) override {
    if (view.windowOpen) return false;
    const bool hurt = view.hp < lastHp_, look = ++frame_ % 10 == 0;
    lastHp_ = view.hp;
    // Inside the fort nothing is run from: what comes to the walls is struck over them.
    if (fort_->Holds(view)) {
      fleeing_ = 0;
      return view.target == View::Target::Creature;
    }
    if (hurt)
      hurtFrames_ = 600;
    else if (hurtFrames_ > 0)
      --hurtFrames_;
    if (hurt && fleeing_ == 0 && view.hp < view.hpMax * kFleeBelow) fleeing_ = kFleeFrames;
    // The night's zombies come in numbers and hit hard: none is let come close.
    // Nor, by day, the animals that hunt: a wolf runs as fast as the player and bites
    // harder than the player strikes, so it is kept beyond its reach from the first.
    if ((!view.night || !fort_->done) && fleeing_ == 0 && look && NearestCreature(view, kNightRange))
      fleeing_ = kFleeFrames / 4;
    if (fleeing_ > 0) {
      --fleeing_;
      if (look || !near_) near_ = NearestCreature(view, 8);
      return true;
    }
    if (view.target == View::Target::Creature) return true;
    if (view.night || hurtFrames_ == 0) return false;
    // By day, what has hurt the player is looked for and struck.
    if (look) near_ = NearestCreature(view, 2.5f);
    return near_.has_value();
  }
  void Act(const View& view, Hands& hands) override {
    if (fleeing_ > 0) {
      hands.LiftFinger();
      if (near_) {
        const engine::Vector3 away{2 * view.playerAt.x - near_->x, 0, 2 * view.playerAt.z - near_->z};
        // In the fort's doorway the only way off is on out through the door; by the
        // fort, round the walls that stand in the way.
        const auto [along, side] = fort_->Relative(view);
        if (fort_->done && along > -2.4f && along < 0.6f && std::abs(side) < 0.6f)
          WalkTowards(view, detour_.Way(view, fort_->At(-4, 0)), hands);
        else if (fort_->done && Distance(view.playerAt, fort_->Inside()) < kByFort)
          WalkTowards(view, detour_.Way(view, away), hands);
        else
          WalkTowards(view, away, hands);
      }
      return;
    }
    if (view.target == View::Target::Creature) {
      StopWalking(hands);
      HoldActionWith(view, hands, {kWoodSword, kWoodAxe, kWoodPickax});
      return;
    }
    hands.LiftFinger();
    if (near_) WalkTowards(view, *near_, hands);
  }

 private:
  static constexpr float kFleeBelow = 0.67f, kNightRange = 4.5f, kByFort = 3.5f;
  std::shared_ptr<const Fort> fort_;
  static constexpr int kFleeFrames = 8 * 60;
  float lastHp_ = 0;
  int hurtFrames_ = 0, frame_ = 0, fleeing_ = 0;
  std::optional<engine::Vector3> near_;
  Detour detour_;
};

// Eats or drinks what the action bar holds once a gauge runs low: the item
// selected, the action button held until one is gone.
class RefillGoal final : public Goal {
 public:
  RefillGoal(std::string name, float View::*gauge, bool (*fits)(int)) : name_(std::move(name)), gauge_(gauge), fits_(fits) {}
  std::string_view Name() const override { return name_; }
  bool Wants(const View& view) override {
    if (fetch_.Running()) return true;
    if (view.windowOpen) return false;
    if (slot_ >= 0) return true;
    if (view.*gauge_ > kLow) return false;
    // Dirty water costs hit points: not drunk by a player it would kill.
    // Raw meat costs more: kept for an empty gauge, which costs hit points of its own.
    const auto harmless = [&](int id) {
      if (id == kDirtyWater) return view.hp > kDirtyWaterHurt + 0.5f;
      if (id == kRawMeat) return view.hp > kRawMeatHurt + 0.5f && view.*gauge_ <= kEmpty;
      return true;
    };
    const auto fits = [&](int id) { return id >= 0 && fits_(id) && harmless(id); };
    for (size_t i = 0; i < view.actionBar.size(); ++i)
      if (fits(view.actionBar[i])) {
        slot_ = static_cast<int>(i);
        item_ = view.actionBar[i];
        had_ = view.Has(item_);
        frames_ = 0;
        return true;
      }
    // Only in the bag: brought to the action bar's last slot first.
    if (const dv::Inventory* bag = dv::Inventory::instance)
      for (size_t i = view.actionBar.size(); i < bag->slotScripts.size(); ++i)
        if (const int id = bag->slotScripts[i]->item.itemID; fits(id) && retry_ <= 0) {
          fetch_.Start(static_cast<int>(i));
          retry_ = 600;
          return true;
        }
    if (retry_ > 0) --retry_;
    return false;
  }
  void Act(const View& view, Hands& hands) override {
    StopWalking(hands);
    if (fetch_.Running()) {
      fetch_.Step(view, hands);
      return;
    }
    // Done once one is used up, or given up after a few seconds.
    if (view.Has(item_) < had_ || ++frames_ > 300 || view.actionBar[static_cast<size_t>(slot_)] != item_) {
      hands.LiftFinger();
      slot_ = -1;
      return;
    }
    HoldActionOn(view, hands, slot_);
  }

 private:
  static constexpr float kLow = 35, kEmpty = 5, kDirtyWaterHurt = 10, kRawMeatHurt = 20;
  static constexpr int kDirtyWater = 92, kRawMeat = 83;
  std::string name_;
  float View::*gauge_;
  bool (*fits_)(int);
  int slot_ = -1, item_ = -1, had_ = 0, frames_ = 0;
  BagToBar fetch_;
  int retry_ = 0;
};

// Presses a row of on-screen elements in turn, each once it shows, a few frames
// apart so that windows can open: a recipe made at a window, for one.
class PressSequence {
 public:
  struct Press {
    std::string name;
    std::string under;  // narrows the name to the children of this element
    // Pressed again and again until this element shows (a page turned to), if given.
    std::string until = {}, untilUnder = {};
  };
  void Start(std::vector<Press> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    wait_ = 0;
    frames_ = 0;
    missing_ = 0;
  }
  bool Running() const { return next_ < steps_.size(); }
  // Presses the next step when it shows; gives up after a few seconds.
  void Step(const View& view, Hands& hands) {
    if (!Running()) return;
    if (++frames_ > 600) {
      // Given up; the last press (the one that closes the window) still gets its chance.
      frames_ = 480;
      next_ = next_ + 1 < steps_.size() ? steps_.size() - 1 : steps_.size();
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    const Press& step = steps_[next_];
    if (!step.until.empty() && view.FindElement(step.until, step.untilUnder)) {
      ++next_;
      return;
    }
    if (const auto element = view.FindElement(step.name, step.under)) {
      hands.Tap(element->centre);
      if (step.until.empty()) ++next_;
      wait_ = 20;
      missing_ = 0;
    } else if (++missing_ > 30 && next_ + 1 == steps_.size()) {
      // The button that shut the window has gone (the nearest structure changed
      // under it): a step shuts it instead.
      next_ = steps_.size();
      hands.Hold(engine::KeyCode::S);
    } else if (missing_ > 90 && frames_ < 480) {
      // The window changed under it (the bag took a drop and lost the selection,
      // say): the product's slot is tapped again.
      missing_ = 0;
      while (next_ > 0 && steps_[next_].name.rfind("Slot", 0) != 0) --next_;
    }
  }

 private:
  std::vector<Press> steps_;
  size_t next_ = 0;
  int wait_ = 0, frames_ = 0, missing_ = 0;
};

// Makes products at a recipe window: opens it (the bag's, or a structure's beside
// it), taps the product's slot and the make button as often as are wanted, and
// closes the window again.
class CraftGoal final : public Goal {
 public:
  struct Recipe {
    int product;
    std::map<int, int> needs;
    int station;  // the structure whose window makes it (a worktable, a factory), -1 for the bag's
    int page;     // the page of the window
    int slot;     // the product's slot on its page
    bool again;   // made anew once the last one is gone (tools); structures are made once
    // How many are wanted in the bag now (one when not given).
    std::function<int(const View&)> wanted = {};
    // Made only when all that are still wanted can be made at once (one walk to the window).
    bool batch = false;
  };
  CraftGoal(std::vector<Recipe> recipes, std::shared_ptr<const Fort> fort)
      : recipes_(std::move(recipes)), fort_(std::move(fort)) {}
  std::string_view Name() const override { return "craft"; }
  bool Wants(const View& view) override {
    ++frame_;
    if (press_.Running()) {
      if (lastActed_ == frame_ - 1) return true;
      // Another goal took the hands (a flight, say) and a step will have shut the
      // window: the presses begin again from a closed one.
      press_ = PressSequence();
    }
    if (view.building || view.windowOpen) return false;
    for (const Recipe& recipe : recipes_) {
      const int wanted = recipe.wanted ? recipe.wanted(view) : 1;
      const int have = view.Has(recipe.product);
      if (have >= wanted || (!recipe.again && tried_.count(recipe.product))) continue;
      // Made again once gone (a tool worn out), but a try that made nothing is not
      // made over and over.
      if (const auto tried = tried_.find(recipe.product);
          tried != tried_.end() && frame_ - tried->second.first < kRetryFrames && have <= tried->second.second)
        continue;
      int affordable = wanted - have;
      for (const auto& [item, count] : recipe.needs) affordable = std::min(affordable, view.Has(item) / count);
      // Once the fort is sited, a wall (to finish or mend it) is worth a walk of its own.
      if (affordable <= 0 || (recipe.batch && !fort_->sited && affordable < wanted - have)) continue;
      // Nobody leaves the fort for a workshop at night, nor walks into its walls.
      // Nor is the way out of its door cut short: the walk starts outside.
      const bool atFort = fort_->done && Distance(view.playerAt, fort_->Inside()) < 1.6f;
      // Nor for one while hunger waits on a fruit tree.
      if (recipe.station >= 0 && (fort_->Holds(view) || atFort || (fort_->done && (view.night || Starving(view)))))
        continue;
      if (recipe.station >= 0 && view.nearStructure != recipe.station) {
        // Back to the structure, whose window opens beside it.
        if (const auto table = StructureAt(recipe.station)) {
          // Round to its free side, then up to it, facing it.
          const engine::Vector3 beside = BesideOnly(*table);
          walkTo_ = Distance(view.playerAt, beside) < 0.4f ? *table : beside;
          return true;
        }
        continue;
      }
      const std::string open = recipe.station >= 0 ? "Btn_AddAct" : "Btn_Inventory";
      const std::string window = recipe.station == kWorktable ? "CraftWindow"
                                 : recipe.station >= 0       ? "FactoryWindow"
                                                             : "BasicCraft";
      std::vector<PressSequence::Press> steps;
      steps.push_back({open, ""});
      const std::string page = window + "/Page" + std::to_string(recipe.page);
      if (recipe.station >= 0) steps.push_back({"Btn_PageRight", window, "Slot0", page});
      steps.push_back({"Slot" + std::to_string(recipe.slot), page});
      for (int n = 0; n < affordable; ++n) steps.push_back({"Btn_Make", window});
      steps.push_back({open, ""});
      press_.Start(std::move(steps));
      tried_[recipe.product] = {frame_, have};
      return true;
    }
    return false;
  }
  void Act(const View& view, Hands& hands) override {
    lastActed_ = frame_;
    hands.LiftFinger();
    if (walkTo_ && !press_.Running()) {
      WalkTowards(view, detour_.Way(view, AroundFort(*fort_, view, *walkTo_)), hands);
      walkTo_.reset();
      return;
    }
    StopWalking(hands);
    press_.Step(view, hands);
  }

 private:
  std::optional<engine::Vector3> walkTo_;
  Detour detour_;
  static constexpr int kRetryFrames = 30 * 60;
  std::vector<Recipe> recipes_;
  std::shared_ptr<const Fort> fort_;
  std::map<int, std::pair<int, int>> tried_;  // the frame of the last try and what the bag held then, by product
  int frame_ = 0, lastActed_ = -2;
  PressSequence press_;
};

// Places a structure the action bar holds: selected, the action button held
// until the ghost at the cursor has become a structure.
class PlaceGoal final : public Goal {
 public:
  explicit PlaceGoal(int item) : item_(item) {}
  std::string_view Name() const override { return "place"; }
  bool Wants(const View& view) override {
    if (fetch_.Running()) return true;
    if (view.windowOpen) return false;
    if (frames_ > 0) return true;
    if (!view.Has(item_)) tries_ = 0;
    if (tries_ >= 8) return false;
    if (const auto slot = BarSlotOf(view, item_)) {
      slot_ = *slot;
      frames_ = 1;
      ++tries_;
      return true;
    }
    // Only in the bag: brought to the action bar first.
    if (const auto from = BagSlotOf(item_)) {
      fetch_.Start(*from);
      ++tries_;
      return true;
    }
    return false;
  }
  void Act(const View& view, Hands& hands) override {
    StopWalking(hands);
    if (fetch_.Running()) {
      fetch_.Step(view, hands);
      return;
    }
    // Long enough for the slowest to set down (a factory takes five seconds).
    if (!view.Has(item_) || ++frames_ > 400) {
      hands.LiftFinger();
      frames_ = 0;
      return;
    }
    // A try after one that set nothing down turns first: the tile ahead may be taken.
    if (tries_ > 1 && frames_ == 2) {
      constexpr int kTurns[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
      hands.LiftFinger();
      HoldDirection(hands, kTurns[tries_ % 4][0], kTurns[tries_ % 4][1]);
      return;
    }
    if (frames_ < 14) return;
    HoldActionOn(view, hands, slot_);
  }

 private:
  int item_, slot_ = -1, frames_ = 0, tries_ = 0;
  BagToBar fetch_;
};

// Fills a bottle at the nearest water pool that holds water: walks to the pool's
// edge and, facing the water, holds the action button with the bottle selected.
class ScoopGoal final : public Goal {
 public:
  explicit ScoopGoal(std::shared_ptr<const Fort> fort) : fort_(std::move(fort)) {}
  std::string_view Name() const override { return "scoop water"; }
  bool Wants(const View& view) override {
    if (fetch_.Running()) return true;
    if (view.windowOpen || view.building || view.Has(kDirtyWater) || view.Has(kCleanWater)) return false;
    if (view.water > kThirsty && frames_ == 0) return false;
    if (!BarSlotOf(view, kBottle)) {
      // Only in the bag: brought to the action bar first.
      if (retry_ > 0) --retry_;
      if (const auto from = BagSlotOf(kBottle); from && retry_ <= 0) {
        fetch_.Start(*from);
        retry_ = 600;
        return true;
      }
      return false;
    }
    if (frames_ == 0 || ++frames_ % 60 == 0) edge_ = NearestEdge(view);
    if (frames_ == 0) frames_ = 1;
    if (!edge_ || frames_ > kGiveUpFrames) {
      frames_ = 0;
      return false;
    }
    return true;
  }
  void Act(const View& view, Hands& hands) override {
    if (fetch_.Running()) {
      fetch_.Step(view, hands);
      return;
    }
    const float off = Distance(view.playerAt, edge_->first);
    const bool stuck = Distance(view.playerAt, lastAt_) < 0.005f;
    lastAt_ = view.playerAt;
    stuckFrames_ = stuck ? stuckFrames_ + 1 : 0;
    if (off > 0.15f && stuckFrames_ < 30) {
      hands.LiftFinger();
      turned_ = 0;
      const engine::Vector3 way = AroundFort(*fort_, view, edge_->first);
      if (Distance(way, edge_->first) > 0.01f)
        WalkTowards(view, way, hands);
      else
        StepTo(view, hands, edge_->first, 0.15f, frames_);
      return;
    }
    // At the edge: turned to the water by a frame's step towards it, then the bottle used.
    if (turned_ == 0) {
      const float dx = edge_->second.x - edge_->first.x, dz = edge_->second.z - edge_->first.z;
      HoldDirection(hands, std::abs(dx) > std::abs(dz) ? (dx > 0 ? 1 : -1) : 0, std::abs(dx) > std::abs(dz) ? 0 : (dz > 0 ? 1 : -1));
      turned_ = 1;
      return;
    }
    StopWalking(hands);
    if (++turned_ < 10) return;
    HoldActionOn(view, hands, *BarSlotOf(view, kBottle));
  }

 private:
  static constexpr int kDirtyWater = 92, kCleanWater = 93, kGiveUpFrames = 60 * 60;
  static constexpr float kThirsty = 60;
  // The point on the shore of the nearest pool and a point in its water beyond.
  static std::optional<std::pair<engine::Vector3, engine::Vector3>> NearestEdge(const View& view) {
    const dv::GameMngr* game = dv::GameMngr::instance;
    const dv::MapMngr* map = game && game->DV ? game->DV->mapMngr : nullptr;
    if (!map) return std::nullopt;
    std::optional<std::pair<engine::Vector3, engine::Vector3>> best;
    float bestDistance = 0;
    for (const auto& ref : map->waterLists) {
      const engine::GameObject* pool = ref.Get();
      const dv::WaterAndIce* water = pool ? pool->GetComponent<dv::WaterAndIce>() : nullptr;
      const engine::BoxCollider* box = pool ? pool->GetComponent<engine::BoxCollider>() : nullptr;
      if (!water || !box || water->empty || water->freeze || !pool->activeInHierarchy()) continue;
      const engine::Vector3 centre = pool->transform().position();
      const float hw = box->size().x / 2, hd = box->size().z / 2;
      const float dx = view.playerAt.x - centre.x, dz = view.playerAt.z - centre.z;
      // The shore point: a step outside the box, on the side nearest the player.
      engine::Vector3 shore = centre, inside = centre;
      if (std::abs(dx) / std::max(hw, 0.01f) > std::abs(dz) / std::max(hd, 0.01f)) {
        const float side = dx < 0 ? -1.0f : 1.0f;
        shore.x += side * (hw + 0.45f);
        shore.z += std::clamp(dz, -hd + 0.5f, hd - 0.5f);
        inside = shore;
        inside.x -= side * 2;
      } else {
        const float side = dz < 0 ? -1.0f : 1.0f;
        shore.z += side * (hd + 0.45f);
        shore.x += std::clamp(dx, -hw + 0.5f, hw - 0.5f);
        inside = shore;
        inside.z -= side * 2;
      }
      const float d = Distance(view.playerAt, shore);
      if (!best || d < bestDistance) {
        best = std::pair{shore, inside};
        bestDistance = d;
      }
    }
    return best;
  }
  std::shared_ptr<const Fort> fort_;
  std::optional<std::pair<engine::Vector3, engine::Vector3>> edge_;
  int frames_ = 0, retry_ = 0, turned_ = 0, stuckFrames_ = 0;
  engine::Vector3 lastAt_{0, 0, 0};
  BagToBar fetch_;
};

// Builds the fort once the walls and the door are made, a part at a time through
// the build cursor as a person does: stands on its own tile, turns to the next
// one, holds the action button with the structure selected. From then on it goes
// in before nightfall (through the door, shut behind it), sets a new campfire when
// the last one has burnt down, and goes out again in the morning.
class FortGoal final : public Goal {
 public:
  explicit FortGoal(std::shared_ptr<Fort> fort) : fort_(std::move(fort)) {}
  std::string_view Name() const override { return fort_->done ? "shelter" : "build"; }
  bool Wants(const View& view) override {
    ++frame_;
    if (fetch_.Running()) return true;
    if (view.windowOpen || view.dead) return false;
    if (!fort_->done) {
      const bool dusk = view.night || view.phaseLeft < 2 * kDuskSeconds;
      const bool dayEnds = view.night || view.phaseLeft < kDuskSeconds + 5;
      if (!fort_->sited) {
        // Sited once all that closes it is at hand (a campfire, or a wall for its
        // tile), or at dusk with what there is.
        const int walls = Fort::kWalls + (view.Has(kCampfire) || dusk ? 0 : 1);
        if (view.building || view.Has(kWallWood) < walls || !view.Has(kDoorWood) || frame_ < nextSiteTry_) return false;
        if (!ChooseSite(view)) {
          nextSiteTry_ = frame_ + 600;
          return false;
        }
        Interrupted();
      }
      if (!steps_.empty() || leaving_) return true;
      if (const auto step = NextStep(view, dayEnds)) {
        steps_ = {*step};
        Interrupted();
        return true;
      }
      // All set down, or the day's end: what there is must do for the night.
      if (dayEnds || (fort_->Broken() == 0 && Fort::AnyStructureAt(fort_->Fire()))) {
        fort_->done = true;
        return true;
      }
      return false;
    }
    const bool wantIn = WantIn(view);
    if (!wantIn && !fort_->Holds(view) && !passing_) return false;
    return true;
  }
  void Act(const View& view, Hands& hands) override {
    if (lastActed_ != frame_ - 1) Interrupted();
    lastActed_ = frame_;
    if (!fort_->done) {
      if (leaving_) {
        // Out through the door's tile, left open until the walls stand.
        leaving_ = fort_->Relative(view).first > -1.8f && !StepTo(view, hands, fort_->Outside(), 0.2f, frames_++);
        return;
      }
      if (steps_.empty()) return;
      if (RunStep(view, hands, steps_.front())) {
        steps_.erase(steps_.begin());
        // Out again for what is still lacking, while the door's tile is open; once
        // the door stands the fort is done with what it has.
        if (Fort::AnyStructureAt(fort_->DoorTile()))
          fort_->done = true;
        else
          leaving_ = !NextStep(view, false);
      }
      return;
    }
    if (!steps_.empty()) {
      if (RunStep(view, hands, steps_.front())) steps_.erase(steps_.begin());
      return;
    }
    const bool wantIn = WantIn(view);
    if (wantIn)
      GoIn(view, hands);
    else
      GoOut(view, hands);
  }

 private:
  static constexpr float kDuskSeconds = 15, kFortRange = 25;
  struct Step {
    int standAlong, standSide;  // the tile stood on
    int along, side;            // the tile built on, next to it
    int item;
  };

  // Near the player, the first place where the fort's tiles and the way to its
  // door are free ground.
  bool ChooseSite(const View& view) {
    const dv::NaturalMngr* field = dv::NaturalMngr::instance;
    if (!field) return false;
    const int cx = engine::RoundToInt(view.playerAt.x), cz = engine::RoundToInt(view.playerAt.z);
    constexpr int kDirections[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int r = 0; r <= 6; ++r)
      for (int ox = -r; ox <= r; ++ox)
        for (int oz = -r; oz <= r; ++oz) {
          if (std::max(std::abs(ox), std::abs(oz)) != r) continue;
          for (const auto& d : kDirections) {
            Fort site;
            site.px = cx + ox, site.pz = cz + oz, site.dx = d[0], site.dz = d[1];
            bool free = true;
            for (int along = -2; along <= 2 && free; ++along)
              for (int side = -1; side <= 1 && free; ++side) {
                if (along == -2 && side != 0) continue;
                const engine::Vector3 at = site.At(along, side);
                free = field->CheckEmptyTilePosition(at.x, at.z);
              }
            if (!free) continue;
            site.sited = true;
            *fort_ = site;
            return true;
          }
        }
    return false;
  }

  // The next part to set down from what the bag holds: walls on the ring, the
  // campfire on its tile (or at the day's end a wall when there is none), the door
  // once the walls stand. All from the fort's own tile.
  std::optional<Step> NextStep(const View& view, bool dayEnds) const {
    if (view.building) return std::nullopt;
    const std::vector<std::pair<int, int>> empty = fort_->EmptyWallTiles();
    if (!empty.empty() && view.Has(kWallWood)) return Step{0, 0, empty.front().first, empty.front().second, kWallWood};
    if (!Fort::AnyStructureAt(fort_->Fire()) && (view.Has(kCampfire) || (dayEnds && view.Has(kWallWood))))
      return Step{0, 0, 1, 0, FireItem(view)};
    if (empty.empty() && !Fort::AnyStructureAt(fort_->DoorTile()) && view.Has(kDoorWood))
      return Step{0, 0, -1, 0, kDoorWood};
    return std::nullopt;
  }

  static int FireItem(const View& view) { return view.Has(kCampfire) ? kCampfire : kWallWood; }

  void Interrupted() {
    phase_ = 0;
    wait_ = 0;
    frames_ = 0;
  }

  // One structure set down; true once it is done with (set down, or given up).
  bool RunStep(const View& view, Hands& hands, const Step& step) {
    ++frames_;
    const int item = step.item;
    if (wait_ > 0) {
      --wait_;
      return false;
    }
    const auto slot = BarSlotOf(view, item);
    switch (phase_) {
      case 0:  // the structure on the action bar
        hands.LiftFinger();
        if (fetch_.Running()) {  // the item is out of the bag while it is dragged
          fetch_.Step(view, hands);
          return false;
        }
        if (!view.Has(item) || frames_ > 60 * 60) {
          Interrupted();
          return true;
        }
        if (slot) {
          phase_ = 1;
        } else if (const auto from = BagSlotOf(item)) {
          fetch_.Start(*from);
        } else {
          Interrupted();
          return true;
        }
        return false;
      case 1:  // on the tile beside it
        if (WalkIn(view, hands)) phase_ = 2;
        if (frames_ > 60 * 60) {
          Interrupted();
          return true;
        }
        return false;
      case 2:  // the structure selected
        if (!slot) {
          phase_ = 0;
        } else if (view.selectedSlot != *slot) {
          if (const auto at = ActionSlotAt(*slot)) hands.Tap(*at);
          wait_ = 10;
        } else {
          phase_ = 3;
        }
        return false;
      case 3: {  // turned to the tile: a frame's step towards it
        const engine::Vector3 from = fort_->At(step.standAlong, step.standSide), to = fort_->At(step.along, step.side);
        HoldDirection(hands, engine::RoundToInt(to.x - from.x), engine::RoundToInt(to.z - from.z));
        phase_ = 4;
        return false;
      }
      case 4:
        StopWalking(hands);
        had_ = view.Has(item);
        holding_ = 0;
        wait_ = 10;
        phase_ = 5;
        return false;
      default:  // the action button held until it stands
        if (!slot || view.Has(item) < had_ || ++holding_ > 240) {
          hands.LiftFinger();
          const bool placed = view.Has(item) < had_;
          Interrupted();
          if (placed || ++failures_ % 2 == 0) return true;
          return false;
        }
        HoldActionOn(view, hands, *slot);
        return false;
    }
  }

  // Onto the fort's own tile: while the door's tile is open, round the fort to the
  // tile before it and in through it; else (mending from inside) straight.
  bool WalkIn(const View& view, Hands& hands) {
    const auto [along, side] = fort_->Relative(view);
    if (std::abs(along) < 0.1f && std::abs(side) < 0.1f) {
      StopWalking(hands);
      return true;
    }
    const bool doorway = !Fort::AnyStructureAt(fort_->DoorTile()) || DoorOpen();
    if (fort_->done || !doorway || (std::abs(side) < 0.35f && along > -2.3f && along < 0.6f))
      return StepTo(view, hands, fort_->Inside(), 0.1f, frames_);
    WalkTowards(view, detour_.Way(view, AroundFort(*fort_, view, fort_->Outside())), hands);
    return false;
  }

  // Night, or dusk: the walk home and the door take their time.
  // Once set out for home, it keeps to that until the morning.
  bool WantIn(const View& view) {
    if (!view.night && view.phaseLeft > 2 * kDuskSeconds + kFortRange) homeward_ = false;
    if (view.night || view.phaseLeft < kDuskSeconds + Distance(view.playerAt, fort_->Inside()) / 2.0f) homeward_ = true;
    // By day too, a gap in the ring is closed as soon as there is something to close it with.
    if (frame_ >= nextGapLook_) {
      nextGapLook_ = frame_ + 30;
      const bool fireGap = !Fort::AnyStructureAt(fort_->Fire()) && (view.Has(kCampfire) || view.Has(kWallWood));
      gap_ = fireGap || (view.Has(kWallWood) && fort_->Broken() > 0);
    }
    // A gap it fails to close (its tile taken by a drop, say) keeps it home no longer than 40 s.
    if (frame_ < gapPause_) return homeward_;
    if (gap_ && !homeward_ && fort_->Holds(view) && ++gapFrames_ > 40 * 60) {
      gapFrames_ = 0;
      gapPause_ = frame_ + 90 * 60;
    }
    return homeward_ || gap_;
  }

  bool DoorOpen() const {
    const dv::Door* door = DoorAt(fort_->DoorTile());
    return !door || door->IsOpen();
  }

  // Presses the door button while the door is the structure beside the player;
  // true once pressed. A sword in the hand marks no structure: another slot is taken first.
  bool PressDoor(const View& view, Hands& hands) {
    if (view.actionBar[static_cast<size_t>(view.selectedSlot)] == kWoodSword) {
      for (size_t i = 0; i < view.actionBar.size(); ++i)
        if (view.actionBar[i] != kWoodSword)
          if (const auto at = ActionSlotAt(static_cast<int>(i))) {
            StopWalking(hands);
            hands.Tap(*at);
            wait_ = 10;
            return true;
          }
    }
    if (!IsDoorItem(view.nearStructure)) return false;
    const auto button = view.FindElement("Btn_Door");
    if (!button) return false;
    StopWalking(hands);
    hands.Tap(button->centre);
    wait_ = 30;
    return true;
  }

  void GoIn(const View& view, Hands& hands) {
    hands.LiftFinger();
    ++frames_;
    if (wait_ > 0) {
      --wait_;
      StopWalking(hands);
      return;
    }
    const auto [along, side] = fort_->Relative(view);
    if (fort_->Holds(view)) {
      passing_ = false;
      if (DoorOpen() && DoorAt(fort_->DoorTile())) {
        // Shut from a little way in, where the door is nearer than the walls beside.
        const engine::Vector3 at = fort_->At(0, 0), door = fort_->DoorTile();
        const engine::Vector3 spot{at.x + (door.x - at.x) * 0.25f, 0, at.z + (door.z - at.z) * 0.25f};
        if (!StepTo(view, hands, spot, 0.08f, frames_)) return;
        if (!PressDoor(view, hands)) {
          HoldDirection(hands, -fort_->dx, -fort_->dz);
          wait_ = 1;
          if (++doorTries_ % 20 == 0) wait_ = 30;
        }
        return;
      }
      doorTries_ = 0;
      // A wall broken in the night is set anew from inside; the campfire's tile,
      // once the fire has burnt down or been broken, takes a new one, or a wall
      // when none is at hand: a gap there would let the zombies in.
      if (frame_ >= nextMend_)
        for (size_t i = 0; i <= Fort::kRing.size(); ++i) {
          const auto [along, side] = i < Fort::kRing.size() ? Fort::kRing[i] : std::pair{1, 0};
          if (Fort::AnyStructureAt(fort_->At(along, side))) continue;
          const int item = i == Fort::kRing.size()                         ? FireItem(view)
                           : along == -1 && side == 0 && view.Has(kDoorWood) ? kDoorWood
                                                                             : kWallWood;
          if (!view.Has(item)) continue;
          steps_ = {{0, 0, along, side, item}};
          nextMend_ = frame_ + 60 * 20;
          Interrupted();
          return;
        }
      if (Distance(view.playerAt, fort_->Inside()) > 0.3f) {
        StepTo(view, hands, fort_->Inside(), 0.15f, frames_);
        return;
      }
      StopWalking(hands);
      // The sword in the hand: it marks what comes to the walls, not the walls.
      if (const auto sword = BarSlotOf(view, kWoodSword); sword && view.selectedSlot != *sword && frame_ >= nextTap_) {
        if (const auto at = ActionSlotAt(*sword)) hands.Tap(*at);
        nextTap_ = frame_ + 30;
        return;
      }
      // One at the walls that is not marked (the campfire is nearer): turned to.
      if (frame_ % 20 == 0)
        if (const auto near = NearestCreature(view, 2.6f)) {
          const float dx = near->x - view.playerAt.x, dz = near->z - view.playerAt.z, length = std::hypot(dx, dz);
          auto axis = [length](float along) { return std::abs(along) > 0.38f * length ? (along > 0 ? 1 : -1) : 0; };
          HoldDirection(hands, axis(dx), axis(dz));
        }
      return;
    }
    if (passing_) {
      StepTo(view, hands, fort_->Inside(), 0.15f, frames_);
      return;
    }
    // Round the fort to the tile before its door.
    if (along > -1.6f) {
      const int s = side >= 0 ? 1 : -1;
      if (std::abs(side) < 1.9f) {
        const engine::Vector3 p = fort_->Inside();
        WalkTowards(view, {p.x + along * fort_->dx - 2.3f * s * fort_->dz, 0, p.z + along * fort_->dz + 2.3f * s * fort_->dx}, hands);
      } else {
        WalkTowards(view, fort_->At(-2, 2 * s), hands);
      }
      return;
    }
    if (!StepTo(view, hands, fort_->Outside(), 0.1f, frames_)) return;
    if (DoorOpen()) {
      passing_ = true;
      return;
    }
    if (!PressDoor(view, hands)) {
      HoldDirection(hands, fort_->dx, fort_->dz);
      wait_ = 1;
    }
  }

  void GoOut(const View& view, Hands& hands) {
    hands.LiftFinger();
    ++frames_;
    if (wait_ > 0) {
      --wait_;
      StopWalking(hands);
      return;
    }
    if (passing_) {
      // Off the line through the door and not inside: out already (through a
      // corner whose wall broke, say), and free to go.
      if (const auto [along, side] = fort_->Relative(view); std::abs(side) > 0.4f && !fort_->Holds(view)) {
        passing_ = false;
        return;
      }
      if (StepTo(view, hands, fort_->Outside(), 0.2f, frames_)) passing_ = false;
      return;
    }
    if (DoorOpen()) {
      passing_ = true;
      return;
    }
    if (Distance(view.playerAt, fort_->Inside()) > 0.3f && !PressDoor(view, hands)) {
      StepTo(view, hands, fort_->Inside(), 0.15f, frames_);
      return;
    }
    if (!PressDoor(view, hands)) {
      HoldDirection(hands, -fort_->dx, -fort_->dz);
      wait_ = 1;
      if (++doorTries_ % 20 == 0) wait_ = 30;
    }
  }

  std::shared_ptr<Fort> fort_;
  std::vector<Step> steps_;
  BagToBar fetch_;
  int frame_ = 0, lastActed_ = -2, nextSiteTry_ = 0, nextTap_ = 0, nextMend_ = 0;
  int phase_ = 0, wait_ = 0, frames_ = 0, had_ = 0, holding_ = 0, failures_ = 0, doorTries_ = 0;
  int nextGapLook_ = 0, gapFrames_ = 0, gapPause_ = 0;
  bool passing_ = false, homeward_ = false, gap_ = false, leaving_ = false;
  Detour detour_;
};

// Gathers: walks to the nearest standing tree or rock, strikes while the target
// sign marks it, and walks over to the drops until they fly to the bag. A tree it
// cannot reach (the player stops moving on the way) is left for another.
class GatherGoal final : public Goal {
 public:
  explicit GatherGoal(std::shared_ptr<const Fort> fort) : fort_(std::move(fort)) {}
  std::string_view Name() const override { return "gather"; }
  bool Wants(const View& view) override { return !view.windowOpen && !view.building; }
  void Act(const View& view, Hands& hands) override {
    if (view.target == View::Target::Natural && WorthBlows(view)) {
      StopWalking(hands);
      // An axe on a rock strikes hardly harder than bare hands and wears out.
      // Nor is it spent on grass and flowers, which fall to bare hands as soon.
      const auto& rows = dv::NaturalDatabase::Rows();
      const bool tree = view.targetNatural >= 0 && static_cast<size_t>(view.targetNatural) < rows.size() &&
                        rows[static_cast<size_t>(view.targetNatural)].type == dv::Natural::NaturalType::Vegetation;
      if (view.targetRock)
        HoldActionWith(view, hands, {kWoodPickax});
      else if (tree)
        HoldActionWith(view, hands, {kWoodAxe, kWoodPickax});
      else
        HoldActionWith(view, hands, {});
      stuck_ = 0;
      return;
    }
    hands.LiftFinger();
    // What the last blows let fall is picked up before the next tree: a drop flies
    // to the bag only from close by, and a tree's logs scatter beyond that.
    if (const auto drop = DropToPick(view)) {
      WalkTowards(view, AroundFort(*fort_, view, *drop), hands);
      return;
    }
    const dv::NaturalObject* aim = Pick(view);
    if (!aim) {
      StopWalking(hands);
      return;
    }
    const engine::Vector3 at = aim->transform().position();
    if (Distance(view.playerAt, lastAt_) < 0.01f) {
      if (++stuck_ > 90) {
        skipped_.insert(aim);
        stuck_ = 0;
      }
    } else {
      stuck_ = 0;
    }
    lastAt_ = view.playerAt;
    WalkTowards(view, AroundFort(*fort_, view, at), hands);
  }

 private:
  // A tree the target sign marks is struck; a rock when it is the one walked to or
  // gives what the plans lack: one of no use (silver, say) is walked past.
  bool WorthBlows(const View& view) const {
    if (!view.targetRock) return true;
    const int wanted = Wanted(view);
    if (!RocksWanted(wanted)) return false;
    return (aim_ && Distance(aim_->transform().position(), view.targetAt) < 0.3f) ||
           UsefulRock(view.targetNatural, wanted);
  }
  // The nearest drop on the ground, settled and not yet on its way to the bag, that
  // the bag has room for; one the player cannot get near is left after a while.
  std::optional<engine::Vector3> DropToPick(const View& view) {
    const dv::DropItemMngr* drops = dv::DropItemMngr::instance;
    const dv::Inventory* bag = dv::Inventory::instance;
    if (!drops || !bag) return std::nullopt;
    const dv::DroppedItem* best = nullptr;
    float bestDistance = kDropRange;
    for (const dv::DroppedItem* drop : drops->ShownItems()) {
      if (!drop || !drop->dropped || drop->moving || dropsPassedBy_.count(drop)) continue;
      if (!bag->emptyInven && !(drop->item.plural && bag->CheckItemExist(drop->item.itemID))) continue;
      const engine::Vector3 at = drop->transform().position();
      if (fort_->done && Distance(at, fort_->Inside()) < 1.6f) continue;
      if (const float d = Distance(view.playerAt, at); d < bestDistance) {
        best = drop;
        bestDistance = d;
      }
    }
    if (best != dropAim_) {
      dropAim_ = best;
      dropFrames_ = 0;
    }
    if (!best) return std::nullopt;
    if (++dropFrames_ > 180) {
      dropsPassedBy_.insert(best);
      dropAim_ = nullptr;
      return std::nullopt;
    }
    return best->transform().position();
  }
  // The nearest, looked for again each second or once the last one has fallen.
  const dv::NaturalObject* Pick(const View& view) {
    if (aim_ && aim_->isLive && aim_->gameObject().activeInHierarchy() && !skipped_.count(aim_) && ++held_ < 60)
      return aim_;
    held_ = 0;
    aim_ = Nearest(view);
    return aim_;
  }
  const dv::NaturalObject* Nearest(const View& view) {
    const dv::NaturalMngr* field = dv::NaturalMngr::instance;
    if (!field) return nullptr;
    const dv::NaturalObject* best = nullptr;
    float bestDistance = 0;
    const int wanted = Wanted(view);
    std::vector<engine::Vector3> structures;
    if (const dv::BuildMngr* build = dv::BuildMngr::instance)
      for (const auto& ref : build->buildObjPool)
        if (const engine::GameObject* object = ref.Get(); object && object->activeInHierarchy())
          structures.push_back(object->transform().position());
    std::vector<engine::Vector3> creatures;
    if (const dv::NPCMngr* npcs = dv::NPCMngr::instance)
      for (const auto* pool : {&npcs->animalObjPool, &npcs->zombieScriptPool, &npcs->mobScriptPool})
        for (const dv::CreatureBase* creature : *pool)
          if (creature && creature->isLive && creature->gameObject().activeInHierarchy())
            creatures.push_back(creature->transform().position());
    const bool rocks = RocksWanted(wanted);
    // Once the factory stands: the walk before it is set to the trees it passes.
    const bool weighWood = view.Has(kFactory) || StructureAt(kFactory);
    // Where the wood is taken to: the fort's site, else the factory, else the worktable.
    std::optional<engine::Vector3> base;
    if (!fort_->done) base = fort_->sited ? fort_->Inside() : StructureAt(kFactory);
    if (!fort_->done && !base) base = StructureAt(kWorktable);
    for (const auto* pool : {&field->treeScriptPool, &field->rockScriptPool})
      for (const dv::NaturalObject* natural : *pool) {
        if (pool == &field->rockScriptPool && !rocks) break;
        if (!natural || !natural->isLive || !natural->gameObject().activeInHierarchy() || skipped_.count(natural))
          continue;
        if (pool == &field->rockScriptPool && !UsefulRock(natural->naturalID, wanted)) continue;
        const engine::Vector3 at = natural->transform().position();
        // Once the fort stands, none far from it: the way home must fit in the dusk.
        // Hunger is the exception by day: it kills as surely as the night.
        if (fort_->done && Distance(at, fort_->Inside()) > kFortRange && (wanted != kApple || view.night)) continue;
        // What the plans still lack is worth a longer walk.
        // Otherwise wood, which the plans need most of: a rock's stone is seldom lacked.
        const int item = wanted >= 0 ? wanted : kWood;
        const bool lacked = Drops(natural->naturalID, item);
        float d = Distance(view.playerAt, at) * (lacked ? 0.3f : 1.0f);
        // Wood is weighed by what a tree gives for its blows: a big tree's four
        // logs beside a small one's two are worth some steps.
        if (lacked && item == kWood && weighWood)
          d = 0.3f * (Distance(view.playerAt, at) + kWalkPerHp * HpOf(natural->naturalID)) /
              static_cast<float>(DropsOf(natural->naturalID, kWood));
        // Before the fort, what lies towards the workshop is worth more: every few
        // trees the wood is carried back there to be made into something.
        if (base) d += kBaseWeight * (lacked ? 0.3f : 1.0f) * Distance(at, *base);
        // The cheap tests first: this runs over the whole field each frame nothing is in reach.
        if (best && d >= bestDistance) continue;
        // Blows meant for a tree beside a structure may land on the structure and take it down.
        if (std::any_of(structures.begin(), structures.end(), [&](engine::Vector3 s) { return Distance(s, at) < 3.5f; }))
          continue;
        // Nor is one gathered beside a creature that would hunt the player there.
        if (std::any_of(creatures.begin(), creatures.end(), [&](engine::Vector3 c) { return Distance(c, at) < 7.0f; }))
          continue;
        if (!best || d < bestDistance) {
          best = natural;
          bestDistance = d;
        }
      }
    return best;
  }
  // The ore the plans lack most: iron and stone for the factory, coal for a
  // campfire, sand for a bottle; -1 when wood will do.
  // While only wood is lacked no rock is struck: its stone and silver build nothing yet.
  bool RocksWanted(int wanted) const {
    return wanted >= 0 || fort_->done;
  }
  int Wanted(const View& view) const {
    // Hungry with nothing to eat: a fruit tree or a berry bush.
    if (Starving(view)) return kApple;
    // Wood comes first, for the worktable and the axe; the ore is struck by hand
    // before the fort: a pickax's wood would put off the walls more than its blows save.
    if (!view.Has(kWoodAxe) || !(view.Has(kWorktable) || StructureAt(kWorktable))) return -1;
    const bool factory = view.Has(kFactory) || StructureAt(kFactory);
    if (!factory && view.Has(kIron) < 4) return kIron;
    if (!factory && view.Has(kStone) < 4) return kStone;
    // The bottle waits for the fort, whose wood comes first; then it comes before
    // the next campfire's coal: thirst kills sooner than a cold night.
    if (fort_->done && !view.Has(kBottle) && view.Has(kSand) < 4) return kSand;
    // A campfire made is its coal at hand.
    if (view.Has(kCoal) < 4 && (fort_->done || !(view.Has(kCampfire) || (fort_->sited && Fort::AnyStructureAt(fort_->Fire())))))
      return kCoal;
    return -1;
  }
  // A rock worth the walk: one with what the plans lack, or while they lack only
  // wood one with an ore they use (not silver or gold, which build nothing yet).
  static bool UsefulRock(int naturalID, int wanted) {
    if (wanted >= 0) return Drops(naturalID, wanted);
    return Drops(naturalID, kCoal) || Drops(naturalID, kIron) || Drops(naturalID, kSand) ||
           (Drops(naturalID, kStone) && !Drops(naturalID, kSilver) && !Drops(naturalID, kGold));
  }
  static float HpOf(int naturalID) { return dv::NaturalDatabase::Rows()[static_cast<size_t>(naturalID)].maxHp; }
  static int DropsOf(int naturalID, int item) {
    const auto& drops = dv::NaturalDatabase::Rows()[static_cast<size_t>(naturalID)].dropItems;
    return static_cast<int>(std::count(drops.begin(), drops.end(), item));
  }
  // Metres walked in the time an axe takes off one point of a tree's health.
  static constexpr float kWalkPerHp = 3.0f / 33.0f;
  static bool Drops(int naturalID, int item) {
    const auto& rows = dv::NaturalDatabase::Rows();
    if (naturalID < 0 || static_cast<size_t>(naturalID) >= rows.size()) return false;
    const auto& drops = rows[static_cast<size_t>(naturalID)].dropItems;
    if (item == kApple)
      return rows[static_cast<size_t>(naturalID)].id == naturalID &&
             std::any_of(drops.begin(), drops.end(), [](int drop) { return IsFood(drop); });
    return rows[static_cast<size_t>(naturalID)].id == naturalID && std::find(drops.begin(), drops.end(), item) != drops.end();
  }
  static constexpr float kFortRange = 25, kDropRange = 6;
  static constexpr float kBaseWeight = 0.5f;
  std::shared_ptr<const Fort> fort_;
  std::set<const dv::NaturalObject*> skipped_;
  const dv::DroppedItem* dropAim_ = nullptr;
  int dropFrames_ = 0;
  std::set<const dv::DroppedItem*> dropsPassedBy_;
  const dv::NaturalObject* aim_ = nullptr;
  int held_ = 0;
  engine::Vector3 lastAt_{0, 0, 0};
  int stuck_ = 0;
};

class Policy {
 public:
  explicit Policy(std::vector<std::unique_ptr<Goal>> goals) : goals_(std::move(goals)) {}
  // The goal that acted, by name.
  std::string_view Step(const View& view, Hands& hands) {
    for (auto& goal : goals_)
      if (goal->Wants(view)) {
        goal->Act(view, hands);
        return goal->Name();
      }
    return {};
  }

 private:
  std::vector<std::unique_ptr<Goal>> goals_;
};

// The bag as a person reads it: how many of each item.
std::map<int, std::pair<std::string, int>> BagTally() {
  std::map<int, std::pair<std::string, int>> tally;
  if (const dv::Inventory* bag = dv::Inventory::instance)
    for (const dv::SlotScript* slot : bag->slotScripts)
      if (const dv::Item& item = slot->item; item.itemID >= 0) {
        auto& entry = tally[item.itemID];
        entry.first = item.itemName;
        entry.second += std::max(item.itemValue, 1);
      }
  return tally;
}

int StructuresStanding() {
  int standing = 0;
  if (const dv::BuildMngr* build = dv::BuildMngr::instance)
    for (const auto& structure : build->buildObjPool)
      if (const engine::GameObject* object = structure.Get(); object && object->activeInHierarchy()) ++standing;
  return standing;
}

// " by <name>" of the nearest creature within reach of a blow, as a person sees
// what hurt it; empty when none is.
std::string NearestCreatureName(const View& view) {
  const dv::NPCMngr* npcs = dv::NPCMngr::instance;
  if (!npcs) return {};
  const dv::CreatureBase* best = nullptr;
  float bestDistance = 4;
  for (const auto* pool : {&npcs->animalObjPool, &npcs->zombieScriptPool, &npcs->mobScriptPool})
    for (const dv::CreatureBase* creature : *pool) {
      if (!creature || !creature->isLive || !creature->gameObject().activeInHierarchy()) continue;
      const engine::Vector3 at = creature->transform().position();
      const float dx = at.x - view.playerAt.x, dz = at.z - view.playerAt.z;
      if (const float d = std::sqrt(dx * dx + dz * dz); d < bestDistance) {
        bestDistance = d;
        best = creature;
      }
    }
  return best ? " by " + best->gameObject().name() : std::string();
}

// Watches what a person would notice and writes it down.
class Watcher {
 public:
  explicit Watcher(EventLog& log) : log_(log) {}

  void See(const View& view, std::vector<std::string>& saves) {
    if (!view.inGame) return;
    if (!started_) {
      if (view.hpMax <= 0) return;  // the player is not set up yet
      started_ = true;
      before_ = view;
      bag_ = BagTally();
      structures_ = StructuresStanding();
      return;
    }
    for (const std::string& save : saves) log_.Add(view, "saved " + save);
    saves.clear();
    if (view.night != before_.night) log_.Add(view, view.night ? "night falls" : "morning");
    Gauge(view, "hunger", before_.hunger, view.hunger);
    Gauge(view, "water", before_.water, view.water);
    Gauge(view, "heat", before_.heat, view.heat);
    if (view.hp < before_.hp && !view.dead)
      log_.Add(view, "hurt to " + Fixed(view.hp, 1) + " of " + Fixed(view.hpMax, 0) + " hp" + NearestCreatureName(view));
    if (view.dead && !before_.dead) log_.Add(view, "died");
    const auto bag = BagTally();
    if (bag != bag_) Bag(view, bag);
    if (const int structures = StructuresStanding(); structures != structures_) {
      log_.Add(view, "structures standing: " + std::to_string(structures));
      structures_ = structures;
    }
    before_ = view;
  }

 private:
  void Gauge(const View& view, const char* name, float was, float is) {
    if (is <= 0 && was > 0) log_.Add(view, std::string(name) + " empty");
    if (is > 0 && was <= 0) log_.Add(view, std::string(name) + " no longer empty");
  }

  void Bag(const View& view, const std::map<int, std::pair<std::string, int>>& bag) {
    std::set<int> ids;
    for (const auto& [id, entry] : bag) ids.insert(id);
    for (const auto& [id, entry] : bag_) ids.insert(id);
    for (int id : ids) {
      const int was = bag_.count(id) ? bag_.at(id).second : 0;
      const int is = bag.count(id) ? bag.at(id).second : 0;
      if (was == is) continue;
      const std::string& name = bag.count(id) ? bag.at(id).first : bag_.at(id).first;
      log_.Add(view, std::string("bag ") + (is > was ? "+" : "") + std::to_string(is - was) + " " + name + " (" +
                         std::to_string(id) + ")");
    }
    bag_ = bag;
  }

  EventLog& log_;
  bool started_ = false;
  View before_;
  std::map<int, std::pair<std::string, int>> bag_;
  int structures_ = 0;
};

// The pools the soak watches. A pool keeps hidden objects for reuse; it may hold
// no more than it was made with or than it ever showed at once, whichever is more.
// A pool the game adds (creatures, drops on the ground, ...) gets a probe here.
struct PoolProbe {
  std::string name;
  // What it holds and how many of those are shown (or stand, for the field's
  // objects, which a far chunk hides without freeing them).
  std::function<std::pair<int, int>()> count;
  bool costly = false;  // thousands of objects: counted every few frames
};

template <class List, class Shown>
std::pair<int, int> CountPool(const List& list, Shown shown) {
  int held = 0, showing = 0;
  for (const auto& entry : list) {
    held += 1;
    showing += shown(entry);
  }
  return {held, showing};
}

std::vector<PoolProbe> PoolProbes() {
  std::vector<PoolProbe> probes;
  using M = dv::NaturalMngr;
  const std::pair<const char*, std::vector<dv::NaturalObject*> M::*> naturals[] = {
      {"trees", &M::treeScriptPool}, {"rocks", &M::rockScriptPool}, {"meteors", &M::meteorScriptPool},
      {"boxes", &M::boxScriptPool},  {"farms", &M::farmScriptPool}, {"billboards", &M::billboardObjPool},
      {"cave objects", &M::caveObjScriptPool}};
  for (const auto& [name, pool] : naturals)
    probes.push_back({name,
                      [pool = pool] {
                        if (!M::instance) return std::pair{0, 0};
                        return CountPool(M::instance->*pool, [](const dv::NaturalObject* o) { return o && o->isLive; });
                      },
                      true});
  auto shownRef = [](const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* object = ref.Get();
    return object && object->activeInHierarchy();
  };
  probes.push_back({"structures", [shownRef] {
                      if (!dv::BuildMngr::instance) return std::pair{0, 0};
                      return CountPool(dv::BuildMngr::instance->buildObjPool, shownRef);
                    }});
  for (int id = 0; id < dv::EffectMngr::kEffectCount; ++id)
    probes.push_back({"effect " + std::to_string(id), [id, shownRef] {
                        const dv::EffectMngr* effects = dv::EffectMngr::instance;
                        if (!effects || static_cast<size_t>(id) >= effects->effectPoolList.size() ||
                            !effects->effectPoolList[static_cast<size_t>(id)])
                          return std::pair{0, 0};
                        return CountPool(effects->effectPoolList[static_cast<size_t>(id)]->objectPool, shownRef);
                      }});
  return probes;
}

class PoolWatch {
 public:
  PoolWatch() : probes_(PoolProbes()), start_(probes_.size(), 0), peaks_(probes_.size(), 0) {}

  // The scene as it was built: its objects, and what each pool was made with.
  void Baseline() {
    for (engine::GameObject* object : engine::World::Get().objects()) {
      const uint32_t index = object->InstanceIndex();
      if (index >= baseline_.size()) baseline_.resize(index + 1, 0);
      baseline_[index] = object->InstanceGeneration();
    }
    for (size_t p = 0; p < probes_.size(); ++p) start_[p] = probes_[p].count().first;
  }
  // Every frame: what play made comes and goes fast (a drop falls by the player
  // and is picked up a few frames later), and walking it costs only what play made.
  // Each kind (by name) is a pool of its own: a hidden drop is no free rock, so
  // kinds that peak at different times are not added up.
  void MadeInPlay() {
    for (auto& [name, counts] : madeInPlay_) counts.first = 0;
    ForEachMadeInPlay([&](const engine::GameObject& object) {
      if (object.activeInHierarchy()) ++madeInPlay_[object.name()].first;
    });
    for (auto& [name, counts] : madeInPlay_) counts.second = std::max(counts.second, counts.first);
  }
  // `all` also counts the costly pools.
  void Frame(bool all) {
    for (size_t p = 0; p < probes_.size(); ++p)
      if (all || !probes_[p].costly) peaks_[p] = std::max(peaks_[p], probes_[p].count().second);
  }
  void Sample(int day, std::vector<PoolSample>& samples) const {
    std::map<std::string, int> held;
    ForEachMadeInPlay([&](const engine::GameObject& object) { ++held[object.name()]; });
    for (const auto& [name, count] : held) {
      const auto seen = madeInPlay_.find(name);
      samples.push_back({day, "made in play: " + name, count, 0, seen == madeInPlay_.end() ? 0 : seen->second.second});
    }
    for (size_t p = 0; p < probes_.size(); ++p)
      samples.push_back({day, probes_[p].name, probes_[p].count().first, start_[p], peaks_[p]});
  }

 private:
  // The world keeps its objects in creation order, so those made in play are the
  // last ones: walking back from the end stops at the scene as it was built, and a
  // frame costs what play made, not the whole field.
  template <class Visit>
  // An object counts whole: its parts (children also made in play) go with it, so
  // a part kept hidden inside a shown object (a closed rock's entrance) is no pool.
  void ForEachMadeInPlay(Visit visit) const {
    const auto& objects = engine::World::Get().objects();
    for (auto it = objects.rbegin(); it != objects.rend() && !InBaseline(**it); ++it) {
      const engine::Transform* parent = (*it)->transform().parent();
      if (parent && !InBaseline(parent->gameObject())) continue;
      visit(**it);
    }
  }
  // An object of the scene as it was built (its slot still of the same generation).
  bool InBaseline(const engine::GameObject& object) const {
    const uint32_t index = object.InstanceIndex();
    return index < baseline_.size() && baseline_[index] == object.InstanceGeneration();
  }

  std::vector<PoolProbe> probes_;
  std::vector<int> start_, peaks_;
  // By kind: how many are shown in this frame, and the most ever shown at once.
  std::map<std::string, std::pair<int, int>> madeInPlay_;
  std::vector<uint32_t> baseline_;  // generation by slot; 0 for none
};

// From the splash to a game, through the lobby's buttons as a person presses
// them: a new game on the level (its card, then start), the continue window's
// slot, or a custom game from its last setting; the intro's pages and the
// warnings on the way are pressed through.
class Opening {
 public:
  explicit Opening(const RunConfig& config) {
    static const char* const names[] = {"Forest", "Desert", "Winter", "Lava", "Easy"};
    const std::string level = names[std::clamp(config.level, 0, 4)];
    if (config.custom)
      steps_ = {"Btn_CustomGame", "Btn_LastSetting", "Btn_NewCredit"};
    else if (config.continueSaved)
      steps_ = {"Btn_Continue", "LoadSlot_" + level};
    else
      steps_ = {"Btn_NewGame", "LevelCard_" + level, "Btn_Start"};
  }
  void Step(const View& view, Hands& hands) {
    if (wait_ > 0) {
      --wait_;
      return;
    }
    // What may show on the way, whatever the road: the tap to start, a warning
    // that a saved game goes, the continue's cool-down, the intro's pages.
    for (const char* any : {"StartButton", "TouchArea", "OKBTN_DefaultGame", "Btn_Ruby", "TapImage"})
      if (const auto element = view.FindElement(any)) {
        Press(*element, hands);
        return;
      }
    if (next_ < steps_.size())
      if (const auto element = view.FindElement(steps_[next_])) {
        Press(*element, hands);
        ++next_;
      }
  }

 private:
  void Press(const View::Button& element, Hands& hands) {
    hands.Tap(element.centre);
    wait_ = 20;
  }
  std::vector<std::string> steps_;
  size_t next_ = 0;
  int wait_ = 30;
};

// The longest the road from the splash to a game may take.
constexpr int kOpeningFrames = 60 * 60;

// The final name of a file the atomic write is about to rename into place.
std::string SavedName(const std::filesystem::path& temporary) {
  std::string name = temporary.filename().string();
  if (!name.empty() && name[0] == '.') name.erase(0, 1);
  if (size_t tmp = name.rfind(".tmp"); tmp != std::string::npos) name.erase(tmp);
  return name;
}

// The objects with an interface transform by name, each name's in the world's
// order. Elements are looked for several times a frame among a thousand or so, in
// a world of thousands of objects: only the objects made since the last look are
// sorted in (the world lists its objects in the order they were made, and an
// object keeps its kind of transform), and the names are read again after a rename.
class ElementIndex {
 public:
  const std::vector<size_t>* Named(std::string_view name) {
    Update();
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
  }
  engine::GameObject* At(size_t i) const { return elements_[i].Get(); }

 private:
  void Update() {
    const auto& objects = engine::World::Get().objects();
    size_t first = objects.size();
    while (first > 0 && objects[first - 1]->serial() > seen_) --first;
    const size_t before = elements_.size();
    for (size_t i = first; i < objects.size(); ++i)
      if (dynamic_cast<engine::RectTransform*>(&objects[i]->transform())) elements_.emplace_back(objects[i]);
    if (!objects.empty()) seen_ = std::max(seen_, objects.back()->serial());
    // Gone objects stay listed (as empty handles) until they are as many as the others.
    if (renames_ != engine::GameObject::renames() || elements_.size() > 2 * kept_ + 64) {
      std::erase_if(elements_, [](const engine::Ref<engine::GameObject>& e) { return !e; });
      kept_ = elements_.size();
      renames_ = engine::GameObject::renames();
      byName_.clear();
      Sort(0);
    } else {
      Sort(before);
    }
  }
  void Sort(size_t from) {
    for (size_t i = from; i < elements_.size(); ++i)
      if (const engine::GameObject* object = elements_[i].Get()) byName_[object->name()].push_back(i);
  }
  std::vector<engine::Ref<engine::GameObject>> elements_;
  std::map<std::string, std::vector<size_t>, std::less<>> byName_;
  uint64_t seen_ = 0;     // the newest object looked at
  uint64_t renames_ = 0;  // the renames when the names were read
  size_t kept_ = 0;       // the elements at the last clearing out
};

}  // namespace

std::optional<View::Button> View::FindElement(std::string_view name, std::string_view under) const {
  static ElementIndex index;
  const std::vector<size_t>* named = index.Named(name);
  if (!named) return std::nullopt;
  for (size_t i : *named) {
    engine::GameObject* object = index.At(i);
    if (!object || !object->activeInHierarchy()) continue;
    auto* rect = static_cast<engine::RectTransform*>(&object->transform());
    if (!under.empty()) {
      // The path above, innermost last: "CraftWindow/Page1" asks for a parent Page1 under CraftWindow.
      bool inside = true;
      const engine::Transform* at = object->transform().parent();
      std::string_view rest = under;
      while (inside && !rest.empty()) {
        const size_t slash = rest.rfind('/');
        const std::string_view part = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
        while (at && at->gameObject().name() != part) at = at->parent();
        inside = at != nullptr;
        if (at) at = at->parent();
      }
      if (!inside) continue;
    }
    const engine::Rect r = rect->worldRect();
    return Button{object->name(), {r.x + r.width / 2, r.y + r.height / 2}};
  }
  return std::nullopt;
}

void Hands::Tap(engine::Vector2 at) {
  engine::InputSource::Play(engine::InputScript().TouchDown(0, at).TouchUp(0));
}

void Hands::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  engine::InputSource::Play(engine::InputScript().Drag(0, from, to, frames));
}

void Hands::HoldFinger(engine::Vector2 at) {
  if (finger_) return;
  engine::InputSource::FeedTouch(1, engine::TouchPhase::Began, at);
  finger_ = true;
}

void Hands::LiftFinger() {
  if (!finger_) return;
  engine::InputSource::FeedTouch(1, engine::TouchPhase::Ended, {0, 0});
  finger_ = false;
}

void Hands::Hold(engine::KeyCode key) {
  if (Holding(key)) return;
  engine::InputSource::FeedKey(key, true);
  held_.push_back(key);
}

void Hands::Release(engine::KeyCode key) {
  auto it = std::find(held_.begin(), held_.end(), key);
  if (it == held_.end()) return;
  engine::InputSource::FeedKey(key, false);
  held_.erase(it);
}

void Hands::ReleaseAll() {
  while (!held_.empty()) Release(held_.back());
}

bool Hands::Holding(engine::KeyCode key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

std::vector<std::unique_ptr<Goal>> DefaultGoals() {
  std::vector<std::unique_ptr<Goal>> goals;
  auto fort = std::make_shared<Fort>();
  goals.push_back(std::make_unique<FightGoal>(fort));
  goals.push_back(std::make_unique<RefillGoal>("eat", &View::hunger, IsFood));
  goals.push_back(std::make_unique<RefillGoal>("drink", &View::water, IsDrink));
  // The fort's parts are made until it stands; a campfire again for every night.
  // Once it stands, walls to spare: none is made at night, when the zombies break them.
  constexpr int kSpareWalls = 2;
  auto forFort = [fort](int count, int spare) {
    return [fort, count, spare](const View& view) {
      if (fort->done) return std::min(fort->Broken(), count) + spare;
      if (fort->sited) return count == 1 ? !Fort::AnyStructureAt(fort->DoorTile()) : fort->WallsLacking(view);
      return count == 1 ? 1 : Fort::WallsWanted(view);
    };
  };
  // What the fort does not need waits for it to stand whole (or for the next day):
  // its wood would put off the walls past nightfall.
  auto fortStands = [fort](const View& view) { return fort->done && (view.day > 1 || fort->Broken() == 0); };
  // The worktable first (by hand, from the bag's window), then beside it the first
  // tools, the factory and at the factory the walls and the door.
  goals.push_back(std::make_unique<CraftGoal>(std::vector<CraftGoal::Recipe>{
      {kWorktable, {{kWood, 6}}, -1, 0, 1, true, [](const View&) { return StructureAt(kWorktable) ? 0 : 1; }},
      {kWoodAxe, {{kWood, 5}}, kWorktable, 1, 0, true},
      {kWoodPickax, {{kWood, 5}}, kWorktable, 1, 1, true, [fortStands](const View& view) { return fortStands(view) ? 1 : 0; }},
      {kFactory, {{kWood, 8}, {kStone, 4}, {kIron, 4}}, kWorktable, 0, 5, true,
       [fort](const View&) { return fort->sited || StructureAt(kFactory) ? 0 : 1; }},
      // The door waits while its wood would put off the walls: it is made once the
      // wood for it and for the walls still lacking is in hand, or near the day's end.
      {kDoorWood, {{kWood, 3}}, kFactory, 0, 0, true,
       [fort, forDoor = forFort(1, 0)](const View& view) {
         if (fort->done || !forDoor(view)) return forDoor(view);
         const int walls = std::max((fort->sited ? fort->WallsLacking(view) : Fort::WallsWanted(view)) - view.Has(kWallWood), 0);
         return view.Has(kWood) >= 3 * (walls + 1) || view.phaseLeft < 45 ? 1 : 0;
       }},
      {kWallWood, {{kWood, 3}}, kFactory, 0, 1, true, forFort(Fort::kWalls, kSpareWalls), true},
      {kCampfire, {{kWood, 4}, {kCoal, 4}}, -1, 0, 2, true,
       [fort](const View& view) {
         if (fort->sited && !fort->done) return Fort::AnyStructureAt(fort->Fire()) ? 0 : 1;
         return fort->sited || view.Has(kWallWood) >= Fort::kWalls ? 1 : 0;
       }},
      {kWoodSword, {{kWood, 5}}, kWorktable, 1, 2, true, [fortStands](const View& view) { return fortStands(view) ? 1 : 0; }},
      {kBottle, {{kSand, 4}}, kWorktable, 0, 8, true, [fortStands](const View& view) { return fortStands(view) ? 1 : 0; }},
  }, fort));
  goals.push_back(std::make_unique<PlaceGoal>(kWorktable));
  goals.push_back(std::make_unique<PlaceGoal>(kFactory));
  goals.push_back(std::make_unique<FortGoal>(fort));
  goals.push_back(std::make_unique<ScoopGoal>(fort));
  goals.push_back(std::make_unique<GatherGoal>(fort));
  goals.push_back(std::make_unique<WaitGoal>());
  return goals;
}

std::vector<std::unique_ptr<Goal>> QuietGoals() {
  std::vector<std::unique_ptr<Goal>> goals;
  goals.push_back(std::make_unique<WaitGoal>());
  return goals;
}

void EventLog::Add(const View& view, std::string what) {
  lines_.push_back("day " + std::to_string(view.day) + (view.night ? " night " : " ") +
                   std::to_string(static_cast<long long>(std::floor(view.clock))) + "s: " +
                   what);
}

std::string EventLog::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

RunResult Play(const RunConfig& config) {
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::Close();
  dvapp::Options options;
  options.headless = true;
  options.seed = config.seed;
  options.dataDir = config.dataDir;
  dvapp::PrepareRun(options);

  RunResult result;
  std::vector<std::string> saves;
  // The game's own saves of slots (not the lobby's preferences or the cloud record).
  bool playing = false;
  engine::SetAtomicWriteHookForTests([&](const std::filesystem::path& temporary) {
    if (!playing) return;
    const std::string name = SavedName(temporary);
    saves.push_back(name);
    if (name.rfind("DVSave", 0) == 0) result.saved = true;
  });

  // The machine as a person who has played a while leaves it: the levels unlocked
  // and, for a custom game, its setting kept as the last one made.
  for (int level = 1; level <= 3; ++level)
    dv::SecretPlayerPrefs::SetString(dv::SecretPrefsKey::BGLocked + std::to_string(level), "1");
  if (config.custom)
    dv::SecretPlayerPrefs::SetString(dv::SecretPrefsKey::LastCustomSetting, engine::ToJson(*config.custom));
  engine::SceneManager::LoadScene(dvapp::DefaultStartScene());
  Opening opening(config);
  Hands hands;

  Policy policy(config.goals ? config.goals() : DefaultGoals());
  Watcher watcher(result.log);
  PoolWatch pools;
  View view;
  int mornings = 0;
  bool keptUnharmed = false, quiet = false, baselined = false;
  std::string_view goal;
  const int maxFrames = config.maxSeconds > 0 ? static_cast<int>(config.maxSeconds / dvapp::kHeadlessStep) : 1 << 30;
  int frame = -1;
  for (int step = 0; step < maxFrames + kOpeningFrames; ++step) {
    engine::FrameLoop::Step(dvapp::kHeadlessStep);
    const View before = view;
    view = Observe();
    if (!view.inGame) {
      if (frame >= 0 || step >= kOpeningFrames) break;  // the game has ended, or never began
      opening.Step(view, hands);
      continue;
    }
    if (++frame >= maxFrames) break;
    playing = true;
    result.frames = frame + 1;
    if (config.unharmed) {
      // The get-up ends the new game's own protection; from then on it is kept.
      dv::GameMngr* game = dv::GameMngr::instance;
      if (dv::PlayerCtrl* ctrl = game && game->DV ? game->DV->playerCtrl : nullptr) {
        if (!ctrl->noDamage) keptUnharmed = true;
        if (keptUnharmed) ctrl->noDamage = true;
      }
    }
    // The scene as it was built, once its objects have all started (the player's
    // gauges are set then): a game begun from the loading scene is seen a frame
    // before that.
    if (!baselined && view.hpMax > 0) {
      baselined = true;
      pools.Baseline();
    }
    if (frame == 0) {
      hands.ReleaseAll();
      result.log.Add(view, std::string(config.continueSaved ? "continued" : "new") +
                               (config.custom ? " custom" : "") + " game on level " +
                               std::to_string(config.level) +
                               (dv::GameMngr::instance->loadLevel ? " from its save" : ""));
    }
    watcher.See(view, saves);
    if (config.watch && !config.watch(view, result.log)) break;
    const bool morning = before.inGame && before.night && !view.night;
    if (config.watchPools && baselined) pools.MadeInPlay();
    if (config.watchPools && baselined && (morning || frame % kPoolsEveryFrames == 0))
      pools.Frame(morning || frame % kCostlyPoolsEveryFrames == 0);
    if (morning) {
      ++mornings;
      if (config.watchPools) pools.Sample(view.day, result.pools);
    }
    if (mornings >= config.mornings || view.dead) break;
    if (config.quitAfterFirstSave && result.saved) {
      result.log.Add(view, "quit");
      break;
    }
    if (config.quietAfterFirstSave && result.saved && !quiet) {
      quiet = true;
      hands.ReleaseAll();
      hands.LiftFinger();
      policy = Policy(QuietGoals());
    }
    if (std::string_view acting = policy.Step(view, hands); acting != goal) {
      goal = acting;
      result.log.Add(view, "goal: " + std::string(goal));
    }
  }

  engine::SetAtomicWriteHookForTests(nullptr);
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::Close();
  return result;
}

std::filesystem::path GoldenFolder() { return std::filesystem::path(DV_PLAY_SOURCE_DIR) / "golden"; }

std::string CompareWithGolden(const EventLog& log, const std::filesystem::path& golden) {
  const std::string actual = log.Text();
  if (const char* update = std::getenv("DV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    if (!engine::WriteTextAtomic(golden, actual)) return "cannot write " + golden.string();
    return {};
  }
  const std::optional<std::string> expected = engine::ReadAllText(golden);
  if (!expected) return "no golden file " + golden.string() + " (run with DV_UPDATE_GOLDEN=1 to write it)";
  if (*expected == actual) return {};
  std::istringstream a(actual), e(*expected);
  std::string lineA, lineE;
  for (int n = 1;; ++n) {
    const bool gotA = static_cast<bool>(std::getline(a, lineA));
    const bool gotE = static_cast<bool>(std::getline(e, lineE));
    if (!gotA && !gotE) break;
    if (!gotA || !gotE || lineA != lineE)
      return golden.filename().string() + " line " + std::to_string(n) + ":\n  golden: " +
             (gotE ? lineE : "(ends)") + "\n  played: " + (gotA ? lineA : "(ends)") +
             "\n(a change that alters play updates the file: DV_UPDATE_GOLDEN=1)";
  }
  return "the logs differ";
}

}  // namespace dvplay
