#pragma once
// The item table: every item the player can hold, wear, eat, place or trade, one
// row per item id. A component of the game scene (tag "ItemDatabase"), rebuilt
// with every game scene; the rows never change after start-up except for the
// display names and ingredient texts that the language pass sets.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "game/data/Item.h"

namespace dv {

class ItemDatabase : public engine::Behaviour {
 public:
  static constexpr int kItemCount = 176;

  std::vector<Item> items;  // index = item id
  // One hidden instance of every item's model, kept only to lend its mesh.
  std::vector<engine::Ref<engine::GameObject>> itemsObj;
  // The shape of every item's ground drop and build preview.
  std::vector<engine::MeshPtr> itemsMesh;

  // Fills the rows, the mesh pool and, for a language other than English, the translated texts.
  void Start() override;

  void SetItemMesh();
  // Display names from the language table's sheet 1, ingredient texts rebuilt from
  // translated names; a text the language table lacks keeps the table's English.
  void ChangeLanguage();

  // For the tables that take their products from this one (recipes, laboratory,
  // purifier): the scene's item table, found by its tag, and the item of a product
  // id. Each answers nullptr, with an error naming `reader`, when there is none.
  static ItemDatabase* FindForReader(std::string_view reader, std::string_view without);
  Item* ProductFor(int id, std::string_view reader);

  // One row as written in the table: the columns of Item's full constructor.
  struct Row {
    const char* itemName;
    int itemID;
    const char* itemDesc;
    int itemValue;
    int updateID;
    Item::ItemType itemType;
    bool canInstall;
    bool hittable;
    bool plural;
    float itemPower;
    float itemSpeed;
    float itemRange;
    float hp;
    float durability;
    float elecPower;
    const char* itemAct;
  };
  static std::span<const Row> Rows();
  // The first row with this resource name, or nullptr.
  static const Row* FindRow(std::string_view itemName);
  // The row of the language table's sheet 1 that names the item, or -1 for an id
  // outside the table: the later items share the rows of their look-alikes.
  static int NameRow(int itemID);
};

}  // namespace dv
