#pragma once
// A door: a structure the player opens and closes with the door button. Closed it
// stops bodies and the creatures' paths; open it lets both through. Pressed too
// often in one burst it rusts: it slams shut, is damaged or comes off, and stays
// shut until a repair brings it back to full hit points. Sits beside the
// structure's BuildItem; lives as long as its pooled object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animation;
class Collider;
class MeshRenderer;
class NavObstacle;
}  // namespace engine

namespace dv {

class BuildItem;

class Door : public engine::Behaviour {
 public:
  BuildItem* buildItem = nullptr;
  engine::Collider* doorColl = nullptr;  // solid while closed, a trigger while open
  engine::NavObstacle* navMeshObstacle = nullptr;
  engine::Animation* doorAni = nullptr;       // clips "Open" and "Close"
  engine::Ref<engine::GameObject> warningUI;  // the child "Canvas_Warning"
  // The leaf drawn standing open (the child "OpenLeaf"), in place of the closed body.
  engine::Ref<engine::GameObject> openLeaf;
  bool rustDoor = false;
  bool checking = false;  // the burst timer "CheckState" runs
  int limitCount = 6;     // toggles allowed in one burst
  int curCount = 0;
  float limitTime = 1.5f;  // the quiet time that ends a burst
  float curTime = 0;

  void Awake() override;
  void OnDisable() override;

  // One press of the door button.
  void OpenDoor();
  // A repair stroke left the door at full hit points.
  void RepairedDoor();
  // A continued game's door, after it was turned to its saved rotation.
  void FirstSet(bool rust);

  bool IsOpen() const;

 private:
  engine::MeshRenderer* closedBody_ = nullptr;
  void Close();
  void Open();
  void ShowOpen(bool open);
  void UnturnWarning();
  engine::Routine CheckState();
};

}  // namespace dv
