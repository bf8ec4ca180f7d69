#pragma once
// The heads-up display's five survival gauges (hit points, body heat, hunger,
// water, the toilet gauge): redrawn whenever the player's code changes a value,
// a danger icon with a warning sound, and numbers a tap shows or hides. On the
// object tagged "StatebarGauge". Rebuilt with every game scene.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace dv {

class GaugeBar;
class PlayerCtrl;

class StatebarGauge : public engine::Behaviour {
 public:
  static constexpr const char* kShowGaugeTextKey = "ShowGaugeText";

  PlayerCtrl* playerCtrl = nullptr;
  std::array<GaugeBar*, 5> GaugeBarList{};  // set in the scene: 0 hp, 1 heat, 2 hunger, 3 water, 4 poo
  std::string slash = " / ";
  std::string N1 = "N1";
  std::string strBuilder;

  // The scene start: the numbers of gauges 1 to 4 as stored.
  void Start() override;

  void SetTotalGauge();
  void SetHpBar(bool ani);
  void SetHeatBar(bool ani);
  void SetHungerBar(bool ani);
  void SetWaterBar(bool ani);
  void SetPooBar(bool ani);
  // An index outside 0 to 4 is logged and ignored.
  void SHowDangerIcon(int index, bool show);
  void CheckHp();
  void ShowGaugeText();

 private:
  void Redraw(int index, float value, float maximum, bool ani);
  void SetTextsShown(bool shown);
};

}  // namespace dv
