/*
 * Offers the player a reward for watching an advertisement and hands it out. Routines wait, check
 * the state again and call CallShowPopupButton, which sets eventType and drains a bar on the
 * button. A click stops play and calls for the ad, whose answer comes back through
 * SuccessAd_PopupEvent or FailAd_PopupEvent. onPopup guards the one offer on show, while eventing
 * marks a pet's visit, which has its own bar. GiveSupplyBox hands out a box's contents and may
 * start such a visit.
 */
#include "game/world/PopupEventMngr.h"

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PetAIBase.h"
#include "game/services/OvaroAdsScript.h"
#include "game/world/CaveMngr.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

namespace feedback = NaturalFeedback;
using engine::Random;
using engine::Vector3;

// The draws give up after this many and the candidates are then scanned in order.
constexpr int kDrawLimit = 10000;
constexpr int kFailMessage = 26;
constexpr int kStarVanishEffect = 30, kPetHeartEffect = 53;

// The ray starts at height 5 and ends at -1. The hit itself must carry the DIRT tag, so a point
// where the ray meets some other collider is refused.
bool AboveGround(int x, int z) {
  const auto hit = engine::Physics::Raycast({static_cast<float>(x), 5.0f, static_cast<float>(z)}, {0, -1, 0}, 6.0f);
  return hit && hit->collider && hit->tag() == "DIRT";
}

bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeSelf(); }
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void Fill(const engine::Ref<engine::Image>& bar, float amount) {
  if (engine::Image* image = bar.Get()) image->SetFillAmount(amount);
}

GameMngr::Zone CurZone() { return GameMngr::instance ? GameMngr::instance->curZone : GameMngr::Zone::Field; }

void Log(std::string_view event) {
  if (OvaroAdsScript* ads = OvaroAdsScript::instance) ads->AnalyticsLogEvent(event);
}

void Drop(int id, const Vector3& at) {
  if (DropItemMngr* drops = DropItemMngr::instance) drops->DropItem(id, at);
}

// Empties `bar` over `limit` seconds of play while `running` holds; `done` when
// the time is up.
engine::Routine DrainBar(engine::Ref<engine::Image> bar, float limit, std::function<bool()> running,
                         std::function<void()> done) {
  float left = limit;
  // Tested before each step: once `running` turns false the routine ends without calling `done`
  // and leaves the bar as it was. With a limit of 5, the bar stands at 3 / 5 = 0.6 after 2 s.
  while (running()) {
    // Scaled time: the bar waits while play is stopped.
    left -= engine::Time::deltaTime;
    if (left <= 0) {
      Fill(bar, 0);
      done();
      co_return;
    }
    Fill(bar, left / limit);
    co_await engine::NextFrame{};
  }
}

}  // namespace

void PopupEventMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  if (engine::GameObject* button = eventBtnObj.Get()) eventBtnWindow = button->GetComponent<WindowOnOff>();
  Show(eventBtnObj, false);
  Show(eventingIconObj, false);
  SetTotalEventInfo();
  if (OvaroAdsScript* ads = OvaroAdsScript::instance)
    ads->SetFeature(
        AdState::PopupEvent, *this, [this] { SuccessAd_PopupEvent(); }, [this] { FailAd_PopupEvent(); });
  const GameMngr* game = GameMngr::instance;
  if (game && !game->defaultGame && !game->loadLevel) StartRoutine("StateEvent_CustomStart", StateEvent_CustomStart());
}

// Each row is an item id and a number. For the plain and special items the number sizes a DropRun;
// for weapons it becomes the itemValue of a single stack. The draws in GiveSupplyBox and CallPet
// use the table lengths 7, 9, 9, 5 and 5 as literals, so a longer or shorter table needs its draw
// changed too.
void PopupEventMngr::SetTotalEventInfo() {
  eventList_Item = {{{5, 6}, {6, 6}, {8, 6}, {9, 4}, {10, 4}, {11, 4}, {12, 4}}};
  eventList_SpecialItem = {{{109, 4}, {110, 2}, {93, 2}, {98, 2}, {112, 2}, {13, 2}, {14, 2}, {15, 2}, {126, 8}}};
  eventList_Weapon = {{{115, 2}, {134, 1}, {162, 15}, {163, 30}, {164, 30}, {165, 8}, {166, 5}, {167, 5}, {168, 4}}};
  eventList_Structure = {173, 172, 169, 170, 171};
  eventList_Pet = {24, 25, 26, 30, 31};
}

Vector3 PopupEventMngr::PlayerPosition() const {
  return DV && DV->playerTr ? DV->playerTr->position() : Vector3(0.0f);
}

// ---- the offers ----

engine::Routine PopupEventMngr::StateEvent_CustomStart() {
  co_await engine::Seconds{Random::Range(4.0f, 8.0f)};
  if (!onPopup) CallShowPopupButton(PopupEventType::CustomStart);
}

void PopupEventMngr::CallStartPopupEvent() {
  // A wait already under way counts too, so a second call can't restart it.
  if (onPopup || eventing || IsRoutineRunning("CountingEvent")) return;
  if (Random::Range(0, 101) < eventPer) StartRoutine("CountingEvent", CountingEvent());
}

engine::Routine PopupEventMngr::CountingEvent() {
  co_await engine::Seconds{Random::Range(callEventNextTime.x, callEventNextTime.y)};
  // Up to 100 s have passed by now, so zone, offer and visit are checked again; if one doesn't
  // fit, this offer is dropped, not put off.
  if (CurZone() == GameMngr::Zone::Field && !onPopup && !eventing) CallShowPopupButton(PopupEventType::SupplyBox);
}

engine::Routine PopupEventMngr::StateEvent_CaveLight() {
  if (onPopup || Shown(fireflysObj)) co_return;
  if (Random::Range(0, 101) >= caveLightPer) co_return;
  co_await engine::Seconds{Random::Range(2.0f, 10.0f)};
  if (!onPopup && CurZone() == GameMngr::Zone::Cave && !Shown(fireflysObj))
    CallShowPopupButton(PopupEventType::CaveLight);
}

engine::Routine PopupEventMngr::StateEvent_AddCaveTime() {
  if (onPopup) co_return;
  const CaveMngr* cave = DV ? DV->caveMngr : nullptr;
  // A cave with longTimeCave set skips the draw, so only the check after the wait can still stop
  // its offer.
  if (!(cave && cave->longTimeCave) && Random::Range(0, 101) >= caveTimePer) co_return;
  co_await engine::Seconds{Random::Range(2.0f, 8.0f)};
  if (!onPopup && CurZone() == GameMngr::Zone::Cave) CallShowPopupButton(PopupEventType::CaveTime);
}

void PopupEventMngr::StateEvent_OffCaveLight() {
  if (Shown(fireflysObj)) Show(fireflysObj, false);
}

void PopupEventMngr::CallShowPopupButton(PopupEventType type) {
  if (onPopup) return;
  eventType = type;
  onPopup = true;
  const int index = static_cast<int>(type);
  // Types 1 to 4 map to sprites 0 to 3, so a new type needs its own sprite and a wider test here.
  if (index >= 1 && index <= 4)
    if (engine::Image* icon = btnIcon.Get()) icon->sprite = btnSprites[static_cast<size_t>(index - 1)];
  // After a click the last offer's drain may still be waiting for its next frame; it would find
  // onPopup true again and shrink the same bar alongside the new one.
  StopRoutine("ShowPopupButton");
  StartRoutine("ShowPopupButton", ShowPopupButton());
}

engine::Routine PopupEventMngr::ShowPopupButton() {
  feedback::ForceSound("throwShuriken");
  Fill(btnLoadingBar, 1);
  Show(eventBtnObj, true);
  // An offer made while the last one's button still closes keeps its button.
  if (WindowOnOff* window = eventBtnWindow.Get()) window->Reopen();
  co_await DrainBar(btnLoadingBar, Random::Range(5.0f, 10.0f), [this] { return onPopup; }, [this] {
    // Reached only when the bar runs out: a click clears onPopup first, and the drain then stops
    // without this closing step.
    onPopup = false;
    if (WindowOnOff* window = eventBtnWindow.Get())
      window->CloseAnimation();
    else
      Show(eventBtnObj, false);
  });
}

void PopupEventMngr::EventButtonClick() {
  if (!onPopup) return;
  onPopup = false;
  Show(eventBtnObj, false);
  OvaroAdsScript* ads = OvaroAdsScript::instance;
  // Another advertisement is playing: this offer is lost.
  if (!ads || ads->cfPlay) return;
  // Play stops only once the ad is called for. Either answer sets the scale back to 1, but an
  // offer lost above gets no answer that would do so.
  engine::Time::timeScale = 0;
  ads->CallShowAd(AdState::PopupEvent);
}

void PopupEventMngr::SuccessAd_PopupEvent() {
  engine::Time::timeScale = 1;
  const PopupEventType type = eventType;
  // Cleared before the grant, so a second answer for the same offer falls to None and gives
  // nothing.
  eventType = PopupEventType::None;
  switch (type) {
    case PopupEventType::CustomStart:
      if (DropItemMngr* drops = DropItemMngr::instance) drops->DropItem(std::vector<int>{116, 117, 118});
      Log("Ads_PopUp_CustomStart");
      feedback::ForceSound("openRedBox");
      break;
    case PopupEventType::CaveLight:
      if (CurZone() == GameMngr::Zone::Cave)
        if (engine::GameObject* flies = fireflysObj.Get()) {
          flies->transform().SetPosition(SearchPosOutCamera(false).value_or(PlayerPosition()));
          flies->SetActive(true);
          feedback::ForceSound("openRedBox");
          feedback::ForceSound("whiteAnts");
        }
      Log("Ads_PopUp_CaveLight");
      break;
    case PopupEventType::CaveTime:
      if (DV && DV->caveMngr) DV->caveMngr->AddLimitTime(60);
      feedback::Sound("UpgradeSound");
      Log("Ads_PopUp_CaveTime");
      break;
    case PopupEventType::SupplyBox:
      if (engine::GameObject* box = supplyBoxObj.Get()) {
        box->transform().SetPosition(SearchEmptyPosNearPlayer());
        box->SetActive(true);
      }
      Log("Ads_PopUp_SupplyBox");
      break;
    case PopupEventType::None:
      break;
  }
}

void PopupEventMngr::FailAd_PopupEvent() {
  engine::Time::timeScale = 1;
  eventType = PopupEventType::None;
  if (MessageMngr* messages = MessageMngr::instance) messages->ShowMessage(kFailMessage);
}

// ---- the supply box ----

void PopupEventMngr::DropRun(int id, int amount, const Vector3& pos) const {
  // An amount of 6 gives the bounds [3, 7). The limit is drawn again on each pass, so 3 drops are
  // certain, a fourth needs a draw above 3, and 6 is the most; long runs are rarer than with one
  // draw up front.
  const auto [low, high] = RunBounds(amount);
  for (int i = 0; i < Random::Range(low, high); ++i) Drop(id, pos);
}

void PopupEventMngr::GiveSupplyBox(const Vector3& pos) { GiveSupplyBox(pos, Random::Range(0, 1001)); }

// Of the 1001 draws, 0 to 79 bring a pet, 80 to 159 a structure, 160 to 359 a weapon and the other
// 641 resources. A given `a` fixes the kind, while the row within it is still drawn at random.
void PopupEventMngr::GiveSupplyBox(const Vector3& pos, int a) {
  if (a < 80) {
    CallPet(pos);
    return;
  }
  if (a < 160) {
    Drop(eventList_Structure[static_cast<size_t>(Random::Range(0, 5))], pos);
  } else if (a < 360) {
    const auto& row = eventList_Weapon[static_cast<size_t>(Random::Range(0, 9))];
    const ItemDatabase* table = DropItemMngr::instance ? DropItemMngr::instance->database : nullptr;
    if (table && row[0] >= 0 && static_cast<size_t>(row[0]) < table->items.size()) {
      // Works on a copy, so setting itemValue leaves the table's entry as it was. The row {163,
      // 30} thus makes one drop with a value of 30, not 30 drops.
      Item stack = table->items[static_cast<size_t>(row[0])];
      stack.itemValue = row[1];
      DropItemMngr::instance->DropItem(std::move(stack), pos);
    }
  } else {
    const auto& row = eventList_Item[static_cast<size_t>(Random::Range(0, 7))];
    // Two runs of the same row: {5, 6} gives 3 to 6 pieces each time, 6 to 12 in all.
    DropRun(row[0], row[1], pos);
    DropRun(row[0], row[1], pos);
    if (Random::Range(0, 101) <= 74) {
      const auto& extra = eventList_SpecialItem[static_cast<size_t>(Random::Range(0, 9))];
      DropRun(extra[0], extra[1], pos);
    }
  }
  feedback::Sound3D("openRedBox", pos);
}

// ---- the visiting pet ----

void PopupEventMngr::CallPet(const Vector3& pos) {
  // While this is set CallStartPopupEvent starts no wait, and one that ends meanwhile makes no
  // offer.
  eventing = true;
  feedback::Effect(kPetHeartEffect, {pos.x, 1, pos.z});
  const int id = eventList_Pet[static_cast<size_t>(Random::Range(0, 5))];
  const Pet* row = PetHatDatabase::instance ? PetHatDatabase::instance->PetAt(id) : nullptr;
  const Vector3 at = SearchPosOutCamera(true).value_or(PlayerPosition());
  // The last visitor, hidden since it left, comes again when it is the same pet;
  // another pet replaces it, so visits never pile up objects.
  engine::GameObject* pet = popupPet.Get();
  PetAIBase* ai = pet ? pet->GetComponent<PetAIBase>() : nullptr;
  // A visitor without a PetAIBase can't show which pet it is, so it is replaced as well.
  if (pet && !(ai && ai->pet.petID == id)) {
    engine::Destroy(pet);
    pet = nullptr;
  }
  if (!pet && row && row->petModel) {
    pet = engine::Resources::Instantiate(row->petModel, at, engine::QuaternionIdentity());
    popupPet = pet;
  }
  if (pet) {
    pet->transform().SetPosition(at);
    pet->SetActive(true);
    ai = pet->GetComponent<PetAIBase>();
    if (!ai) ai = pet->AddComponent<PetAIBase>();
    ai->SetEnabled(true);
    ai->StartSet(id, false);
  }
  feedback::ForceSound("openRedBox");
  // An older countdown would still find eventing true and drain the same bar, ending the new visit
  // early.
  StopRoutine("EventingTimeCount");
  StartRoutine("EventingTimeCount", EventingTimeCount(Random::Range(270.0f, 360.0f)));
}

engine::Routine PopupEventMngr::EventingTimeCount(float Sec) {
  Fill(eventingLoadingBar, 1);
  Show(eventingIconObj, true);
  co_await DrainBar(eventingLoadingBar, Sec, [this] { return eventing; }, [this] { FinishEvent(); });
}

void PopupEventMngr::FinishEvent() {
  eventing = false;
  Show(eventingIconObj, false);
  // The effect needs the pet's position while it is still on show. The pet is hidden and not
  // destroyed, so CallPet can bring it back.
  if (engine::GameObject* pet = popupPet.Get(); pet && pet->activeSelf()) {
    feedback::Effect(kStarVanishEffect, pet->transform().position());
    pet->SetActive(false);
  }
}

// ---- the searches ----

std::optional<Vector3> PopupEventMngr::SearchPosOutCamera(bool emptyCheck) const {
  const Vector3 player = PlayerPosition();
  const int px = engine::RoundToInt(player.x), pz = engine::RoundToInt(player.z);
  for (int attempt = 0; attempt < kDrawLimit; ++attempt) {
    int x = 0, z = 0;
    // Picks the axis that gets the distance of 11 to 19; the other coordinate stays within -20 to
    // +19 of the player. For a player at (3, 4), a = 12 and s = 70 give x = 3 - 12 = -9, with z
    // anywhere from -16 to 23.
    if (Random::Range(0, 101) < 50) {
      const int a = Random::Range(11, 20);
      const int s = Random::Range(0, 101);
      z = Random::Range(pz - 20, pz + 20);
      x = s < 50 ? px + a : px - a;
    } else {
      x = Random::Range(px - 20, px + 20);
      const int a = Random::Range(11, 20);
      const int s = Random::Range(0, 101);
      z = s < 50 ? pz + a : pz - a;
    }
    if (!emptyCheck || AboveGround(x, z)) return Vector3(x, 0, z);
  }
  // Reached only with emptyCheck, as the first draw is returned without it. The scan covers the
  // same 9 distances, 40 offsets and 4 sides as the draws, so an empty result means that no
  // candidate passed.
  for (int a = 11; a < 20; ++a)
    for (int along = -20; along < 20; ++along)
      for (const auto& [x, z] : {std::pair{px + a, pz + along}, std::pair{px - a, pz + along},
                                 std::pair{px + along, pz + a}, std::pair{px + along, pz - a}})
        if (AboveGround(x, z)) return Vector3(x, 0, z);
  return std::nullopt;
}

Vector3 PopupEventMngr::SearchEmptyPosNearPlayer() const {
  const Vector3 player = PlayerPosition();
  const int px = engine::RoundToInt(player.x), pz = engine::RoundToInt(player.z);
  const NaturalMngr* field = NaturalMngr::instance;
  if (field && CurZone() == GameMngr::Zone::Field) {
    const int m = field->mapSize;
    // Sixteen tries with offsets of -5 to 4. The map bounds come first, so the tile check sees
    // only points strictly inside them; if all tries fail, the player's own tile is returned
    // without being checked.
    for (int i = 0; i < 16; ++i) {
      const int x = px + Random::Range(-5, 5);
      const int z = pz + Random::Range(-5, 5);
      if (-m < x && x < m && -m < z && z < m &&
          field->CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z)))
        return Vector3(x, 0, z);
    }
  }
  return Vector3(px, 0, pz);
}

}  // namespace dv
