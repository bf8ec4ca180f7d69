// The windows that end or change a game: the game-over window with its revival
// offer and its ways out (over the pause window's black cover, which it shows
// too), and the boss-pet window. Their buttons call the game state; the game-over window's ways out are
// the ones that do not save, since the game over has already emptied the slot.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameMngr.h"
#include "game/core/GameOverCtrl.h"
#include "game/interface/UIMngr.h"
#include "game/scenes/PlayTexts.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using ui::kCenter;
const engine::Color kWindowColor{0.12f, 0.12f, 0.16f, 1.0f};
const engine::Color kButtonColor{0.25f, 0.45f, 0.3f};
constexpr engine::Vector2 kButtonSize{200, 56};

// A button that calls `press` on the game state of the running game.
engine::GameObject* PressButton(const char* name, engine::Transform& parent, engine::Vector2 position,
                                const char* label, void (*press)(GameMngr&)) {
  return &ui::Press(name, parent, kCenter, position, kButtonSize, kButtonColor, label, [press] {
            if (GameMngr::instance) press(*GameMngr::instance);
          })->gameObject();
}

// A line of the window: a caption on the left, the value on the right.
struct Line {
  engine::GameObject* group;
  engine::Text* caption;
  engine::Text* value;
};
Line MakeLine(engine::Transform& window, const char* name, float y, const char* caption, int sheet, int row) {
  engine::GameObject* group = &ui::Rect(name, window, kCenter, {0, y}, {560, 40})->gameObject();
  engine::Text* shown = play::SayRow(
      ui::Words("Caption", group->transform(), ui::kLeft, {0, 0}, {260, 40}, caption, 24, engine::TextAnchor::MiddleLeft),
      sheet, row);
  engine::Text* value =
      ui::Words("Value", group->transform(), ui::kRight, {-60, 0}, {260, 40}, "", 24, engine::TextAnchor::MiddleRight);
  return {group, shown, value};
}

// The sign beside a line that marks a new best.
engine::Image* NewSign(engine::GameObject& group) {
  return ui::Named(ui::Picture("NewSign", group.transform(), ui::kRight, {0, 0}, {40, 40}, {1.0f, 0.8f, 0.2f}),
                   "Sign_NewBest");
}

void BuildWindow(engine::Transform& holder, GameOverCtrl& ctrl, UIMngr* frame) {
  engine::Image* window = ui::Picture("GameOverWindow", holder, kCenter, {0, 0}, {640, 560}, kWindowColor);
  window->raycastTarget = true;  // presses behind the window do not reach the game
  engine::Transform& at = window->transform();
  ctrl.gameoverWindow = &window->gameObject();
  play::Say(ui::Words("Title", at, kCenter, {0, 240}, {400, 50}, "Game Over", 36), play::kGameOver);

  const Line day = MakeLine(at, "DayGroup", 150, "Days Survived", play::kGeneralSheet, play::kDaysSurvivedRow);
  const Line time = MakeLine(at, "TimeGroup", 100, "Time", play::kPlaySheet, play::kTime);
  const Line coin = MakeLine(at, "CoinGroup", 50, "Coins", play::kPlaySheet, play::kCoins);
  ctrl.dayGroupObj = day.group;
  ctrl.textDay = day.value;
  ctrl.timeGroupObj = time.group;
  ctrl.texTime = time.value;
  ctrl.coinGroupObj = coin.group;
  ctrl.textCoin = coin.value;
  ctrl.iconTime = NewSign(*time.group);
  ctrl.iconCoin = NewSign(*coin.group);
  ctrl.iconWhyDie = ui::Picture("WhyDie", at, kCenter, {-220, 200}, {64, 64}, engine::Color::white);
  // The causes' pictures, in the order of GameMngr::WhyDie: hurt, starved, parched,
  // frozen, and the toilet gauge run full.
  ctrl.whyDieSprites = {ui::Sprite("Die_Hp", {0.8f, 0.3f, 0.3f}), ui::Sprite("Die_Hunger", {0.85f, 0.7f, 0.3f}),
                        ui::Sprite("Die_Water", {0.3f, 0.6f, 1.0f}), ui::Sprite("Die_Heat", {0.6f, 0.8f, 1.0f}),
                        ui::Sprite("Die_Poo", {0.6f, 0.45f, 0.3f})};
  ctrl.textCredit = ui::Words("CreditText", at, kCenter, {0, 0}, {400, 40}, "");

  engine::GameObject* buttons = &ui::Rect("ButtonGroup", at, kCenter, {0, -160}, {600, 220})->gameObject();
  engine::Transform& row = buttons->transform();
  ctrl.buttonGroupObj = buttons;
  engine::GameObject* cf = PressButton("CFButton", row, {-110, 70}, "Continue", [](GameMngr& g) { g.ShowAd_GameOver(); });
  engine::Text* revive = play::SayRow(cf->GetComponent<engine::Button>(), play::kGeneralSheet, play::kContinueRow);
  ctrl.CFBtnObj = cf;
  ctrl.CFAmountText = ui::Words("CFAmount", cf->transform(), ui::kRight, {70, 0}, {120, 40}, "", 24,
                                engine::TextAnchor::MiddleLeft);
  // The word keeps to the button's left, clear of the count ("X 3") at its right end.
  if (revive) {
    revive->rectTransform()->SetSizeDelta({140, 56});
    revive->rectTransform()->SetAnchoredPosition({-30, 0});
  }
  engine::GameObject* ruby =
      PressButton("RubyButton", row, {110, 70}, "Rubies", [](GameMngr& g) { g.CallRubyRevival(); });
  play::Say(ruby->GetComponent<engine::Button>(), play::kRubies);
  ctrl.RubyBtnObj = ruby;
  ctrl.needRubyText = ui::Words("NeedRuby", ruby->transform(), ui::kBottom, {-30, -20}, {80, 30}, "", 22,
                                engine::TextAnchor::MiddleRight);
  ctrl.curRubyText = ui::Words("CurRuby", ruby->transform(), ui::kBottom, {30, -20}, {80, 30}, "", 22,
                               engine::TextAnchor::MiddleLeft);
  ctrl.noAdsText = ui::Words("NoAdsText", row, kCenter, {0, 120}, {560, 30}, "No ads available right now.", 20);
  play::SayRow(ctrl.noAdsText.Get(), play::kGeneralSheet, 65);
  const std::pair<engine::GameObject*, play::Row> ways[] = {
      {PressButton("LobbyButton", row, {-210, -60}, "Lobby", [](GameMngr& g) { g.GoMainLobby(false); }), play::kLobby},
      {PressButton("ReplayButton", row, {0, -60}, "Replay", [](GameMngr& g) { g.RePlay(); }), play::kReplay},
      {PressButton("QuitButton", row, {210, -60}, "Quit", [](GameMngr& g) { g.GameExit(false); }), play::kQuit}};
  for (const auto& [button, text] : ways) play::Say(button->GetComponent<engine::Button>(), text);
  // The interface's own list of these texts, which it fills from the table at set-up.
  if (frame) {
    frame->textList.surviveDay = day.caption;
    frame->textList.continuePlay = revive;
    frame->textList.noAds = ctrl.noAdsText.Get();
  }
}

void BuildBossPetWindow(engine::Transform& canvas, UIMngr& ui) {
  engine::Image* window = ui::Picture("GetBossPetWindow", canvas, kCenter, {0, 0}, {420, 260}, kWindowColor);
  window->raycastTarget = true;
  play::Say(ui::Words("Title", window->transform(), kCenter, {0, 70}, {400, 50}, "A new pet!", 30), play::kANewPet);
  ui.bossPetImage = ui::Picture("PetImage", window->transform(), kCenter, {0, 10}, {90, 90}, engine::Color::white);
  ui.bossPetImage->raycastTarget = false;
  // One picture for each boss pet, 45 to 48.
  const engine::Color pets[] = {{0.55f, 0.3f, 0.2f}, {0.3f, 0.5f, 0.3f}, {0.35f, 0.35f, 0.6f}, {0.75f, 0.3f, 0.25f}};
  for (int i = 0; i < 4; ++i) ui.bossPetSprites.push_back(ui::Sprite("BossPet_" + std::to_string(45 + i), pets[i]));
  engine::GameObject* take = PressButton("TakeButton", window->transform(), {0, -50}, "Use Now", [](GameMngr& g) { g.ChangePet(); });
  ui.textList.petUse = play::SayRow(take->GetComponent<engine::Button>(), play::kGeneralSheet, play::kUseNowRow);
  ui.getBossPetWindow = &window->gameObject();
}

}  // namespace

void BuildGameOverWindow(engine::Transform& canvas) {
  UIMngr* ui = canvas.gameObject().GetComponentInParent<UIMngr>();
  // The controller's object stays shown, so its reveal runs while the window is hidden.
  engine::GameObject* holder = &ui::Rect("GameOverCtrl", canvas, kCenter, {0, 0}, {0, 0})->gameObject();
  BuildWindow(holder->transform(), *holder->AddComponent<GameOverCtrl>(), ui);
  if (ui) BuildBossPetWindow(canvas, *ui);
}

}  // namespace dv
