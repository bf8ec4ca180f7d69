/*
 * Shows one lobby character at a time and lets the player step through them, read their stats and
 * unlock them with rubies. Awake builds the character and pet models hidden, in table order, so
 * one index serves the models, their scripts and the table. SelectActor shows a character and
 * matches the lock panel, button tints and hat to its stored flag; the arrows reach it through
 * StepTo, and a purchase calls it again to pick up the new flag. The hat and pet choices are kept
 * apart from the character, so they carry over from one to the next.
 */
#include "game/frontend/ChoiceActorMngr.h"


#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ActorDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/ActorLobbyModel.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/localisation/Language.h"

namespace dv {
namespace {

// Each character has its own entry, made of the shared prefix and its index, so character 3 has a
// key ending in 3. BuyActor writes "1" there to unlock it.
std::string LockedKey(int index) { return SecretPrefsKey::ActorLocked + engine::FormatInt(index); }

// Any non-zero whole number unlocks; anything else (unset, damaged) is locked.
bool Unlocked(int index) { return ParseDecimalInt(SecretPlayerPrefs::GetString(LockedKey(index), "0")).value_or(0) != 0; }

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->text = std::move(value);
}

void Tint(const engine::Ref<engine::Image>& image, const engine::Color& color) {
  if (engine::Image* i = image.Get()) i->color = color;
}

// A character model made from the table carries its parts but not their lobby
// component: it is wired here from the body, the face and the hat slot "HatPos".
ActorLobbyModel* AttachLobbyModel(engine::GameObject& model) {
  auto* script = model.AddComponent<ActorLobbyModel>();
  if (engine::Transform* slot = model.transform().Find("HatPos")) {
    script->meshFilter = slot->gameObject().GetComponent<engine::MeshFilter>();
    // Set here as well, because ActorLobbyModel::Awake finds the renderer through meshFilter,
    // which is still empty if Awake runs inside AddComponent.
    script->meshRenderer = slot->gameObject().GetComponent<engine::MeshRenderer>();
  }
  if (auto* body = model.GetComponent<engine::MeshRenderer>()) {
    script->pcMaterial.push_back(body);
    // ActorLobbyModel paints the body with originColor rather than the shared colour, so it has to
    // be taken over from the body here.
    if (body->sharedMaterial) script->originColor = body->sharedMaterial->color;
  }
  return script;
}

// Null while no actor table exists, so callers must test the row before using it.
const Actor* Row(int index) { return ActorDatabase::instance ? ActorDatabase::instance->ActorAt(index) : nullptr; }

}  // namespace

void ChoiceActorMngr::Awake() {
  lobbyManager = engine::OnTagged<LobbyManager>("GameManager");
  soundMngr = engine::OnTagged<LobbySoundMngr>("SoundManager");

  // Character 0 is the fallback for a bad index, so its flag is written before anything reads it.
  SecretPlayerPrefs::SetString(LockedKey(0), "1");
  const int stored = engine::PlayerPrefs::GetInt("ActorIndex", 0);
  // A stored index outside 0 to kActorCount - 1 would point past the table, so it falls back to 0.
  actorIndex = stored >= 0 && stored < ActorDatabase::kActorCount ? stored : 0;

  engine::GameObject* parent = actorParent.Get();
  // Adds to both lists together, which keeps actorObjs and actorScripts equal in length and order.
  // Each model stays hidden until ShowModel shows it.
  auto take = [this](engine::GameObject* model) {
    auto* script = model->GetComponent<ActorLobbyModel>();
    if (!script) script = AttachLobbyModel(*model);
    actorObjs.push_back(model);
    actorScripts.push_back(script);
    model->SetActive(false);
  };
  // The parent's first child is taken as character 0, which is why the loop over the table starts
  // at 1.
  if (parent && !parent->transform().children().empty()) take(&parent->transform().children().front()->gameObject());
  const int count = ActorDatabase::instance ? static_cast<int>(ActorDatabase::instance->actors.size()) : 0;
  for (int i = 1; i < count && parent; ++i) {
    engine::GameObject* model = engine::Resources::Instantiate(ActorDatabase::instance->actors[static_cast<size_t>(i)].actorModel,
                                                               engine::Vector3(0.0f), engine::QuaternionIdentity());
    // An empty object takes the place of a model that could not be made; skipping it would shift
    // each later character against its table row.
    if (!model) model = engine::GameObject::Create("Lobby_Actor");
    model->transform().SetParent(&parent->transform(), true);
    model->transform().SetLocalRotation(engine::QuaternionIdentity());
    take(model);
  }

  engine::GameObject* pets = petParent.Get();
  if (pets && PetHatDatabase::instance) {
    for (const Pet& pet : PetHatDatabase::instance->pets) {
      engine::GameObject* model = engine::Resources::Instantiate(pet.petModel, engine::Vector3(0.0f), engine::QuaternionIdentity());
      // As with the characters, a pet without a model still gets an object, so positions in
      // petObjs match the pet table.
      if (!model) model = engine::GameObject::Create("Lobby_Pet");
      model->transform().SetParent(&pets->transform(), false);
      model->transform().SetLocalPosition(engine::Vector3(0.0f));
      model->transform().SetLocalRotation(engine::QuaternionIdentity());
      model->SetActive(false);
      petObjs.push_back(model);
    }
  }
}

void ChoiceActorMngr::Start() {
  showInfo = engine::PlayerPrefs::GetInt("ShowActorInfo", 0) != 0;
  if (showInfo) {
    RenewalActorInfo();
    if (lobbyManager) lobbyManager->ShowEXPText(true);
  } else {
    SetShown(infoUIGroup, false);
    if (lobbyManager) lobbyManager->ShowEXPText(false);
  }
  // Hides the pets through their parent, which leaves the chosen pet's own state alone until
  // ShowActorAndPet shows the group.
  SetShown(petParent, false);
}

// An index outside the list is ignored, so callers need no check of their own when there are no
// models.
void ChoiceActorMngr::ShowModel(int index, bool shown) {
  if (index >= 0 && index < ActorCount()) SetShown(actorObjs[static_cast<size_t>(index)], shown);
}

// An index outside the list becomes 0. The previously shown model is not hidden here; a caller
// that changes character must do that first, as StepTo does.
void ChoiceActorMngr::SelectActor(int index) {
  actorIndex = index >= 0 && index < ActorCount() ? index : 0;
  ShowModel(actorIndex, true);
  const Actor* row = Row(actorIndex);
  const bool unlocked = Unlocked(actorIndex);
  if (actorIndex < static_cast<int>(actorScripts.size()))
    if (ActorLobbyModel* model = actorScripts[static_cast<size_t>(actorIndex)]) model->ShowLocked(!unlocked);
  if (unlocked) {
    if (lobbyManager) lobbyManager->actorLocked = false;
    SetShown(lockedObj, false);
    Tint(newGameBtn, engine::Color::white);
    if (engine::Text* t = newGameText.Get()) t->color = engine::Color::white;
    Tint(customGameIcon, engine::Color::white);
    Tint(customGameBtn, lobbyManager ? lobbyManager->customBtnColor : engine::Color::white);
    // Stored only for an unlocked character, so looking at a locked one does not replace the
    // remembered choice.
    engine::PlayerPrefs::SetInt("ActorIndex", actorIndex);
  } else {
    SetShown(lockedObj, true);
    const engine::Color error = lobbyManager ? lobbyManager->errorTextColor : engine::Color::red;
    const int unlockLevel = row ? row->unlockLevel : 0;
    if (engine::Text* t = levelText.Get()) {
      t->text = engine::FormatInt(unlockLevel) + " LEVEL";
      // Level and price are judged separately: at level 4 with 5 needed the level turns to the
      // error colour, at 5 it stays white, whatever the rubies.
      t->color = lobbyManager && lobbyManager->playerLevel < unlockLevel ? error : engine::Color::white;
    }
    if (engine::Text* t = rubyAmountText.Get())
      t->color = lobbyManager && lobbyManager->secretRuby.GetInt() < lobbyManager->lockActorPrice ? error : engine::Color::white;
    const engine::Color trans = lobbyManager ? lobbyManager->transColor : engine::Color::white;
    Tint(newGameBtn, trans);
    if (engine::Text* t = newGameText.Get()) t->color = trans;
    Tint(customGameBtn, trans);
    Tint(customGameIcon, trans);
    if (lobbyManager) lobbyManager->actorLocked = true;
  }
  // The hat is worn by the model, so the newly shown character has to be given the current choice
  // again.
  RenewalHatMesh();
}

void ChoiceActorMngr::ShowActorAndPet() {
  SelectActor(actorIndex);
  SetShown(petParent, true);
}

void ChoiceActorMngr::StepTo(int index) {
  if (soundMngr) soundMngr->ButtonDownSound();
  // Must come before SelectActor, which overwrites actorIndex; afterwards the old model could no
  // longer be found and would stay visible.
  ShowModel(actorIndex, false);
  SelectActor(index);
  RenewalActorInfo();
}

// The characters form a ring: with seven of them, left from 0 goes to 6 and right from 6 goes to
// 0.
void ChoiceActorMngr::LeftArrowClick() { StepTo(actorIndex == 0 ? ActorCount() - 1 : actorIndex - 1); }
void ChoiceActorMngr::RightArrowClick() { StepTo(actorIndex + 1 >= ActorCount() ? 0 : actorIndex + 1); }

// Tests the level alone; whether the rubies suffice is decided in BuyActor.
void ChoiceActorMngr::ConfirmBuyActor() {
  const Actor* row = Row(actorIndex);
  if (!lobbyManager || !row) return;
  if (lobbyManager->playerLevel < row->unlockLevel) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  lobbyManager->ShowBuyActorWindow(true);
}

void ChoiceActorMngr::BuyActor() {
  if (!lobbyManager) return;
  // Rubies equal to the price are enough: 50 held against a price of 50 leaves 0 and passes, 49
  // leaves -1 and is refused with nothing changed.
  if (lobbyManager->secretRuby.GetInt() - lobbyManager->lockActorPrice < 0) {
    lobbyManager->ShowBuyActorWindow(false);
    lobbyManager->ShowSellRubyMessage(true);
    return;
  }
  SecretPlayerPrefs::SetString(LockedKey(actorIndex), "1");
  lobbyManager->SetRubyMoney(-lobbyManager->lockActorPrice);
  if (soundMngr) soundMngr->UpgradeSound();
  // Reads the flag written above, so the lock panel closes, the silhouette lifts and this
  // character becomes the remembered one.
  SelectActor(actorIndex);
  lobbyManager->ShowBuyActorWindow(false);
}

void ChoiceActorMngr::ShowActorInfo() {
  if (soundMngr) soundMngr->ButtonDownSound();
  showInfo = !showInfo;
  SetShown(infoUIGroup, showInfo);
  if (lobbyManager) lobbyManager->ShowEXPText(showInfo);
  // RenewalActorInfo skips the figures while the panel is closed, so they may belong to an earlier
  // character and are filled in on opening.
  if (showInfo) RenewalActorInfo();
  engine::PlayerPrefs::SetInt("ShowActorInfo", showInfo ? 1 : 0);
}

// A factor of 0.75 gives 25 with the down mark and 1.5 gives 50 with the up mark. The test against
// 1 is exact, so a factor merely close to 1 is still written as a percentage.
std::string ChoiceActorMngr::DrainMark(float factor) const {
  if (factor == 1.0f) return hyphenString;
  if (factor < 1.0f) return engine::FormatFloat((1.0f - factor) * 100.0f) + downString;
  return engine::FormatFloat((factor - 1.0f) * 100.0f) + upString;
}

void ChoiceActorMngr::RenewalActorInfo() {
  const Actor* row = Row(actorIndex);
  if (!row) return;
  const int language = lobbyManager ? lobbyManager->languageIndex : 0;
  if (const std::string* name = Language::Text(0, row->nameIndex, language)) SetText(actorInfo.name, *name);
  for (const StatLabel& label : statLabels)
    if (const std::string* text = Language::Text(0, label.row, language)) SetText(label.text, *text);
  // The name and labels above follow the character and language even with the panel closed; the
  // figures below are left until it opens.
  if (!showInfo) return;
  SetText(actorInfo.hp, engine::FormatFloat(row->hp_Max));
  SetText(actorInfo.poo, engine::FormatFloat(row->poo_Max));
  SetText(actorInfo.power, engine::FormatFloat(row->attackP));
  SetText(actorInfo.speed, engine::FormatFloat(row->speed));
  auto gauge = [this](float max, float factor) {
    // A maximum of 100 with a factor of 1.5 reads as 100, then 50 and the up mark in brackets.
    return engine::FormatFloat(max) + frontBracket + DrainMark(factor) + backBracket;
  };
  SetText(actorInfo.heat, gauge(row->heat_Max, row->deductHeat));
  SetText(actorInfo.hunger, gauge(row->hunger_Max, row->deductHunger));
  SetText(actorInfo.water, gauge(row->water_Max, row->deductWater));
  if (engine::Text* passive = actorInfo.passive.Get()) {
    // A negative row means the character has no passive, and hiding the text keeps the previous
    // character's words from showing.
    passive->gameObject().SetActive(row->passiveIndex >= 0);
    if (row->passiveIndex >= 0)
      if (const std::string* text = Language::Text(0, row->passiveIndex, language)) passive->text = *text;
  }
  SetShown(actorInfo.addItemBox, row->startItemID >= 0);
  if (row->startItemID >= 0) {
    if (engine::Image* icon = actorInfo.addItemIcon.Get()) icon->sprite = row->startItemIcon;
    // Item names come from sheet 1, by a row worked out from the item id, while the other texts
    // here come from sheet 0.
    if (const std::string* item = Language::Text(1, ItemDatabase::NameRow(row->startItemID), language))
      SetText(addItemName, *item);
  }
}

// Picking the same hat again does nothing; -1 takes the hat off. The form without an argument
// skips this test because it must also run when the character changes.
void ChoiceActorMngr::RenewalHatMesh(int hatIndex) {
  if (hatIndex == selectedHatIndex) return;
  selectedHatIndex = hatIndex;
  RenewalHatMesh();
}

// The collection's hat model stands for the hat's own mesh: the hat table's model.
void ChoiceActorMngr::RenewalHatMesh() {
  if (actorIndex < 0 || actorIndex >= static_cast<int>(actorScripts.size())) return;
  ActorLobbyModel* model = actorScripts[static_cast<size_t>(actorIndex)];
  if (!model) return;
  const Hat* hat = selectedHatIndex >= 0 && PetHatDatabase::instance ? PetHatDatabase::instance->HatAt(selectedHatIndex) : nullptr;
  engine::MeshRenderer* slot = model->meshRenderer.Get();
  if (!hat) {
    // Without a chosen hat the slot stops drawing and the character's original hat returns, so the
    // two are not shown together.
    if (slot) slot->enabled = false;
    SetShown(model->originalHat, true);
    return;
  }
  if (engine::MeshFilter* filter = model->meshFilter.Get()) filter->mesh = hat->hatModel ? hat->hatModel->mesh : nullptr;
  if (slot) slot->enabled = true;
  SetShown(model->originalHat, false);
}

void ChoiceActorMngr::RenewalPetMesh(int petIndex) {
  if (petIndex == selectedPetIndex) return;
  // The old pet is hidden while selectedPetIndex still names it. An index outside the list, such
  // as -1, then leaves no pet shown.
  if (selectedPetIndex >= 0 && selectedPetIndex < static_cast<int>(petObjs.size()))
    SetShown(petObjs[static_cast<size_t>(selectedPetIndex)], false);
  selectedPetIndex = petIndex;
  if (petIndex >= 0 && petIndex < static_cast<int>(petObjs.size())) SetShown(petObjs[static_cast<size_t>(petIndex)], true);
}

}  // namespace dv
