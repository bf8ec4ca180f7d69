#pragma once
// One natural object of the world (a tree, bush, cactus, weed, rock, meteor,
// box, the faction flag, a billboard, a farm plot, a cave plant or ore): its hit
// points and identity, the hits it takes and how it breaks by its kind. Placing,
// pooling and respawning belong to NaturalMngr. It has no frame work of its own.
// Made by the world build and reused by the pools for the rest of the game scene.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace dv {

class NaturalMngr;
struct Natural;

class NaturalObject : public engine::Behaviour {
 public:
  // The layer natural objects stand on: one of the layers the tile map's rays and
  // the player's free-spot rays meet.
  static constexpr int kNaturalLayer = 15;

  int optiTileListIndex = 0;  // its list in NaturalMngr.naturalOptiList, when it is in one
  int naturalIndex = 0;       // its slot in its NaturalMngr pool
  int naturalID = 0;          // its row of the natural table
  bool userCreated = false;   // planted by the player; cleared whenever it is shown
  bool isLive = true;         // it stands in the world
  engine::Renderer* meshRender = nullptr;
  float hp = 0;

  void Awake() override;
  // The first frame and every showing bring the row's hit points back.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void HurtFromPlayer(float damage);
  // Creatures' wide attacks; the special rocks ignore them.
  void HurtFromNPC(float damage);
  void HurtFromBomb(float damage);
  // A monster's or a creature projectile's hit on a tree: no drops; answers
  // whether the tree still stands.
  bool HurtTreeFromNPC(float damage);
  void Hurt(float damage);
  void HurtSpecialRock(bool fromPlayer, float damage);

  bool IsSpecialRock() const;

 private:
  engine::Routine ChangeMaterial();
  void Flash();
  void Break();
  const Natural* Row() const;
  void FreeOwnTile() const;
  void LeaveChunkList();

  // The look it was made with: a shared plain material would paint every kind alike.
  engine::MaterialPtr ownLook_;
  float lastBlow_ = 0;  // the damage of the latest hit, which decides a billboard's outcome
};

}  // namespace dv
