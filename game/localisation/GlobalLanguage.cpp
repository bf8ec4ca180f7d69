#include "game/localisation/GlobalLanguage.h"

namespace dv {

const std::string& GlobalLanguage::Param::ReturnString(int index) const {
  switch (index) {
    case 1: return Korean;
    case 2: return Japanese;
    case 3: return ChineseSimplified;
    case 4: return ChineseTraditional;
    case 5: return Portuguese;
    case 6: return Russian;
    case 7: return Turkish;
    case 8: return Spanish;
    case 9: return Thai;
    case 10: return French;
    default: return English;
  }
}

}  // namespace dv
