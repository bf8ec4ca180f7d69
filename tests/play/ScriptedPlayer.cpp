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
#include "engine/input/InputSource.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/building/BuildMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/TimeMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/ObjectPool.h"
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

// How often the soak counts what its pools show: every object shown lasts longer
// than a twentieth of a second, and a tree takes several hits to fall, so a fifth
// of a second sees every change of the field's costly pools.
constexpr int kPoolsEveryFrames = 3;
constexpr int kCostlyPoolsEveryFrames = 12;  // a multiple of the above

std::vector<View::Button> FindButtons() {
  std::vector<View::Button> buttons;
  for (engine::GameObject* object : engine::World::Get().objects()) {
    if (!object->activeInHierarchy()) continue;
    auto* button = object->GetComponent<engine::Button>();
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!button || !rect || !button->IsInteractable()) continue;
    const engine::Rect at = rect->worldRect();
    buttons.push_back({object->name(), {at.x + at.width / 2, at.y + at.height / 2}});
  }
  return buttons;
}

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
  return view;
}

// Lets the days go by: what a person does when nothing needs doing.
class WaitGoal final : public Goal {
 public:
  std::string_view Name() const override { return "wait"; }
  bool Wants(const View&) override { return true; }
  void Act(const View&, Hands& hands) override { hands.ReleaseAll(); }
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

// Watches what a person would notice and writes it down.
class Watcher {
 public:
  explicit Watcher(EventLog& log) : log_(log) {}

  void See(const View& view, std::vector<std::string>& saves) {
    if (!view.inGame) return;
    if (!started_) {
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
      log_.Add(view, "hurt to " + Fixed(view.hp, 1) + " of " + Fixed(view.hpMax, 0) + " hp");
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
  // `all` also counts the costly pools.
  void Frame(bool all) {
    int shown = 0;
    ForEachMadeInPlay([&](const engine::GameObject& object) { shown += object.activeInHierarchy(); });
    madeInPlayPeak_ = std::max(madeInPlayPeak_, shown);
    for (size_t p = 0; p < probes_.size(); ++p)
      if (all || !probes_[p].costly) peaks_[p] = std::max(peaks_[p], probes_[p].count().second);
  }
  void Sample(int day, std::vector<PoolSample>& samples) const {
    int held = 0;
    ForEachMadeInPlay([&](const engine::GameObject&) { ++held; });
    samples.push_back({day, "objects made in play", held, 0, madeInPlayPeak_});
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
  int madeInPlayPeak_ = 0;
  std::vector<uint32_t> baseline_;  // generation by slot; 0 for none
};

// The final name of a file the atomic write is about to rename into place.
std::string SavedName(const std::filesystem::path& temporary) {
  std::string name = temporary.filename().string();
  if (!name.empty() && name[0] == '.') name.erase(0, 1);
  if (size_t tmp = name.rfind(".tmp"); tmp != std::string::npos) name.erase(tmp);
  return name;
}

}  // namespace

const std::vector<View::Button>& View::Buttons() const {
  if (!buttons_) buttons_ = FindButtons();
  return *buttons_;
}

const View::Button* View::FindButton(std::string_view name) const {
  for (const Button& button : Buttons())
    if (button.name == name) return &button;
  return nullptr;
}

void Hands::Tap(engine::Vector2 at) {
  engine::InputSource::Play(engine::InputScript().TouchDown(0, at).TouchUp(0));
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
  engine::SetAtomicWriteHookForTests([&](const std::filesystem::path& temporary) {
    saves.push_back(SavedName(temporary));
    result.saved = true;
  });

  // The lobby's hand-over: a new or a continued normal game on the level, or a new
  // custom game with its setting; no start items.
  engine::PlayerPrefs::SetInt(dv::GameMngr::kLoadLevelKey, config.custom ? 2 : config.continueSaved ? 1 : 0);
  if (config.custom)
    dv::SecretPlayerPrefs::SetString(dv::SecretPrefsKey::LastCustomSetting, engine::ToJson(*config.custom));
  engine::PlayerPrefs::SetInt(dv::GameMngr::kBGLevelKey, config.level);
  for (int i = 0; i < 5; ++i) engine::PlayerPrefs::SetInt("AddItem" + std::to_string(i), 0);
  dv::StartGame(config.level);

  Policy policy(DefaultGoals());
  Hands hands;
  Watcher watcher(result.log);
  PoolWatch pools;
  View view;
  int mornings = 0;
  bool keptUnharmed = false;
  std::string_view goal;
  const int maxFrames = config.maxSeconds > 0 ? static_cast<int>(config.maxSeconds / dvapp::kHeadlessStep) : 1 << 30;
  for (int frame = 0; frame < maxFrames; ++frame) {
    engine::FrameLoop::Step(dvapp::kHeadlessStep);
    result.frames = frame + 1;
    const View before = view;
    view = Observe();
    if (!view.inGame) continue;
    if (config.unharmed) {
      // The get-up ends the new game's own protection; from then on it is kept.
      dv::GameMngr* game = dv::GameMngr::instance;
      if (dv::PlayerCtrl* ctrl = game && game->DV ? game->DV->playerCtrl : nullptr) {
        if (!ctrl->noDamage) keptUnharmed = true;
        if (keptUnharmed) ctrl->noDamage = true;
      }
    }
    if (frame == 0) {
      pools.Baseline();
      result.log.Add(view, std::string(config.continueSaved ? "continued" : "new") +
                               (config.custom ? " custom" : "") + " game on level " +
                               std::to_string(config.level) +
                               (dv::GameMngr::instance->loadLevel ? " from its save" : ""));
    }
    watcher.See(view, saves);
    const bool morning = before.inGame && before.night && !view.night;
    if (config.watchPools && (morning || frame % kPoolsEveryFrames == 0))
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
