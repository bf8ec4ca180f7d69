#pragma once
// Puts things on the ground: whatever breaks, dies or does not fit into the
// inventory. One per game scene, reached as DropItemMngr::instance.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"

namespace dv {

class DropItemMngr : public engine::Behaviour {
 public:
  static inline DropItemMngr* instance = nullptr;

  // An item lying on the ground and where it was dropped.
  struct Drop {
    Item item;
    engine::Vector3 point{0.0f};
  };

  // A coin pickup and its worth (the pickup itself comes with the drops' own work).
  struct CoinDrop {
    int amount = 0;
    engine::Vector3 point{0.0f};
  };

  ItemDatabase* database = nullptr;            // the item table, found by its tag
  engine::Ref<engine::GameObject> dropPoint;  // the object tagged "BuildAreaPivot"
  std::vector<Drop> drops;
  std::vector<CoinDrop> coins;
  int mobDropItemPer = 7;  // out of 101: the chance of each item a monster may drop

  void Awake() override;
  void Start() override;

  // One coin pickup at `point`, worth `amount` and a random extra from [0, 6).
  void DropCoin(int amount, const engine::Vector3& point);
  // Each id on its own draw from [0, 101): below mobDropItemPer it drops.
  void RandomDropItem(const std::vector<int>& ids, const engine::Vector3& point);

  // One item of the table's id at the drop point: its x and z, at height 0.5.
  void DropItem(int id);
  // One item of the table's id at `point`.
  void DropItem(int id, const engine::Vector3& point);
  // One item of each id, in order, at the drop point or at `point`.
  void DropItem(const std::vector<int>& ids);
  void DropItem(const std::vector<int>& ids, const engine::Vector3& point);
  // The very instance handed in (an inventory item) at the drop point; it always succeeds.
  bool DropItem(Item item);

 private:
  engine::Vector3 DropPointPosition() const;
};

}  // namespace dv
