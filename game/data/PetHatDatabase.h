#pragma once
// The hat and pet tables of the collection, addressed by hat id and pet id (their
// indices; -1 means none). Kept for the whole run: the first one becomes `instance`
// and survives every scene load, a later twin destroys its own object. Never saved;
// after the rows are filled only the display names change, by the language pass.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Hat.h"
#include "game/data/Pet.h"

namespace dv {

class PetHatDatabase : public engine::Behaviour {
 public:
  static inline PetHatDatabase* instance = nullptr;
  static constexpr int kHatCount = 44;
  static constexpr int kPetCount = 49;

  std::vector<Hat> hats;  // index = hat id
  std::vector<Pet> pets;  // index = pet id

  // Fills the rows at creation, so they are there before anything else reads them.
  void Awake() override;
  void InitData();

  // Every hatName and petName from language sheet 0 at the row's nameIndex, in
  // language `index`. A name the language table lacks keeps the text it had.
  void ChangeNameLanguage(int index);

  // The row of a hat or pet id, or nullptr for -1 (none) and any id outside the
  // table, such as one read back from the stored preferences or a save.
  const Hat* HatAt(int hatIndex) const;
  const Pet* PetAt(int petIndex) const;

  // The rows as written, before their models are looked up; the model provider
  // reads the kinds from here, so it can answer while the tables are being filled.
  struct HatRow {
    Hat::HatType type;
    int id;
    const char* fileName;
    float hp;
    float power;
    int percent;
    int nameIndex;
  };
  struct PetRow {
    Pet::PetType type;
    int id;
    const char* fileName;
    int MTL;
    float walkSpeed, runSpeed, atkPower, atkDist, followDist, limitDist;
    int percent;
    int nameIndex;
  };
  static std::span<const HatRow> HatRows();
  static std::span<const PetRow> PetRows();
};

}  // namespace dv
