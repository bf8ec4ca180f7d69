#pragma once
// One effect's pool: every object it made, in the order made. A request shows the
// first hidden one, and makes exactly one more when none is hidden; nothing is
// ever destroyed or refused. Lives with the game scene, under the effect manager.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

namespace dv {

class ObjectPool : public engine::Behaviour {
 public:
  std::string name;  // the effect's asset name, under "Effect/"
  std::vector<engine::Ref<engine::GameObject>> objectPool;

  void SetName(std::string effectName);

  void OnEffect(engine::Transform& point);
  void OnEffect(const engine::Vector3& point);
  void OnRotateEffect(engine::Transform& point);
  engine::GameObject* OnAndReturnEffect(engine::Transform& point);
  engine::GameObject* OnEffect(engine::Transform& point, float time);
  engine::GameObject* OnEffectAndFollow(engine::Transform& point, bool rotateOn);
  void OnEffect(const engine::Vector3& point, float angle, float power);
  void OnEffect(engine::Transform& point, engine::Transform& target, float power);
  void OnEffect(engine::Transform& point, const engine::Vector3& targetPos, float power);

  // Growth: a hidden object made at the holder, and a shown one made at a place.
  void CreateEffect();
  engine::GameObject* AddEffect(engine::Transform& point, bool rotateOn);
  engine::GameObject* AddEffect(const engine::Vector3& point);

 private:
  engine::GameObject* FreeObject() const;
  engine::GameObject* Make(const engine::Vector3& at, float lifeTime = -1);
  engine::ModelPtr Asset();
  engine::ModelPtr asset_;
};

}  // namespace dv
