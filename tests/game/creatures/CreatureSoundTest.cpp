/*
 * Checks the sounds and the texture change that clip events set off on a creature's model. The
 * events are sent by hand to the "Model" child, so no clip has to reach its event frame and the
 * creature's state can be chosen freely. Sounds are judged by the audio recorder's play counts,
 * compared before and after.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "game/creatures/CreatureAudioCtrl.h"
#include "game/creatures/Creature_ChangeUV.h"
#include "game/interface/SoundMngr.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class CreatureSounds : public CreatureFixture {
 protected:
  static engine::GameObject& ModelOf(dv::CreatureBase& c) { return c.transform().Find("Model")->gameObject(); }
  // The count keeps growing, so only the difference from an earlier reading tells what one event
  // did.
  static int Heard(const char* clip) { return engine::Audio::Recorder().PlayCount(clip); }
};

TEST_F(CreatureSounds, StepsSoundOnlyOnTheMoveAndTheBlastZombiesInEveryState) {
  NewGame(3);
  Player().noDamage = true;
  dv::MonsterCtrl& walker = Zombie(17);
  dv::MonsterCtrl& blast = Zombie(21);
  ShowAt(walker, DV().playerTr->position() + Vector3(6, 0, 0));
  ShowAt(blast, DV().playerTr->position() + Vector3(-6, 0, 0));
  struct Case {
    State state;
    bool steps;
  };
  const Case cases[] = {{State::Idle, false},  {State::Patrol, true}, {State::Trace, true},
                        {State::Attack, false}, {State::Hurt, false},  {State::Death, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // No frame runs between setting the state and sending the events, so the creatures' own logic
    // cannot change it in between.
    walker.creatureState = blast.creatureState = c.state;
    const int before = Heard("creature_walk");
    ModelOf(walker).SendMessage("WalkSound");
    EXPECT_EQ(Heard("creature_walk") - before, c.steps ? 1 : 0);
    ModelOf(blast).SendMessage("BoomberSound");
    // Both events play the same clip, so the counts add up: in Trace 1 and then 2, in Idle 0 and
    // then 1.
    EXPECT_EQ(Heard("creature_walk") - before, c.steps ? 2 : 1);
  }
  // Out of earshot, or with the effect sounds off, nothing plays.
  walker.creatureState = State::Trace;
  dv::SoundMngr::instance->onFXSound = false;
  int before = Heard("creature_walk");
  ModelOf(walker).SendMessage("WalkSound");
  EXPECT_EQ(Heard("creature_walk"), before);
  // Switched on again first, otherwise the silence at 30 units could come from the setting and not
  // from the distance.
  dv::SoundMngr::instance->onFXSound = true;
  walker.transform().SetPosition(DV().playerTr->position() + Vector3(30, 0, 0));
  ModelOf(walker).SendMessage("WalkSound");
  EXPECT_EQ(Heard("creature_walk"), before);
}

TEST_F(CreatureSounds, TheHitEventStrikesThenSoundsEvenOutOfReach) {
  NewGame(3);
  Player().hp = 1000;
  dv::MonsterCtrl& zombie = Zombie(17);
  ShowAt(zombie, DV().playerTr->position() + Vector3(8, 0, 0));
  PlaySeconds(0.25f);
  const int before = Heard("creature_attack");
  ModelOf(zombie).SendMessage("AttackOn");
  // The sound does not depend on a hit: at about 8 units the blow misses, the player's hp stays at
  // 1000, and the clip still plays once.
  EXPECT_EQ(Heard("creature_attack"), before + 1);
  EXPECT_FLOAT_EQ(Player().hp, 1000.0f);
  EXPECT_EQ(zombie.animation->cullingType, engine::AnimationCullingType::BasedOnRenderers);
}

TEST_F(CreatureSounds, ATwoFrameTextureBeginsEachLifeOnItsFirstFrame) {
  NewGame(0);
  dv::AnimalCtrl& snake = Animal(7);
  ShowAt(snake, DV().playerTr->position() + Vector3(12, 0, 12));
  // The component is added to a model already shown, and its renderer must be found by the time
  // AddComponent returns.
  auto* uv = ModelOf(snake).AddComponent<dv::Creature_ChangeUV>();
  ASSERT_NE(uv->thisRenderer, nullptr);
  ModelOf(snake).SendMessage("ChangeAfterUV");
  // The second frame lies an eighth of the texture's width further along x.
  EXPECT_EQ(uv->thisRenderer->material().textureOffset, engine::Vector2(0.125f, 0.0f));
  snake.gameObject().SetActive(false);
  snake.gameObject().SetActive(true);
  // Hiding and showing begins a new life, which must undo the shift left over from the last one.
  EXPECT_EQ(uv->thisRenderer->material().textureOffset, engine::Vector2(0.0f, 0.0f));
  // Its own copy: another snake of the same look keeps its frame.
  EXPECT_NE(&uv->thisRenderer->material(), uv->thisRenderer->sharedMaterial.get());
}

}  // namespace
}  // namespace dvtest
