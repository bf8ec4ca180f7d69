// The lobby's stage: the backdrop of the level played last with its own objects and
// animals, the chosen character's model with its hat and pet, and how locked
// characters and levels look.
#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/BalanceMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/ActorLobbyModel.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/LobbyBGSetting.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using engine::GameObject;

class LobbyStage : public dvtest::FrontendFixture {
 protected:
  static dv::ChoiceActorMngr& Actors() { return *Lobby().choiceActorMngr; }

  // Whether the object draws a model's parts (a model file), not one plain shape.
  static bool DrawsModel(const GameObject& go) {
    for (const engine::MeshFilter* filter : go.GetComponentsInChildren<engine::MeshFilter>(true))
      if (filter->mesh && !filter->mesh->parts.empty()) return true;
    return false;
  }
  static std::set<std::string> ChildNames(const GameObject& go) {
    std::set<std::string> names;
    for (const engine::Transform* child : go.transform().children()) names.insert(child->gameObject().name());
    return names;
  }
  static const engine::Mesh* BodyMesh(const GameObject& model) {
    const auto* filter = model.GetComponent<engine::MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
  }
  static engine::MeshFilter& HatSlot(GameObject& model) {
    return *model.transform().Find("HatPos")->gameObject().GetComponent<engine::MeshFilter>();
  }
  // Answers an empty string when any link is missing, be it the holder, the child, its Image or
  // the sprite, so a comparison with a name simply fails and the callers need no null checks.
  static std::string SpriteName(const GameObject* holder, const char* child) {
    const engine::Transform* t = holder ? holder->transform().Find(child) : nullptr;
    const auto* image = t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
  }
};

TEST_F(LobbyStage, EachLevelsBackdropShowsItsOwnNaturalModelsAndAnimals) {
  // The tree that marks each backdrop; no backdrop shows another's.
  const char* const trees[4] = {"Tree_Big", "TreeDesert_Big", "TreeWinter_Big", "TreeDark_Big"};
  struct Case {
    int bgLevel;
    size_t entry;
  };
  std::set<std::string> animalsOf[4];
  // BGLevel 4 has no backdrop of its own and shows entry 0 again. The fifth round therefore fills
  // animalsOf[0] a second time, and the comparison after the loop still has one set for each of
  // the four backdrops.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 0}}) {
    SCOPED_TRACE(c.bgLevel);
    Visit([&] { engine::PlayerPrefs::SetInt("BGLevel", c.bgLevel); });
    const dv::LobbyBGSetting& back = *Lobby().lobbyBGSetting;
    const GameObject& objects = *back.backObjectList[c.entry];
    const std::set<std::string> names = ChildNames(objects);
    for (size_t other = 0; other < 4; ++other)
      EXPECT_EQ(names.count(trees[other]), other == c.entry ? 1u : 0u) << trees[other];
    EXPECT_EQ(names.count("LavaPool"), c.entry == 3 ? 1u : 0u) << "only the Lava has glowing pools";
    for (const engine::Transform* child : objects.transform().children()) {
      if (child->gameObject().name() != "LavaPool") EXPECT_TRUE(DrawsModel(child->gameObject())) << child->gameObject().name();
    }

    // The animals, shown at the reveal's end, are the level's own, each standing in its idle clip.
    const GameObject& animals = *back.backAnimalList[c.entry];
    EXPECT_TRUE(animals.activeInHierarchy());
    // The level's table gives its animals by ID and the scene objects carry names, so the two are
    // joined through the creature database.
    std::set<std::string> kept;
    for (const auto& row : dv::BalanceMngr::LevelAnimals(static_cast<int>(c.entry)))
      for (const auto& creature : dv::CreatureDatabase::Rows())
        if (creature.id == row.creatureID) kept.insert(creature.name);
    // Without a lower bound an empty group would pass, as the loop over its children would have
    // nothing to check.
    ASSERT_GE(animals.transform().children().size(), 3u);
    for (const engine::Transform* child : animals.transform().children()) {
      const GameObject& animal = child->gameObject();
      SCOPED_TRACE(animal.name());
      EXPECT_EQ(kept.count(animal.name()), 1u) << "not in the level's animal table";
      EXPECT_TRUE(DrawsModel(animal));
      const auto* clips = animal.GetComponentInChildren<engine::Animation>();
      ASSERT_NE(clips, nullptr);
      EXPECT_TRUE(clips->IsPlaying("Idle"));
    }
    animalsOf[c.entry] = ChildNames(animals);
  }
  // Compares each of the six pairs once; differing in a single animal is enough.
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b) EXPECT_NE(animalsOf[a], animalsOf[b]) << a << " and " << b;
}

TEST_F(LobbyStage, TheStageShowsTheChosenCharacterWithItsHatAndPet) {
  Visit();
  // HatAt is called on this instance below, so its absence has to end the test here.
  ASSERT_NE(dv::PetHatDatabase::instance, nullptr);
  dv::ChoiceActorMngr& actors = Actors();
  GameObject& first = *actors.actorObjs[0];
  ASSERT_TRUE(first.activeInHierarchy());
  EXPECT_TRUE(DrawsModel(first)) << "the character's own model, not a plain capsule";
  const auto* idle = first.GetComponent<engine::Animation>();
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->IsPlaying("Idle"));

  const dv::Hat& hat = *dv::PetHatDatabase::instance->HatAt(3);
  actors.RenewalHatMesh(3);
  // Compares the mesh handles themselves: the slot has to hold the hat's own mesh, not one that
  // looks like it.
  EXPECT_EQ(HatSlot(first).mesh, hat.hatModel->mesh);
  EXPECT_TRUE(HatSlot(first).GetComponent<engine::MeshRenderer>()->isVisible());
  actors.RenewalPetMesh(5);
  EXPECT_TRUE(actors.petObjs[5]->activeInHierarchy());
  EXPECT_TRUE(DrawsModel(*actors.petObjs[5]));
  // Counts over the whole list, since showing pet 5 must also leave the others hidden.
  EXPECT_EQ(std::count_if(actors.petObjs.begin(), actors.petObjs.end(),
                          [](const engine::Ref<GameObject>& pet) { return pet->activeInHierarchy(); }),
            1);

  // Another choice: another model, wearing the same hat.
  Click("LobbyCanvas/ActorUIGroup/Btn_Right");
  // The choice switches to another object, so the hat put on the first model has to be carried to
  // the second one's own HatPos.
  GameObject& second = *actors.actorObjs[1];
  EXPECT_FALSE(first.activeInHierarchy());
  ASSERT_TRUE(second.activeInHierarchy());
  EXPECT_TRUE(DrawsModel(second));
  EXPECT_NE(BodyMesh(second), BodyMesh(first));
  EXPECT_EQ(HatSlot(second).mesh, hat.hatModel->mesh);
  EXPECT_TRUE(second.GetComponent<engine::Animation>()->IsPlaying("Idle"));
}

TEST_F(LobbyStage, LockedCharactersShowDarkWithTheLockAndLockedLevelsAreVeiled) {
  Visit();
  dv::ChoiceActorMngr& actors = Actors();
  // Put on before the locked character is chosen, so that the hat slot has a mesh to darken when
  // HatPos is looked for among the dark parts.
  actors.RenewalHatMesh(2);
  const auto drawnColours = [](const GameObject& model) {
    std::set<std::string> dark, lit;
    for (const engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      // Sorts the renderers by the material they are drawn with at the moment; one without a
      // material counts as lit. The silhouette is recognised by an exact colour match.
      const engine::Material* m = r->drawnMaterial();
      (m && m->color == dv::ActorLobbyModel::kSilhouette ? dark : lit).insert(r->gameObject().name());
    }
    return std::make_pair(dark, lit);
  };
  EXPECT_TRUE(drawnColours(*actors.actorObjs[0]).first.empty()) << "an unlocked character keeps its colours";
  EXPECT_EQ(SpriteName(actors.lockedObj.Get(), "Icon_Lock"), "Lock");

  // Character 6 is locked on a fresh machine: all of it dark, its hat too, and the lock panel up.
  Click("LobbyCanvas/ActorUIGroup/Btn_Left");
  // One step left of character 0 goes round the end of the row to 6; the checks below index that
  // object, so a different choice must stop the test.
  ASSERT_EQ(actors.actorIndex, 6);
  const auto [dark, lit] = drawnColours(*actors.actorObjs[6]);
  // The message is built only on failure, when lit has at least one name, so begin() is never read
  // from an empty set.
  EXPECT_TRUE(lit.empty()) << *lit.begin();
  EXPECT_EQ(dark.count("HatPos"), 1u);
  EXPECT_TRUE(actors.lockedObj->activeInHierarchy());
  // Still dark when shown again; back on character 0 the colours return.
  Click("LobbyCanvas/ActorUIGroup/Btn_Right");
  EXPECT_TRUE(drawnColours(*actors.actorObjs[0]).first.empty());
  Click("LobbyCanvas/ActorUIGroup/Btn_Left");
  EXPECT_TRUE(drawnColours(*actors.actorObjs[6]).second.empty());

  // The level cards: the locked ones lie under a grey veil as large as the card, with the lock.
  Lobby().ShowNewGameWindow();
  Frames(1);
  for (dv::LevelSlot* card : Lobby().choiceLevelWindow->levelSlots) {
    SCOPED_TRACE(card->index);
    GameObject* veil = card->lockUIObj.Get();
    ASSERT_NE(veil, nullptr);
    // The veil follows the card's locked flag in both directions, and the next line pins which
    // cards are locked: 1 to 3, while 0 or anything above 3 stays open.
    EXPECT_EQ(veil->activeInHierarchy(), card->locked);
    EXPECT_EQ(card->locked, card->index >= 1 && card->index <= 3);
    EXPECT_EQ(SpriteName(veil, "Icon_Lock"), "Lock");
    // The cast gives null for a node that is no RectTransform; the ASSERT below catches that
    // before sizeDelta is read.
    const auto* cover = dynamic_cast<const engine::RectTransform*>(&veil->transform());
    const auto* face = dynamic_cast<const engine::RectTransform*>(&card->transform());
    ASSERT_TRUE(cover && face);
    EXPECT_EQ(cover->sizeDelta(), face->sizeDelta());
    const engine::Color grey = veil->GetComponent<engine::Image>()->color;
    // Red and blue may lie at most 0.05 apart, which leaves room for a slight tint; the alpha is
    // then held strictly between 0.5 and 1.
    EXPECT_NEAR(grey.r, grey.b, 0.05f) << "grey, not a colour";
    EXPECT_GT(grey.a, 0.5f);
    EXPECT_LT(grey.a, 1.0f) << "the card shows through";
  }
}

}  // namespace
