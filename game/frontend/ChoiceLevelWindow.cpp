/*
 * Lets the player pick a level and paid start items, then charges the credits and starts a new
 * normal game. Start collects the cards and item toggles from the scene and sets their first
 * state; after that ChoiceLevel and ChoiceItem change the selection, while tempCreditAmount
 * follows the prices of the selected items. ConfirmGameStart stops at a warning when the level
 * already holds a save, and GameStart takes the credits, writes the choices to the preferences and
 * loads the next scene.
 */
#include "game/frontend/ChoiceLevelWindow.h"

#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/BalanceMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/interface/ScreenFade.h"
#include "game/scenes/Scenes.h"

namespace dv {

void ChoiceLevelWindow::Start() {
  lobbyManager = engine::OnTagged<LobbyManager>("GameManager");
  soundMngr = engine::OnTagged<LobbySoundMngr>("SoundManager");
  if (engine::Text* total = tempCreditText.Get()) {
    total->text = "0";
    total->color = engine::Color::white;
  }

  // A stored level outside the five chooses the Forest.
  levelIndex = BalanceMngr::StoredLevel();
  if (engine::GameObject* parent = levelSlotsParent.Get()) {
    const auto& cards = parent->transform().children();
    for (int i = 0; i < 5; ++i) {
      // The card of level 4 is the first child and levels 0 to 3 follow it: i = 4 reads child 0, i
      // = 2 reads child 3.
      const size_t child = i == 4 ? 0 : static_cast<size_t>(i + 1);
      LevelSlot* card = child < cards.size() ? cards[child]->gameObject().GetComponent<LevelSlot>() : nullptr;
      // A missing card is skipped, so a position in levelSlots need not equal the level; the other
      // methods compare card->index instead.
      if (!card) continue;
      card->FirstRun();
      levelSlots.push_back(card);
      card->index = i;
      card->SetLevelUI();
      card->selected = i == levelIndex;
      if (card->selected) card->SelectAction();
      else card->UnselectAction();
    }
    // Stays null when the parent has no RectTransform, and the scroll position is then neither
    // restored nor stored.
    rectTransform = dynamic_cast<engine::RectTransform*>(&parent->transform());
  }
  if (engine::GameObject* parent = itemSlotsParent.Get()) {
    const auto& toggles = parent->transform().children();
    for (size_t i = 0; i < 5 && i < toggles.size(); ++i) {
      auto* toggle = toggles[i]->gameObject().GetComponent<AddItemSlot>();
      if (!toggle) continue;
      toggle->FirstRun();
      toggle->index = static_cast<int>(i);
      toggle->selected = false;
      addItemSlots.push_back(toggle);
    }
  }
  if (rectTransform) {
    engine::Vector3 at = rectTransform->localPosition();
    at.x = engine::PlayerPrefs::GetFloat("ScrollPositionX", 200.0f);
    rectTransform->SetLocalPosition(at);
  }
  if (lobbyManager) lobbyManager->choiceLevelSetting = true;
  setUp_ = true;
}

void ChoiceLevelWindow::OnEnable() {
  // OnEnable can run before Start, when the toggles are not collected yet; setUp_ holds the
  // recount back until they are.
  if (setUp_) RenewalChoiceItem();
}

void ChoiceLevelWindow::MarkCards() {
  for (LevelSlot* card : levelSlots) {
    card->selected = card->index == levelIndex;
    if (card->selected) card->SelectAction();
    else card->UnselectAction();
  }
}

void ChoiceLevelWindow::ChoiceLevel(int index) {
  if (soundMngr) soundMngr->ButtonDownSound();
  // A locked card still clicks, but the level chosen before stays chosen.
  for (LevelSlot* card : levelSlots)
    if (card->index == index && card->locked) return;
  levelIndex = index;
  MarkCards();
}

void ChoiceLevelWindow::ChoiceItem(int index) {
  if (index < 0 || index >= static_cast<int>(addItemSlots.size())) return;
  AddItemSlot* toggle = addItemSlots[static_cast<size_t>(index)];
  if (toggle->selected) {
    toggle->UnselectAction();
    CalculateCreditAmount(-toggle->price);
    if (soundMngr) soundMngr->ButtonDownSound();
    return;
  }
  toggle->SelectAction();
  // An item the credits do not cover is still added to the total; the sound and the text colour
  // tell the player, and GameStart refuses to begin.
  const bool covered = CalculateCreditAmount(toggle->price);
  if (soundMngr) covered ? soundMngr->ButtonDownSound() : soundMngr->ErrorSound();
}

bool ChoiceLevelWindow::ShowTotal() {
  engine::Text* total = tempCreditText.Get();
  if (tempCreditAmount <= 0) {
    if (total) {
      total->text = engine::FormatInt(tempCreditAmount);
      total->color = engine::Color::white;
    }
    return true;
  }
  // Credits equal to the total are enough: 60 covers 60, 59 does not. Without a lobby manager the
  // total counts as covered, which is why the colour line below can read errorTextColor without a
  // test.
  const bool covered = !lobbyManager || lobbyManager->secretCredit.GetInt() >= tempCreditAmount;
  if (total) {
    total->text = "-" + engine::FormatInt(tempCreditAmount);
    total->color = covered ? engine::Color::white : lobbyManager->errorTextColor;
  }
  return covered;
}

bool ChoiceLevelWindow::CalculateCreditAmount(int amount) {
  tempCreditAmount += amount;
  return ShowTotal();
}

void ChoiceLevelWindow::RenewalChoiceItem() {
  // Counts again from zero instead of adjusting the old sum, so the total matches the toggles and
  // their present prices.
  tempCreditAmount = 0;
  for (const AddItemSlot* toggle : addItemSlots)
    if (toggle->selected) tempCreditAmount += toggle->price;
  ShowTotal();
}

void ChoiceLevelWindow::RenewalAllLevel() {
  for (LevelSlot* card : levelSlots) card->SetLevelUI();
}

void ChoiceLevelWindow::ConfirmGameStart() {
  if (!lobbyManager) return;
  if (lobbyManager->secretCredit.GetInt() < tempCreditAmount) {
    lobbyManager->ShowSellCreditMessage(true);
    return;
  }
  const SaveDataMngr* store = SaveDataMngr::instance;
  // The save list is indexed by level, and its size is tested first because it may be shorter than
  // the level index.
  const bool saved = store && static_cast<size_t>(levelIndex) < store->SaveDataList.size() &&
                     store->SaveDataList[static_cast<size_t>(levelIndex)].saved;
  if (saved) lobbyManager->OnSaveRemoveMessage(0);
  else GameStart();
}

void ChoiceLevelWindow::GameStart() {
  if (!lobbyManager) return;
  // Tested again because GameStart can be called without ConfirmGameStart; a refusal here leaves
  // the credits and preferences untouched.
  if (lobbyManager->secretCredit.GetInt() < tempCreditAmount) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  if (soundMngr) soundMngr->ButtonDownSound();
  if (tempCreditAmount != 0) lobbyManager->SetCreditMoney(-tempCreditAmount, false);
  // All five flags are written, zeros included, so items chosen for an earlier game do not carry
  // over.
  for (size_t i = 0; i < 5; ++i) {
    const bool chosen = i < addItemSlots.size() && addItemSlots[i]->selected;
    engine::PlayerPrefs::SetInt("AddItem" + engine::FormatInt(static_cast<int64_t>(i)), chosen ? 1 : 0);
  }
  if (rectTransform) engine::PlayerPrefs::SetFloat("ScrollPositionX", rectTransform->localPosition().x);
  // 0 stands for a new normal game; the custom window writes 2 for a new custom game and 3 for a
  // continued one.
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", levelIndex);
  StartRoutine(CoverScreen(lobbyManager->fadeInOut, [] {
    engine::SceneManager::LoadScene(engine::PlayerPrefs::GetInt("IntroScene", 0) != 0 ? kLoadingScene : kIntroScene);
  }));
}

}  // namespace dv
