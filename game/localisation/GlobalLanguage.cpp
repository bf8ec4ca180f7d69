/*
 * Reads the game's texts from a tab-separated table and serves them by sheet, row and language
 * number. Parse goes through the text line by line: a sheet line opens a sheet, and each following
 * row line is added to the last one opened. Sheets and rows must be numbered in order from 0, so
 * the numbers in the text equal the vector positions that Row looks up. The first bad line ends
 * the parse with its number and a message, and no partial table is returned.
 */
#include "game/localisation/GlobalLanguage.h"

#include <array>
#include <charconv>

#include "engine/crypto/Crypto.h"

namespace dv {

// Negative numbers are refused before the cast, which would turn them into huge indices. The
// pointer leads into the table and is good only while the table lives unchanged.
const GlobalLanguage::Param* GlobalLanguage::Row(int sheet, int row) const {
  if (sheet < 0 || static_cast<size_t>(sheet) >= sheets.size()) return nullptr;
  const auto& list = sheets[static_cast<size_t>(sheet)].list;
  if (row < 0 || static_cast<size_t>(row) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(row)];
}

const std::string& GlobalLanguage::Param::ReturnString(int index) const {
  switch (index) {
    case 1: return Korean;
    case 2: return Japanese;
    case 3: return ChineseSimplified;
    // The Traditional Chinese choice reads the Simplified column; the Traditional one
    // is kept in the table but never shown.
    case 4: return ChineseSimplified;
    case 5: return Portuguese;
    case 6: return Russian;
    case 7: return Turkish;
    case 8: return Spanish;
    case 9: return Thai;
    case 10: return French;
    // Serves 0 as well as every number without a column of its own.
    default: return English;
  }
}

namespace {

constexpr size_t kLanguageCount = 11;
constexpr std::array<const char*, kLanguageCount> kColumnNames = {
    "English", "Korean", "Japanese", "ChineseSimplified", "ChineseTraditional", "Portuguese",
    "Russian", "Turkish", "Spanish",  "Thai",              "French"};

// Empty fields are kept, so two tabs in a row give an empty text and a trailing tab an empty last
// field. There is always at least one field, which lets Parse read the first without a check. The
// views point into the caller's text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// The whole field must be a number that fits an int: an empty field, "12x" or " 3" gives nullopt.
// Parse compares the result directly, and nullopt differs from every number, so unreadable and
// misplaced numbers fail in the same branch.
std::optional<int> ParseNumber(std::string_view field) {
  int value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// Unescapes one field; false (with `message` set) for a stray backslash or bad UTF-8.
bool ReadText(std::string_view field, const char* what, std::string& out, std::string& message) {
  out.clear();
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end of the field gets a zero here and so falls into the error case.
    const char next = i + 1 < field.size() ? field[i + 1] : '\0';
    switch (next) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case '\\': out += '\\'; break;
      default:
        message = std::string("the ") + what + " text has a backslash that is not \\t, \\n or \\\\";
        return false;
    }
    ++i;
  }
  // Lossy decoding replaces invalid bytes, so a text that comes back changed was not valid UTF-8.
  if (engine::Utf8DecodeLossy(out) != out) {
    message = std::string("the ") + what + " text is not valid UTF-8";
    return false;
  }
  return true;
}

}  // namespace

std::optional<GlobalLanguage> GlobalLanguage::Parse(std::string_view text, ParseError& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  GlobalLanguage table;
  int lineNumber = 0;
  auto fail = [&](std::string message) {
    error = {lineNumber, std::move(message)};
    return std::nullopt;
  };
  while (!text.empty()) {
    // Counted before blank and # lines are skipped, so that an error names the line as an editor
    // shows it.
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line break; the remaining text is then used up whole, which ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    const std::vector<std::string_view> fields = SplitTabs(line);
    const std::string expectedSheet = std::to_string(table.sheets.size());
    if (fields[0] == "sheet") {
      if (fields.size() != 3) return fail("a sheet line holds three fields: sheet, its number and its name");
      if (ParseNumber(fields[1]) != static_cast<int>(table.sheets.size()))
        return fail("sheet '" + std::string(fields[1]) + "' should be sheet " + expectedSheet +
                    " (sheets are listed in order from 0)");
      Sheet sheet;
      std::string message;
      if (!ReadText(fields[2], "sheet name", sheet.name, message)) return fail(message);
      table.sheets.push_back(std::move(sheet));
      continue;
    }

    if (fields.size() != 2 + kLanguageCount)
      return fail("expected 13 fields (sheet, row and the 11 texts) but found " + std::to_string(fields.size()));
    // Has to come before the code below, which takes the last sheet and would have none to take.
    if (table.sheets.empty()) return fail("a row comes before the first sheet line");
    const int current = static_cast<int>(table.sheets.size()) - 1;
    if (ParseNumber(fields[0]) != current)
      return fail("row of sheet '" + std::string(fields[0]) + "' inside sheet " + std::to_string(current));
    std::vector<Param>& list = table.sheets.back().list;
    if (ParseNumber(fields[1]) != static_cast<int>(list.size()))
      return fail("row '" + std::string(fields[1]) + "' should be row " + std::to_string(list.size()) +
                  " (rows are listed in order from 0)");

    Param row;
    // Same order as kColumnNames and the fields of a row line, since one index serves all three:
    // column 0 is field 2, column 10 is field 12.
    std::string* columns[kLanguageCount] = {&row.English,    &row.Korean,  &row.Japanese, &row.ChineseSimplified,
                                            &row.ChineseTraditional, &row.Portuguese, &row.Russian,
                                            &row.Turkish,    &row.Spanish, &row.Thai,     &row.French};
    for (size_t c = 0; c < kLanguageCount; ++c) {
      std::string message;
      if (!ReadText(fields[2 + c], kColumnNames[c], *columns[c], message)) return fail(message);
    }
    list.push_back(std::move(row));
  }
  // A text with no sheet lines, such as an empty one, succeeds with an empty table.
  return table;
}

}  // namespace dv
