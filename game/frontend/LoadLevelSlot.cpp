/*
 * Shows one save record as a slot and turns a press and release into loading that game. FirstRun
 * finds the parts, then SetLevelUI fetches the record at the slot's index, has StateOf judge it
 * and sets pictures and texts to match. The resulting saved flag decides in OnPointerUp between
 * GameLoad and the error sound, so SetLevelUI must run again when the record or the index changes.
 */
#include "game/frontend/LoadLevelSlot.h"

#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/LoadLevelWindow.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"

namespace dv {
namespace {

// A missing child gives an empty reference, which the users test before they touch it.
template <class T>
engine::Ref<T> Part(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return t ? engine::Ref<T>(t->gameObject().GetComponent<T>()) : engine::Ref<T>();
}

engine::Ref<engine::GameObject> PartObject(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
}

void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.Get()) t->text = std::move(text);
}

}  // namespace

void LoadLevelSlot::FirstRun() {
  if (ran_) return;
  ran_ = true;
  loadLevelWindow = engine::OnTagged<LoadLevelWindow>("NaturalMngr");
  engine::Transform& t = transform();
  onImage = PartObject(t, "LevelBox");
  offImage = PartObject(t, "EmptyLevel");
  rejectObj = PartObject(t, "Rejected");
  SetShown(rejectObj, false);
  actorImage = Part<engine::Image>(t, "LevelBox/ActorImage");
  dayText = Part<engine::Text>(t, "Text_Day");
  timeText = Part<engine::Text>(t, "Text_Day/Text_Time");
  coinText = Part<engine::Text>(t, "Text_Day/Text_Score");
}

// An unsaved record is empty whatever its other fields hold, so that test comes first. A level of
// -1 fits every slot: in slot 3, a record of level 2 is rejected, one of level -1 or 3 is
// accepted.
LoadLevelSlot::State LoadLevelSlot::StateOf(const SaveData& record, int level) {
  if (!record.saved) return State::Empty;
  if (record.modeType > 0 || (record.levelIndex != -1 && record.levelIndex != level)) return State::Rejected;
  return State::Saved;
}

void LoadLevelSlot::SetLevelUI() {
  const SaveDataMngr* store = SaveDataMngr::instance;
  const bool inStore = store && index >= 0 && static_cast<size_t>(index) < store->SaveDataList.size();
  // Used when there is no store or the index lies outside its list; it is declared here because
  // the reference below may refer to it until the method ends.
  const SaveData empty;
  const SaveData& record = inStore ? store->SaveDataList[static_cast<size_t>(index)] : empty;
  const State state = StateOf(record, index);
  saved = state == State::Saved;
  SetShown(onImage, saved);
  // A rejected slot also gets the empty picture, with the rejection mark shown as well.
  SetShown(offImage, !saved);
  SetShown(rejectObj, state == State::Rejected);
  // The time and coin texts are children of the day text, so switching this one object shows or
  // hides all three.
  engine::GameObject* texts = dayText ? &dayText->gameObject() : nullptr;
  if (texts) texts->SetActive(saved);
  if (!saved) return;
  if (engine::Image* picture = actorImage.Get(); picture && ActorDatabase::instance) {
    // A character the table does not have shows the first one.
    const Actor* actor = ActorDatabase::instance->ActorAt(record.actorIndex);
    if (!actor) actor = ActorDatabase::instance->ActorAt(0);
    if (actor) picture->sprite = actor->actorIcon;
  }
  SetText(dayText, engine::FormatInt(record.dayCount));
  SetText(coinText, engine::FormatInt(record.totalCoin));
  // The cast drops a fraction of a second: 59.9 reads "0 : 0 : 59".
  SetText(timeText, SurvivalTimeText(static_cast<int>(record.time)));
}

void LoadLevelSlot::OnPointerDown(const engine::PointerEventData& /*eventData*/) { pressed_ = true; }

void LoadLevelSlot::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
  // A release counts only after a press on this same slot, and clearing the flag lets one press
  // act once.
  if (!pressed_) return;
  pressed_ = false;
  LobbySoundMngr* sound = loadLevelWindow ? loadLevelWindow->soundMngr : nullptr;
  // Covers empty and rejected slots alike.
  if (!saved) {
    if (sound) sound->ErrorSound();
    return;
  }
  if (sound) sound->ButtonDownSound();
  if (loadLevelWindow) loadLevelWindow->GameLoad(index);
}

}  // namespace dv
