// The collection's owned lists, draw weights, draws and unlocks.
#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/JsonHelper.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/ScrollModel.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

std::vector<bool> BossPets() {
  std::vector<bool> boss;
  for (const Pet& p : ScrollModelMngr::Pets()) boss.push_back(p.petType == Pet::PetType::BossPet);
  return boss;
}

}  // namespace

// The result has one flag per table row whatever was stored: a shorter list is filled up with 0, a
// longer one is cut, and each value other than 0 becomes 1.
std::vector<int> ScrollModelMngr::ReadOwnedList(const std::string& stored, size_t length) {
  std::vector<int> flags(length, 0);
  if (stored == "null") return flags;
  // A text that is not the list form (a damaged store, a cloud record of another
  // shape) owns nothing here; the next unlock writes the list whole again.
  const std::optional<std::vector<int>> items = JsonHelper::FromJson(stored);
  if (!items) return flags;
  for (size_t i = 0; i < std::min(length, items->size()); ++i) flags[i] = (*items)[i] != 0 ? 1 : 0;
  return flags;
}

// Each row gets the sum of its own weight and those behind it: 50, 30, 20 become 100, 50, 20 with
// a total of 100. A skipped row stays at 0 and adds nothing, and a negative weight counts as 0.
std::vector<int> ScrollModelMngr::SuffixWeights(const std::vector<int>& weights, const std::vector<bool>& skip,
                                                int& total) {
  std::vector<int> sums(weights.size(), 0);
  int sum = 0;
  for (size_t k = weights.size(); k-- > 0;) {
    if (k < skip.size() && skip[k]) continue;
    sum += std::max(0, weights[k]);
    sums[k] = sum;
  }
  total = sum;
  return sums;
}

// Finds the last row whose sum still reaches `a`. With 100, 50, 20 a draw of 20 gives row 2, 21
// gives row 1 and 51 gives row 0.
int ScrollModelMngr::WinningRow(const std::vector<int>& perArray, int a) {
  for (size_t k = perArray.size(); k-- > 0;)
    if (perArray[k] >= a) return static_cast<int>(k);
  return 0;
}

// Looks through the lower rows first and turns to the higher ones when none of those is free, so
// from row 5 with 1 and 6 free it picks 1. Empty when nothing is left.
std::optional<int> ScrollModelMngr::NearestUnowned(const std::vector<int>& isOpen, const std::vector<bool>& skip,
                                                   int row) {
  auto free = [&](int k) {
    return isOpen[static_cast<size_t>(k)] == 0 && !(static_cast<size_t>(k) < skip.size() && skip[static_cast<size_t>(k)]);
  };
  for (int k = row - 1; k >= 0; --k)
    if (free(k)) return k;
  for (int k = row + 1; k < static_cast<int>(isOpen.size()); ++k)
    if (free(k)) return k;
  return std::nullopt;
}

void ScrollModelMngr::Paint(ScrollModel* model, const engine::MaterialPtr& material) {
  if (model) model->SetMaterial(material);
}

// nullptr for a row or material out of range makes SetMaterial fall back on the model's own
// material.
engine::MaterialPtr ScrollModelMngr::OwnedPetMaterial(size_t row) const {
  if (row >= Pets().size()) return nullptr;
  const size_t mtl = static_cast<size_t>(std::max(0, Pets()[row].MTLIndex));
  return mtl < petOriMaterials.size() ? petOriMaterials[mtl] : nullptr;
}

void ScrollModelMngr::RenewalHatBuyButton() {
  const LobbyManager* lobby = Lobby();
  const bool full = hatHaveAmount == static_cast<int>(Hats().size());
  SetButtonColors(hatBtn, hatBtnIcon, hatBtnText, full, lobby && lobby->secretCredit.GetInt() >= drawingHatPrice);
}

void ScrollModelMngr::RenewalPetBuyButton() {
  const LobbyManager* lobby = Lobby();
  // Boss pets do not come from the draw, so the collection is full for this button without them.
  const bool full = petHaveAmount >= static_cast<int>(Pets().size()) - bossPetTotalAmount;
  SetButtonColors(petBtn, petBtnIcon, petBtnText, full, lobby && lobby->secretRuby.GetInt() >= drawingPetPrice);
}

void ScrollModelMngr::SetButtonColors(const engine::Ref<engine::Image>& button, const engine::Ref<engine::Image>& icon,
                                      const engine::Ref<engine::Text>& text, bool full, bool affordable) {
  const LobbyManager* lobby = Lobby();
  const engine::Color trans = lobby ? lobby->transColor : engine::Color(1, 1, 1, 0.35f);
  const engine::Color error = lobby ? lobby->errorTextColor : engine::Color(0.86f, 0.2f, 0.16f);
  // A full collection fades the whole button, whatever the balance; a balance too small colours
  // just the text.
  const engine::Color face = full ? trans : engine::Color::white;
  if (engine::Image* b = button.Get()) b->color = face;
  if (engine::Image* i = icon.Get()) i->color = face;
  if (engine::Text* t = text.Get()) t->color = full ? trans : affordable ? engine::Color::white : error;
}

void ScrollModelMngr::ReadyBuyHat() {
  LobbyManager* lobby = Lobby();
  if (!drawing_ && lobby && hatHaveAmount != static_cast<int>(Hats().size()) &&
      lobby->secretCredit.GetInt() >= drawingHatPrice) {
    Draw(true);
    if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("UseCredit_DiceHat");
  } else if (LobbySoundMngr* sound = Sound()) {
    sound->ErrorSound();
  }
}

void ScrollModelMngr::ReadyBuyPet() {
  LobbyManager* lobby = Lobby();
  // A table whose drawable pets weigh nothing has nothing to draw.
  if (!drawing_ && lobby && petHaveAmount < static_cast<int>(Pets().size()) - bossPetTotalAmount && petPerTotal > 1 &&
      lobby->secretRuby.GetInt() >= drawingPetPrice) {
    Draw(false);
    if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("UseRuby_DicePet");
  } else if (LobbySoundMngr* sound = Sound()) {
    sound->ErrorSound();
  }
}

// The price is taken first; a new row is unlocked and stored before the machine
// starts; a duplicate pays credits 45 times in 100, else unlocks the nearest
// unowned row (never a boss pet).
void ScrollModelMngr::Draw(bool hat) {
  LobbyManager* lobby = Lobby();
  const int price = hat ? drawingHatPrice : drawingPetPrice;
  if (!lobby || (hat ? lobby->secretCredit : lobby->secretRuby).GetInt() < price) {
    if (LobbySoundMngr* sound = Sound()) sound->ErrorSound();
    return;
  }
  if (hat) {
    // A negative amount is taken at once, whatever the second argument.
    lobby->SetCreditMoney(-price, true);
  } else {
    if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
    lobby->SetRubyMoney(-price);
  }
  resultIsHat = hat;
  const std::vector<int>& isOpen = hat ? hatIsOpen : petIsOpen;
  // The pet draw starts at 1, because 0 would match a skipped row's sum of 0. Its range holds a
  // value when petPerTotal is above 1, which ReadyBuyPet checks.
  const int row = hat ? WinningRow(hatPerArray, engine::Random::Range(0, hatPerTotal))
                      : WinningRow(petPerArray, engine::Random::Range(1, petPerTotal));
  // Shared by a new row and by a duplicate turned into another row. resultCredit is set to -1 so
  // that no sum from an earlier draw stays behind.
  auto unlock = [&](int won) {
    if (hat) {
      UnlockHatModel(won + numberOne);
    } else {
      UnlockPetModel(won + numberOne);
    }
    resultID = won;
    resultCredit = -1;
    ActionMachine();
  };
  if (isOpen[static_cast<size_t>(row)] == 0) {
    unlock(row);
    return;
  }
  // Draws of 55 to 99 pay credits. The sum is noted in resultCredit and not added to the wallet
  // here; the upper end of the prize range is left out.
  if (engine::Random::Range(0, 100) > 54) {
    const engine::Vector2 prize = hat ? hatOverCredit : petOverCredit;
    resultID = row;
    resultCredit = engine::Random::Range(static_cast<int>(prize.x), static_cast<int>(prize.y));
    ActionMachine();
    return;
  }
  if (const std::optional<int> other = NearestUnowned(isOpen, hat ? std::vector<bool>() : BossPets(), row)) unlock(*other);
}

// Expects a row not yet owned, because the count rises without a test. The flag is set before the
// list is written, and the list is written before the cloud save is asked for, so the stored list
// already holds the new hat.
void ScrollModelMngr::UnlockHatModel(int entry) {
  const size_t row = static_cast<size_t>(entry - numberOne);
  hatIsOpen[row] = 1;
  if (static_cast<size_t>(entry) < hatScripts.size()) Paint(hatScripts[static_cast<size_t>(entry)], hatOriMaterial);
  ++hatHaveAmount;
  SecretPlayerPrefs::SetString(SecretPrefsKey::HatIsOpenList, JsonHelper::ToJson(hatIsOpen));
  if (LobbyManager* lobby = Lobby()) lobby->CallSaveToCloudNoUI();
  RenewalHatBuyButton();
}

// petHaveAmount rises for whatever row is given, so a boss pet must not come through here;
// RenewalAllList counts those apart.
void ScrollModelMngr::UnlockPetModel(int entry) {
  const size_t row = static_cast<size_t>(entry - numberOne);
  petIsOpen[row] = 1;
  if (static_cast<size_t>(entry) < petScripts.size()) Paint(petScripts[static_cast<size_t>(entry)], OwnedPetMaterial(row));
  ++petHaveAmount;
  SecretPlayerPrefs::SetString(SecretPrefsKey::PetIsOpenList, JsonHelper::ToJson(petIsOpen));
  if (LobbyManager* lobby = Lobby()) lobby->CallSaveToCloudNoUI();
  RenewalPetBuyButton();
}

}  // namespace dv
