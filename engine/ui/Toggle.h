#pragma once
// An on/off control: a click flips it while it answers; its mark graphic shows
// while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // The mark, shown only while on.
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Runs the calls when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  void ShowMark();
  bool isOn_ = true;
};

}  // namespace engine
