#pragma once
// The game scene's visual effects, one pool per effect id of the fixed table:
// hits, dust, smoke, splashes, gauge sparkles, portals, explosions, projectiles,
// warning circles. Every subsystem asks through the single `instance` with an
// effect id and a place. Rebuilt with every game scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dv {

class ObjectPool;

// One row of the effect table.
struct PoolInfo {
  int ID;
  std::string name;  // the asset is "Effect/" + name
  int length;        // objects made when the scene begins
  PoolInfo(int id, std::string effectName, int count) : ID(id), name(std::move(effectName)), length(count) {}
};

class EffectMngr : public engine::Behaviour {
 public:
  static constexpr int kEffectCount = 65;

  static inline EffectMngr* instance = nullptr;

  std::vector<PoolInfo> totalEffectInfo;
  std::vector<ObjectPool*> effectPoolList;  // element n is the pool of effect id n

  void Awake() override;
  // The set-up, when the scene begins: the table, then the pools and their first objects.
  void Start() override;

  void SetTotalEffectInfo();
  void SetEffectPoolList();

  // An id outside the table, or a request before the set-up, is logged and ignored;
  // the returning forms then answer nullptr.
  void SetActiveObject(int effectID, engine::Transform& point);
  void SetActiveObject(int effectID, const engine::Vector3& point);
  void SetActiveRotateObject(int effectID, engine::Transform& point);
  engine::GameObject* SetActiveReturnObject(int effectID, engine::Transform& point);
  engine::GameObject* SetActiveReturnObject(int effectID, engine::Transform& point, float time);
  engine::GameObject* SetActiveFollowObject(int effectID, engine::Transform& point, bool rotateOn);
  void SetActiveBullet(int effectID, const engine::Vector3& point, float angle, float power);
  void SetActiveBullet(int effectID, engine::Transform& point, engine::Transform& target, float power);
  void SetActiveBullet(int effectID, engine::Transform& point, const engine::Vector3& targetPos, float power);

 private:
  ObjectPool* PoolOf(int effectID, const char* entry) const;
};

}  // namespace dv
