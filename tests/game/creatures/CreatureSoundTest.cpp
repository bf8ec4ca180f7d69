/*
 * Checks which clips creatures play, by sending a creature's model child the named messages its
 * components answer and reading the play counts of the recording mixer. The first two tests
 * compare counts taken before and after a message, so earlier plays don't matter. The third
 * compares the clip names computed from the database rows with a table, then looks at the clips
 * held by a model in a running game. The last follows a texture offset through a change, a hide
 * and a new showing. Each test starts its own game before it asks the fixture for creatures.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "game/creatures/CreatureAudioCtrl.h"
#include "game/creatures/Creature_ChangeUV.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"
#include "game/interface/SoundMngr.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class CreatureSounds : public CreatureFixture {
 protected:
  // The creature must have a child named Model, since the found transform is dereferenced at once.
  // Messages go to this child and not to the creature's root object.
  static engine::GameObject& ModelOf(dv::CreatureBase& c) { return c.transform().Find("Model")->gameObject(); }
  // A running total for the clip, so callers compare it with an earlier reading.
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
    // Whether the walker's message is to sound in this state; the blast zombie's is expected to
    // sound in all six.
    bool steps;
  };
  const Case cases[] = {{State::Idle, false},  {State::Patrol, true}, {State::Trace, true},
                        {State::Attack, false}, {State::Hurt, false},  {State::Death, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Both states are set by hand and no frame runs before the messages, so the creatures' own
    // updates can't change them in between.
    walker.creatureState = blast.creatureState = c.state;
    const int before = Heard("zombie_walk");
    ModelOf(walker).SendMessage("WalkSound");
    EXPECT_EQ(Heard("zombie_walk") - before, c.steps ? 1 : 0);
    ModelOf(blast).SendMessage("BoomberSound");
    // Both zombies play the same clip and the count is still measured from before the walker's
    // message. In Trace that gives 1 + 1 = 2, in Idle 0 + 1 = 1.
    EXPECT_EQ(Heard("zombie_walk") - before, c.steps ? 2 : 1);
  }
  // Out of earshot, or with the effect sounds off, nothing plays.
  walker.creatureState = State::Trace;
  // The walker is still 6 units away and in Trace, a state that sounded above, so only the switch
  // can silence it here.
  dv::SoundMngr::instance->onFXSound = false;
  int before = Heard("zombie_walk");
  ModelOf(walker).SendMessage("WalkSound");
  EXPECT_EQ(Heard("zombie_walk"), before);
  // Switched back on before the walker moves to 30 units, so that the next silence is due to
  // distance alone.
  dv::SoundMngr::instance->onFXSound = true;
  walker.transform().SetPosition(DV().playerTr->position() + Vector3(30, 0, 0));
  ModelOf(walker).SendMessage("WalkSound");
  EXPECT_EQ(Heard("zombie_walk"), before);
}

TEST_F(CreatureSounds, TheHitEventStrikesThenSoundsEvenOutOfReach) {
  NewGame(3);
  // A known health, with damage left on, lets the check below show that the strike at 8 units took
  // nothing.
  Player().hp = 1000;
  dv::MonsterCtrl& zombie = Zombie(17);
  ShowAt(zombie, DV().playerTr->position() + Vector3(8, 0, 0));
  PlaySeconds(0.25f);
  const int before = Heard("zombie_attack");
  ModelOf(zombie).SendMessage("AttackOn");
  EXPECT_EQ(Heard("zombie_attack"), before + 1);
  EXPECT_FLOAT_EQ(Player().hp, 1000.0f);
  EXPECT_EQ(zombie.animation->cullingType, engine::AnimationCullingType::BasedOnRenderers);
}

TEST_F(CreatureSounds, EachCreatureMakesItsOwnFamilysSounds) {
  // By creature id, the family whose four sounds it makes: the kinds of a family
  // share them, the zombie beasts groan as zombies, and the cave bosses and the
  // ghost keep the plain creature's.
  struct Case {
    int id;
    const char* family;
  };
  const Case cases[] = {
      {0, "chicken"},   {2, "chicken"}, {4, "pig"},       {22, "pig"},     {23, "pig"},      {31, "rabbit"},
      {36, "squirrel"}, {39, "deer"},   {45, "deer"},     {44, "buffalo"}, {13, "wolf"},     {24, "wolf"},
      {6, "snake"},     {9, "spider"},  {67, "spider"},   {15, "zombie"},  {16, "zombie"},   {17, "zombie"},
      {21, "zombie"},   {42, "mole"},   {43, "mole"},     {29, "bushman"}, {48, "mushroom"}, {50, "larva"},
      {53, "larva"},    {55, "beetle"}, {58, "beetle"},   {61, "beetle"},  {62, "creature"}, {63, "creature"},
      {65, "creature"},
  };
  const auto& rows = dv::CreatureDatabase::Rows();
  for (const Case& c : cases) {
    // Stops the test before an id past the end of the table is used as an index, which the trace
    // line already does.
    ASSERT_LT(static_cast<size_t>(c.id), rows.size());
    SCOPED_TRACE(rows[c.id].name);
    const dv::CreatureSoundNames sounds = dv::CreatureSoundsOf(rows[c.id]);
    // A std::string, because two char pointers can't be joined with +; "pig" becomes "pig_walk",
    // "pig_attack" and so on.
    const std::string stem = c.family;
    EXPECT_EQ(sounds.walk, stem + "_walk");
    EXPECT_EQ(sounds.attack, stem + "_attack");
    EXPECT_EQ(sounds.hurt, stem + "_hurt");
    EXPECT_EQ(sounds.death, stem + "_death");
  }
  // And the model a creature is shown with carries them.
  NewGame(0);
  const dv::CreatureAudioCtrl* audio = ModelOf(Animal(7)).GetComponent<dv::CreatureAudioCtrl>();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->crtAudio.walk, nullptr);
  EXPECT_EQ(audio->crtAudio.walk->name, "spider_walk");
  EXPECT_EQ(audio->crtAudio.attack->name, "spider_attack");
  EXPECT_EQ(audio->crtAudio.hurt->name, "spider_hurt");
  EXPECT_EQ(audio->crtAudio.death->name, "spider_death");
}

TEST_F(CreatureSounds, ATwoFrameTextureBeginsEachLifeOnItsFirstFrame) {
  NewGame(0);
  dv::AnimalCtrl& snake = Animal(7);
  ShowAt(snake, DV().playerTr->position() + Vector3(12, 0, 12));
  auto* uv = ModelOf(snake).AddComponent<dv::Creature_ChangeUV>();
  ASSERT_NE(uv->thisRenderer, nullptr);
  // Moves the texture to its second frame first; without this the zero offset checked later would
  // prove nothing.
  ModelOf(snake).SendMessage("ChangeAfterUV");
  EXPECT_EQ(uv->thisRenderer->material().textureOffset, engine::Vector2(0.125f, 0.0f));
  // Hiding and showing the same object stands for a new life: the component stays, and the offset
  // has to return from 0.125 to 0.
  snake.gameObject().SetActive(false);
  snake.gameObject().SetActive(true);
  EXPECT_EQ(uv->thisRenderer->material().textureOffset, engine::Vector2(0.0f, 0.0f));
  // Its own copy: another snake of the same look keeps its frame.
  EXPECT_NE(&uv->thisRenderer->material(), uv->thisRenderer->sharedMaterial.get());
}

}  // namespace
}  // namespace dvtest
