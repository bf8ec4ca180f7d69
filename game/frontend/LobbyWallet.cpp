// The lobby's wallet: rubies and credits loaded, counted up, spent and exchanged.
// Gains count up on the counter step by step and are stored at the end; spending is
// applied and stored at once.
#include <string>

#include "engine/math/Format.h"
#include "engine/random/Random.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/FreeRubyTimer.h"
#include "game/frontend/GetRubyAction.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

// A balance as stored; text that is not a whole number (a damaged store, a bad cloud
// record) reads as `fallback`.
int ReadBalance(const char* key, const char* defValue, int fallback) {
  return ParseDecimalInt(SecretPlayerPrefs::GetString(key, defValue)).value_or(fallback);
}

void Boing(const engine::Ref<engine::Animator>& group) {
  if (engine::Animator* a = group.Get()) a->SetTrigger("Boing");
}

}  // namespace

// A balance never stored is a new player's: the default, stored at once.
void LobbyManager::LoadWallet() {
  // -1 marks a balance that was never stored, and text that cannot be parsed reads as -1 too, so
  // both end with the default written back.
  auto load = [](SecretInt& balance, const char* key, int defaultValue) {
    const int stored = ReadBalance(key, "-1", -1);
    balance.Set(stored == -1 ? defaultValue : stored);
    if (stored == -1) SecretPlayerPrefs::SetAlreadyString(key, balance.GetString());
  };
  load(secretRuby, SecretPrefsKey::RubyAmount, defaultRuby);
  load(secretCredit, SecretPrefsKey::CreditAmount, defaultCredit);
  DrawRubyCounter(secretRuby.GetInt());
  DrawCreditCounter(secretCredit.GetInt());
}

// Reads the balances again after a merge, then redraws what depends on them. A missing or
// unreadable balance counts as 0 here, not as the default, and nothing is written back.
void LobbyManager::MergeData() {
  secretRuby.Set(ReadBalance(SecretPrefsKey::RubyAmount, "0", 0));
  secretCredit.Set(ReadBalance(SecretPrefsKey::CreditAmount, "0", 0));
  DrawRubyCounter(secretRuby.GetInt());
  DrawCreditCounter(secretCredit.GetInt());
  CalculationEXP();
  if (choiceActorMngr) choiceActorMngr->SelectActor(choiceActorMngr->actorIndex);
  if (choiceLevelSetting && choiceLevelWindow) choiceLevelWindow->RenewalAllLevel();
  if (scrollModelMngr) scrollModelMngr->RenewalAllList();
}

void LobbyManager::DrawRubyCounter(int64_t value) {
  if (engine::Text* t = rubyAmountText.Get()) t->text = engine::FormatThousands(value);
}

void LobbyManager::DrawCreditCounter(int64_t value) {
  if (engine::Text* t = creditAmountText.Get()) t->text = engine::FormatThousands(value);
}

void LobbyManager::StoreRuby() { SecretPlayerPrefs::SetAlreadyString(SecretPrefsKey::RubyAmount, secretRuby.GetString()); }

void LobbyManager::StoreCredit() {
  SecretPlayerPrefs::SetAlreadyString(SecretPrefsKey::CreditAmount, secretCredit.GetString());
}

void LobbyManager::RenewStartItems() {
  if (choiceLevelWindow && IsShown(windowList.newGameWindow)) choiceLevelWindow->RenewalChoiceItem();
}

// A gain leaves the balance untouched until its count-up ends, while a spend lands before this
// returns. A spend is not tested against the balance, so the caller checks it first. 9 rubies take
// nine steps of 0.1 s, 10 take the fast way with four.
void LobbyManager::SetRubyMoney(int amount) {
  if (amount == 0) return;
  if (amount > 0) {
    StartRoutine(amount < 10 ? AddRubyMoney(amount, 0.1f) : FastAddRubyMoney(amount, 0.1f));
    return;
  }
  secretRuby.Set(secretRuby.GetInt() + amount);
  StoreRuby();
  DrawRubyCounter(secretRuby.GetInt());
  CallSaveToCloudNoUI();
}

// With `progress` false a gain is applied at once like a spend; a negative amount ignores the
// flag.
void LobbyManager::SetCreditMoney(int amount, bool progress) {
  if (amount == 0) return;
  if (amount > 0 && progress) {
    StartRoutine(amount < 10 ? AddCreditMoney(amount, 0.1f) : FastAddCreditMoney(amount, 0.1f));
    return;
  }
  secretCredit.Set(secretCredit.GetInt() + amount);
  StoreCredit();
  DrawCreditCounter(secretCredit.GetInt());
  RenewStartItems();
}

engine::Routine LobbyManager::AddRubyMoney(int amount, float speed) { return CountUp(Currency::Ruby, amount, speed, false); }
engine::Routine LobbyManager::AddCreditMoney(int amount, float speed) {
  return CountUp(Currency::Credit, amount, speed, false);
}
engine::Routine LobbyManager::FastAddRubyMoney(int amount, float speed) {
  return CountUp(Currency::Ruby, amount, speed, true);
}
engine::Routine LobbyManager::FastAddCreditMoney(int amount, float speed) {
  return CountUp(Currency::Credit, amount, speed, true);
}

// A small count-up shows +1 per step; a fast one shows a fifth of the amount four
// times and then the exact total. Each adds its own amount to the balance as it
// stands at its end, so a spend or another gain made while it counts is kept.
engine::Routine LobbyManager::CountUp(Currency currency, int amount, float speed, bool fast) {
  const bool ruby = currency == Currency::Ruby;
  SecretInt& balance = ruby ? secretRuby : secretCredit;
  int& pending = ruby ? pendingRuby_ : pendingCredit_;
  const engine::Ref<engine::Animator>& group = ruby ? rubyGroupAni : creditGroupAni;
  auto draw = [this, ruby](int64_t value) { ruby ? DrawRubyCounter(value) : DrawCreditCounter(value); };
  auto step = [this, &group] {
    if (soundMngr) soundMngr->CoinSound();
    Boing(group);
  };

  // The amount is pending until the balance takes it. Balance plus pending stays the same across
  // the hand-over below, since no wait stands between the two changes.
  pending += amount;
  // The counter climbs from the balance at the start, so two count-ups running together draw over
  // each other until the last draw of each shows the real balance.
  int64_t shown = balance.GetInt();
  if (fast) (ruby ? tempTotalRuby : tempTotalCredit) = balance.GetInt() + amount;
  const int steps = fast ? 4 : amount;
  // A fifth rounded down: 250 adds 50 four times and the last draw brings the full 250, while 12
  // shows 2, 4, 6 and 8 more before it jumps to 12.
  const int64_t add = fast ? static_cast<int64_t>(static_cast<double>(amount) * 0.2) : 1;
  for (int i = 0; i < steps; ++i) {
    shown += add;
    draw(shown);
    step();
    co_await engine::Seconds{speed};
  }
  pending -= amount;
  balance.Set(balance.GetInt() + amount);
  draw(balance.GetInt());
  if (ruby) StoreRuby();
  else StoreCredit();
  if (fast) {
    (ruby ? tempTotalRuby : tempTotalCredit) = balance.GetInt();
    step();
  }
  // A slow credit gain is stored locally without asking for a cloud save.
  if (ruby || fast) CallSaveToCloudNoUI();
  if (!ruby) RenewStartItems();
}

// The size of the amount picks the currency: RandomRubyAmount gives 1 to 3 for rubies and 100 to
// 175 for credits, so 100 is the border. Changing those ranges means changing this test.
engine::Routine LobbyManager::DelaySetRubyMoney(int amount) {
  co_await engine::Seconds{1.0f};
  if (amount < 100) SetRubyMoney(amount);
  else SetCreditMoney(amount, true);
}

void LobbyManager::ShowAd_GetRuby() {
  if (!freeRubyTimer || !freeRubyTimer->PossibleFreeRuby()) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  OvaroAdsScript* ads = OvaroAdsScript::instance;
  if (!ads || ads->cfPlay) return;
  if (engine::Text* t = textList.noAdsText.Get()) t->SetEnabled(false);
  ads->CallShowAd(AdState::GetRuby);
}

// The amount is rolled once and handed to both the window and the delayed payment, so what is
// shown is what is paid. The payment starts a second later.
void LobbyManager::ShowGetRubyWindow() {
  const int amount = RandomRubyAmount();
  SetShown(windowList.getRubyWindow, true);
  if (getRubyAction) getRubyAction->ShowRubyWindow(amount);
  StartRoutine(DelaySetRubyMoney(amount));
  if (freeRubyTimer) freeRubyTimer->StartCoolTime();
  onMessage = true;
}

void LobbyManager::FailAd_GetRuby() {
  if (engine::Text* t = textList.noAdsText.Get()) t->SetEnabled(true);
  if (soundMngr) soundMngr->ErrorSound();
}

int LobbyManager::RandomRubyAmount() {
  // The upper bound is left out, so r is one of 101 values, 0 to 100: 5 give three rubies, 15 give
  // two, 70 give one and the last 11 give credits, 100 to 175.
  const int r = engine::Random::Range(0, 101);
  if (r < 5) return 3;
  if (r < 20) return 2;
  if (r < 90) return 1;
  return engine::Random::Range(100, 176);
}

void LobbyManager::ShowSellRubyMessage(bool on) { ShowShortMessage(windowList.sellRubyMessage, on); }
void LobbyManager::ShowSellCreditMessage(bool on) { ShowShortMessage(windowList.sellCreditMessage, on); }

void LobbyManager::ShowShortMessage(const engine::Ref<engine::GameObject>& box, bool on) {
  if (on) {
    if (soundMngr) soundMngr->ErrorSound();
    SetShown(blackScreen, true);
  } else {
    // The continue window and the shop keep their dimmer.
    if (!IsShown(windowList.loadGameWindow) && !IsShown(windowList.creditShopWindow)) SetShown(blackScreen, false);
    if (soundMngr) soundMngr->ButtonDownSound();
  }
  SetShown(box, on);
  onMessage = on;
}

void LobbyManager::ShowBuyCreditMessage(bool on) {
  if (soundMngr) soundMngr->ButtonDownSound();
  SetShown(windowList.buyCreditMessage, on);
  onMessage = on;
}

// A toggle: a second call closes the shop, and takes a message still open on it along so that
// onMessage does not stay set.
void LobbyManager::ShowCreditShopWindow() {
  if (soundMngr) soundMngr->ButtonDownSound();
  if (IsShown(windowList.creditShopWindow)) {
    if (IsShown(windowList.buyCreditMessage)) {
      SetShown(windowList.buyCreditMessage, false);
      onMessage = false;
    } else if (IsShown(windowList.sellRubyMessage)) {
      SetShown(windowList.sellRubyMessage, false);
      onMessage = false;
    }
    SetShown(blackScreen, false);
    SetShown(windowList.creditShopWindow, false);
    onRubyShop = false;
    return;
  }
  CloseAll(false);
  SetShown(blackScreen, true);
  SetShown(windowList.creditShopWindow, true);
  onRubyShop = true;
}

// The credits rise a little faster than the rubies: 207 each for 10, 208 for 50 and 208.5 for 100.
// Another amount gets 1000.
int LobbyManager::CreditOffer(int ruby) {
  switch (ruby) {
    case 10: return 2070;
    case 50: return 10400;
    case 100: return 20850;
    default: return 1000;
  }
}

// Takes no money: it notes the offer in changeRuby and changeCredit, and BuyCredit spends what was
// noted last, so this has to run first. A balance equal to the price passes, as 50 - 50 is not
// below 0.
void LobbyManager::ConfirmBuyCredit(int ruby) {
  if (secretRuby.GetInt() - ruby < 0) {
    ShowSellRubyMessage(true);
    return;
  }
  changeRuby = ruby;
  changeCredit = CreditOffer(ruby);
  ShowBuyCreditMessage(true);
}

void LobbyManager::BuyCredit() {
  // Tested again, because the balance may have changed while the message was open.
  if (secretRuby.GetInt() - changeRuby < 0) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  secretRuby.Set(secretRuby.GetInt() - changeRuby);
  StoreRuby();
  DrawRubyCounter(secretRuby.GetInt());
  // The rubies are gone at once, the credits count up. Each offer is at least 1000, so it takes
  // the fast way, whose end asks for the cloud save this method leaves out.
  SetCreditMoney(changeCredit, true);
  ShowBuyCreditMessage(false);
}

}  // namespace dv
