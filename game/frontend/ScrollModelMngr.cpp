/*
 * Runs the collection window as a state machine on scrollPage: opening it hides the lobby,
 * changing page leaves the old page before showing the new one, and closing it brings the lobby
 * back. Start comes first, since it sizes the owned flags to the tables that later index checks
 * rely on. Browsing moves curIndex, and ClickToSelectModel turns that into the chosen hat or pet
 * and stores it. A draw goes through ActionMachine, ShowResult and CloseResult, which share
 * resultIsHat, resultID and resultCredit; a duplicate's credits wait in resultCredit until the
 * result closes or the object is destroyed.
 */
#include "game/frontend/ScrollModelMngr.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/LobbyBGSetting.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/ScrollModel.h"
#include "game/interface/ScreenFade.h"

namespace dv {
namespace {

// Like the helpers below, does nothing for an empty reference, so a widget missing from the scene
// needs no check at the call.
template <class G>
void Enable(const engine::Ref<G>& graphic, bool on) {
  if (G* g = graphic.Get()) g->SetEnabled(on);
}
void Tint(const engine::Ref<engine::Image>& image, const engine::Color& c) {
  if (engine::Image* i = image.Get()) i->color = c;
}
void Tint(const engine::Ref<engine::Text>& text, const engine::Color& c) {
  if (engine::Text* t = text.Get()) t->color = c;
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}
void Picture(const engine::Ref<engine::Image>& image, const engine::SpritePtr& sprite) {
  if (engine::Image* i = image.Get()) i->sprite = sprite;
}

// A stored choice of a row: none when it is not a row of the table or not owned.
int RestoredEntry(int stored, const std::vector<int>& isOpen) {
  // Preferences hold table rows and the window holds entries: stored 3 becomes entry 4, and the
  // default -1 becomes entry 0. Negative values are turned away before the flag is indexed.
  const int entry = stored + 1;
  if (entry < 1 || stored >= static_cast<int>(isOpen.size()) || isOpen[static_cast<size_t>(stored)] == 0) return 0;
  return entry;
}

}  // namespace

const std::vector<Hat>& ScrollModelMngr::Hats() {
  static const std::vector<Hat> none;
  return PetHatDatabase::instance ? PetHatDatabase::instance->hats : none;
}

const std::vector<Pet>& ScrollModelMngr::Pets() {
  static const std::vector<Pet> none;
  return PetHatDatabase::instance ? PetHatDatabase::instance->pets : none;
}

// Looked up on each call instead of being cached, so callers must accept null; OnDestroy has its
// own path for that.
LobbyManager* ScrollModelMngr::Lobby() const { return LobbyManager::instance; }
LobbySoundMngr* ScrollModelMngr::Sound() const { return Lobby() ? Lobby()->soundMngr : nullptr; }

// Silent when the lobby, its sound player or the music source is absent. A draw uses three levels:
// 0.1 at the machine, 0.3 at the result and 0.5 once it is closed.
void ScrollModelMngr::SetMusicVolume(float volume) {
  if (LobbySoundMngr* sound = Sound())
    if (engine::AudioSource* bgm = sound->speakerBGM.Get()) bgm->volume = volume;
}

void ScrollModelMngr::Start() {
  scrollPage = ScrollPage::Close;
  // The flag lists get exactly one element per table row, whatever the stored text holds, which
  // lets the loops below index them by row unchecked.
  hatIsOpen = ReadOwnedList(SecretPlayerPrefs::GetString(SecretPrefsKey::HatIsOpenList, "null"), Hats().size());
  petIsOpen = ReadOwnedList(SecretPlayerPrefs::GetString(SecretPrefsKey::PetIsOpenList, "null"), Pets().size());
  CreateHatList();
  CreatePetList();

  std::vector<int> weights;
  for (const Hat& h : Hats()) weights.push_back(h.percent);
  int total = 0;
  // Weights 5, 3, 2 give the sums 10, 5, 2 and a total of 10; the member keeps 11, one more than
  // the sum.
  hatPerArray = SuffixWeights(weights, {}, total);
  hatPerTotal = total + 1;
  hatHaveAmount = static_cast<int>(std::count(hatIsOpen.begin(), hatIsOpen.end(), 1));
  // The same vector serves the pets next, so the hat weights must go first or they would shift
  // every pet row.
  weights.clear();
  std::vector<bool> boss;
  petHaveAmount = bossPetHaveAmount = bossPetTotalAmount = 0;
  for (size_t i = 0; i < Pets().size(); ++i) {
    const bool isBoss = Pets()[i].petType == Pet::PetType::BossPet;
    weights.push_back(Pets()[i].percent);
    // Pushed for every pet, boss or not, so that the skip list stays in step with the weights.
    // With weights 5, 3, 2 and a boss in the middle, the sums are 7, 0, 2.
    boss.push_back(isBoss);
    if (isBoss) {
      ++bossPetTotalAmount;
      if (petIsOpen[i] == 1) ++bossPetHaveAmount;
    } else if (petIsOpen[i] == 1) {
      ++petHaveAmount;
    }
  }
  petPerArray = SuffixWeights(weights, boss, total);
  petPerTotal = total + 1;

  if (engine::Camera* camera = scrollCamera.Get()) camera->enabled = false;
  for (auto* part : {&hatInfoBox, &petInfoBox, &hatPetUIParent, &diceUIParent, &resultUIParent, &resultObjParent,
                     &fireWorkEffect})
    SetShown(*part, false);

  // Needs the owned flags read above: a choice whose row is no longer owned falls back to entry 0.
  selectedHatIndex = RestoredEntry(engine::PlayerPrefs::GetInt("SelectHatIndex", -1), hatIsOpen);
  selectedPetIndex = RestoredEntry(engine::PlayerPrefs::GetInt("SelectPetIndex", -1), petIsOpen);
  if (!choiceActorMngr) choiceActorMngr = Lobby() ? Lobby()->choiceActorMngr : nullptr;
  if (choiceActorMngr) {
    // The actor is given table rows, so entry 0 is passed as -1.
    choiceActorMngr->RenewalHatMesh(selectedHatIndex - numberOne);
    choiceActorMngr->RenewalPetMesh(selectedPetIndex - numberOne);
  }
}

void ScrollModelMngr::OnDestroy() {
  // A duplicate's credits are paid when its result closes; leaving the lobby
  // before that must not lose them.
  if (!drawing_ || resultCredit <= 0) return;
  if (LobbyManager* lobby = Lobby()) {
    lobby->SetCreditMoney(resultCredit, false);
  } else {
    // With no lobby to take the credits, they are added to the stored amount directly. Text that
    // is not a number counts as 0; a stored 250 and a prize of 800 become 1050.
    const int credits = ParseDecimalInt(SecretPlayerPrefs::GetString(SecretPrefsKey::CreditAmount, "0")).value_or(0);
    SecretPlayerPrefs::SetString(SecretPrefsKey::CreditAmount, std::to_string(credits + resultCredit));
  }
  // Marks the prize as paid, so a second pass through here would add nothing.
  resultCredit = -1;
  drawing_ = false;
}

// Reads scrollPage to know what to hide, so it must run before the page changes. On a closed
// window it only ends the touch.
void ScrollModelMngr::LeavePage() {
  touching = false;
  if (scrollPage == ScrollPage::Hat || scrollPage == ScrollPage::Pet) {
    const bool hat = scrollPage == ScrollPage::Hat;
    auto& scripts = hat ? hatScripts : petScripts;
    // The scripts are indexed by entry, not by row, so curIndex is used without subtracting one.
    // The centred model returns to its start scale, or it would still be enlarged when the page is
    // next shown.
    if (curIndex >= 0 && static_cast<size_t>(curIndex) < scripts.size())
      scripts[static_cast<size_t>(curIndex)]->transform().SetLocalScale(hat ? startScaleHat : startScalePet);
    StopScroll(hat);
    Picture(hat ? hatBtnImage : petBtnImage, btnSpriteB);
    SetShown(hat ? hatInfoBox : petInfoBox, false);
    SetShown(hat ? hatObjParent : petObjParent, false);
    SetShown(hatPetUIParent, false);
  } else if (scrollPage == ScrollPage::Dice) {
    Picture(diceBtnImage, btnSpriteB);
    SetShown(diceUIParent, false);
    SetShown(diceObjParent, false);
  }
}

// Opens the window or changes its page. The current page's own button only makes the click sound,
// and a number that is neither Hat nor Pet leads to the dice page.
void ScrollModelMngr::ShowScrollWindow(int page) {
  if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
  if (scrollPage != ScrollPage::Close) {
    if (static_cast<int>(scrollPage) == page) return;
    LeavePage();
  } else {
    // Done only when coming from Close; a change of page finds the lobby hidden and the camera
    // running already.
    SetShown(lobbyUI_back, false);
    SetShown(lobbyUI_actor, false);
    SetShown(lobbyUI_btn, false);
    SetShown(UIGroupParent, true);
    SetShown(scrollArea, true);
    if (engine::Camera* camera = scrollCamera.Get()) camera->enabled = true;
    if (Lobby() && Lobby()->lobbyBGSetting) Lobby()->lobbyBGSetting->ChangeLobbyLightColor(false);
  }
  if (page == static_cast<int>(ScrollPage::Hat) || page == static_cast<int>(ScrollPage::Pet)) {
    const bool hat = page == static_cast<int>(ScrollPage::Hat);
    scrollPage = hat ? ScrollPage::Hat : ScrollPage::Pet;
    Picture(hat ? hatBtnImage : petBtnImage, btnSpriteY);
    SetShown(hatPetUIParent, true);
    SetShown(hat ? hatInfoBox : petInfoBox, true);
    SetShown(hat ? hatObjParent : petObjParent, true);
    // Boss pets are counted apart from the others but belong to the same table, so both counts go
    // into the owned figure: 4 pets and 1 boss of 49 rows read "5 / 49".
    const int owned = hat ? hatHaveAmount : petHaveAmount + bossPetHaveAmount;
    const size_t rows = hat ? Hats().size() : Pets().size();
    Write(haveAmountText, std::to_string(owned) + slash + std::to_string(rows));
    // The row opens at the chosen entry, not where browsing last stopped. The panel calls below
    // must be forced, because curIndex already equals the index they receive and they would return
    // at once.
    curIndex = hat ? selectedHatIndex : selectedPetIndex;
    PlaceRow(hat);
    if (hat) {
      ChangeCurrentHatIndex(curIndex, true);
    } else {
      ChangeCurrentPetIndex(curIndex, true);
    }
    isScaling = true;
    return;
  }
  scrollPage = ScrollPage::Dice;
  Picture(diceBtnImage, btnSpriteY);
  SetShown(diceUIParent, true);
  RenewalHatBuyButton();
  RenewalPetBuyButton();
  SetShown(diceObjParent, true);
}

void ScrollModelMngr::CloseScrollWindow() {
  if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
  // Has to come before scrollPage becomes Close below, or the open page's objects would stay
  // shown.
  LeavePage();
  isScaling = false;
  SetShown(UIGroupParent, false);
  SetShown(scrollArea, false);
  if (engine::Camera* camera = scrollCamera.Get()) camera->enabled = false;
  SetShown(lobbyUI_back, true);
  SetShown(lobbyUI_actor, true);
  SetShown(lobbyUI_btn, true);
  if (Lobby() && Lobby()->lobbyBGSetting) Lobby()->lobbyBGSetting->ChangeLobbyLightColor(true);
  touching = false;
  scrollPage = ScrollPage::Close;
  // The lobby actor gets the confirmed choices, so an entry that was only browsed to does not
  // appear on it.
  if (choiceActorMngr) {
    choiceActorMngr->RenewalHatMesh(selectedHatIndex - numberOne);
    choiceActorMngr->RenewalPetMesh(selectedPetIndex - numberOne);
  }
}

// Fills the panel for the entry at the centre. Without isForce an unchanged index returns early,
// which keeps the snap sound to real changes.
void ScrollModelMngr::ChangeCurrentHatIndex(int index, bool isForce) {
  if (index == curIndex && !isForce) return;
  // The boss egg belongs to the pet page but shares this panel, so it is cleared here for hats.
  SetShown(bossPetGroup, false);
  if (LobbySoundMngr* sound = Sound()) sound->SnapSound();
  curIndex = index;
  const LobbyManager* lobby = Lobby();
  // Entry 0 is the empty box, and an index past the table is treated alike. The comparison is
  // "greater than" because the last row's entry equals the table size. The select button stays
  // white, as choosing nothing is allowed.
  if (index <= 0 || static_cast<size_t>(index) > Hats().size()) {
    Enable(modelNameText, false);
    SetShown(hatInfoBox, false);
    Tint(selectBtn, engine::Color::white);
    Tint(selectText, engine::Color::white);
    SetShown(selectedIcon, selectedHatIndex == 0);
    return;
  }
  const size_t row = static_cast<size_t>(index - numberOne);
  const Hat& hat = Hats()[row];
  Enable(modelNameText, true);
  SetShown(hatInfoBox, true);
  Write(hatInfo_HpText, pluse + engine::FormatFloat(hat.hp));
  // A Deco hat has no effect to show, so only its HP line remains.
  const bool effect = hat.hatType != Hat::HatType::Deco;
  Enable(hatInfo_Icon, effect);
  Enable(hatInfo_Text, effect);
  switch (hat.hatType) {
    case Hat::HatType::Heat:
    case Hat::HatType::Hunger:
    case Hat::HatType::Water:
      Picture(hatInfo_Icon, hat.hatType == Hat::HatType::Heat     ? infoIcon.heat
                            : hat.hatType == Hat::HatType::Hunger ? infoIcon.hunger
                                                                  : infoIcon.water);
      // The sign is dropped because the down arrow carries the direction: a power of 0.25 or -0.25
      // shows as 25 with the percent and arrow mark.
      Write(hatInfo_Text, engine::FormatFloat(std::fabs(hat.power * 100.0f)) + perDownString);
      break;
    case Hat::HatType::ElecPower:
    case Hat::HatType::Light:
    case Hat::HatType::Power:
      Picture(hatInfo_Icon, hat.hatType == Hat::HatType::ElecPower ? infoIcon.elecPower
                            : hat.hatType == Hat::HatType::Light   ? infoIcon.light
                                                                   : infoIcon.power);
      // These powers are plain amounts, shown with a plus and not scaled to a percentage.
      Write(hatInfo_Text, pluse + engine::FormatFloat(hat.power));
      break;
    default: break;
  }
  // An unowned hat keeps its figures visible but hides its name behind "?" and dims the select
  // button; without a lobby to give the colour, white at 0.35 alpha is used.
  if (hatIsOpen[row] == 0) {
    const engine::Color trans = lobby ? lobby->transColor : engine::Color(1, 1, 1, 0.35f);
    Tint(selectBtn, trans);
    Tint(selectText, trans);
    SetShown(selectedIcon, false);
    Write(modelNameText, question);
  } else {
    Tint(selectBtn, engine::Color::white);
    Tint(selectText, engine::Color::white);
    SetShown(selectedIcon, index == selectedHatIndex);
    Write(modelNameText, hat.hatName);
  }
}

// The pet counterpart of ChangeCurrentHatIndex. Each path past the early return sets bossPetGroup,
// so an egg from the previous entry cannot linger.
void ScrollModelMngr::ChangeCurrentPetIndex(int index, bool isForce) {
  if (index == curIndex && !isForce) return;
  if (LobbySoundMngr* sound = Sound()) sound->SnapSound();
  curIndex = index;
  const LobbyManager* lobby = Lobby();
  if (index <= 0 || static_cast<size_t>(index) > Pets().size()) {
    Enable(modelNameText, false);
    SetShown(petInfoBox, false);
    Tint(selectBtn, engine::Color::white);
    Tint(selectText, engine::Color::white);
    SetShown(selectedIcon, selectedPetIndex == 0);
    SetShown(bossPetGroup, false);
    return;
  }
  const size_t row = static_cast<size_t>(index - numberOne);
  const Pet& pet = Pets()[row];
  Enable(modelNameText, true);
  SetShown(petInfoBox, true);
  switch (pet.petType) {
    case Pet::PetType::None:
    case Pet::PetType::NoFunction:
      Enable(petInfo_Icon, false);
      Enable(petInfo_Text, false);
      break;
    case Pet::PetType::DropItem:
      Enable(petInfo_Icon, true);
      Picture(petInfo_Icon, infoIcon.dropItem);
      Enable(petInfo_Text, false);
      break;
    case Pet::PetType::Repair:
      Enable(petInfo_Icon, true);
      Picture(petInfo_Icon, infoIcon.repair);
      // A repair pet's atkPower is a fraction, so 0.5 shows as 50 and a percent sign; combat and
      // boss pets show the same field unscaled.
      Write(petInfo_Text, engine::FormatFloat(pet.atkPower * 100.0f) + perString);
      Enable(petInfo_Text, true);
      break;
    case Pet::PetType::Combat:
    case Pet::PetType::BossPet:
      Enable(petInfo_Icon, true);
      Picture(petInfo_Icon, infoIcon.power);
      Write(petInfo_Text, engine::FormatFloat(pet.atkPower));
      Enable(petInfo_Text, true);
      break;
    case Pet::PetType::Inven: Enable(petInfo_Icon, true); break;
  }
  if (petIsOpen[row] == 0) {
    const engine::Color trans = lobby ? lobby->transColor : engine::Color(1, 1, 1, 0.35f);
    Tint(selectBtn, trans);
    Tint(selectText, trans);
    SetShown(selectedIcon, false);
    Write(modelNameText, question);
    // Needs exactly four egg sprites, otherwise the group stays hidden. Rows 46, 47 and 48 take
    // sprites 1, 2 and 3, and any other boss row takes sprite 0; entry 49 is row 48 and so shows
    // sprite 3.
    if (pet.petType == Pet::PetType::BossPet && bossEggSprites.size() == 4) {
      const int egg = row == 48 ? 3 : row == 47 ? 2 : row == 46 ? 1 : 0;
      Picture(bossEggImage, bossEggSprites[static_cast<size_t>(egg)]);
      SetShown(bossPetGroup, true);
    } else {
      SetShown(bossPetGroup, false);
    }
  } else {
    Tint(selectBtn, engine::Color::white);
    Tint(selectText, engine::Color::white);
    SetShown(selectedIcon, index == selectedPetIndex);
    Write(modelNameText, pet.petName);
    SetShown(bossPetGroup, false);
  }
}

void ScrollModelMngr::ClickToSelectModel() {
  const bool hat = scrollPage == ScrollPage::Hat;
  const std::vector<int>& isOpen = hat ? hatIsOpen : petIsOpen;
  // Entry 0 passes without a look at the flags, where it would index -1. For other entries the
  // range tests come before the flag is read, and an unowned one gets the error sound and changes
  // nothing.
  if (curIndex != 0 && (curIndex < 0 || static_cast<size_t>(curIndex) > isOpen.size() ||
                        isOpen[static_cast<size_t>(curIndex - numberOne)] == 0)) {
    if (LobbySoundMngr* sound = Sound()) sound->ErrorSound();
    return;
  }
  if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
  (hat ? selectedHatIndex : selectedPetIndex) = curIndex;
  // Stored as a row, the form RestoredEntry expects: entry 4 is saved as 3 and the empty box as
  // -1.
  engine::PlayerPrefs::SetInt(hat ? "SelectHatIndex" : "SelectPetIndex", curIndex - numberOne);
  SetShown(selectedIcon, true);
}

// Expects resultIsHat to be set already, since it picks the machine. The draw flag goes up first,
// and everything hidden here is brought back by CloseResult.
void ScrollModelMngr::ActionMachine() {
  drawing_ = true;
  SetShown(diceObjParent, false);
  // The whole game object is switched off, not just the image, so the button's children go with
  // it.
  for (const auto* button : {&hatBtnImage, &petBtnImage, &diceBtnImage})
    if (engine::Image* b = button->Get()) b->gameObject().SetActive(false);
  SetShown(diceUIParent, false);
  SetShown(moneyBox, false);
  SetShown(backBtn, false);
  SetMusicVolume(0.1f);
  SetShown(resultIsHat ? machineBlue : machineRed, true);
}

void ScrollModelMngr::ShowResult() {
  // The scene change is handed to CoverScreen as a callback, which itself starts the uncovering.
  // It reads resultID, resultIsHat and resultCredit when it runs, so they must keep their values
  // until then.
  StartRoutine(CoverScreen(Lobby() ? Lobby()->fadeInOut : nullptr, [this] {
    StartRoutine(UncoverScreen(Lobby() ? Lobby()->fadeInOut : nullptr));
    if (LobbySoundMngr* sound = Sound()) sound->UpgradeSound();
    SetShown(resultUIParent, true);
    SetShown(fireWorkEffect, true);
    engine::ModelPtr model;
    engine::Vector3 at{0, 0, 0};
    float scale = 1;
    // An unset resultID of -1 is raised to 0 before the cast, which would otherwise give a huge
    // row.
    const size_t row = static_cast<size_t>(std::max(0, resultID));
    if (resultIsHat) {
      SetShown(machineBlue, false);
      if (row < Hats().size()) {
        Write(resultNameText, Hats()[row].hatName);
        model = Hats()[row].hatModel;
      }
      at = {0, 1.6f, 0};
      scale = 2.6f;
    } else {
      SetShown(machineRed, false);
      if (row < Pets().size()) {
        Write(resultNameText, Pets()[row].petName);
        model = Pets()[row].petModel;
      }
      // Rows 43 and 44 are placed 5 units lower than the other pets.
      at = row == 43 || row == 44 ? engine::Vector3(0, -5, 0) : engine::Vector3(0, 0, 0);
      scale = 3.6f;
    }
    engine::Transform* parent = resultObjParent ? &resultObjParent->transform() : nullptr;
    if (engine::GameObject* shown = engine::Resources::Instantiate(model, {0, 0, 0}, engine::QuaternionIdentity())) {
      // Parented before the local position and scale are set, so both are relative to the result
      // parent.
      shown->transform().SetParent(parent, false);
      shown->transform().SetLocalPosition(at);
      shown->transform().SetLocalScale({scale, scale, scale});
      resultObjModel = shown;
    }
    SetShown(resultObjParent, true);
    // A negative resultCredit means a new item; zero or more means a duplicate, whose credits are
    // shown but not paid until CloseResult.
    const bool isNew = resultCredit < 0;
    SetShown(resultNewText, isNew);
    SetShown(resultOverText, !isNew);
    if (engine::Text* t = resultCreditText.Get()) {
      t->gameObject().SetActive(!isNew);
      if (!isNew) t->text = pluse + std::to_string(resultCredit);
    }
    SetMusicVolume(0.3f);
  }));
}

void ScrollModelMngr::CloseResult() {
  SetMusicVolume(0.5f);
  if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
  SetShown(resultUIParent, false);
  // The model was made for this one result, so it is destroyed and its reference emptied before
  // another draw creates its own.
  if (engine::GameObject* shown = resultObjModel.Get()) engine::Destroy(shown);
  resultObjModel.Reset();
  SetShown(resultObjParent, false);
  SetShown(fireWorkEffect, false);
  SetShown(diceObjParent, true);
  for (const auto* button : {&hatBtnImage, &petBtnImage, &diceBtnImage})
    if (engine::Image* b = button->Get()) b->gameObject().SetActive(true);
  SetShown(diceUIParent, true);
  SetShown(moneyBox, true);
  SetShown(backBtn, true);
  // From here OnDestroy no longer pays the prize, so the payment follows within this same call.
  drawing_ = false;
  if (resultCredit > 0) {
    const int prize = resultCredit;
    // The amount is copied and the field reset before the lobby is called, so the same prize
    // cannot be paid twice.
    resultCredit = -1;
    if (LobbyManager* lobby = Lobby()) {
      lobby->SetCreditMoney(prize, false);
      if (engine::Animator* a = lobby->creditGroupAni.Get()) a->SetTrigger("Boing");
    }
    if (LobbySoundMngr* sound = Sound()) sound->CoinSound();
  }
}

}  // namespace dv
