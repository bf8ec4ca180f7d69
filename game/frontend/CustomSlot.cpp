/*
 * Draws one row from the value it is given and passes the player's input on to the window, keeping
 * no setting of its own. FirstRun has to come first, as it finds the window and the parts that the
 * drawing methods use. Arrow clicks go to the window with the row's index and change nothing here,
 * whereas a slider move rewrites its number at once and then reports the value.
 */
#include "game/frontend/CustomSlot.h"

#include <algorithm>
#include <iterator>

#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "game/frontend/CustomModeSettingMngr.h"

namespace dv {
namespace {

// A path without a child gives an empty reference, which the drawing methods test before use.
template <class T>
engine::Ref<T> Part(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return t ? engine::Ref<T>(t->gameObject().GetComponent<T>()) : engine::Ref<T>();
}

bool WarningRow(int row) { return row == 2 || row == 11 || row == 14; }

}  // namespace

void CustomSlot::FirstRun() {
  if (ran_) return;
  ran_ = true;
  customMngr = engine::OnTagged<CustomModeSettingMngr>("DropItemMngr");
  engine::Transform& t = transform();
  if (customType == CustomType::Slider) {
    slider = Part<engine::Slider>(t, "Slider");
    valueText = Part<engine::Text>(t, "Text_Number");
    return;
  }
  // A yes-or-no row comes through here too, with its word in the same text as an arrow row's.
  bar = Part<engine::Image>(t, "BarBack/Bar");
  if (customType == CustomType::Select) valueIcon = Part<engine::Image>(t, "BarBack/Icon_Value");
  else valueText = Part<engine::Text>(t, "BarBack/String_Value");
}

// Both scales end on a full bar at step 4. Rows whose step 0 means none, and Select rows, start
// empty, so step 2 gives 0.5; the others start at one fifth, so step 0 gives 0.2 and step 2 gives
// 0.6.
float CustomSlot::BarFill(CustomType type, int step) {
  if (type == CustomType::Arrow_NoneAmount || type == CustomType::Select) return static_cast<float>(step) * 0.25f;
  return static_cast<float>(step + 1) * 0.2f;
}

std::string CustomSlot::SliderText(float value) { return engine::FormatN(value * 200.0f, 0); }

void CustomSlot::RenewalUI(int step) {
  if (engine::Image* fill = bar.Get()) fill->SetFillAmount(BarFill(customType, step));
  if (!customMngr) return;
  const CustomModeSettingMngr& m = *customMngr;
  if (customType == CustomType::Select) {
    if (engine::Image* icon = valueIcon.Get(); icon && step >= 0 && static_cast<size_t>(step) < m.zombieSpriteList.size())
      icon->sprite = m.zombieSpriteList[static_cast<size_t>(step)];
    return;
  }
  engine::Text* text = valueText.Get();
  if (!text) return;
  const std::string* words[5];
  if (customType == CustomType::Arrow_Length) {
    const std::string* w[5] = {&m.str_VeryShort, &m.str_Short, &m.str_Default, &m.str_Long, &m.str_VeryLong};
    std::copy(std::begin(w), std::end(w), words);
  } else if (customType == CustomType::Arrow_NoneAmount) {
    const std::string* w[5] = {&m.str_None, &m.str_Less, &m.str_Little, &m.str_Default, &m.str_More};
    std::copy(std::begin(w), std::end(w), words);
  } else {
    const std::string* w[5] = {&m.str_Less, &m.str_Little, &m.str_Default, &m.str_More, &m.str_Lots};
    std::copy(std::begin(w), std::end(w), words);
  }
  // The range check keeps a step outside 0 to 4 from reading past the five pointers.
  text->text = step >= 0 && step <= 4 ? *words[step] : m.str_Default;
  // White is set again below step 4, or the warning colour would stay after stepping back down.
  if (WarningRow(index)) text->color = step < 4 ? engine::Color::white : m.warningColor;
}

void CustomSlot::RenewalUI(bool yes) {
  if (customType != CustomType::BOOL) return;
  if (engine::Image* fill = bar.Get()) fill->SetFillAmount(yes ? 1.0f : 0.0f);
  if (engine::Text* text = valueText.Get(); text && customMngr) text->text = yes ? customMngr->str_Yes : customMngr->str_No;
}

void CustomSlot::FirstSetSlider(float value) {
  if (customType != CustomType::Slider) return;
  if (engine::Slider* s = slider.Get()) s->SetValue(value);
  // Written here as well, so the number is right whether or not SetValue raises a change event.
  if (engine::Text* text = valueText.Get()) text->text = SliderText(value);
}

void CustomSlot::SliderChange(float value) {
  if (engine::Text* text = valueText.Get()) text->text = SliderText(value);
  if (customMngr) customMngr->SliderChangeValue(index, value);
}

void CustomSlot::ArrowClick_Left() {
  if (customMngr) customMngr->ArrowClick(index, false);
}

void CustomSlot::ArrowClick_Right() {
  if (customMngr) customMngr->ArrowClick(index, true);
}

}  // namespace dv
