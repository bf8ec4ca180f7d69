/*
 * Checks the hat, pet and character tables that PetHatDatabase and ActorDatabase hold: ids equal
 * to positions, value ranges, chosen rows, model fallbacks, lookup bounds, survival over scene
 * loads and renaming by language. The fixture creates both holders before each test, and the tests
 * read the tables through the static instance pointers. A test that resets the world therefore has
 * to create holders again before it touches hats(), pets() or actors(). The language tests add a
 * Language holder whose texts carry their own column and row number, so a name taken from the
 * wrong place shows in the compared string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/data/ActorDatabase.h"
#include "game/data/ActorResources.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/localisation/Language.h"
#include "support/Headless.h"

using namespace engine;
using dv::Actor;
using dv::ActorDatabase;
using dv::Hat;
using dv::Pet;
using dv::PetHatDatabase;
using HatType = Hat::HatType;
using PetType = Pet::PetType;

namespace {

// Exclusive upper bound for the item ids kept in pet gifts and character start items, so ids 0 to
// 175 pass. It has to follow the size of the item table when rows are added there.
constexpr int kItemCount = 176;

// Gives an empty name for a negative id or one past the last row, so a bad id fails a comparison
// instead of reading outside the rows. It uses the static rows and needs no ItemDatabase object in
// the world.
std::string ItemName(int itemID) {
  const auto rows = dv::ItemDatabase::Rows();
  return itemID >= 0 && static_cast<size_t>(itemID) < rows.size() ? rows[itemID].itemName : "";
}

// Turns a null model into readable text, so a failed check prints "(none)" instead of
// dereferencing null.
std::string ModelPath(const ModelPtr& model) { return model ? model->path : "(none)"; }

// Uses EXPECT throughout, so one run lists every column that differs. The model is compared as a
// pointer: both builds have to end up with the same model object, not just an equal path. A field
// added to Hat needs a line here or it goes uncompared.
void ExpectSameHat(const Hat& a, const Hat& b) {
  SCOPED_TRACE("hat " + std::to_string(a.hatID));
  EXPECT_EQ(a.hatType, b.hatType);
  EXPECT_EQ(a.hatID, b.hatID);
  EXPECT_EQ(a.fileName, b.fileName);
  EXPECT_EQ(a.hatName, b.hatName);
  EXPECT_EQ(a.hatModel, b.hatModel);
  EXPECT_EQ(a.hp, b.hp);
  EXPECT_EQ(a.power, b.power);
  EXPECT_EQ(a.percent, b.percent);
  EXPECT_EQ(a.nameIndex, b.nameIndex);
}

void ExpectSamePet(const Pet& a, const Pet& b) {
  SCOPED_TRACE("pet " + std::to_string(a.petID));
  EXPECT_EQ(a.petType, b.petType);
  EXPECT_EQ(a.petID, b.petID);
  EXPECT_EQ(a.fileName, b.fileName);
  EXPECT_EQ(a.petName, b.petName);
  EXPECT_EQ(a.MTLIndex, b.MTLIndex);
  EXPECT_EQ(a.petModel, b.petModel);
  EXPECT_EQ(a.walkSpeed, b.walkSpeed);
  EXPECT_EQ(a.runSpeed, b.runSpeed);
  EXPECT_EQ(a.atkPower, b.atkPower);
  EXPECT_EQ(a.atkDist, b.atkDist);
  EXPECT_EQ(a.followDist, b.followDist);
  EXPECT_EQ(a.limitDist, b.limitDist);
  EXPECT_EQ(a.percent, b.percent);
  EXPECT_EQ(a.nameIndex, b.nameIndex);
}

void ExpectSameActor(const Actor& a, const Actor& b) {
  SCOPED_TRACE("character " + std::to_string(a.actorID));
  EXPECT_EQ(a.actorType, b.actorType);
  EXPECT_EQ(a.actorID, b.actorID);
  EXPECT_EQ(a.fileName, b.fileName);
  EXPECT_EQ(a.actorIcon, b.actorIcon);
  EXPECT_EQ(a.actorModel, b.actorModel);
  EXPECT_EQ(a.unlockLevel, b.unlockLevel);
  EXPECT_EQ(a.startItemID, b.startItemID);
  EXPECT_EQ(a.startItemIcon, b.startItemIcon);
  // The two arrays must list the fields in the same order, because the loop pairs them by
  // position.
  const float fa[] = {a.hp_Max, a.heat_Max, a.hunger_Max, a.water_Max, a.poo_Max, a.hp, a.heat, a.hunger, a.water,
                      a.poo, a.speed, a.attackP, a.attackS, a.attackR, a.deductHeat, a.deductHunger, a.deductWater};
  const float fb[] = {b.hp_Max, b.heat_Max, b.hunger_Max, b.water_Max, b.poo_Max, b.hp, b.heat, b.hunger, b.water,
                      b.poo, b.speed, b.attackP, b.attackS, b.attackR, b.deductHeat, b.deductHunger, b.deductWater};
  // The printed column is the position in the arrays above: 0 is hp_Max, 10 is speed, 16 is
  // deductWater. Exact float equality holds because both rows come from the same constants.
  for (size_t i = 0; i < std::size(fa); ++i) EXPECT_EQ(fa[i], fb[i]) << "column " << i;
  EXPECT_EQ(a.nameIndex, b.nameIndex);
  EXPECT_EQ(a.passiveIndex, b.passiveIndex);
}

// Both run-long tables on their own objects, as the front end holds them.
void CreateHolders() {
  GameObject::Create("PetHatDatabase")->AddComponent<PetHatDatabase>();
  GameObject::Create("ActorDatabase")->AddComponent<ActorDatabase>();
}

class HatPetActorTableTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    CreateHolders();
    // No frame has run since the holders were created, so the components must set their instance
    // while they are being added. A fatal failure here keeps the test body from running on a null
    // pointer.
    ASSERT_NE(PetHatDatabase::instance, nullptr);
    ASSERT_NE(ActorDatabase::instance, nullptr);
  }
  // The accessors go through instance on each call, so after a reset and a new CreateHolders they
  // return the new tables. Don't keep the returned reference across FrameLoop::ResetAll, which
  // drops the holders.
  const std::vector<Hat>& hats() const { return PetHatDatabase::instance->hats; }
  const std::vector<Pet>& pets() const { return PetHatDatabase::instance->pets; }
  const std::vector<Actor>& actors() const { return ActorDatabase::instance->actors; }
};

// ---- whole tables ----

TEST_F(HatPetActorTableTest, HatTableInvariants) {
  // The count is tied to the language sheet: hat names start at row 114 and pet names at row 158,
  // so a 45th hat would land on 114 + 44 = 158, the row of pet 0.
  ASSERT_EQ(hats().size(), 44u);
  std::set<std::string> names;
  for (size_t i = 0; i < hats().size(); ++i) {
    const Hat& h = hats()[i];
    SCOPED_TRACE("hat " + std::to_string(i));
    EXPECT_EQ(h.hatID, static_cast<int>(i));
    EXPECT_EQ(h.nameIndex, 114 + static_cast<int>(i));  // name rows 114 to 157
    EXPECT_TRUE(h.hatName.empty()) << "names come only from the language pass";
    // insert().second is false when the name is already in the set. The file name also builds the
    // model path, so two rows with one name would share a model.
    EXPECT_TRUE(names.insert(h.fileName).second) << h.fileName << " twice";
    EXPECT_EQ(ModelPath(h.hatModel), "Hat/" + h.fileName) << "every hat has its own stand-in model";
    EXPECT_NE(h.hatType, HatType::None);
    // The sign of power follows the kind: drains fall, amounts add.
    switch (h.hatType) {
      // The literals need their f suffix, because -0.05f and the double -0.05 are different
      // numbers. A kind without its own case falls to default and must have a positive power, so a
      // new draining kind has to be added to the list of drains.
      case HatType::Deco: EXPECT_EQ(h.power, 0.0f); break;
      case HatType::Heat:
      case HatType::Hunger:
      case HatType::Water: EXPECT_TRUE(h.power == -0.05f || h.power == -0.1f || h.power == -0.2f); break;
      default: EXPECT_GT(h.power, 0.0f); break;
    }
    EXPECT_TRUE(h.percent == 100 || h.percent == 80 || h.percent == 60 || h.percent == 30 || h.percent == 20);
  }
}

TEST_F(HatPetActorTableTest, PetTableInvariants) {
  ASSERT_EQ(pets().size(), 49u);
  std::set<std::string> names;
  for (size_t i = 0; i < pets().size(); ++i) {
    const Pet& p = pets()[i];
    const int id = static_cast<int>(i);
    SCOPED_TRACE("pet " + std::to_string(i));
    EXPECT_EQ(p.petID, id);
    // Name rows 158 to 202, then 204 to 207: row 203 is skipped.
    EXPECT_EQ(p.nameIndex, id <= 44 ? 158 + id : 159 + id);
    EXPECT_TRUE(p.petName.empty());
    EXPECT_TRUE(names.insert(p.fileName).second) << p.fileName << " twice";
    EXPECT_EQ(ModelPath(p.petModel), "Pet/" + p.fileName);
    EXPECT_TRUE(p.MTLIndex == 0 || p.MTLIndex == 1);
    EXPECT_EQ(p.limitDist, 25.0f);
    // The kinds lie in unbroken id blocks, and the first bound that fits wins, so the bounds must
    // stay in ascending order. Id 30 fails 14 and 26 and fits 32, which makes it a Repair pet.
    // Inserting a pet in the middle moves every later bound.
    const PetType expected = id <= 14   ? PetType::NoFunction
                             : id <= 26 ? PetType::DropItem
                             : id <= 32 ? PetType::Repair
                             : id <= 44 ? PetType::Combat
                                        : PetType::BossPet;
    EXPECT_EQ(p.petType, expected);
    // Boss pets only hatch from eggs; every other pet can be drawn.
    if (expected == PetType::BossPet) {
      EXPECT_EQ(p.percent, 0);
    } else {
      EXPECT_GT(p.percent, 0);
    }
    // For this kind atkPower carries an item id in a float. The round trip through int leaves a
    // whole number unchanged (103 stays 103) and alters a fraction (0.06 becomes 0), so the first
    // check proves the value is whole before the range is tested.
    if (expected == PetType::DropItem) {
      // The gift is an item id of the item table.
      EXPECT_EQ(p.atkPower, static_cast<float>(static_cast<int>(p.atkPower)));
      EXPECT_GE(p.atkPower, 0.0f);
      EXPECT_LT(p.atkPower, static_cast<float>(kItemCount));
    }
    // Here the same field holds a fraction, not an item id, so petType has to be known before
    // atkPower can be read.
    if (expected == PetType::Repair) {
      EXPECT_EQ(p.atkPower, 0.06f);
    }
  }
}

TEST_F(HatPetActorTableTest, CharacterTableInvariants) {
  ASSERT_EQ(actors().size(), 7u);
  for (size_t i = 0; i < actors().size(); ++i) {
    const Actor& a = actors()[i];
    SCOPED_TRACE("character " + a.fileName);
    EXPECT_EQ(a.actorID, static_cast<int>(i));
    EXPECT_EQ(a.nameIndex, 98 + static_cast<int>(i));  // name rows 98 to 104
    // The icon is dereferenced on the next line, so a missing one must end the test here.
    ASSERT_NE(a.actorIcon, nullptr);
    EXPECT_EQ(a.actorIcon->name, a.fileName);
    // A character has two models under one fileName: the row keeps the lobby one, with its own
    // folder and prefix, and the one under "Actor/" is loaded by name. Renaming a character means
    // renaming both models and the icon.
    EXPECT_EQ(ModelPath(a.actorModel), "Actor_Lobby/Lobby_" + a.fileName);
    EXPECT_NE(Resources::LoadModel("Actor/" + a.fileName), nullptr) << "the game model";
    // A new game starts every gauge full except the toilet gauge, which starts at 20.
    EXPECT_EQ(a.hp, a.hp_Max);
    EXPECT_EQ(a.heat, a.heat_Max);
    EXPECT_EQ(a.hunger, a.hunger_Max);
    EXPECT_EQ(a.water, a.water_Max);
    EXPECT_EQ(a.poo, 20.0f);
    // A negative id means no start item, and such a row must have no icon either. For the others
    // the id is bounded before it is used to look up the item's name.
    if (a.startItemID < 0) {
      EXPECT_EQ(a.startItemIcon, nullptr);
    } else {
      ASSERT_LT(a.startItemID, kItemCount);
      ASSERT_NE(a.startItemIcon, nullptr);
      EXPECT_EQ(a.startItemIcon->name, ItemName(a.startItemID)) << "icon named like the start item";
    }
  }
}

// ---- rows against the table's own words ----

TEST_F(HatPetActorTableTest, TellingHatRows) {
  // The expected values are written out by hand, because the range checks above would accept two
  // swapped rows: powers 30 and 60 both pass as positive. The initialisers follow the field order,
  // so hat 43 has hp 20 and power 10. The ids index the table directly and must stay below 44.
  struct Case {
    int id;
    HatType type;
    const char* fileName;
    float hp, power;
    int percent;
  };
  const Case cases[] = {
      {0, HatType::Deco, "Hat_Deco_CatW", 5, 0, 100},
      {6, HatType::Heat, "Hat_Deco_CapB", 5, -0.05f, 80},  // a "Deco" name on a Heat hat, and the fallback model
      {20, HatType::ElecPower, "Hat_Elec_SparkB", 5, 30, 60},
      {22, HatType::Light, "Hat_Light_BulbY", 5, 2.5f, 60},
      {36, HatType::ElecPower, "Hat_Elec_SolarS", 5, 60, 30},
      {43, HatType::Power, "Hat_Battle_TroyG", 20, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hat " + std::to_string(c.id));
    const Hat& h = hats()[c.id];
    EXPECT_EQ(h.hatType, c.type);
    EXPECT_EQ(h.fileName, c.fileName);
    EXPECT_EQ(h.hp, c.hp);
    EXPECT_EQ(h.power, c.power);
    EXPECT_EQ(h.percent, c.percent);
  }
}

TEST_F(HatPetActorTableTest, TellingPetRows) {
  // atkPower reads differently by kind in this list: item id 103 for pet 15, the fraction 0.06 for
  // pet 27, plain strength for the Combat and BossPet rows. limitDist is left out because the
  // table-wide test already checks it for each pet.
  struct Case {
    int id;
    PetType type;
    const char* fileName;
    int MTL;
    float walk, run, atkPower, atkDist, followDist;
    int percent;
  };
  const Case cases[] = {
      {0, PetType::NoFunction, "Pet_Chick_Y", 0, 2, 4.5f, 5, 2, 2, 100},
      {15, PetType::DropItem, "Pet_Mushroom_O", 1, 2, 5, 103, 2, 2.5f, 50},  // blue mushroom
      {24, PetType::DropItem, "Pet_Pig_Y", 0, 3, 5, 10, 2, 2.5f, 50},        // item 10, silver
      {27, PetType::Repair, "Pet_Otter_B", 1, 3, 5, 0.06f, 3, 2.5f, 10},
      {31, PetType::Repair, "Pet_SCV_R", 1, 3, 5, 0.06f, 3, 2.5f, 5},
      {44, PetType::Combat, "Pet_Falcon", 0, 3, 5, 8, 2, 2.5f, 20},
      {45, PetType::BossPet, "Pet_Larva_G", 1, 3.5f, 5.5f, 12, 2.3f, 2.5f, 0},
      {48, PetType::BossPet, "Pet_BabyDragon_Skeleton", 1, 4.7f, 6, 16, 2.7f, 2.8f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pet " + std::to_string(c.id));
    const Pet& p = pets()[c.id];
    EXPECT_EQ(p.petType, c.type);
    EXPECT_EQ(p.fileName, c.fileName);
    EXPECT_EQ(p.MTLIndex, c.MTL);
    EXPECT_EQ(p.walkSpeed, c.walk);
    EXPECT_EQ(p.runSpeed, c.run);
    EXPECT_EQ(p.atkPower, c.atkPower);
    EXPECT_EQ(p.atkDist, c.atkDist);
    EXPECT_EQ(p.followDist, c.followDist);
    EXPECT_EQ(p.percent, c.percent);
  }
  // Ties the stored number to the item table: pet 24 holds 10.0, which becomes id 10, whose row is
  // named "Silver". Reordering the items would break this link without changing the pet row.
  EXPECT_EQ(ItemName(static_cast<int>(pets()[24].atkPower)), "Silver");
}

TEST_F(HatPetActorTableTest, TellingCharacterRows) {
  const Actor& cube = actors()[0];
  EXPECT_EQ(cube.fileName, "Cube");
  EXPECT_EQ(cube.startItemID, -1);
  EXPECT_EQ(cube.startItemIcon, nullptr);
  EXPECT_EQ(cube.unlockLevel, 0);
  EXPECT_EQ(cube.passiveIndex, -1);

  const Actor& giant = actors()[3];
  EXPECT_EQ(giant.fileName, "CuteGiant");
  EXPECT_EQ(giant.hp_Max, 300.0f);
  EXPECT_EQ(giant.hunger_Max, 200.0f);
  EXPECT_EQ(giant.attackS, 0.9f);
  EXPECT_EQ(giant.deductHunger, 1.5f);
  EXPECT_EQ(giant.startItemID, 30);

  const Actor& fiona = actors()[4];
  EXPECT_EQ(fiona.deductHeat, 1.6f);
  EXPECT_EQ(fiona.deductWater, 0.65f);
  EXPECT_EQ(fiona.passiveIndex, 112);

  // Characters 5 and 6 share the unlock level; only the last fishes by hand.
  const Actor& pop = actors()[5];
  const Actor& hardy = actors()[6];
  EXPECT_EQ(pop.unlockLevel, 7);
  EXPECT_EQ(hardy.unlockLevel, 7);
  EXPECT_EQ(pop.actorType, Actor::ActorType::None);
  EXPECT_EQ(hardy.actorType, Actor::ActorType::HandFishing);
  EXPECT_EQ(hardy.fileName, "TrailHardy");
  // Start item and icon have to change together: item 98 is named "Soda_Coke" in the item table,
  // and the icon is expected under that same name.
  EXPECT_EQ(hardy.startItemID, 98);
  ASSERT_NE(hardy.startItemIcon, nullptr);
  EXPECT_EQ(hardy.startItemIcon->name, "Soda_Coke");
  EXPECT_EQ(hardy.speed, 2.8f);
  EXPECT_EQ(hardy.attackP, 25.0f);
  EXPECT_EQ(hardy.attackS, 0.93f);
  EXPECT_EQ(hardy.deductHeat, 0.65f);
  EXPECT_EQ(hardy.passiveIndex, 113);
  for (const Actor& a : actors()) {
    if (a.actorID != 6) {
      EXPECT_EQ(a.actorType, Actor::ActorType::None) << a.fileName;
    }
  }
}

// ---- models, fallbacks and lookups ----

TEST_F(HatPetActorTableTest, MissingModelsTakeTheTablesFallbacks) {
  // The constructors look up models by name while the row is being built, and hats, pets and
  // characters each have their own fallback model. Icons have no fallback and stay null, so code
  // that shows one has to cope with that.
  const Hat hat(HatType::Deco, 0, "Hat_NoSuchHat", 5, 0, 100, 114);
  EXPECT_EQ(ModelPath(hat.hatModel), "Hat/Hat_Deco_CapB");
  const Pet pet(PetType::NoFunction, 0, "Pet_NoSuchPet", 0, 2, 4.5f, 5, 2, 2, 25, 100, 158);
  EXPECT_EQ(ModelPath(pet.petModel), "Pet/Pet_Chick_Y");
  const Actor actor(0, "NoSuchCharacter", Actor::ActorType::None, 0, -1, "", 150, 150, 150, 150, 150, 150, 150, 150,
                    150, 20, 3, 20, 1, 1, 1, 1, 1, 98, -1);
  EXPECT_EQ(ModelPath(actor.actorModel), "DroppedItem");
  EXPECT_EQ(actor.actorIcon, nullptr);
  EXPECT_EQ(actor.startItemIcon, nullptr);

  // Unknown names answer nothing, so the callers' fallbacks above are taken.
  EXPECT_EQ(Resources::LoadModel("Hat/Hat_NoSuchHat"), nullptr);
  EXPECT_EQ(Resources::LoadModel("Pet/Pet_NoSuchPet"), nullptr);
  EXPECT_EQ(Resources::LoadModel("Actor/NoSuchCharacter"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("ActorImage", "NoSuchCharacter"), nullptr);
  // The collection's empty entries.
  EXPECT_NE(Resources::LoadModel("Hat/NonSelectBox"), nullptr);
  EXPECT_NE(Resources::LoadModel("Pet/NonSelectBox"), nullptr);
}

TEST_F(HatPetActorTableTest, ModelsCarryWhatTheCollectionLooksFor) {
  // A hat lends the mesh on its root; a pet is tagged "Pet" with its body at "Model/Mesh3D".
  GameObject* hat = Resources::Instantiate(hats()[22].hatModel);
  ASSERT_NE(hat, nullptr);
  ASSERT_NE(hat->GetComponent<MeshFilter>(), nullptr);
  // The instance shares the model's mesh object rather than holding a copy, which is why the
  // pointers are compared.
  EXPECT_EQ(hat->GetComponent<MeshFilter>()->mesh, hats()[22].hatModel->mesh);
  EXPECT_NE(hat->GetComponent<MeshRenderer>(), nullptr);

  // The ids sample the NoFunction, Combat and BossPet blocks and include the last pet of the
  // table.
  for (int id : {0, 43, 44, 48}) {
    SCOPED_TRACE("pet " + std::to_string(id));
    GameObject* pet = Resources::Instantiate(pets()[id].petModel);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->tag(), "Pet");
    // The path is walked one level at a time, so a failure tells whether "Model" or the "Mesh3D"
    // below it is missing.
    Transform* body = pet->transform().Find("Model");
    ASSERT_NE(body, nullptr);
    Transform* shown = body->Find("Mesh3D");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->gameObject().GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(shown->gameObject().GetComponent<MeshFilter>()->mesh, pets()[id].petModel->mesh);
    EXPECT_NE(shown->gameObject().GetComponent<MeshRenderer>(), nullptr);
  }
}

// The lookups must answer null instead of indexing the vector. Each list holds -1, the id that
// stands for none, and the first id past the end: 44 hats, 49 pets, 7 characters.
TEST_F(HatPetActorTableTest, NoneAndOutOfRangeIdsAreNoRow) {
  const PetHatDatabase& db = *PetHatDatabase::instance;
  const ActorDatabase& adb = *ActorDatabase::instance;
  for (int bad : {-1, -2, 44, 1000}) EXPECT_EQ(db.HatAt(bad), nullptr) << bad;
  for (int bad : {-1, 49, 1000}) EXPECT_EQ(db.PetAt(bad), nullptr) << bad;
  for (int bad : {-1, 7, 1000}) EXPECT_EQ(adb.ActorAt(bad), nullptr) << bad;
  // The result is the address of the row inside the vector, not of a copy, so a later name change
  // is seen through it. Like any pointer into a vector, it is lost when the vector reallocates or
  // its holder goes. The ids used are the first or last valid ones.
  EXPECT_EQ(db.HatAt(43), &db.hats[43]);
  EXPECT_EQ(db.PetAt(0), &db.pets[0]);
  EXPECT_EQ(adb.ActorAt(6), &adb.actors[6]);
}

// ---- lifetime ----

TEST_F(HatPetActorTableTest, TablesOutliveSceneLoadsAndTwinsDestroyThemselves) {
  // Start from nothing, so the first scene's holders become the instances.
  FrameLoop::ResetAll();
  // The holders made by SetUp must be gone here, or those of the first scene would count as twins
  // and be destroyed.
  ASSERT_EQ(PetHatDatabase::instance, nullptr);
  ASSERT_EQ(ActorDatabase::instance, nullptr);
  // Both scenes create a pair of holders, so each later load brings rivals to the kept pair.
  // LobbyManager is an ordinary object that shows what normally happens to a scene's contents.
  SceneManager::Register(1, "Lobby", [] {
    GameObject::Create("LobbyManager");
    CreateHolders();
  });
  SceneManager::Register(2, "Loading", [] { CreateHolders(); });

  SceneManager::LoadScene(1);
  Frames(1);
  ASSERT_NE(PetHatDatabase::instance, nullptr);
  ASSERT_NE(ActorDatabase::instance, nullptr);
  // Remembers the first pair, so the loop can prove that instance still points at these very
  // objects and not at new ones with equal rows.
  Ref<PetHatDatabase> petHat(PetHatDatabase::instance);
  Ref<ActorDatabase> actor(ActorDatabase::instance);
  EXPECT_EQ(petHat->gameObject().scene(), -1) << "kept across loads";
  EXPECT_EQ(actor->gameObject().scene(), -1);
  petHat->hats[3].hatName = "named in the lobby";  // stands for a language pass

  for (int scene : {2, 1, 2}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    SceneManager::LoadScene(scene);
    Frames(1);
    EXPECT_EQ(PetHatDatabase::instance, petHat.Get());
    EXPECT_EQ(ActorDatabase::instance, actor.Get());
    // A count of one shows that the twin is really gone, not merely passed over as the instance.
    EXPECT_EQ(World::Get().FindObjectsOfType<PetHatDatabase>(true).size(), 1u);
    EXPECT_EQ(World::Get().FindObjectsOfType<ActorDatabase>(true).size(), 1u);
    EXPECT_EQ(petHat->hats.size(), 44u);
    EXPECT_EQ(petHat->pets.size(), 49u);
    EXPECT_EQ(actor->actors.size(), 7u);
    // A newly built row has an empty name, so this text can only be here if the first holder's
    // rows were kept.
    EXPECT_EQ(petHat->hats[3].hatName, "named in the lobby");
  }
  // The last scene loaded is 2, which creates no LobbyManager, so one found here would be left
  // over from scene 1.
  EXPECT_EQ(Find("LobbyManager"), nullptr) << "the scene's own objects did not survive";

  // Once the kept one is gone, the next scene's holder takes its place, rows and all.
  Destroy(&petHat->gameObject());
  Destroy(&actor->gameObject());
  // The frame completes the destruction. The instance pointers must be null before the next load,
  // or the new holders would give way to objects that no longer exist.
  Frames(1);
  EXPECT_EQ(PetHatDatabase::instance, nullptr);
  EXPECT_EQ(ActorDatabase::instance, nullptr);
  SceneManager::LoadScene(1);
  Frames(1);
  ASSERT_NE(PetHatDatabase::instance, nullptr);
  ASSERT_NE(ActorDatabase::instance, nullptr);
  EXPECT_EQ(PetHatDatabase::instance->hats.size(), 44u);
  // The empty name shows that the new holder built fresh rows and did not inherit the text set on
  // the first one.
  EXPECT_EQ(PetHatDatabase::instance->hats[3].hatName, "");
  EXPECT_EQ(ActorDatabase::instance->actors.size(), 7u);
}

TEST_F(HatPetActorTableTest, ASecondBuildGivesTheSameTables) {
  // These are copies, because ResetAll removes the holders that own the vectors.
  const std::vector<Hat> firstHats = hats();
  const std::vector<Pet> firstPets = pets();
  const std::vector<Actor> firstActors = actors();
  FrameLoop::ResetAll();
  CreateHolders();
  ASSERT_NE(PetHatDatabase::instance, nullptr);
  // The loops below run over the first table's length and index the second, so equal sizes have to
  // be settled first.
  ASSERT_EQ(hats().size(), firstHats.size());
  ASSERT_EQ(pets().size(), firstPets.size());
  ASSERT_EQ(actors().size(), firstActors.size());
  for (size_t i = 0; i < firstHats.size(); ++i) ExpectSameHat(hats()[i], firstHats[i]);
  for (size_t i = 0; i < firstPets.size(); ++i) ExpectSamePet(pets()[i], firstPets[i]);
  for (size_t i = 0; i < firstActors.size(); ++i) ExpectSameActor(actors()[i], firstActors[i]);
}

// ---- the language pass ----

class HatPetActorNameLanguageTest : public HatPetActorTableTest {
 protected:
  // Sheet 0 with rows 0 to rowCount - 1: English "en r", Korean "ko r", French "fr r",
  // and an empty Korean text in row 120 (hat 6).
  void MakeLanguage(size_t rowCount) {
    auto table = std::make_shared<dv::GlobalLanguage>();
    // Sheet 1 stays empty. Hat and pet names belong to sheet 0, so a lookup in the wrong sheet
    // finds no row and the test sees the old name.
    table->sheets.resize(2);
    for (size_t r = 0; r < rowCount; ++r) {
      dv::GlobalLanguage::Param row;
      row.English = "en " + std::to_string(r);
      row.Korean = r == 120 ? "" : "ko " + std::to_string(r);
      row.French = "fr " + std::to_string(r);
      table->sheets[0].list.push_back(row);
    }
    // The holder is created once. A later call in the same test just swaps its table, which is how
    // a test can shorten the sheet halfway through.
    if (!dv::Language::instance) {
      // The scene sets the table before the holder wakes.
      ConstructionBatch batch;
      GameObject::Create("Language")->AddComponent<dv::Language>()->GL = table;
    }
    ASSERT_NE(dv::Language::instance, nullptr);
    dv::Language::instance->GL = table;
  }
  PetHatDatabase& db() { return *PetHatDatabase::instance; }
};

TEST_F(HatPetActorNameLanguageTest, NamesComeFromSheetZeroInTheGivenLanguage) {
  // Rows 0 to 207, just enough to reach the name of the last pet.
  MakeLanguage(208);
  struct Case {
    int index;
    std::string prefix;
  };
  // Every index runs, English included; one outside the table's columns reads English.
  for (const Case& c : {Case{1, "ko "}, Case{10, "fr "}, Case{0, "en "}, Case{11, "en "}, Case{-1, "en "}}) {
    SCOPED_TRACE("language " + std::to_string(c.index));
    // The same rows are renamed in turn without a reset, so index 0, coming after French, has to
    // write the English texts back and cannot simply return early.
    db().ChangeNameLanguage(c.index);
    // These fixed numbers pin the ends of the row ranges, with the jump from 202 to 204 between
    // pets 44 and 45. The loops further down trust nameIndex and would not notice if it were
    // wrong.
    EXPECT_EQ(db().hats[0].hatName, c.prefix + "114");
    EXPECT_EQ(db().hats[43].hatName, c.prefix + "157");
    EXPECT_EQ(db().pets[0].petName, c.prefix + "158");
    EXPECT_EQ(db().pets[44].petName, c.prefix + "202");
    EXPECT_EQ(db().pets[45].petName, c.prefix + "204");
    EXPECT_EQ(db().pets[48].petName, c.prefix + "207");
    // An empty text in the chosen column is copied as it is, not replaced by English.
    auto expected = [&](int row) { return c.index == 1 && row == 120 ? "" : c.prefix + std::to_string(row); };
    for (const Hat& h : db().hats) EXPECT_EQ(h.hatName, expected(h.nameIndex));
    for (const Pet& p : db().pets) EXPECT_EQ(p.petName, expected(p.nameIndex));
  }
}

TEST_F(HatPetActorNameLanguageTest, AMissingTableOrRowKeepsTheNameItHad) {
  // No language holder at all: nothing changes, nothing breaks.
  ASSERT_EQ(dv::Language::instance, nullptr);
  // Names start empty, so finding them still empty shows that the pass wrote nothing.
  db().ChangeNameLanguage(1);
  for (const Hat& h : db().hats) EXPECT_EQ(h.hatName, "");

  // A holder without its table.
  GameObject::Create("Language")->AddComponent<dv::Language>()->GL.reset();
  // Now there is an instance but its GL is null, so the pass has to check both before it reads a
  // sheet.
  db().ChangeNameLanguage(1);
  EXPECT_EQ(db().pets[0].petName, "");

  // A table whose sheet 0 stops before the boss pets' rows.
  MakeLanguage(208);
  db().ChangeNameLanguage(0);
  // Leaves rows 0 to 203. The full English pass before it gave each name a known text, so the
  // French pass can change pet 44 (row 202) while pet 45 (row 204) must keep its English name.
  MakeLanguage(204);
  db().ChangeNameLanguage(10);
  EXPECT_EQ(db().hats[0].hatName, "fr 114");
  EXPECT_EQ(db().pets[44].petName, "fr 202");
  EXPECT_EQ(db().pets[45].petName, "en 204") << "row 204 is missing: the name stays";
  EXPECT_EQ(db().pets[48].petName, "en 207");
}

}  // namespace
