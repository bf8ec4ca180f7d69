/*
 * Moves the player with fed keys and touches and checks where it goes, which way it looks and what
 * state it is in; also how a new game begins, the speed in each zone and the saved values. Input
 * goes into InputSource, the frames of Step carry it to the player, and the result is read from
 * the transform and PS. The model's front points against the transform's forward, so walking
 * directions are compared with the negated forward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "game/core/save/SaveData.h"
#include "game/inventory/CharacterWindow.h"
#include "game/world/CaveMngr.h"
#include "game/world/FeverMngr.h"
#include "game/player/PlayerFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector3;
using State = dv::PlayerCtrl::PlayerState;

class PlayerMove : public dvtest::PlayerFixture {
 protected:
  // Drops the height, so a rise or fall does not count as walking.
  static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
  // Holds the keys for `frames` frames and lets them go; what the player moved.
  static Vector3 Walk(const std::vector<KeyCode>& keys, int frames) {
    const Vector3 from = Player().transform().position();
    for (KeyCode key : keys) engine::InputSource::FeedKey(key, true);
    Step(frames);
    // No frame runs after the release, so PS still shows the state of the last frame with the keys
    // held.
    for (KeyCode key : keys) engine::InputSource::FeedKey(key, false);
    return Flat(Player().transform().position() - from);
  }
};

TEST_F(PlayerMove, ANewGameLiesTwoSecondsThenGetsUpAndSaysLineZero) {
  dv::feedback::Record(true);
  // The steps of NewGameStanding without its 5 s of play, which would pass over the time on the
  // ground.
  Handover(0, 0);
  Play(0);
  ClearAround(12);
  EXPECT_TRUE(Player().dontMove);
  EXPECT_TRUE(Player().noDamage);
  EXPECT_FALSE(Player().IsRoutineRunning("UpdateState"));

  // Lying, the keys move nothing and a blow does nothing.
  const float hp = Player().hp;
  // 30 frames are 1 s; with the 0.8 s below the clock stands at about 1.8 s, just short of getting
  // up.
  const Vector3 lying = Walk({KeyCode::W}, 30);
  EXPECT_NEAR(glm::length(lying), 0.0f, 1e-4f);
  Player().Hurt(5, false);
  EXPECT_EQ(Player().hp, hp);
  Seconds(0.8f, kStep);
  EXPECT_TRUE(Player().dontMove) << "still lying at 2 s";

  Seconds(2.0f, kStep);
  EXPECT_FALSE(Player().dontMove);
  EXPECT_EQ(Count("OnSpeechBubble 0"), 0) << "the line comes 0.4 s after getting up";
  Seconds(0.6f, kStep);
  EXPECT_FALSE(Player().noDamage);
  EXPECT_TRUE(Player().IsRoutineRunning("UpdateState"));
  EXPECT_EQ(Count("OnSpeechBubble 0"), 1);
  EXPECT_GT(glm::length(Walk({KeyCode::W}, 15)), 0.5f);
}

TEST_F(PlayerMove, OnlyTheLetterKeysWalkOneSpeedInEightDirections) {
  NewGameStanding();
  // Each part of a unit diagonal, about 0.707; a diagonal walk must not be faster than a straight
  // one.
  const float r = 1.0f / std::sqrt(2.0f);
  struct Case {
    std::vector<KeyCode> keys;
    Vector3 way;  // the unit direction walked; zero for none
    State after;
  };
  const Vector3 facing{0, 0, 1};  // forward before each case: the model's front looks toward -z
  const Case cases[] = {
      {{KeyCode::W}, {0, 0, -1}, State::Walk},
      {{KeyCode::S}, {0, 0, 1}, State::Walk},
      {{KeyCode::D}, {-1, 0, 0}, State::Walk},
      {{KeyCode::A}, {1, 0, 0}, State::Walk},
      {{KeyCode::W, KeyCode::D}, {-r, 0, -r}, State::Walk},
      {{KeyCode::W, KeyCode::A}, {r, 0, -r}, State::Walk},
      {{KeyCode::S, KeyCode::D}, {-r, 0, r}, State::Walk},
      {{KeyCode::S, KeyCode::A}, {r, 0, r}, State::Walk},
      // The arrows alone neither turn nor move.
      {{KeyCode::UpArrow}, {0, 0, 0}, State::Idle},
      {{KeyCode::LeftArrow, KeyCode::DownArrow}, {0, 0, 0}, State::Idle},
      // A and D together: no turn, a walk along the facing, and Idle at the end of the frame.
      {{KeyCode::A, KeyCode::D}, -facing, State::Idle},
  };
  // Negative until the first walking case has measured its way; the later ones are compared with
  // it.
  float distance = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    // Back to the same start, so that the walks do not add up and leave the cleared ground.
    Player().transform().SetPosition({0, 0.05f, 0});
    Player().transform().SetForward(facing);
    Player().PS = State::Idle;
    Step();
    const Vector3 moved = Walk(c.keys, 20);
    EXPECT_EQ(Player().PS, c.after);
    if (glm::length(c.way) == 0) {
      EXPECT_NEAR(glm::length(moved), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::distance(Player().transform().forward(), facing), 0.0f, 1e-4f) << "not turned";
      // The cases without a direction end here, as normalizing a zero move would divide by zero.
      continue;
    }
    EXPECT_NEAR(glm::distance(glm::normalize(moved), c.way), 0.0f, 1e-3f);
    // The model's front looks the way it walks.
    EXPECT_NEAR(glm::distance(-Flat(Player().transform().forward()), c.way), 0.0f, 1e-3f);
    if (c.after == State::Walk) {
      if (distance < 0) distance = glm::length(moved);
      EXPECT_NEAR(glm::length(moved), distance, 1e-3f) << "the same speed in every direction";
    }
    Step(2);
    EXPECT_EQ(Player().PS, State::Idle) << "no keys, no walk";
  }
  // 20 frames of 1/30 s are 2/3 s: at a speed of 6 the way would be 4.
  EXPECT_NEAR(distance, Player().speed * 20 * kStep, 0.05f);
}

TEST_F(PlayerMove, NeitherAHeldButtonNorASwingTurnsOrMoves) {
  NewGameStanding();
  Player().transform().SetForward({0, 0, 1});
  Player().PS = State::ActionSwing;
  EXPECT_NEAR(glm::length(Walk({KeyCode::D}, 10)), 0.0f, 1e-4f);
  EXPECT_EQ(Player().PS, State::ActionSwing) << "a key is down: the state stays";
  EXPECT_NEAR(glm::distance(Player().transform().forward(), Vector3(0, 0, 1)), 0.0f, 1e-4f);

  Player().PS = State::Idle;
  // The state would now allow walking, so the held button alone has to block it.
  Player().actBtnTouch = true;
  EXPECT_NEAR(glm::length(Walk({KeyCode::D}, 10)), 0.0f, 1e-4f);
  Player().actBtnTouch = false;
}

TEST_F(PlayerMove, TheStickTakesEightDirectionsFromTheFirstTouch) {
  NewGameStanding();
  dv::JoyStick& stick = *engine::FindWithTag("JoyStick")->GetComponent<dv::JoyStick>();
  struct Axis {
    float x, y;
    float xx, yy;
  };
  // Each part is judged by itself: 0.45 and 0.5 count as 0, while 0.51 and more become 1 with the
  // sign kept, so (0.5, -0.87) gives (0, -1).
  const Axis axes[] = {{0.6f, 0.6f, 1, 1}, {0.45f, 0.89f, 0, 1}, {0.5f, -0.87f, 0, -1}, {-0.51f, 0, -1, 0}};
  for (const Axis& a : axes) {
    stick.axis = {a.x, a.y, 0};
    stick.SetDirection();
    EXPECT_EQ(stick.xx, a.xx);
    EXPECT_EQ(stick.yy, a.yy);
  }

  // A drag up the stick walks up the screen (toward -z), as W does.
  const engine::Vector2 centre{stick.initCenter.x, stick.initCenter.y};
  Player().transform().SetPosition({0, 0.05f, 0});
  // Begins near the centre to take hold of the stick. The move to 300 then goes past its radius,
  // so the knob is held on the circle while `distance` stays larger than the radius.
  engine::InputSource::FeedTouch(0, engine::TouchPhase::Began, centre + engine::Vector2(0, 40));
  Step();
  engine::InputSource::FeedTouch(0, engine::TouchPhase::Moved, centre + engine::Vector2(0, 300));
  Step(10);
  EXPECT_TRUE(stick.draggingJoy);
  EXPECT_EQ(stick.yy, 1);
  EXPECT_NEAR(glm::distance(stick.point->position(), stick.initCenter), stick.radius, 1e-3f) << "the knob stays on its circle";
  EXPECT_GT(stick.distance, stick.radius);
  const Vector3 at = Player().transform().position();
  EXPECT_LT(at.z, -0.5f);
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);

  // In the dead zone (the touch on the centre) it walks along its facing and ends each frame idle.
  engine::InputSource::FeedTouch(0, engine::TouchPhase::Moved, centre);
  // One frame to take in the moved touch before the walk is measured.
  Step();
  const Vector3 before = Player().transform().position();
  Step(5);
  EXPECT_EQ(stick.xx, 0);
  EXPECT_EQ(stick.yy, 0);
  EXPECT_EQ(Player().PS, State::Idle);
  EXPECT_LT(Player().transform().position().z, before.z - 0.1f);

  engine::InputSource::FeedTouch(0, engine::TouchPhase::Ended, centre);
  Step(2);
  EXPECT_FALSE(stick.draggingJoy);
  EXPECT_EQ(stick.axis, Vector3(0.0f));

  // A release reported while no touch is on the screen changes nothing.
  stick.draggingJoy = true;
  // A value other than the resting one, so it would show if the call reset the stick.
  stick.xx = 1;
  stick.OnPointerUp({});
  EXPECT_TRUE(stick.draggingJoy);
  EXPECT_EQ(stick.xx, 1);
}

TEST_F(PlayerMove, TurningToATargetKeepsTheBodyUpright) {
  NewGameStanding();
  // The height of 5 must not tilt the body. On the ground the way is (3, 4), of length 5, which
  // gives (0.6, 0.8).
  engine::GameObject* target = Thing("Rock", dv::kNaturalLayer, {3, 5, 4});
  Player().targetObj = target;
  Player().RotationToTarget();
  const Vector3 forward = Player().transform().forward();
  EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(-forward, Vector3(0.6f, 0, 0.8f)), 0.0f, 1e-4f) << "the front faces the target";
}

TEST_F(PlayerMove, TheSpeedFollowsTheZone) {
  NewGameStanding();
  Player().speed_Cur = 8;
  Player().speed_Innate = 5;
  DV().characterWindow->characterSlots[1]->item = DV().database->items.at(23);  // boots: speed bonus 3
  struct Case {
    dv::GameMngr::Zone zone;
    float speed;
  };
  // The field gives speed_Cur, 8; the fever zone is 3 faster, 11; the cave starts from
  // speed_Innate and adds 0.23 of the boots' 3: 5 + 0.69 = 5.69.
  const Case cases[] = {{dv::GameMngr::Zone::Field, 8}, {dv::GameMngr::Zone::Fever, 11}, {dv::GameMngr::Zone::Cave, 5 + 3 * 0.23f}};
  for (const Case& c : cases) {
    Game().curZone = c.zone;
    Player().RenewalPlayerSpeed();
    EXPECT_FLOAT_EQ(Player().speed, c.speed);
  }
}

TEST_F(PlayerMove, TheSaveShareWritesReadsAndWritesTheSame) {
  NewGameStanding();
  // In the fever zone and the cave the save holds these places and not the spot the player stands
  // on, so both are chosen to differ from `standing`.
  DV().feverMngr->tempEnterPosition = {120, 0.05f, 30};
  DV().caveMngr->tempEnterPosition = {-40, 0.05f, 12};
  struct Case {
    dv::GameMngr::Zone zone;
    Vector3 saved;
  };
  const Vector3 standing{7, 0.05f, -3};
  const Case cases[] = {{dv::GameMngr::Zone::Field, standing},
                        {dv::GameMngr::Zone::Fever, {120, 0.05f, 30}},
                        {dv::GameMngr::Zone::Cave, {-40, 0.05f, 12}}};
  for (const Case& c : cases) {
    Game().curZone = c.zone;
    Player().transform().SetPosition(standing);
    Player().hp = 40.5f;
    Player().hunger = 33;
    Player().heat = 22;
    Player().water = 11;
    Player().poo = 5;
    Player().SaveAll();
    // A copy, because the second SaveAll writes the save data again and a reference could change
    // with it.
    const dv::SaveData first = *Game().REFSaveData;
    EXPECT_NEAR(glm::distance(first.playerPos, c.saved), 0.0f, 1e-4f);
    // Overwritten with 1, so the second save can match only if LoadAll brought the values back.
    Player().hp = Player().hunger = Player().heat = Player().water = Player().poo = 1;
    Player().LoadAll();
    Player().SaveAll();
    const dv::SaveData& second = *Game().REFSaveData;
    EXPECT_EQ(second.playerPos, first.playerPos);
    EXPECT_EQ(std::vector<float>({second.hp, second.hunger, second.heat, second.water, second.poo}),
              std::vector<float>({40.5f, 33, 22, 11, 5}));
  }
}

}  // namespace
