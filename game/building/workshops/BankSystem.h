#pragma once
// The bank's window (tag "BankSystem", reached as UIMngr.bankSystem): the Sell tab
// turns bundles of items into coins, the Buy tab coins into bundles and, in a
// normal game, coins into a ruby at the level's rate. Every trade counts against
// the day's limit that UIMngr keeps; at the limit the window shows its closed
// cover with the day's reopening by advertisement, and every placed bank's sign
// goes out. Rebuilt with every game scene; set up when the window first shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BankItemDatabase.h"

namespace dv {

class BankChildPage;

class BankSystem : public engine::Behaviour {
 public:
  static inline const std::vector<int> kSellList{5, 9, 6, 10, 7, 11, 8, 12, 113, 114};
  static inline const std::vector<int> kBuyList{5, 9, 6, 10, 7, 11, 8, 12};

  BankItemDatabase* bankItemDatabase = nullptr;
  std::vector<engine::Ref<engine::GameObject>> slotsPageObjs;  // 0 Sell, 1 Buy
  std::vector<BankChildPage*> bankChildPage;
  int curPageIndex = 0;
  engine::Image* sellTab = nullptr;  // "Tab_Sell"
  engine::Image* buyTab = nullptr;   // "Tab_Buy"
  engine::Color offTabColor{0.55f, 0.55f, 0.6f};
  int divideCoinforRuby = 1000;
  engine::Ref<engine::GameObject> changeRubyButton;
  engine::Text* changeRuby_CoinAmount = nullptr;
  engine::Ref<engine::GameObject> changeRuby_BlackImg;
  bool changeRuby_operate = false;
  engine::Text* limitAmountText = nullptr;
  engine::Color limitAmountColor = engine::Color::white;
  std::string slash = " / ";
  std::string strBuilder;
  engine::Ref<engine::GameObject> closedUIObj;
  engine::Ref<engine::GameObject> cfButton;
  bool settingBankSystem = false;

  void Start() override;
  void OnEnable() override;

  void SelectSlot(int page, int slotNumer);
  bool MakingItem(int page, int slotNumer);
  void SellTabClick();
  void BuyTabClick();
  void ChangeRuby();
  void ShowAd_Bank();
  void SuccessAd_Bank();
  void FailAd_Bank();
  void ResetShowPage();
  void ResetChangeRubyButton();
  void ResetBankLimitUI();

 private:
  BankChildPage* Page(int index) const;
  void ShowTab(engine::Image* tab, bool front);
  void WriteLimitText();
};

}  // namespace dv
