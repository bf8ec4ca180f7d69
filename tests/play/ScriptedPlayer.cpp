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
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"
#include "game/world/NaturalMngr.h"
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
  if (const dv::PlayerCtrl* player = registry->playerCtrl) {
    view.hp = player->hp;
    view.hpMax = player->hp_Max;
    view.hunger = player->hunger;
    view.water = player->water;
    view.heat = player->heat;
    view.poo = player->poo;
    view.dead = player->PS == dv::PlayerCtrl::PlayerState::Death;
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
    }
  }
  if (const dv::UIMngr* frame = dv::UIMngr::instance) view.windowOpen = frame->openedWindow;
  return view;
}

// Lets the days go by: what a person does when nothing needs doing.
class WaitGoal final : public Goal {
 public:
  std::string_view Name() const override { return "wait"; }
  bool Wants(const View&) override { return true; }
  void Act(const View&, Hands& hands) override {
    hands.ReleaseAll();
    hands.LiftFinger();
  }
};

// Items the goals know by their rows.
constexpr int kWood = 5, kSand = 7, kCoal = 8, kBottle = 91, kCampfire = 46, kWorktable = 47, kWoodAxe = 30, kWoodPickax = 36, kWoodSword = 24;
bool IsFood(int id) { return (id >= 83 && id <= 88) || id == 103; }  // not the poisonous purple mushroom
bool IsPlainResource(int id) { return (id >= 5 && id <= 15) || id == 99 || (id >= 105 && id <= 107); }
bool IsDrink(int id) { return id == 92 || id == 93 || id == 95 || id == 96 || id == 98; }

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
  std::string_view Name() const override { return fleeing_ > 0 ? "flee" : "fight"; }
  bool Wants(const View& view) override {
    if (view.windowOpen) return false;
    const bool hurt = view.hp < lastHp_, look = ++frame_ % 10 == 0;
    lastHp_ = view.hp;
    if (hurt)
      hurtFrames_ = 600;
    else if (hurtFrames_ > 0)
      --hurtFrames_;
    if (hurt && fleeing_ == 0 && view.hp < view.hpMax * kFleeBelow) fleeing_ = kFleeFrames;
    // The night's zombies come in numbers and hit hard: none is let come close.
    if (view.night && fleeing_ == 0 && look && NearestCreature(view, kNightRange)) fleeing_ = kFleeFrames / 4;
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
  static constexpr float kFleeBelow = 0.67f, kNightRange = 4.5f;
  static constexpr int kFleeFrames = 8 * 60;
  float lastHp_ = 0;
  int hurtFrames_ = 0, frame_ = 0, fleeing_ = 0;
  std::optional<engine::Vector3> near_;
};

// Eats or drinks what the action bar holds once a gauge runs low: the item
// selected, the action button held until one is gone.
class RefillGoal final : public Goal {
 public:
  RefillGoal(std::string name, float View::*gauge, bool (*fits)(int)) : name_(std::move(name)), gauge_(gauge), fits_(fits) {}
  std::string_view Name() const override { return name_; }
  bool Wants(const View& view) override {
    if (fetch_ > 0) return true;
    if (view.windowOpen) return false;
    if (slot_ >= 0) return true;
    if (view.*gauge_ > kLow) return false;
    for (size_t i = 0; i < view.actionBar.size(); ++i)
      if (view.actionBar[i] >= 0 && fits_(view.actionBar[i])) {
        slot_ = static_cast<int>(i);
        item_ = view.actionBar[i];
        had_ = view.Has(item_);
        frames_ = 0;
        return true;
      }
    // Only in the bag: brought to the action bar's last slot first.
    if (const dv::Inventory* bag = dv::Inventory::instance)
      for (size_t i = view.actionBar.size(); i < bag->slotScripts.size(); ++i)
        if (const int id = bag->slotScripts[i]->item.itemID; id >= 0 && fits_(id) && retry_ <= 0) {
          from_ = static_cast<int>(i);
          fetch_ = 1;
          retry_ = 600;
          return true;
        }
    if (retry_ > 0) --retry_;
    return false;
  }
  void Act(const View& view, Hands& hands) override {
    StopWalking(hands);
    if (fetch_ > 0) {
      Fetch(view, hands);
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
  // The bag opened, the item dragged onto the last slot of the bar, the bag closed.
  void Fetch(const View& view, Hands& hands) {
    hands.LiftFinger();
    const int step = fetch_++;
    if (step == 1 || step == 60) {
      if (const auto bag = view.FindElement("Btn_Inventory")) hands.Tap(bag->centre);
    } else if (step == 30) {
      const auto from = ActionSlotAt(from_), to = ActionSlotAt(static_cast<int>(view.actionBar.size()) - 1);
      if (from && to) hands.Drag(*from, *to, 8);
    } else if (step > 80) {
      fetch_ = 0;
    }
  }

  static constexpr float kLow = 35;
  std::string name_;
  float View::*gauge_;
  bool (*fits_)(int);
  int slot_ = -1, item_ = -1, had_ = 0, frames_ = 0;
  int fetch_ = 0, from_ = -1, retry_ = 0;
};

// Presses a row of on-screen elements in turn, each once it shows, a few frames
// apart so that windows can open: a recipe made at a window, for one.
class PressSequence {
 public:
  struct Press {
    std::string name;
    std::string under;  // narrows the name to the children of this element
  };
  void Start(std::vector<Press> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    wait_ = 0;
    frames_ = 0;
  }
  bool Running() const { return next_ < steps_.size(); }
  // Presses the next step when it shows; gives up after a few seconds.
  void Step(const View& view, Hands& hands) {
    if (!Running()) return;
    if (++frames_ > 600) {
      next_ = steps_.size();
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (const auto element = view.FindElement(steps_[next_].name, steps_[next_].under)) {
      hands.Tap(element->centre);
      ++next_;
      wait_ = 20;
    }
  }

 private:
  std::vector<Press> steps_;
  size_t next_ = 0;
  int wait_ = 0, frames_ = 0;
};

// Makes a product at a recipe window: opens it, taps the product's slot and the
// make button, and closes the window again.
class CraftGoal final : public Goal {
 public:
  struct Recipe {
    int product;
    std::map<int, int> needs;
    bool atWorktable;  // the craft table's window (beside a worktable) rather than the bag's
    int page;          // the page of the craft table's window
    int slot;          // the product's slot on its page
    bool again;        // made anew once the last one is gone (tools); structures are made once
  };
  explicit CraftGoal(std::vector<Recipe> recipes) : recipes_(std::move(recipes)) {}
  std::string_view Name() const override { return "craft"; }
  bool Wants(const View& view) override {
    ++frame_;
    if (press_.Running()) return true;
    if (view.building) return false;
    for (const Recipe& recipe : recipes_) {
      // Made again once gone (a tool worn out), but not tried over and over.
      if (view.Has(recipe.product) || (tried_.count(recipe.product) && frame_ - tried_[recipe.product] < kRetryFrames) ||
          (!recipe.again && tried_.count(recipe.product)))
        continue;
      bool enough = true;
      for (const auto& [item, count] : recipe.needs) enough = enough && view.Has(item) >= count;
      if (!enough) continue;
      if (recipe.atWorktable && !view.FindElement("Btn_AddAct")) {
        // Back to the worktable, whose window opens beside it.
        if (const auto table = StructureAt(kWorktable)) {
          walkTo_ = table;
          return true;
        }
        continue;
      }
      std::vector<PressSequence::Press> steps;
      steps.push_back({recipe.atWorktable ? "Btn_AddAct" : "Btn_Inventory", ""});
      const std::string window = recipe.atWorktable ? "CraftWindow" : "BasicCraft";
      for (int p = 0; p < recipe.page; ++p) steps.push_back({"Btn_PageRight", window});
      steps.push_back({"Slot" + std::to_string(recipe.slot), window + "/Page" + std::to_string(recipe.page)});
      steps.push_back({"Btn_Make", window});
      steps.push_back({recipe.atWorktable ? "Btn_AddAct" : "Btn_Inventory", ""});
      press_.Start(std::move(steps));
      tried_[recipe.product] = frame_;
      return true;
    }
    return false;
  }
  void Act(const View& view, Hands& hands) override {
    hands.LiftFinger();
    if (walkTo_ && !press_.Running()) {
      WalkTowards(view, *walkTo_, hands);
      walkTo_.reset();
      return;
    }
    StopWalking(hands);
    press_.Step(view, hands);
  }

 private:
  std::optional<engine::Vector3> walkTo_;
  static constexpr int kRetryFrames = 30 * 60;
  std::vector<Recipe> recipes_;
  std::map<int, int> tried_;  // the frame of the last try, by product
  int frame_ = 0;
  PressSequence press_;
};

// Places a structure the action bar holds: selected, the action button held
// until the ghost at the cursor has become a structure.
class PlaceGoal final : public Goal {
 public:
  explicit PlaceGoal(int item) : item_(item) {}
  std::string_view Name() const override { return "place"; }
  bool Wants(const View& view) override {
    if (view.windowOpen) return false;
    if (frames_ > 0) return true;
    for (size_t i = 0; i < view.actionBar.size(); ++i)
      if (view.actionBar[i] == item_ && tries_ < 3) {
        slot_ = static_cast<int>(i);
        frames_ = 1;
        ++tries_;
        return true;
      }
    return false;
  }
  void Act(const View& view, Hands& hands) override {
    StopWalking(hands);
    if (!view.Has(item_) || ++frames_ > 240) {
      hands.LiftFinger();
      frames_ = 0;
      return;
    }
    HoldActionOn(view, hands, slot_);
  }

 private:
  int item_, slot_ = -1, frames_ = 0, tries_ = 0;
};

// Fills a bottle at the nearest water pool that holds water: walks to the pool's
// edge and, facing the water, holds the action button with the bottle selected.
class ScoopGoal final : public Goal {
 public:
  std::string_view Name() const override { return "scoop water"; }
  bool Wants(const View& view) override {
    if (view.windowOpen || view.building || view.Has(kDirtyWater) || view.Has(kCleanWater)) return false;
    if (std::find(view.actionBar.begin(), view.actionBar.end(), kBottle) == view.actionBar.end()) return false;
    if (view.water > kThirsty && frames_ == 0) return false;
    if (frames_ == 0 || ++frames_ % 60 == 0) edge_ = NearestEdge(view);
    if (frames_ == 0) frames_ = 1;
    if (!edge_ || frames_ > kGiveUpFrames) {
      frames_ = 0;
      return false;
    }
    return true;
  }
  void Act(const View& view, Hands& hands) override {
    const float off = Distance(view.playerAt, edge_->first);
    if (off > 0.6f) {
      hands.LiftFinger();
      WalkTowards(view, edge_->first, hands);
      return;
    }
    // At the edge: turned to the water by a step towards it, then the bottle used.
    WalkTowards(view, edge_->second, hands);
    StopWalking(hands);
    const auto slot = std::find(view.actionBar.begin(), view.actionBar.end(), kBottle) - view.actionBar.begin();
    HoldActionOn(view, hands, static_cast<int>(slot));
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
        shore.x += side * (hw + 0.6f);
        shore.z += std::clamp(dz, -hd + 0.5f, hd - 0.5f);
        inside = shore;
        inside.x -= side * 2;
      } else {
        const float side = dz < 0 ? -1.0f : 1.0f;
        shore.z += side * (hd + 0.6f);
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
  std::optional<std::pair<engine::Vector3, engine::Vector3>> edge_;
  int frames_ = 0;
};

// Gathers: walks to the nearest standing tree or rock, strikes while the target
// sign marks it, and lets the drops fly to the bag. A tree it cannot reach (the
// player stops moving on the way) is left for another.
class GatherGoal final : public Goal {
 public:
  std::string_view Name() const override { return "gather"; }
  bool Wants(const View& view) override { return !view.windowOpen && !view.building; }
  void Act(const View& view, Hands& hands) override {
    if (view.target == View::Target::Natural) {
      StopWalking(hands);
      HoldActionWith(view, hands, {kWoodAxe, kWoodPickax});
      stuck_ = 0;
      return;
    }
    hands.LiftFinger();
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
    WalkTowards(view, at, hands);
  }

 private:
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
    for (const auto* pool : {&field->treeScriptPool, &field->rockScriptPool})
      for (const dv::NaturalObject* natural : *pool) {
        if (!natural || !natural->isLive || !natural->gameObject().activeInHierarchy() || skipped_.count(natural))
          continue;
        const float d = Distance(view.playerAt, natural->transform().position());
        if (!best || d < bestDistance) {
          best = natural;
          bestDistance = d;
        }
      }
    return best;
  }
  std::set<const dv::NaturalObject*> skipped_;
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

}  // namespace

std::optional<View::Button> View::FindElement(std::string_view name, std::string_view under) const {
  for (engine::GameObject* object : engine::World::Get().objects()) {
    if (object->name() != name || !object->activeInHierarchy()) continue;
    auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
    if (!rect) continue;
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
  goals.push_back(std::make_unique<FightGoal>());
  goals.push_back(std::make_unique<RefillGoal>("eat", &View::hunger, IsFood));
  goals.push_back(std::make_unique<RefillGoal>("drink", &View::water, IsDrink));
  // The worktable first (by hand, from the bag's window), then beside it the first tools.
  goals.push_back(std::make_unique<CraftGoal>(std::vector<CraftGoal::Recipe>{
      {kWorktable, {{kWood, 6}}, false, 0, 1, false},
      {kWoodAxe, {{kWood, 5}}, true, 1, 0, true},
      {kWoodPickax, {{kWood, 5}}, true, 1, 1, true},
      {kWoodSword, {{kWood, 5}}, true, 1, 2, true},
      {kCampfire, {{kWood, 4}, {kCoal, 4}}, false, 0, 2, false},
      {kBottle, {{kSand, 4}}, true, 0, 8, true},
  }));
  goals.push_back(std::make_unique<PlaceGoal>(kWorktable));
  goals.push_back(std::make_unique<PlaceGoal>(kCampfire));
  goals.push_back(std::make_unique<ScoopGoal>());
  goals.push_back(std::make_unique<GatherGoal>());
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
