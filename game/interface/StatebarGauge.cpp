/*
 * Draws the player's survival values as fill bars with "value / maximum" texts. SetTotalGauge
 * looks up the player and draws all five bars; until it has found one, the single setters do
 * nothing. Each setter hands its value pair to Redraw with a fixed index into GaugeBarList. The
 * danger icons and the stored choice to show the numbers work apart from that path.
 */
#include "game/interface/StatebarGauge.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/storage/Prefs.h"
#include "game/interface/GaugeBar.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void StatebarGauge::Start() {
  if (engine::PlayerPrefs::GetInt(kShowGaugeTextKey, 0) == 0) SetTextsShown(false);
}

void StatebarGauge::SetTotalGauge() {
  playerCtrl = engine::OnTagged<PlayerCtrl>("Player");
  SetHpBar(false);
  SetHeatBar(false);
  SetHungerBar(false);
  SetWaterBar(false);
  SetPooBar(false);
}

void StatebarGauge::SetHpBar(bool ani) {
  if (playerCtrl) Redraw(0, playerCtrl->hp, playerCtrl->hp_Max, ani);
}
void StatebarGauge::SetHeatBar(bool ani) {
  if (playerCtrl) Redraw(1, playerCtrl->heat, playerCtrl->heat_Max, ani);
}
void StatebarGauge::SetHungerBar(bool ani) {
  if (playerCtrl) Redraw(2, playerCtrl->hunger, playerCtrl->hunger_Max, ani);
}
void StatebarGauge::SetWaterBar(bool ani) {
  if (playerCtrl) Redraw(3, playerCtrl->water, playerCtrl->water_Max, ani);
}
void StatebarGauge::SetPooBar(bool ani) {
  if (playerCtrl) Redraw(4, playerCtrl->poo, playerCtrl->poo_Max, ani);
}

void StatebarGauge::Redraw(int index, float value, float maximum, bool ani) {
  GaugeBar* gauge = GaugeBarList[static_cast<size_t>(index)];
  if (!gauge) return;
  // A maximum of 0 (a custom scaling or a hat can make one) shows an empty bar.
  if (gauge->gaugeBar) gauge->gaugeBar->SetFillAmount(maximum != 0 ? value / maximum : 0.0f);
  strBuilder.clear();
  // A value with a fraction takes the N1 format: 37.5 leaves 0.5 and goes to FormatN1, while 40
  // leaves 0 and goes to FormatFloat.
  strBuilder += std::fmod(value, 1.0f) != 0 ? engine::FormatN1(value) : engine::FormatFloat(value);
  strBuilder += slash;
  strBuilder += engine::FormatFloat(maximum);
  if (gauge->gaugeText) gauge->gaugeText->text = strBuilder;
  if (ani) gauge->BoingAniPlay();
}

void StatebarGauge::SHowDangerIcon(int index, bool show) {
  if (index < 0 || index >= static_cast<int>(GaugeBarList.size())) {
    engine::Log::Error("gauges: no gauge " + std::to_string(index));
    return;
  }
  GaugeBar* gauge = GaugeBarList[static_cast<size_t>(index)];
  engine::GameObject* icon = gauge ? gauge->dangerIcon : nullptr;
  if (!icon) return;
  // Acting only on a change of state keeps the warning sound from repeating while the icon is
  // already up.
  if (show && !icon->activeSelf()) {
    icon->SetActive(true);
    if (SoundMngr::instance) SoundMngr::instance->WarningSound();
  } else if (!show && icon->activeSelf()) {
    icon->SetActive(false);
  }
}

void StatebarGauge::CheckHp() {
  if (playerCtrl && playerCtrl->hp_Max < playerCtrl->hp) playerCtrl->hp = playerCtrl->hp_Max;
}

void StatebarGauge::ShowGaugeText() {
  GaugeBar* heat = GaugeBarList[1];
  // The heat gauge's text stands for gauges 1 to 4, which switch together; if it is missing, the
  // numbers count as hidden.
  const bool shown = heat && heat->gaugeText && heat->gaugeText->enabled();
  SetTextsShown(!shown);
  engine::PlayerPrefs::SetInt(kShowGaugeTextKey, shown ? 0 : 1);
  if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
}

void StatebarGauge::SetTextsShown(bool shown) {
  // Starts at 1, so the hit point text is never switched here.
  for (size_t i = 1; i < GaugeBarList.size(); ++i)
    if (GaugeBarList[i] && GaugeBarList[i]->gaugeText) GaugeBarList[i]->gaugeText->SetEnabled(shown);
}

}  // namespace dv
