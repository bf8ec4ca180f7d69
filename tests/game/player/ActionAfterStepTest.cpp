// The action button held with the mouse right after a step on W, A, S or D, as a
// person plays on the desktop: the keys and the mouse go in through the input
// source, the button takes the press through the event system, and the blow
// comes from the attack clip's hit frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/input/InputSource.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFixture.h"
#include "game/player/controls/FieldOfView.h"
#include "game/world/NaturalObject.h"

namespace {

using engine::KeyCode;
using engine::Vector3;
using State = dv::PlayerCtrl::PlayerState;

class ActionAfterStep : public dvtest::PlayerFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;  // the desktop's frame
  static constexpr int kBlueMushroom = 103;

  static void Run(int frames) { Frames(frames, kFrame); }

  // Where a step on the key walks (the model's front).
  static Vector3 WayOf(KeyCode key) {
    switch (key) {
      case KeyCode::W: return {0, 0, -1};
      case KeyCode::S: return {0, 0, 1};
      case KeyCode::D: return {-1, 0, 0};
      default: return {1, 0, 0};
    }
  }

  // A fresh spot, empty-handed, the mouse resting mid-screen.
  static void Begin() {
    Full();
    Hold(-1);
    Player().transform().SetPosition({0, 0.05f, 0});
    ClearAround(12);
    engine::InputSource::FeedMouseMove({640, 400});
    Run(30);
  }

  // A tree standing `distance` along `way`; its hit points set once it has started.
  static dv::NaturalObject& TreeAt(Vector3 way, float distance) {
    auto* tree = ThingWith<dv::NaturalObject>("Vegetation", dv::kNaturalLayer, way * distance);
    Run(1);
    tree->hp = 1000;
    return *tree;
  }

  static bool RingOn(const engine::GameObject& target) {
    const auto* view = Player().GetComponent<dv::FieldOfView>();
    const engine::GameObject* ring = view ? view->targetSign.Get() : nullptr;
    return Player().targetObj.Get() == &target && ring && ring->activeSelf();
  }

  static void MouseDownOnButton() {
    engine::InputSource::FeedMouseMove(CentreOf(Button()));
    engine::InputSource::FeedMouseButton(0, true);
  }
  static void MouseUp() { engine::InputSource::FeedMouseButton(0, false); }
};

TEST_F(ActionAfterStep, AMouseHoldWithinTheSecondAfterAKeyStepSwingsAtTheRingedTarget) {
  NewGameStanding();
  struct Case {
    KeyCode key;
    int walked;  // frames the key is held
    int press;   // frame of the mouse-down counted from the key's release; below 0 while still held
  };
  const Case cases[] = {
      {KeyCode::W, 12, 0},  {KeyCode::A, 12, 0},  {KeyCode::S, 12, 0},   {KeyCode::D, 12, 0},  // on the release
      {KeyCode::W, 12, 1},  {KeyCode::A, 4, 3},   {KeyCode::S, 20, 12},  {KeyCode::D, 12, 40},
      {KeyCode::W, 12, -1}, {KeyCode::A, 20, -6},  // the key lets go while the button is held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.key)) + ", walked " + std::to_string(c.walked) +
                 ", press at " + std::to_string(c.press));
    Begin();
    const Vector3 way = WayOf(c.key);
    Face(way);
    dv::NaturalObject& tree = TreeAt(way, 1.9f);
    const int first = -c.walked, last = std::max(c.press, 0);
    engine::InputSource::FeedKey(c.key, true);
    for (int frame = first; frame <= last; ++frame) {
      if (frame == 0) engine::InputSource::FeedKey(c.key, false);
      if (frame == c.press) {
        if (c.press >= 0) { EXPECT_TRUE(RingOn(tree.gameObject())) << "the ring shows on the tree at the press"; }
        MouseDownOnButton();
      }
      Run(1);
    }
    EXPECT_TRUE(Player().actBtnTouch) << "the press counts";
    EXPECT_EQ(Player().PS, State::ActionSwing);
    Run(60);  // a second's hold
    EXPECT_TRUE(Player().actBtnTouch);
    EXPECT_TRUE(Player().animation->IsPlaying(Player().ani.attack_Ani));
    EXPECT_LT(tree.hp, 1000) << "the tree took a blow";
    MouseUp();
    Run(2);
    EXPECT_FALSE(Player().actBtnTouch);
    tree.gameObject().SetActive(false);
  }
}

// Kept as the game's rules have it: a pickup fills the first empty slot of the bar,
// which for empty hands is the held one, and the button then uses what is held. A
// mushroom picked up on the step is eaten by the next press, which ends when it is
// eaten although the mouse stays down; only the press after that swings bare-handed.
TEST_F(ActionAfterStep, AFoodPickedUpOnTheStepIsEatenByThatPressAndTheNextPressSwings) {
  NewGameStanding();
  Begin();
  const Vector3 way = WayOf(KeyCode::W);
  Face(way);
  Player().hunger = 10;
  dv::DropItemMngr::instance->DropItem(kBlueMushroom, way * 2.9f + Vector3(0.6f, 0.5f, 0));
  Run(90);  // it settles, out of the player's reach
  ASSERT_EQ(Bag().HeldItem().itemID, -1) << "empty-handed before the step";
  dv::NaturalObject& tree = TreeAt(way, 3.2f);

  engine::InputSource::FeedKey(KeyCode::W, true);
  Run(30);
  engine::InputSource::FeedKey(KeyCode::W, false);
  Run(20);
  ASSERT_EQ(Bag().HeldItem().itemID, kBlueMushroom) << "the step brought the mushroom into the held slot";
  ASSERT_TRUE(RingOn(tree.gameObject()));

  MouseDownOnButton();
  Run(1);
  EXPECT_EQ(Player().PS, State::Eat);
  Run(60);
  EXPECT_EQ(Bag().HeldItem().itemID, -1) << "eaten";
  EXPECT_GT(Player().hunger, 10);
  EXPECT_FALSE(Player().actBtnTouch) << "the press ended with the meal, the mouse still down";
  EXPECT_EQ(tree.hp, 1000) << "no blow on that press";
  MouseUp();
  Run(5);

  MouseDownOnButton();
  Run(60);
  EXPECT_EQ(Player().PS, State::ActionSwing);
  EXPECT_LT(tree.hp, 1000) << "the next press swings";
  MouseUp();
  Run(2);
}

}  // namespace
