#pragma once
// One setting row of the custom-game window: arrows with a bar and a word, a
// slider with its number, a picture per step, or yes and no. Its kind is a scene
// value; its parts are found by path when it first runs.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dv {

class CustomModeSettingMngr;

enum class CustomType { Arrow_Length = 0, Arrow_Amount = 1, Arrow_NoneAmount = 2, Slider = 3, Select = 4, BOOL = 5 };

class CustomSlot : public engine::Behaviour {
 public:
  CustomModeSettingMngr* customMngr = nullptr;
  CustomType customType = CustomType::Arrow_Amount;
  int index = 0;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Image> valueIcon;

  void Start() override { FirstRun(); }
  // Once only; the window runs it first when it sets up before the row has run.
  void FirstRun();

  void RenewalUI(int step);
  void RenewalUI(bool yes);
  void FirstSetSlider(float value);
  void SliderChange(float value);
  void ArrowClick_Left();
  void ArrowClick_Right();

  // The bar's fill for a step of an arrow or Select row.
  static float BarFill(CustomType type, int step);
  // A slider's number: the value x 200, whole, with group separators.
  static std::string SliderText(float value);

 private:
  bool ran_ = false;
};

}  // namespace dv
