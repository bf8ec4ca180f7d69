/*
 * Runs the bank window: two tabs of offers, an exchange of coins for a ruby, and the day's trade
 * limit. Start fills both pages once; later showings just refresh them. A slot's release reaches
 * SelectSlot, which tests the offer again, lets MakingItem move items and coins, and then reports
 * to UIMngr, which holds the count and the limit type. ResetBankLimitUI turns that type into the
 * closed panel and the signs on the placed banks.
 */
#include "game/building/workshops/BankSystem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/building/BuildMngr.h"
#include "game/building/workshops/BankChildPage.h"
#include "game/building/workshops/BankSlot.h"
#include "game/building/workshops/WorkshopParts.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerFeedback.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {

namespace {

using workshop::SetShown;

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// Without a manager the player has 0 coins, so a priced trade is refused.
int Coins() { return GameMngr::instance ? GameMngr::instance->secretCoin.GetInt() : 0; }
bool NormalGame() { return !GameMngr::instance || GameMngr::instance->defaultGame; }

}  // namespace

// Null for an index outside the list and for a page object without the component, so callers test
// just the result.
BankChildPage* BankSystem::Page(int index) const {
  return index >= 0 && index < static_cast<int>(bankChildPage.size()) ? bankChildPage[static_cast<size_t>(index)]
                                                                      : nullptr;
}

void BankSystem::Start() {
  if (!bankItemDatabase) bankItemDatabase = engine::OnTagged<BankItemDatabase>("BlueprintDatabase");
  const DVSystem* dv = engine::OnTagged<DVSystem>("GameManager");
  // A missing or non-positive rate keeps the member's own value, so the exchange cannot become
  // free.
  if (dv && dv->balanceMngr && dv->balanceMngr->divideCoinforRuby > 0)
    divideCoinforRuby = dv->balanceMngr->divideCoinforRuby;
  if (changeRuby_CoinAmount) changeRuby_CoinAmount->text = std::to_string(divideCoinforRuby);
  SetShown(closedUIObj, false);
  WriteLimitText();
  bankChildPage.clear();
  // A missing page is kept as a null entry, so the indexes here still match slotsPageObjs.
  for (const engine::Ref<engine::GameObject>& page : slotsPageObjs)
    bankChildPage.push_back(page ? page->GetComponent<BankChildPage>() : nullptr);
  for (int i = 0; i < static_cast<int>(bankChildPage.size()); ++i)
    if (BankChildPage* page = Page(i)) {
      // Table and index go in before the slots are filled, since the index decides between selling
      // and buying price.
      page->bankItemDatabase = bankItemDatabase;
      page->thisPageIndex = i;
      page->FirstSetAllSlots(i == 0 ? kSellList : kBuyList);
    }
  if (slotsPageObjs.size() > 1) SetShown(slotsPageObjs[1], false);
  SetShown(changeRubyButton, false);
  ShowTab(sellTab, true);
  ShowTab(buyTab, false);
  curPageIndex = 0;
  settingBankSystem = true;
  ResetShowPage();
  ResetBankLimitUI();
}

void BankSystem::OnEnable() {
  // The first showing comes before Start has filled the pages; Start does this refresh itself.
  if (!settingBankSystem) return;
  ResetShowPage();
  ResetBankLimitUI();
}

void BankSystem::ShowTab(engine::Image* tab, bool front) {
  if (!tab) return;
  tab->color = front ? engine::Color::white : offTabColor;
  // The tab behind is tinted and drawn at 0.9 of its height.
  tab->transform().SetLocalScale(front ? engine::Vector3(1, 1, 1) : engine::Vector3(1, 0.9f, 1));
}

// Written as current count, slash, limit, and in red once the limit type is above 1.
void BankSystem::WriteLimitText() {
  const UIMngr* ui = UIMngr::instance;
  if (!limitAmountText || !ui) return;
  strBuilder.clear();
  strBuilder += std::to_string(ui->bankCurAmount);
  strBuilder += slash;
  strBuilder += std::to_string(ui->bankLimitAmount);
  limitAmountText->text = strBuilder;
  limitAmountText->color = ui->bankLimitType > 1 ? engine::Color::red : limitAmountColor;
}

void BankSystem::ResetShowPage() {
  if (curPageIndex >= 0 && static_cast<size_t>(curPageIndex) < slotsPageObjs.size())
    SetShown(slotsPageObjs[static_cast<size_t>(curPageIndex)], true);
  if (BankChildPage* page = Page(curPageIndex)) page->ConfirmCrafting();
  if (curPageIndex == 1) ResetChangeRubyButton();
}

void BankSystem::ResetChangeRubyButton() {
  changeRuby_operate = Coins() >= divideCoinforRuby;
  SetShown(changeRuby_BlackImg, !changeRuby_operate);
}

void BankSystem::SelectSlot(int page, int slotNumer) {
  UIMngr* ui = UIMngr::instance;
  BankChildPage* shown = Page(page);
  BankSlot* slot = shown && slotNumer >= 0 && slotNumer < static_cast<int>(shown->outputSlots.size())
                       ? shown->outputSlots[static_cast<size_t>(slotNumer)]
                       : nullptr;
  if (!ui || !slot) return;
  // The slot is tested again now: the carried items or the coins may have changed
  // since the page was drawn, and a stale test would pay for what is not there.
  if (page == 0 && Inventory::instance) Inventory::instance->ResetInvenItemList();
  slot->ResetSlotState(shown->Possible(*slot));
  // The limit is tested by count: with 10 allowed, the trade that starts at 9 passes and the one
  // at 10 is refused.
  if (!slot->operate || ui->bankCurAmount >= ui->bankLimitAmount) {
    feedback::Sound("ErrorSound");
    return;
  }
  // The slot test does not cover room for the goods; a purchase that does not fit is refused here.
  if (!MakingItem(page, slotNumer)) {
    feedback::Message(1);
    feedback::Sound("ErrorSound");
    return;
  }
  feedback::Sound("ButtonDownSound");
  // The trade changed coins and items, so the other offers of the page may have become possible or
  // impossible.
  shown->ConfirmCrafting();
  ui->UpdateBankLimitAmount();
}

bool BankSystem::MakingItem(int page, int slotNumer) {
  BankChildPage* shown = Page(page);
  const BankSlot* slot = shown && slotNumer >= 0 && slotNumer < static_cast<int>(shown->outputSlots.size())
                             ? shown->outputSlots[static_cast<size_t>(slotNumer)]
                             : nullptr;
  const BankItem* row = slot ? shown->RowOf(slot->itemID) : nullptr;
  Inventory* inventory = Inventory::instance;
  GameMngr* game = GameMngr::instance;
  if (!row || !inventory || !game) return false;
  if (curPageIndex == 1) {
    // The items go in before the coins are taken, so a purchase that fails costs nothing.
    if (!inventory->AddItems(row->finalItemID, row->amount)) return false;
    game->UpdateCoinAmount(-row->buyAmount);
  } else {
    inventory->DeleteItems(row->finalItemID, row->amount);
    game->UpdateCoinAmount(row->sellAmount);
  }
  return true;
}

// Trades divideCoinforRuby coins for one ruby: at a rate of 100, 250 coins become 150. The coins
// are counted again here, as the button's state dates from its last refresh.
void BankSystem::ChangeRuby() {
  UIMngr* ui = UIMngr::instance;
  GameMngr* game = GameMngr::instance;
  // At the day's limit the exchange is refused like any trade, so the count never
  // passes the limit.
  if (!ui || !game || !NormalGame() || !changeRuby_operate || Coins() < divideCoinforRuby ||
      ui->bankCurAmount >= ui->bankLimitAmount) {
    feedback::Sound("ErrorSound");
    return;
  }
  game->UpdateCoinAmount(-divideCoinforRuby);
  // The ruby is credited and stored before the save, so the coins paid are never
  // lost with the ruby not yet kept.
  game->UpdateRubyAmount(1, true);
  game->CallSaveGame({});
  if (BankChildPage* page = Page(curPageIndex)) page->ConfirmCrafting();
  ResetChangeRubyButton();
  ui->UpdateBankLimitAmount();
}

void BankSystem::SellTabClick() {
  feedback::Sound("OpenWindowSound");
  // The click sounds even on the tab already open, but changes nothing there.
  if (curPageIndex != 1) return;
  if (slotsPageObjs.size() > 1) SetShown(slotsPageObjs[1], false);
  curPageIndex = 0;
  ShowTab(sellTab, true);
  ShowTab(buyTab, false);
  ResetShowPage();
  SetShown(changeRubyButton, false);
}

void BankSystem::BuyTabClick() {
  feedback::Sound("OpenWindowSound");
  if (curPageIndex != 0) return;
  // The old page is hidden before the index moves; ResetShowPage shows the page the index names.
  if (!slotsPageObjs.empty()) SetShown(slotsPageObjs[0], false);
  curPageIndex = 1;
  ShowTab(buyTab, true);
  ShowTab(sellTab, false);
  ResetShowPage();
  // The ruby exchange is offered on the buy tab, and just in the default game.
  if (NormalGame()) {
    SetShown(changeRubyButton, true);
    ResetChangeRubyButton();
  }
}

// Types 0 and 1 leave the bank open, 2 closes it with an offer to reopen, and any higher type
// closes it until tomorrow.
void BankSystem::ResetBankLimitUI() {
  UIMngr* ui = UIMngr::instance;
  if (!ui) return;
  WriteLimitText();
  BuildMngr* build = BuildMngr::instance;
  if (ui->bankLimitType >= 2) {
    // The placed banks are told just when the panel first appears, not on each refresh while it
    // stays closed.
    if (!Shown(closedUIObj)) {
      SetShown(closedUIObj, true);
      if (build && build->bankOpen) build->CallAllOpenBank(false);
    }
    const bool again = ui->bankLimitType == 2;
    SetShown(cfButton, again);
    SetShown(ui->textList.bankAgain, again);
    SetShown(ui->textList.bankTomorrow, !again);
    return;
  }
  if (Shown(closedUIObj)) SetShown(closedUIObj, false);
  if (build && !build->bankOpen) build->CallAllOpenBank(true);
}

void BankSystem::ShowAd_Bank() {
  OvaroAdsScript* ads = OvaroAdsScript::instance;
  // Leaves before time is stopped, since this call would register no callback to start it again.
  if (ads && ads->cfPlay) return;
  // The game stands still during the ad; the success and failure handlers both set the scale back
  // to 1.
  engine::Time::timeScale = 0;
  if (!ads) {
    // Without an ad service the request counts as failed, which also restarts time.
    FailAd_Bank();
    return;
  }
  ads->SetFeature(AdState::Bank, *this, [this] { SuccessAd_Bank(); }, [this] { FailAd_Bank(); });
  ads->CallShowAd(AdState::Bank);
}

void BankSystem::SuccessAd_Bank() {
  engine::Time::timeScale = 1;
  if (UIMngr::instance) UIMngr::instance->CFOpenBank();
}

// A failed ad uses up the chance to reopen: the type goes to 3, and the button and texts are
// switched here at once to the look ResetBankLimitUI gives that type.
void BankSystem::FailAd_Bank() {
  engine::Time::timeScale = 1;
  feedback::Message(26);
  UIMngr* ui = UIMngr::instance;
  if (!ui) return;
  ui->bankLimitType = 3;
  ui->cfAble = false;
  SetShown(cfButton, false);
  SetShown(ui->textList.bankAgain, false);
  SetShown(ui->textList.bankTomorrow, true);
}

}  // namespace dv
