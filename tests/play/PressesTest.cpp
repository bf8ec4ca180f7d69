// Random presses and drags over every window the game opens: nothing may crash,
// and no item may appear or vanish unaccounted. Each frame the tally of what the
// bag (with its backup slot and the hand), the equipment, the chests and the
// ground hold is taken; any change must be a recipe made (its ingredients gone,
// its product there), an item the bag's delete button let go, or what the field
// let fall on the ground (an event's reward), and each one is logged.
//
// Two thousand presses run with the other tests; DV_PRESSES=100000 runs the full
// count (about half an hour under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/building/workshops/Storage.h"
#include "game/data/BlueprintDatabase.h"
#include "game/inventory/CharacterSlot.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "play/ScriptedPlayer.h"
#include "support/Headless.h"

namespace dvplay {
namespace {

using Tally = std::map<int, int>;

int Count(const dv::Item& item) { return item.itemID < 0 ? 0 : std::max(item.itemValue, 1); }

void Tidy(Tally& tally) {
  for (auto it = tally.begin(); it != tally.end();) it = it->second == 0 ? tally.erase(it) : std::next(it);
}

// What lies on the ground, by item.
Tally GroundTally() {
  Tally tally;
  if (const dv::DropItemMngr* drops = dv::DropItemMngr::instance)
    for (const dv::DroppedItem* drop : drops->dropItemScriptPool)
      if (drop && drop->gameObject().activeInHierarchy() && drop->item.itemID >= 0)
        tally[drop->item.itemID] += Count(drop->item);
  return tally;
}

// Everything the player owns or could pick up, by item.
Tally TakeTally() {
  Tally tally = GroundTally();
  auto add = [&](const dv::Item& item) {
    if (item.itemID >= 0) tally[item.itemID] += Count(item);
  };
  if (const dv::Inventory* bag = dv::Inventory::instance) {
    for (const dv::SlotScript* slot : bag->slotScripts) add(slot->item);
    if (bag->backupItem) add(*bag->backupItem);
    if (bag->draggingItem) add(bag->draggedTempItem);  // in the hand, out of its slot
  }
  if (const dv::GameMngr* game = dv::GameMngr::instance; game && game->DV && game->DV->characterWindow)
    for (const dv::CharacterSlot* slot : game->DV->characterWindow->characterSlots)
      if (slot) add(slot->item);
  if (const dv::BuildMngr* build = dv::BuildMngr::instance)
    for (const auto& ref : build->buildObjPool)
      if (const engine::GameObject* object = ref.Get(); object && object->activeInHierarchy())
        if (const dv::Storage* chest = object->GetComponent<dv::Storage>())
          for (const dv::Item& item : chest->Items) add(item);
  Tidy(tally);
  return tally;
}

Tally Change(const Tally& before, const Tally& after) {
  Tally change = after;
  for (const auto& [id, count] : before) change[id] -= count;
  Tidy(change);
  return change;
}

std::string Describe(const Tally& change) {
  std::string text;
  for (const auto& [id, count] : change) text += (text.empty() ? "" : ", ") + std::to_string(count) + " of " + std::to_string(id);
  return text.empty() ? "nothing" : text;
}

// What the presses leave alone: what walks, strikes or leaves the game.
bool LeftOut(const engine::GameObject& object) {
  static const std::set<std::string> kLeft = {"JoyStick", "Btn_Action", "LobbyButton", "ReplayButton", "QuitButton"};
  return kLeft.count(object.name()) > 0;
}

// The pointer targets a person can press.
bool Pressable(const engine::GameObject& object) {
  if (LeftOut(object)) return false;
  if (object.GetComponent<engine::Button>()) return true;
  const auto* image = object.GetComponent<engine::Image>();
  return image && image->raycastTarget;
}

struct PressTotals {
  int presses = 0, drags = 0, crafted = 0, deleted = 0, dropped = 0;
  std::set<std::string> windows;  // the windows seen open
};

// Presses and drags at random over what shows: mostly on elements (a slot, a
// button), sometimes anywhere on the screen. Goes through engine/input only.
class RandomPresses final : public Goal {
 public:
  RandomPresses(uint32_t seed, int presses, PressTotals& totals) : random_(seed), left_(presses), totals_(totals) {}
  std::string_view Name() const override { return "press at random"; }
  bool Wants(const View&) override { return true; }
  void Act(const View& view, Hands& hands) override {
    if (targets_.empty()) Collect();
    if (wait_-- > 0) return;
    if (left_ <= 0) return;
    std::vector<const engine::RectTransform*> shown;
    for (const auto& [rect, object] : targets_)
      if (object.Get() && object.Get()->activeInHierarchy()) shown.push_back(rect);
    NoteWindows();
    auto point = [&]() -> engine::Vector2 {
      if (shown.empty() || Roll(100) < 15)
        return {static_cast<float>(Roll(engine::Screen::width())), static_cast<float>(Roll(engine::Screen::height()))};
      const engine::Rect r = shown[static_cast<size_t>(Roll(static_cast<int>(shown.size())))]->worldRect();
      return {r.x + r.width * (0.2f + 0.6f * Unit()), r.y + r.height * (0.2f + 0.6f * Unit())};
    };
    // Now and then a key turns the player (and steps it), so that another
    // structure's window comes in reach.
    if (Roll(100) < 3) {
      static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                                  engine::KeyCode::D};
      hands.Hold(kKeys[Roll(4)]);
      hands.ReleaseAll();
      wait_ = 2;
      return;
    }
    const engine::Vector2 from = point();
    if (InLeftOut(from)) return;
    --left_;
    ++totals_.presses;
    if (Roll(100) < 25) {
      const engine::Vector2 to = point();
      ++totals_.drags;
      hands.Drag(from, to, 2 + Roll(8));
      wait_ = 12;
    } else {
      hands.Tap(from);
      wait_ = 1 + Roll(4);
    }
    (void)view;
  }
  bool Done() const { return left_ <= 0 && wait_ <= 0; }

 private:
  int Roll(int below) { return below <= 1 ? 0 : static_cast<int>(random_() % static_cast<uint32_t>(below)); }
  float Unit() { return static_cast<float>(random_() % 1000) / 1000.0f; }
  void Collect() {
    for (engine::GameObject* object : engine::World::Get().objects()) {
      auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
      if (!rect) continue;
      if (Pressable(*object)) targets_.emplace_back(rect, object);
      if (LeftOut(*object)) leftOut_.emplace_back(rect, object);
      if (IsWindow(*object)) windows_.emplace_back(rect, object);
    }
  }
  // A random point on the stick or the action button would walk or strike.
  bool InLeftOut(engine::Vector2 at) const {
    for (const auto& [rect, object] : leftOut_) {
      if (!object.Get() || !object.Get()->activeInHierarchy()) continue;
      const engine::Rect r = rect->worldRect();
      if (at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height) return true;
    }
    return false;
  }
  static bool IsWindow(const engine::GameObject& object) {
    static const std::set<std::string> kWindows = {"MainInventory", "CharacterWindow", "BasicCraft", "CraftWindow",
                                                   "FactoryWindow", "StorageWindow", "PauseWindow", "UpgradeWindow",
                                                   "AnvilWindow", "SettingHomeWindow", "GetKeyWindow"};
    return kWindows.count(object.name()) > 0;
  }
  void NoteWindows() {
    for (const auto& [rect, object] : windows_)
      if (object.Get() && object.Get()->activeInHierarchy()) totals_.windows.insert(object.Get()->name());
  }

  std::mt19937 random_;
  int left_, wait_ = 0;
  PressTotals& totals_;
  std::vector<std::pair<const engine::RectTransform*, engine::Ref<engine::GameObject>>> targets_, leftOut_, windows_;
};

// What the fixture hands the player before the presses begin: the stuff of every
// window (resources for the recipes, food, armour, a chest's and a worktable's
// worth), and a worktable and a chest where the player faces them.
void Furnish() {
  dv::Inventory* bag = dv::Inventory::instance;
  ASSERT_NE(bag, nullptr);
  for (const auto& [id, amount] : std::vector<std::pair<int, int>>{
           {5, 60}, {6, 30}, {8, 20}, {9, 20}, {10, 10}, {105, 8}, {106, 6}, {99, 10}, {102, 3}, {87, 5}, {16, 1}, {20, 1}, {7, 8}})
    bag->AddItems(id, amount);
  const dv::GameMngr* game = dv::GameMngr::instance;
  ASSERT_TRUE(game && game->DV && game->DV->playerTr && dv::BuildMngr::instance);
  const engine::Vector3 at = game->DV->playerTr->position();
  const engine::Vector3 front = -game->DV->playerTr->forward();
  const engine::Vector3 side{front.z, 0, -front.x};
  dv::BuildMngr::instance->OnBuildObject(*bag->CopyOfRow(47), at + front * 1.5f);
  dv::BuildMngr::instance->OnBuildObject(*bag->CopyOfRow(48), at + side * 1.5f);
}

class Presses : public dvtest::Headless {};

TEST_F(Presses, RandomPressesAndDragsLoseAndMakeNoItemUnaccounted) {
  int count = 2000;
  if (const char* full = std::getenv("DV_PRESSES")) count = std::max(1, std::atoi(full));
  PressTotals totals;
  RandomPresses* presser = nullptr;

  RunConfig config;
  config.level = 0;
  config.seed = 20;
  config.dataDir = dataDir();
  config.custom = dv::CustomSaveData::DefaultSetting();
  config.custom->deductHunger = config.custom->deductWater = config.custom->deductHeat = 0;
  config.custom->zombieDifficulty = 0;
  config.unharmed = true;
  config.mornings = 1 << 20;
  config.goals = [&] {
    std::vector<std::unique_ptr<Goal>> goals;
    auto goal = std::make_unique<RandomPresses>(20, count, totals);
    presser = goal.get();
    goals.push_back(std::move(goal));
    return goals;
  };

  Tally before, groundBefore;
  std::optional<dv::Item> backupBefore;
  bool furnished = false;
  int unexplained = 0;
  std::string first;
  config.watch = [&](const View& view, EventLog& log) {
    if (!furnished) {
      // After the get-up the player stands still; the presses start once furnished.
      if (view.hpMax <= 0) return true;
      Furnish();
      furnished = true;
      before = TakeTally();
      groundBefore = GroundTally();
      backupBefore = dv::Inventory::instance->backupItem;
      return true;
    }
    const std::optional<dv::Item>& backup = dv::Inventory::instance->backupItem;
    const Tally now = TakeTally(), ground = GroundTally();
    const Tally change = Change(before, now);
    if (!change.empty()) {
      // What the field lets fall (an event's reward, say) comes on the ground alone.
      const bool fell = change == Change(groundBefore, ground) &&
                        std::all_of(change.begin(), change.end(), [](const auto& entry) { return entry.second > 0; });
      if (fell) {
        ++totals.dropped;
        log.Add(view, "dropped on the ground: " + Describe(change));
      }
      const dv::BlueprintDatabase* recipes = engine::OnTagged<dv::BlueprintDatabase>("BlueprintDatabase");
      bool crafted = false;
      for (size_t r = 0; !fell && recipes && r < recipes->blueprints.size() && !crafted; ++r) {
        const dv::Blueprint& recipe = recipes->blueprints[r];
        if (!recipe.finalItem) continue;
        Tally expected{{recipe.finalItem->itemID, 1}};
        for (size_t i = 0; i < recipe.ingredients.size(); ++i) expected[recipe.ingredients[i]] -= recipe.amount[i];
        Tidy(expected);
        if (expected == change) {
          crafted = true;
          ++totals.crafted;
          log.Add(view, "crafted " + recipe.finalItem->itemName);
        }
      }
      // The delete button moves an item to the backup slot: what the slot held
      // before goes (or, adding to a full slot of its kind, what does not fit).
      const bool backupLost = change.size() == 1 && change.begin()->second < 0 && backupBefore &&
                              change.begin()->first == backupBefore->itemID &&
                              -change.begin()->second <= Count(*backupBefore) &&
                              (!backup || backup->itemID != backupBefore->itemID || Count(*backup) == 99);
      if (fell) {
      } else if (!crafted && backupLost) {
        ++totals.deleted;
        log.Add(view, "deleted " + std::to_string(-change.begin()->second) + " of " + std::to_string(change.begin()->first));
      } else if (!crafted) {
        ++unexplained;
        if (first.empty()) first = "frame of press " + std::to_string(totals.presses) + ": " + Describe(change);
        log.Add(view, "unaccounted: " + Describe(change));
      }
    }
    before = now;
    groundBefore = ground;
    backupBefore = backup;
    return !(presser && presser->Done());
  };
  const RunResult run = Play(config);
  EXPECT_TRUE(furnished) << run.log.Text();
  EXPECT_EQ(totals.presses, count) << run.log.Text();
  EXPECT_EQ(unexplained, 0) << first;
  std::string windows;
  for (const std::string& name : totals.windows) windows += " " + name;
  std::printf(
      "presses: %d (%d drags) over %d frames; %d crafted, %d deleted, %d dropped by the field, %d unaccounted; "
      "windows seen:%s\n",
      totals.presses, totals.drags, run.frames, totals.crafted, totals.deleted, totals.dropped, unexplained,
      windows.c_str());
}

}  // namespace
}  // namespace dvplay
