/*
 * Fills the game-over window, reveals it in stages and sells the ruby revival. GameMngr sets the
 * record marks first and then calls ShowGameOver, which writes the figures, grants credits for the
 * coins and starts the routine that uncovers the parts and finally stops time. The ruby price is
 * worked out when the button is set up and kept, so RubyRevival charges what the player was shown.
 * The revival counters, the credit granted and the ruby balance live in GameMngr, which also
 * closes the window on a revival.
 */
#include "game/core/GameOverCtrl.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/TimeMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"

namespace dv {
namespace {

// The first wait comes before the window opens and four of the shorter ones follow, so the buttons
// appear after 1.5 + 4 x 0.4 = 3.1 seconds of waiting.
constexpr engine::Seconds kFirstStage{1.5f};
constexpr engine::Seconds kStage{0.4f};
constexpr int kEasyLevel = 4;

// A reference that leads to no object is skipped, so a missing part of the window does not stop
// the rest.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}
// Switches the whole object that carries the component, unlike the SetEnabled calls in the Mark
// methods, which switch only the image.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject().SetActive(shown);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}
// Reads the object's own active flag. RenewalInfo depends on this through SetRubyRevivedButton,
// while the window is still closed.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* go = object.Get();
  return go && go->activeSelf();
}
template <class T>
bool Shown(const engine::Ref<T>& component) {
  const T* c = component.Get();
  return c && c->gameObject().activeSelf();
}

}  // namespace

void GameOverCtrl::Awake() {
  // At creation, not at the scene start: a continued game whose player is already
  // dying may end while the scene is still starting, before this would have started.
  if (!instance) BindInstance(instance);
  DV = engine::OnTagged<DVSystem>("GameManager");
  Show(gameoverWindow, false);
}

// The mark is also kept in a field, because RenewalInfo hides the sign's object and MovingWindow
// later shows it again by that field.
void GameOverCtrl::MarkBestTime(bool marked) {
  timeMarked_ = marked;
  if (engine::Image* sign = iconTime.Get()) sign->SetEnabled(marked);
}

void GameOverCtrl::MarkCoinRecord(bool marked) {
  coinMarked_ = marked;
  if (engine::Image* sign = iconCoin.Get()) sign->SetEnabled(marked);
}

void GameOverCtrl::ShowGameOver(GameMngr::WhyDie why) {
  const int cause = static_cast<int>(why);
  // A cause without a sprite in the table leaves the icon as it was.
  if (cause >= 0 && cause < static_cast<int>(whyDieSprites.size()))
    if (engine::Image* icon = iconWhyDie.Get()) icon->sprite = whyDieSprites[static_cast<size_t>(cause)];
  RenewalInfo();
  StartRoutine("MovingWindow", MovingWindow());
}

void GameOverCtrl::RenewalInfo() {
  GameMngr* game = GameMngr::instance;
  if (!game) return;
  if (UIMngr* ui = UIMngr::instance) Show(ui->blackScreen, true);

  const int coins = game->secretCoin.GetInt();
  Write(textDay, std::to_string(game->dayCount));
  const engine::Text* clock = DV && DV->timeMngr ? DV->timeMngr->timeText.Get() : nullptr;
  Write(texTime, clock ? clock->text : std::string());
  Write(textCoin, std::to_string(coins));
  // Everything starts hidden, and MovingWindow brings the parts back one stage at a time.
  Show(dayGroupObj, false);
  Show(timeGroupObj, false);
  Show(coinGroupObj, false);
  Show(buttonGroupObj, false);
  Show(iconWhyDie, false);
  Show(iconTime, false);
  Show(iconCoin, false);

  // Whole division drops the rest: 47 coins give 4 credits in a custom game, 7 on level 4 and 9 on
  // the other levels. A balance of 0 or less gives none.
  const int divisor = !game->defaultGame ? 10 : game->levelIndex == kEasyLevel ? 6 : 5;
  const int credits = coins > 0 ? coins / divisor : 0;
  // Kept so that Revive can take back exactly this grant.
  game->gameOverCredit = credits;
  Write(textCredit, "+ " + std::to_string(credits));
  if (credits > 0) {
    const int64_t stored = ParseDecimalInt(SecretPlayerPrefs::GetString(SecretPrefsKey::CreditAmount, "0")).value_or(0);
    // Added in 64 bits and capped, so a nearly full balance stops at the int limit instead of
    // wrapping round.
    const int64_t total = std::min<int64_t>(stored + credits, std::numeric_limits<int>::max());
    SecretPlayerPrefs::SetString(SecretPrefsKey::CreditAmount, std::to_string(total));
  }
  Show(textCredit, false);
  Show(noAdsText, false);

  if (!game->defaultGame) {
    // Advertisement revivals are unlimited in a custom game.
    Show(CFBtnObj, true);
    Show(CFAmountText, false);
    Show(RubyBtnObj, false);
  } else if (game->revivalAmount > 0) {
    Show(CFBtnObj, true);
    Show(CFAmountText, true);
    Write(CFAmountText, "X " + std::to_string(game->revivalAmount));
    Show(RubyBtnObj, false);
  } else {
    // The ruby button has to be shown before the call, which takes a hidden one to mean that an
    // advertisement failed.
    Show(CFBtnObj, false);
    Show(RubyBtnObj, true);
    SetRubyRevivedButton();
  }
}

engine::Routine GameOverCtrl::MovingWindow() {
  co_await kFirstStage;
  if (SoundMngr::instance) SoundMngr::instance->GameOverSound();
  Show(gameoverWindow, true);
  co_await kStage;
  Show(dayGroupObj, true);
  co_await kStage;
  Show(iconWhyDie, true);
  co_await kStage;
  Show(timeGroupObj, true);
  Show(coinGroupObj, true);
  Show(iconTime, timeMarked_);
  Show(iconCoin, coinMarked_);
  if (GameMngr::instance && GameMngr::instance->gameOverCredit > 0) Show(textCredit, true);
  co_await kStage;
  // The game stands still until a revival or leaving.
  engine::Time::timeScale = 0;
  Show(buttonGroupObj, true);
}

// A custom game, or a normal one with advertisement revivals left, pays 1. Otherwise the price
// doubles with each ruby revival: count 0 costs 2, count 1 costs 4, and from count 29 on it stays
// at 1 << 30.
int GameOverCtrl::RubyPrice(bool defaultGame, int revivalAmount, int rubyRevivalCount) {
  if (!defaultGame || revivalAmount > 0) return 1;
  // The count may come from a save: the doubling stops before it leaves an int,
  // and a count below 0 costs what the first step costs at least.
  const int exponent = std::clamp(rubyRevivalCount, -1, 29) + 1;
  return std::max(1, 1 << exponent);
}

void GameOverCtrl::SetRubyRevivedButton() {
  GameMngr* game = GameMngr::instance;
  if (!game) return;
  if (Shown(RubyBtnObj)) {
    Show(noAdsText, false);
  } else {
    // The advertisement failed: rubies stand in for it.
    Show(noAdsText, true);
    Show(CFBtnObj, false);
    Show(RubyBtnObj, true);
  }
  // RubyRevival compares and charges this stored price, so it must be refreshed here before the
  // button is used.
  needRubyAmount = RubyPrice(game->defaultGame, game->revivalAmount, game->rubyRevivalCount);
  const int rubies = game->secretRuby.GetInt();
  Write(needRubyText, std::to_string(needRubyAmount));
  if (engine::Text* price = needRubyText.Get())
    price->color = rubies < needRubyAmount ? engine::Color::red : engine::Color::white;
  Write(curRubyText, "/ " + std::to_string(rubies));
}

bool GameOverCtrl::RubyRevival() {
  GameMngr* game = GameMngr::instance;
  if (!game) return false;
  if (game->secretRuby.GetInt() < needRubyAmount) {
    if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
    return false;
  }
  // With the failed-advertisement note showing, the rubies replace an advertisement, so that count
  // falls and the ruby price does not climb. Otherwise the ruby count rises and the next price
  // doubles. Custom games change neither.
  if (game->defaultGame) {
    if (Shown(noAdsText))
      --game->revivalAmount;
    else if (game->rubyRevivalCount < std::numeric_limits<int>::max())
      ++game->rubyRevivalCount;
  }
  game->UpdateRubyAmount(-needRubyAmount, true);
  return true;
}

void GameOverCtrl::CloseAllWindow() {
  // Stops stages still to come, which could otherwise reopen the window or stop time again after
  // the revival.
  StopRoutine("MovingWindow");
  Show(gameoverWindow, false);
}

}  // namespace dv
