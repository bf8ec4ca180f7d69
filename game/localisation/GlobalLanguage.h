#pragma once
// The language table: sheets of rows, each row one text in eleven languages.
// Rows are addressed by position only; every reader knows its row numbers.
#include <string>
#include <vector>

namespace dv {

struct GlobalLanguage {
  struct Param {
    std::string English, Korean, Japanese, ChineseSimplified, ChineseTraditional, Portuguese, Russian, Turkish,
        Spanish, Thai, French;
    // The row's text in the language `index`; see the .cpp for the column each index reads.
    const std::string& ReturnString(int index) const;
  };
  struct Sheet {
    std::string name;
    std::vector<Param> list;
  };
  std::vector<Sheet> sheets;
};

}  // namespace dv
