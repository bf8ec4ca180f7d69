#pragma once
// The game scene's own texts: their rows in the language table's "Play" sheet, and
// helpers that show a row on a text or a button's label in the chosen language and
// keep it following the language.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localisation/Translated.h"
#include "game/scenes/SceneUi.h"

namespace dv::play {

constexpr int kGeneralSheet = 0;
constexpr int kItemSheet = 1;
constexpr int kPlaySheet = 3;

// Rows of the "Play" sheet, in the table's order.
enum Row : int {
  kBag,
  kMake,
  kSplit,
  kDelete,
  kRevive,
  kUpgrade,
  kRepair,
  kHome,
  kMakeThisTentYourHome,
  kKey,
  kDirtyWater,
  kPourDirtyWaterHere,
  kReopen,
  kPause,
  kMusic,
  kSound,
  kVibrate,
  kLobby,
  kReplay,
  kQuit,
  kGameOver,
  kTime,
  kCoins,
  kRubies,
  kANewPet,
  kDoor,
  kRowCount
};

// Rows of the general sheet the scene's texts share with the table's readers.
constexpr int kDaysSurvivedRow = 32, kSetAsHomeRow = 35, kContinueRow = 36, kFreeRow = 37, kCleanWaterRow = 96,
              kUseNowRow = 233, kCloseRow = 234;

inline engine::Text* Say(engine::Text* text, Row row) { return Translate(text, kPlaySheet, static_cast<int>(row)); }
inline engine::Text* Say(engine::Button* button, Row row) { return button ? Say(ui::Label(button), row) : nullptr; }
// A text showing a row of another sheet (an item's name, the general sheet's words).
inline engine::Text* SayRow(engine::Text* text, int sheet, int row) { return Translate(text, sheet, row); }
inline engine::Text* SayRow(engine::Button* button, int sheet, int row) {
  return button ? Translate(ui::Label(button), sheet, row) : nullptr;
}

}  // namespace dv::play
