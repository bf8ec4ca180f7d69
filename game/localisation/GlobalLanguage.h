#pragma once
// The language table: sheets of rows, each row one text in eleven languages.
// Rows are addressed by position only; every reader knows its row numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

struct GlobalLanguage {
  struct Param {
    std::string English, Korean, Japanese, ChineseSimplified, ChineseTraditional, Portuguese, Russian, Turkish,
        Spanish, Thai, French;
    // The row's text in the language `index`, as it stands (an empty text stays empty).
    // Index 4 reads the Simplified Chinese column like index 3; the Traditional column
    // is kept in the row but never returned. Any index outside 0 to 10 reads English.
    const std::string& ReturnString(int index) const;
  };
  struct Sheet {
    std::string name;
    std::vector<Param> list;
  };
  std::vector<Sheet> sheets;

  // The row at a sheet and row number, or nullptr for one the table lacks.
  const Param* Row(int sheet, int row) const;

  // The table file's text form, one line per row:
  //   sheet <TAB> row <TAB> English <TAB> Korean <TAB> ... <TAB> French
  // with the columns in the order of Param's fields. A line "sheet <TAB> n <TAB> name"
  // opens sheet n; sheets and their rows are listed in order from 0, so a line's
  // numbers can be checked against its position. In a text, \t stands for a tab,
  // \n for a line break and \\ for a backslash. Blank lines and lines starting
  // with '#' are ignored; a "\r" before a line's end and a byte order mark are dropped.
  struct ParseError {
    int line = 0;  // 1-based; 0 when the fault is not on one line
    std::string message;
  };
  // The table, or the first fault found; texts must be valid UTF-8.
  static std::optional<GlobalLanguage> Parse(std::string_view text, ParseError& error);
};

}  // namespace dv
