#pragma once
// The natural-object table, addressed by natural id (its index). It sits on the
// world manager's object. Rebuilt with every game scene (not kept across loads);
// never saved or changed after start.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Natural.h"

namespace dv {

class NaturalDatabase : public engine::Behaviour {
 public:
  // The first live table; a later twin in the same scene is left unused. Cleared when
  // its scene goes, so the next game scene's table takes the place.
  static inline NaturalDatabase* instance = nullptr;

  // A row as written, before its model is looked up; the model provider reads
  // the kinds from here, so it can answer while the table is being filled.
  struct Row {
    Natural::NaturalType type;
    int id;
    const char* name;
    float maxHp;
    int percent;
    std::vector<int> dropItems;
  };
  static const std::vector<Row>& Rows();

  std::vector<Natural> naturalObjects;

  void Awake() override;
  void Start() override;
};

}  // namespace dv
