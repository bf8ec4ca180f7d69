#pragma once
// The window that closes a game: why the player died, the day reached, the time
// survived and the coins, the credits they earn, the new best time and coin
// record, and the revival offer (an advertisement, or rubies). It is revealed in
// stages and then stops the game's time. One per game scene, reached as
// GameOverCtrl::instance; its object stays shown, the window is a child of it.
// Rebuilt with every game scene.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameMngr.h"

namespace dv {

class DVSystem;

class GameOverCtrl : public engine::Behaviour {
 public:
  static inline GameOverCtrl* instance = nullptr;

  DVSystem* DV = nullptr;
  engine::Ref<engine::GameObject> gameoverWindow;
  engine::Ref<engine::GameObject> buttonGroupObj;
  engine::Ref<engine::GameObject> CFBtnObj;    // revival by advertisement
  engine::Ref<engine::GameObject> RubyBtnObj;  // revival by rubies
  engine::Ref<engine::Text> CFAmountText;
  engine::Ref<engine::Text> noAdsText;
  engine::Ref<engine::GameObject> dayGroupObj, timeGroupObj, coinGroupObj;
  // The causes' pictures by GameMngr::WhyDie.
  std::array<engine::SpritePtr, 5> whyDieSprites{};
  engine::Ref<engine::Image> iconWhyDie;
  engine::Ref<engine::Text> textDay, texTime, textCoin;
  // The new-best-time and new-coin-record signs: marked by enabling the image.
  engine::Ref<engine::Image> iconTime, iconCoin;
  engine::Ref<engine::Text> textCredit;
  int needRubyAmount = 0;
  engine::Ref<engine::Text> needRubyText, curRubyText;

  void Awake() override;

  void ShowGameOver(GameMngr::WhyDie why);
  void RenewalInfo();
  void SetRubyRevivedButton();
  bool RubyRevival();
  void CloseAllWindow();

  // The game over marks the signs before the window opens.
  void MarkBestTime(bool marked);
  void MarkCoinRecord(bool marked);
  bool BestTimeMarked() const { return timeMarked_; }
  bool CoinRecordMarked() const { return coinMarked_; }

  // The price of a ruby revival now: 2 to the power (rubyRevivalCount + 1) in a
  // normal game without free advertisement revivals, otherwise 1.
  static int RubyPrice(bool defaultGame, int revivalAmount, int rubyRevivalCount);

 private:
  engine::Routine MovingWindow();
  // The image's enabled state is the sign's mark; this keeps it also when the
  // scene has no image for it.
  bool timeMarked_ = false, coinMarked_ = false;
};

}  // namespace dv
