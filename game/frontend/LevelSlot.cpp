/*
 * Fills the level cards and start-item toggles of the new-game window. FirstRun finds the child
 * parts by path and has to come before the calls that show them, as the references are empty until
 * then. SetLevelUI reads the lock, the best scores and the save store, and leaves the lock state
 * for UnselectAction to pick a ribbon by. A click is handed to the window's ChoiceLevel with the
 * card's index.
 */
#include "game/frontend/LevelSlot.h"

#include <string>

#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/LobbyManager.h"

namespace dv {
namespace {

// Gives null for a path the card does not have; the users test each reference, so a card without
// that part still works.
engine::GameObject* Part(const engine::Transform& card, const char* path) {
  engine::Transform* t = card.Find(path);
  return t ? &t->gameObject() : nullptr;
}

template <class T>
T* PartComponent(const engine::Transform& card, const char* path) {
  engine::GameObject* go = Part(card, path);
  return go ? go->GetComponent<T>() : nullptr;
}

// A stored whole number; anything else (unset, damaged) is 0.
int StoredInt(const std::string& key) { return ParseDecimalInt(SecretPlayerPrefs::GetString(key, "0")).value_or(0); }

// Without a store, or with a level outside its list, nothing counts as saved. The sign is tested
// before the cast, which would turn -1 into a huge index.
bool SlotSaved(int level) {
  const SaveDataMngr* store = SaveDataMngr::instance;
  return store && level >= 0 && static_cast<size_t>(level) < store->SaveDataList.size() &&
         store->SaveDataList[static_cast<size_t>(level)].saved;
}

}  // namespace

// 3725 seconds give "1 : 2 : 5".
std::string SurvivalTimeText(int seconds) {
  return engine::FormatInt(seconds / 3600) + " : " + engine::FormatInt(seconds % 3600 / 60) + " : " +
         engine::FormatInt(seconds % 60);
}

void LevelSlot::FirstRun() {
  if (ran_) return;
  ran_ = true;
  if (engine::GameObject* group = engine::Find("LevelGroup")) choiceLevelWindow = group->GetComponent<ChoiceLevelWindow>();
  // The guard above matters here: 30 minutes become 1800 seconds, and a second run would make them
  // 108000.
  maxTime *= 60;
  const engine::Transform& card = transform();
  titleRibbon = PartComponent<engine::Image>(card, "Title_Ribbon");
  lockUIObj = Part(card, "LockGroup");
  starParentObj = Part(card, "Stars_Gray");
  starObj = PartComponent<engine::Image>(card, "Stars_Gray/Stars_Yellow");
  dayText = PartComponent<engine::Text>(card, "Stars_Gray/Text_Day");
  timeText = PartComponent<engine::Text>(card, "Stars_Gray/Text_Price");
  selectBorder = Part(card, "Image_Border");
  saveIcon = Part(card, "Stars_Gray/Icon_Save");
  const char* icons[] = {"ResourcesIcon/RIconBack_Heat/RIcon_Heat", "ResourcesIcon/RIconBack_Tree/RIcon_Tree",
                         "ResourcesIcon/RIconBack_Stone/RIcon_Stone", "ResourcesIcon/RIconBack_Water/RIcon_Water",
                         "ResourcesIcon/RIconBack_Zombie/RIcon_Zombie"};
  for (size_t i = 0; i < resourcesIcons.size(); ++i) resourcesIcons[i] = Part(card, icons[i]);
}

void LevelSlot::OnPointerClick(const engine::PointerEventData&) {
  if (choiceLevelWindow) choiceLevelWindow->ChoiceLevel(index);
}

void LevelSlot::SetLevelUI() {
  // Cards 1 to 3 stay locked until their key holds a number other than 0, so an unset or damaged
  // value locks them. Other indexes have no lock.
  locked = index >= 1 && index <= 3 && StoredInt(SecretPrefsKey::BGLocked + engine::FormatInt(index)) == 0;
  SetShown(starParentObj, !locked);
  SetShown(lockUIObj, locked);
  if (!locked) ShowScore();
  for (const auto& icon : resourcesIcons) SetShown(icon, !locked);
  // The icon lies under Stars_Gray, so a locked card hides it together with that parent.
  SetShown(saveIcon, SlotSaved(index));
}

void LevelSlot::ShowScore() {
  const std::string digit = engine::FormatInt(index);
  if (engine::Text* t = dayText.Get()) t->text = SecretPlayerPrefs::GetString(SecretPrefsKey::LevelDay + digit, "0");
  // A damaged or negative best time counts as none.
  timeScore = std::max(0, StoredInt(SecretPrefsKey::LevelTime + digit));
  _hours = timeScore / 3600;
  _minute = timeScore % 3600 / 60;
  _second = timeScore % 60;
  if (engine::Text* t = timeText.Get()) t->text = SurvivalTimeText(timeScore);
  // The bar is the share of the full time: 450 of 1800 seconds fill 0.25. A time at or above the
  // maximum fills it, and so does a maximum of 0, which avoids dividing by zero.
  if (engine::Image* stars = starObj.Get())
    stars->SetFillAmount(maxTime > 0 && timeScore < maxTime ? static_cast<float>(timeScore) / static_cast<float>(maxTime) : 1.0f);
}

void LevelSlot::SelectAction() {
  if (engine::Image* ribbon = titleRibbon.Get(); ribbon && choiceLevelWindow) ribbon->sprite = choiceLevelWindow->titleRibbons[0];
  SetShown(selectBorder, true);
}

// Ribbon 0 marks the chosen card, 1 an open one and 2 a locked one. The lock state starts as true,
// so SetLevelUI has to run first for an open card.
void LevelSlot::UnselectAction() {
  if (engine::Image* ribbon = titleRibbon.Get(); ribbon && choiceLevelWindow)
    ribbon->sprite = choiceLevelWindow->titleRibbons[locked ? 2 : 1];
  SetShown(selectBorder, false);
}

// Hides the mark without clearing the selected flag, so it belongs before the first SelectAction.
// The guard keeps a later Start from hiding the mark of an item already chosen.
void AddItemSlot::FirstRun() {
  if (ran_) return;
  ran_ = true;
  if (engine::Transform* t = transform().Find("AddItem_Yellow")) selectImage = &t->gameObject();
  if (engine::Transform* t = transform().Find("Text_Amount")) priceText = t->gameObject().GetComponent<engine::Text>();
  if (engine::Text* t = priceText.Get()) t->text = engine::FormatInt(price);
  SetShown(selectImage, false);
}

void AddItemSlot::SelectAction() {
  selected = true;
  SetShown(selectImage, true);
}

void AddItemSlot::UnselectAction() {
  selected = false;
  SetShown(selectImage, false);
}

}  // namespace dv
