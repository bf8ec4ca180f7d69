#pragma once
// A flying coin (or ruby) icon: it waits half a second, flies to its counter and
// credits its amount on arrival; ForceAdd credits at once when its place in the
// ring is needed again. One of the interface manager's rings.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class CoinIcon : public engine::Behaviour {
 public:
  bool coin = true;
  bool added = true;
  int coinAmount = 0;
  engine::Text* amountText = nullptr;
  engine::Transform* targetTr = nullptr;
  engine::Transform* iconTr = nullptr;
  float distance = 0;
  float speed = 2000;

  void Awake() override;
  void StartMoving(int amount);
  void ForceAdd();

 private:
  void AddAmount();
  engine::Routine MovingItemIcon();
};

// The rising icon of a picked-up item: it rises to its limit, then hides.
class GetItemIcon : public engine::Behaviour {
 public:
  engine::Image* itemIcon = nullptr;
  engine::Transform* iconTr = nullptr;
  float speed = 160;
  float limitHeight = 45;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine MovingItemIcon();
};

}  // namespace dv
