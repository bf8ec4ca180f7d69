// Random presses and drags over every window the game opens: nothing may crash,
// and no item may appear or vanish unaccounted. Each frame the tally of what the
// bag (with its backup slot and the hand), the equipment, the chests and the
// ground hold is taken, with the structures standing, the coins and rubies (held,
// on the ground and flying to their counters) and the water in the purifiers;
// any change must be one event: a recipe made (at a window, the laboratory or a
// purifier: its ingredients, coins or water gone, its product there), a structure
// upgraded, a tool repaired, dirty water poured into a purifier, a trade at the
// bank, coins changed for a ruby, an item the bag's delete button let go, or what
// the field let fall on the ground (an event's reward). Each one is logged.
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
#include "game/building/workshops/BankSystem.h"
#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/Storage.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/interface/CoinIcon.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/CharacterSlot.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedCoin.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "play/ScriptedPlayer.h"
#include "support/Headless.h"

namespace dvplay {
namespace {

// By item, and beside the items what else a window trades them for.
using Tally = std::map<int, int>;
constexpr int kCoins = -1, kRubies = -2, kPurifierWater = -3;
constexpr int kStanding = 100000;  // + the item: a structure of it standing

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

// Coins and rubies: the balances, what lies on the ground and what flies to the counters.
void AddMoney(Tally& tally) {
  const dv::GameMngr* game = dv::GameMngr::instance;
  if (!game) return;
  tally[kCoins] += game->secretCoin.GetInt();
  tally[kRubies] += game->secretRuby.GetInt();
  if (const dv::DropItemMngr* drops = dv::DropItemMngr::instance) {
    for (const dv::DroppedCoin* pile : drops->dropCoinScriptPool)
      if (pile && pile->gameObject().activeSelf()) tally[kCoins] += pile->amount;
    for (const dv::DroppedCoin* ruby : drops->dropRubyScriptPool)
      if (ruby && ruby->gameObject().activeSelf()) tally[kRubies] += ruby->amount;
  }
  if (const dv::UIMngr* frame = dv::UIMngr::instance) {
    for (const dv::CoinIcon* icon : frame->getCoinIcons)
      if (icon && icon->gameObject().activeSelf() && !icon->added) tally[kCoins] += icon->coinAmount;
    for (const dv::CoinIcon* icon : frame->getRubyIcons)
      if (icon && icon->gameObject().activeSelf() && !icon->added) tally[kRubies] += icon->coinAmount;
  }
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
      if (const engine::GameObject* object = ref.Get(); object && object->activeInHierarchy()) {
        if (const dv::BuildItem* structure = object->GetComponent<dv::BuildItem>())
          ++tally[kStanding + structure->item.itemID];
        if (const dv::Storage* chest = object->GetComponent<dv::Storage>())
          for (const dv::Item& item : chest->Items) add(item);
        // Dirty or clean, the units stay in the purifier until a product takes them.
        if (const dv::Purifier* purifier = object->GetComponent<dv::Purifier>())
          tally[kPurifierWater] += purifier->dirtyWater + purifier->cleanWater;
      }
  AddMoney(tally);
  Tidy(tally);
  return tally;
}

// The changes a window makes at once, each a whole event.
struct Event {
  std::string kind;  // what the totals count it as: "crafted", "sold", ...
  std::string name;  // what the log says
  Tally change;
};

Tally Spent(const std::vector<int>& ingredients, const std::vector<int>& amount) {
  Tally spent;
  for (size_t i = 0; i < ingredients.size() && i < amount.size(); ++i) spent[ingredients[i]] -= amount[i];
  return spent;
}

std::vector<Event> KnownEvents() {
  std::vector<Event> events;
  auto add = [&](std::string kind, std::string name, Tally change) {
    Tidy(change);
    events.push_back({std::move(kind), std::move(name), std::move(change)});
  };
  const auto* recipes = engine::OnTagged<dv::BlueprintDatabase>("BlueprintDatabase");
  const auto* items = engine::OnTagged<dv::ItemDatabase>("ItemDatabase");
  if (recipes) {
    for (const dv::Blueprint& recipe : recipes->blueprints) {
      if (!recipe.finalItem) continue;
      const int made = recipe.finalItem->itemID;
      Tally change = Spent(recipe.ingredients, recipe.amount);
      change[made] += 1;
      add("crafted", "crafted " + recipe.finalItem->itemName, change);
      // A standing structure upgraded to this one pays the same ingredients.
      if (items)
        for (const dv::Item& before : items->items)
          if (before.updateID == made) {
            Tally upgrade = Spent(recipe.ingredients, recipe.amount);
            upgrade[kStanding + before.itemID] -= 1;
            upgrade[kStanding + made] += 1;
            add("upgraded", "upgraded " + before.itemName + " to " + recipe.finalItem->itemName, upgrade);
          }
    }
    for (const dv::Repairprint& repair : recipes->repairPrints)
      if (repair.finalItem) add("repaired", "repaired " + repair.finalItem->itemName, Spent(repair.ingredients, repair.amount));
  }
  if (const auto* lab = engine::OnTagged<dv::LaboratoryDatabase>("BlueprintDatabase"))
    for (const dv::LaboratoryItem& row : lab->blueprints)
      if (row.finalItem) {
        Tally change = Spent(row.ingredients, row.amount);
        change[row.finalItem->itemID] += 1;
        change[kCoins] -= row.buyAmount;
        add("made at the laboratory", "made " + row.finalItem->itemName + " at the laboratory", change);
      }
  if (const auto* purifier = engine::OnTagged<dv::PurifierDatabase>("BlueprintDatabase"))
    for (const dv::PurifierItem& row : purifier->blueprints)
      if (row.finalItem) {
        Tally change = Spent(row.ingredients, row.amount);
        change[row.finalItem->itemID] += 1;
        change[kPurifierWater] -= static_cast<int>(row.finalItem->itemRange);
        add("made at a purifier", "made " + row.finalItem->itemName + " at a purifier", change);
      }
  // A stack of dirty water poured into a purifier: its containers come back empty.
  if (items)
    for (const int dirty : {92, 95})
      for (int count = 1; count <= 99; ++count)
        add("poured into a purifier", "poured " + std::to_string(count) + " of " + std::to_string(dirty) + " into a purifier",
            {{dirty, -count}, {dirty - 1, count},
             {kPurifierWater, count * static_cast<int>(items->items[static_cast<size_t>(dirty)].itemRange)}});
  if (const auto* bank = engine::OnTagged<dv::BankItemDatabase>("BlueprintDatabase"))
    for (const dv::BankItem& row : bank->blueprints) {
      const std::string what = std::to_string(row.amount) + " of " + std::to_string(row.finalItemID);
      add("sold at the bank", "sold " + what + " at the bank", {{row.finalItemID, -row.amount}, {kCoins, row.sellAmount}});
      if (row.buyAmount >= 0)
        add("bought at the bank", "bought " + what + " at the bank", {{row.finalItemID, row.amount}, {kCoins, -row.buyAmount}});
    }
  if (const dv::UIMngr* frame = dv::UIMngr::instance; frame && frame->bankSystem)
    add("changed coins for a ruby", "changed coins for a ruby", {{kCoins, -frame->bankSystem->divideCoinforRuby}, {kRubies, 1}});
  return events;
}

Tally Change(const Tally& before, const Tally& after) {
  Tally change = after;
  for (const auto& [id, count] : before) change[id] -= count;
  Tidy(change);
  return change;
}

std::string Describe(const Tally& change) {
  std::string text;
  for (const auto& [id, count] : change) {
    const std::string what = id == kCoins           ? "coins"
                             : id == kRubies        ? "rubies"
                             : id == kPurifierWater ? "water in purifiers"
                             : id >= kStanding      ? "standing " + std::to_string(id - kStanding)
                                                    : std::to_string(id);
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " of " + what;
  }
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
  int presses = 0, drags = 0, deleted = 0, dropped = 0;
  std::map<std::string, int> events;  // the windows' events, by kind ("crafted", "sold", ...)
  std::set<std::string> windows;      // the windows seen open
};

// Presses and drags at random over what shows: mostly on elements (a slot, a
// button), sometimes anywhere on the screen. Goes through engine/input only.
class RandomPresses final : public Goal {
 public:
  // The steps keep the player within `roam` of `home`, among the structures set round it.
  RandomPresses(uint32_t seed, int presses, PressTotals& totals, engine::Vector3 home = {}, float roam = 0)
      : random_(seed), left_(presses), totals_(totals), home_(home), roam_(roam) {}
  // The presses begin once the fixture has set the game up (the windows that
  // set themselves up shown have hidden again by then).
  void Roam(engine::Vector3 home, float roam) {
    home_ = home;
    roam_ = roam;
    started_ = true;
  }
  std::string_view Name() const override { return "press at random"; }
  bool Wants(const View&) override { return true; }
  void Act(const View& view, Hands& hands) override {
    if (!started_) return;
    if (targets_.empty()) Collect();
    NoteWindows();
    // A key is held a few frames: long enough for the player to read it.
    if (keyFrames_ > 0 && --keyFrames_ == 0) hands.ReleaseAll();
    if (wait_-- > 0) return;
    if (left_ <= 0) return;
    std::vector<const engine::RectTransform*> shown;
    for (const auto& [rect, object] : targets_)
      if (object.Get() && object.Get()->activeInHierarchy()) shown.push_back(rect);
    auto point = [&]() -> engine::Vector2 {
      if (shown.empty() || Roll(100) < 15)
        return {static_cast<float>(Roll(engine::Screen::width())), static_cast<float>(Roll(engine::Screen::height()))};
      const engine::Rect r = shown[static_cast<size_t>(Roll(static_cast<int>(shown.size())))]->worldRect();
      return {r.x + r.width * (0.2f + 0.6f * Unit()), r.y + r.height * (0.2f + 0.6f * Unit())};
    };
    // Now and then a key turns the player (and steps it), so that another
    // structure's window comes in reach; a player that has strayed steps back.
    if (Roll(100) < 3) {
      // W and S step along -z and +z, D and A along -x and +x.
      static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::W, engine::KeyCode::A, engine::KeyCode::S,
                                                  engine::KeyCode::D};
      int key = Roll(4);
      const float dx = view.playerAt.x - home_.x, dz = view.playerAt.z - home_.z;
      if (roam_ > 0 && dx * dx + dz * dz > roam_ * roam_)
        key = std::abs(dx) > std::abs(dz) ? (dx > 0 ? 3 : 1) : (dz > 0 ? 0 : 2);
      hands.Hold(kKeys[key]);
      keyFrames_ = 2 + Roll(8);
      wait_ = keyFrames_ + 1;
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
  }
  bool Done() const { return left_ <= 0 && wait_ <= 0 && keyFrames_ <= 0; }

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
                                                   "AnvilWindow", "SettingHomeWindow", "GetKeyWindow", "BankWindow",
                                                   "LaboratoryWindow", "PurifierWindow"};
    return kWindows.count(object.name()) > 0;
  }
  void NoteWindows() {
    for (const auto& [rect, object] : windows_)
      if (object.Get() && object.Get()->activeInHierarchy()) totals_.windows.insert(object.Get()->name());
  }

  std::mt19937 random_;
  int left_, wait_ = 0, keyFrames_ = 0;
  bool started_ = false;
  PressTotals& totals_;
  engine::Vector3 home_;
  float roam_;
  std::vector<std::pair<const engine::RectTransform*, engine::Ref<engine::GameObject>>> targets_, leftOut_, windows_;
};

// What the fixture hands the player before the presses begin: the stuff of every
// window (resources for the recipes, upgrades and the laboratory, food, armour,
// dirty water for a purifier, a worn axe for the anvil, coins for the bank), and
// round the player a structure of every window, each near enough that a step or
// a turn brings another's button up: a worktable, a chest with items in it, a
// tent, a purifier, a factory, a bank, a laboratory, an anvil and a wall.
constexpr float kRing = 1.8f, kRoam = 0.6f;

void Furnish() {
  dv::Inventory* bag = dv::Inventory::instance;
  dv::GameMngr* game = dv::GameMngr::instance;
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(game && game->DV && game->DV->playerTr && dv::BuildMngr::instance);
  for (const auto& [id, amount] : std::vector<std::pair<int, int>>{{5, 60},  {6, 30},  {8, 20},  {9, 20},  {10, 50},
                                                                   {11, 20}, {12, 8},  {13, 6},  {105, 8}, {106, 6},
                                                                   {99, 10}, {102, 3}, {87, 5},  {16, 1},  {20, 1},
                                                                   {7, 8},   {92, 4},  {91, 2},  {30, 1}})
    bag->AddItems(id, amount);
  for (dv::SlotScript* slot : bag->slotScripts)
    if (slot->item.itemID == 30) slot->item.curDur = slot->item.durability / 4;
  game->UpdateCoinAmount(5000);

  const engine::Vector3 at = game->DV->playerTr->position();
  constexpr int kStructures[] = {47, 48, 45, 49, 51, 52, 53, 119, 60};
  constexpr int kCount = static_cast<int>(std::size(kStructures));
  for (int i = 0; i < kCount; ++i) {
    const float angle = 2 * engine::PI * (static_cast<float>(i) + 0.5f) / kCount;
    const engine::Vector3 place = at + engine::Vector3{std::sin(angle), 0, std::cos(angle)} * kRing;
    engine::GameObject* placed = dv::BuildMngr::instance->ReturnOnBuildObject(*bag->CopyOfRow(kStructures[i]), place, 0);
    if (dv::Storage* chest = placed ? placed->GetComponent<dv::Storage>() : nullptr) {
      chest->ForceSetSlot(0, *bag->CopyOfRow(9));
      dv::Item wood = *bag->CopyOfRow(5);
      wood.itemValue = 12;
      chest->ForceSetSlot(3, wood);
      chest->ForceSetSlot(5, *bag->CopyOfRow(87));
    }
  }
}

class Presses : public dvtest::Headless {};

TEST_F(Presses, RandomPressesAndDragsLoseAndMakeNoItemUnaccounted) {
  // A paused game takes presses on its pause window only (the windows under its
  // cover among them), so the count leaves room for the pauses the presses find.
  int count = 3000;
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
  std::vector<Event> events;
  bool furnished = false;
  int unexplained = 0;
  std::string first;
  config.watch = [&](const View& view, EventLog& log) {
    if (!furnished) {
      // After the get-up the player stands still; the presses start once furnished.
      if (view.hpMax <= 0) return true;
      Furnish();
      furnished = true;
      presser->Roam(view.playerAt, kRoam);
      events = KnownEvents();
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
      const auto event = std::find_if(events.begin(), events.end(), [&](const Event& e) { return e.change == change; });
      // The delete button moves an item to the backup slot: what the slot held
      // before goes (or, adding to a full slot of its kind, what does not fit).
      const bool backupLost = change.size() == 1 && change.begin()->second < 0 && backupBefore &&
                              change.begin()->first == backupBefore->itemID &&
                              -change.begin()->second <= Count(*backupBefore) &&
                              (!backup || backup->itemID != backupBefore->itemID || Count(*backup) == 99);
      if (fell) {
        ++totals.dropped;
        log.Add(view, "dropped on the ground: " + Describe(change));
      } else if (event != events.end()) {
        ++totals.events[event->kind];
        log.Add(view, event->name);
      } else if (backupLost) {
        ++totals.deleted;
        log.Add(view, "deleted " + std::to_string(-change.begin()->second) + " of " + std::to_string(change.begin()->first));
      } else {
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
  // Every structure set round the player has had its window open.
  for (const char* window : {"CraftWindow", "StorageWindow", "SettingHomeWindow", "PurifierWindow", "FactoryWindow",
                             "BankWindow", "LaboratoryWindow", "AnvilWindow", "UpgradeWindow"})
    EXPECT_TRUE(totals.windows.count(window)) << window << " never opened";
  std::string windows, made;
  for (const std::string& name : totals.windows) windows += " " + name;
  for (const auto& [kind, times] : totals.events) made += std::to_string(times) + " " + kind + ", ";
  std::printf(
      "presses: %d (%d drags) over %d frames; %s%d deleted, %d dropped by the field, %d unaccounted; "
      "windows seen:%s\n",
      totals.presses, totals.drags, run.frames, made.c_str(), totals.deleted, totals.dropped, unexplained,
      windows.c_str());
}

}  // namespace
}  // namespace dvplay
