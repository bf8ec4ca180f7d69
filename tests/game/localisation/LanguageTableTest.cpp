/*
 * Tests the language table on its way from a tab-separated file, through Language::Load and the
 * Language component that holds it, to the static lookups Find and Text. Some cases read the real
 * asset and tie its rows to the item table, others write small files into the test's data
 * directory, and one hands a table straight to a holder. Load reports trouble through the log and
 * returns an empty table, so the cases check both. The holder is reached through a static instance
 * and the asset directory through an environment variable, which has to be set before the holder
 * is added.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileIO.h"
#include "game/data/ItemDatabase.h"
#include "game/localisation/GlobalLanguage.h"
#include "game/localisation/Language.h"
#include "support/Headless.h"

namespace {

using dv::GlobalLanguage;
using dv::Language;

// The array follows the order of the file's text columns, so the column number is also its index.
// It must be 0 to 10, as nothing checks it here. This reaches the stored column itself, unlike
// ReturnString, which gives the Simplified text for index 4.
const std::string& Column(const GlobalLanguage::Param& p, int column) {
  const std::string* columns[] = {&p.English,    &p.Korean,  &p.Japanese, &p.ChineseSimplified, &p.ChineseTraditional,
                                  &p.Portuguese, &p.Russian, &p.Turkish,  &p.Spanish,           &p.Thai,
                                  &p.French};
  return *columns[column];
}

// The rows the game's readers use, by sheet.
struct RowRange {
  // Both ends belong to the range, so {0, 97, 97} is a single row.
  int sheet, first, last;
  const char* reader;
};
// On sheet 0 the ranges join without a gap from row 1 to row 244; row 0 is not required to hold
// text. A range's last row also sets how long its sheet must be.
constexpr RowRange kRowsInUse[] = {
    {0, 1, 19, "lobby"},
    {0, 20, 31, "speech lines"},
    {0, 32, 41, "in-game window texts"},
    {0, 42, 65, "message lines"},
    {0, 66, 71, "loading tips"},
    {0, 72, 94, "intro"},
    {0, 95, 96, "words inside ingredient texts"},
    {0, 97, 97, "lobby"},
    {0, 98, 104, "character names"},
    {0, 105, 111, "lobby"},
    {0, 112, 113, "character passives"},
    {0, 114, 207, "hat and pet names"},
    {0, 208, 214, "speech lines"},
    {0, 215, 215, "loading tip"},
    {0, 216, 217, "speech lines"},
    {0, 218, 220, "lobby"},
    {0, 221, 231, "custom-game words"},
    {0, 232, 232, "message line"},
    {0, 233, 234, "in-game window texts"},
    {0, 235, 235, "speech line"},
    {0, 236, 244, "stats panel labels"},
    {1, 0, 170, "item names"},
    {2, 0, 54, "front end"},
    {3, 0, 25, "game scene texts"},
};

// Sheet 1 row of an item's display name: items 0 to 160 by id, then one row per distinct name.
int ItemNameRow(int itemID) {
  // Ids that share a name share a row, and each shared row shifts the later ids down. Ids 160 and
  // 161 both give row 160, 162 gives 161, and 169, 170 and 171 all give 168. Ids 172 and 173 reuse
  // the earlier rows 45 and 46, so 174 continues at 169 and 175 at 170.
  if (itemID <= 160) return itemID;
  if (itemID == 161) return 160;
  if (itemID <= 169) return itemID - 1;
  if (itemID <= 171) return 168;
  if (itemID == 172) return 45;
  if (itemID == 173) return 46;
  return itemID - 5;
}

class LanguageTableAsset : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    table = Language::Load(Language::AssetFile());
  }
  std::shared_ptr<const GlobalLanguage> table;
};

TEST_F(LanguageTableAsset, HoldsEveryRowInUseInAllElevenLanguages) {
  // The streamed logged.front() is evaluated only when the check fails, so an empty log is not
  // read.
  EXPECT_TRUE(logged.empty()) << logged.front();
  ASSERT_EQ(table->sheets.size(), 4u);
  for (const RowRange& range : kRowsInUse) {
    const auto& list = table->sheets[static_cast<size_t>(range.sheet)].list;
    // This has to stop the test, because the loop below indexes the list up to range.last.
    ASSERT_GT(list.size(), static_cast<size_t>(range.last)) << range.reader;
    for (int row = range.first; row <= range.last; ++row)
      for (int column = 0; column < 11; ++column)
        EXPECT_FALSE(Column(list[static_cast<size_t>(row)], column).empty())
            << range.reader << ": sheet " << range.sheet << " row " << row << " column " << column;
  }
}

TEST_F(LanguageTableAsset, EnglishItemNamesAreTheItemTablesNames) {
  ASSERT_EQ(table->sheets.size(), 4u);
  const auto& names = table->sheets[1].list;
  for (const dv::ItemDatabase::Row& item : dv::ItemDatabase::Rows()) {
    const size_t row = static_cast<size_t>(ItemNameRow(item.itemID));
    // A negative row would have turned into a huge size_t, so this one comparison covers both
    // ends.
    ASSERT_LT(row, names.size());
    EXPECT_EQ(names[row].English, item.itemDesc) << "item " << item.itemID;
  }
  // Fixed names at the rows where the numbering shifts: 160 and 168 are shared by several ids, and
  // 170 is the row of id 175.
  EXPECT_EQ(names[160].English, "Dragon's Egg");
  EXPECT_EQ(names[168].English, "Street Lamp");
  EXPECT_EQ(names[170].English, "Enchanted Sword Of Three Stars");
}

TEST_F(LanguageTableAsset, IngredientWordsMatchTheItemTablesEnglishTexts) {
  ASSERT_EQ(table->sheets.size(), 4u);
  const auto& general = table->sheets[0].list;
  // These two words also occur inside the item table's ingredient texts, so the spelling has to
  // agree letter for letter. Rewording only one side fails the checks below.
  const std::string beard = general[95].English, cleanWater = general[96].English;
  EXPECT_EQ(beard, "Beard");
  EXPECT_EQ(cleanWater, "Clean Water");
  const auto rows = dv::ItemDatabase::Rows();
  EXPECT_TRUE(std::string(rows[82].itemAct).ends_with(", " + beard));
  EXPECT_TRUE(std::string(rows[93].itemAct).starts_with(cleanWater + " 1"));
  EXPECT_TRUE(std::string(rows[96].itemAct).starts_with(cleanWater + " 2"));
}

TEST(LanguageTableReturnString, EachIndexReadsItsColumn) {
  GlobalLanguage::Param row{"en", "ko", "ja", "zh-Hans", "zh-Hant", "pt", "ru", "tr", "es", "th", "fr"};
  // An index outside 0 to 10 reads English, down to INT_MIN and up to INT_MAX.
  const std::pair<int, const char*> cases[] = {
      {0, "en"},  {1, "ko"},  {2, "ja"},       {3, "zh-Hans"}, {4, "zh-Hans"}, {5, "pt"},
      {6, "ru"},  {7, "tr"},  {8, "es"},       {9, "th"},      {10, "fr"},     {-1, "en"},
      {11, "en"}, {99, "en"}, {INT_MIN, "en"}, {INT_MAX, "en"},
  };
  for (const auto& [index, expected] : cases) EXPECT_EQ(row.ReturnString(index), expected) << "index " << index;
}

TEST(LanguageTableReturnString, AnEmptyTextIsNotReplacedByEnglish) {
  GlobalLanguage::Param row;
  row.English = "Wood";
  // The fallback to English depends on the index alone, so a missing translation shows up as an
  // empty string. Index 0 is left out because it would read "Wood".
  for (int index = 1; index <= 10; ++index) EXPECT_EQ(row.ReturnString(index), "") << "index " << index;
}

class LanguageTableFile : public dvtest::Headless {
 protected:
  void TearDown() override {
    // The variable belongs to the whole process; left set, it would point later tests at this
    // test's directory.
    unsetenv("DELVESTEAD_ASSETS_DIR");
    Headless::TearDown();
  }
  std::filesystem::path WriteTable(const std::string& text) {
    // The path below "assets" is the one a holder reads once the variable names that directory. A
    // second call in the same test replaces the file.
    const std::filesystem::path path = dataDir() / "assets" / "language" / "language.tsv";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(engine::WriteTextAtomic(path, text));
    return path;
  }
};

// Builds a line of 13 fields: sheet, row and eleven texts. "Wood" becomes Wood, Wood-1 and so on
// to Wood-10, the suffix being the column number, so a text read from the wrong column is noticed.
// Sheet and row are strings so that a case can pass "x" as a number.
std::string Row(const std::string& sheet, const std::string& row, const std::string& english) {
  std::string line = sheet + "\t" + row + "\t" + english;
  for (int c = 1; c < 11; ++c) line += "\t" + english + "-" + std::to_string(c);
  return line + "\n";
}

TEST_F(LanguageTableFile, ReadsSheetsRowsEscapesAndComments) {
  // Covers a byte order mark, Windows and Unix line ends, a comment and, after the first row, a
  // blank line. The doubled backslashes put a backslash and a letter in the file, which Load has
  // to turn into a tab or a line break.
  const std::string text = "\xEF\xBB\xBF# a comment\r\n"
                           "sheet\t0\tGeneral\r\n" +
                           Row("0", "0", "Tab\\there") + "\n" + Row("0", "1", "Two\\nlines") +
                           "sheet\t1\tItems\n" + Row("1", "0", "Back\\\\slash") + Row("1", "1", "생존");
  const auto table = Language::Load(WriteTable(text));
  EXPECT_TRUE(logged.empty());
  ASSERT_EQ(table->sheets.size(), 2u);
  EXPECT_EQ(table->sheets[0].name, "General");
  EXPECT_EQ(table->sheets[1].name, "Items");
  ASSERT_EQ(table->sheets[0].list.size(), 2u);
  ASSERT_EQ(table->sheets[1].list.size(), 2u);
  EXPECT_EQ(table->sheets[0].list[0].English, "Tab\there");
  EXPECT_EQ(table->sheets[0].list[0].French, "Tab\there-10");
  EXPECT_EQ(table->sheets[0].list[1].English, "Two\nlines");
  EXPECT_EQ(table->sheets[1].list[0].English, "Back\\slash");
  EXPECT_EQ(table->sheets[1].list[1].Korean, "생존-1");
  EXPECT_EQ(table->sheets[1].list[1].ChineseTraditional, "생존-4");
}

TEST_F(LanguageTableFile, MalformedLinesAreReportedWithFileAndLine) {
  const std::string head = "# table\nsheet\t0\tGeneral\n" + Row("0", "0", "Wood");  // lines 1 to 3
  struct Case {
    const char* fault;
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"too few texts", head + "0\t1\tWood\tBois\n", 4, "expected 13 fields"},
      {"a row out of order", head + Row("0", "2", "Stone"), 4, "should be row 1"},
      {"a row number that is no number", head + Row("0", "x", "Stone"), 4, "should be row 1"},
      {"a row of another sheet", head + Row("1", "1", "Stone"), 4, "inside sheet 0"},
      {"a row before any sheet", Row("0", "0", "Wood"), 1, "before the first sheet"},
      {"a sheet out of order", head + "sheet\t2\tItems\n", 4, "should be sheet 1"},
      {"a sheet line without a name", head + "sheet\t1\n", 4, "three fields"},
      {"an unknown escape", head + Row("0", "1", "C:\\path"), 4, "backslash"},
      {"a backslash at the end", head + Row("0", "1", "end\\"), 4, "backslash"},
      {"bytes that are not UTF-8", head + Row("0", "1", "caf\xE9"), 4, "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    // Exactly one message is expected per case, so those of the case before must go.
    logged.clear();
    const auto table = Language::Load(WriteTable(c.text));
    ASSERT_NE(table, nullptr) << c.fault;
    // One bad line discards the whole table, even the good rows read before it.
    EXPECT_TRUE(table->sheets.empty()) << c.fault;
    ASSERT_EQ(logged.size(), 1u) << c.fault;
    EXPECT_NE(logged[0].find("language.tsv:" + std::to_string(c.line) + ":"), std::string::npos)
        << c.fault << ": " << logged[0];
    EXPECT_NE(logged[0].find(c.message), std::string::npos) << c.fault << ": " << logged[0];
  }
}

TEST_F(LanguageTableFile, AHolderWithABadFileServesAnEmptyTable) {
  // The short row is the third line, after the sheet line and one good row.
  WriteTable("sheet\t0\tGeneral\n" + Row("0", "0", "Wood") + "0\t1\tStone\n");
  setenv("DELVESTEAD_ASSETS_DIR", (dataDir() / "assets").c_str(), 1);
  engine::GameObject::Create("Language")->AddComponent<Language>();
  ASSERT_NE(Language::instance, nullptr);
  ASSERT_NE(Language::instance->GL, nullptr);
  EXPECT_TRUE(Language::instance->GL->sheets.empty());
  EXPECT_TRUE(LoggedContaining("language.tsv:3:"));
  EXPECT_EQ(Language::Find(0, 0), nullptr);
  EXPECT_EQ(Language::Text(0, 0, 0), nullptr);
  Frames(2);
}

TEST_F(LanguageTableFile, AMissingFileIsReportedByName) {
  setenv("DELVESTEAD_ASSETS_DIR", (dataDir() / "nowhere").c_str(), 1);
  engine::GameObject::Create("Language")->AddComponent<Language>();
  ASSERT_NE(Language::instance, nullptr);
  EXPECT_TRUE(Language::instance->GL->sheets.empty());
  EXPECT_TRUE(LoggedContaining("language.tsv: the file cannot be read"));
}

class LanguageTableLookup : public dvtest::Headless {};

TEST_F(LanguageTableLookup, FindsOnlyRowsThatExist) {
  EXPECT_EQ(Language::Find(0, 0), nullptr);  // no holder
  GlobalLanguage::Param wood;
  wood.English = "Wood";
  wood.Korean = "나무";
  auto table = std::make_shared<GlobalLanguage>();
  table->sheets.push_back({"General", {wood}});
  engine::GameObject* holder = engine::GameObject::Create("Language");
  holder->AddComponent<Language>()->GL = table;
  // Find must succeed before the Text results below are dereferenced.
  ASSERT_NE(Language::Find(0, 0), nullptr);
  EXPECT_EQ(*Language::Text(0, 0, 1), "나무");
  EXPECT_EQ(*Language::Text(0, 0, 42), "Wood");
  EXPECT_EQ(Language::Find(0, 1), nullptr);
  EXPECT_EQ(Language::Find(1, 0), nullptr);
  EXPECT_EQ(Language::Find(-1, 0), nullptr);
  EXPECT_EQ(Language::Find(0, -1), nullptr);
  // Resetting the world has to clear the static instance too, or lookups would go through a
  // destroyed holder.
  engine::World::Get().Reset();
  EXPECT_EQ(Language::instance, nullptr);
  EXPECT_EQ(Language::Find(0, 0), nullptr);
}

class LanguageTableHolder : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    // Only scene 0 makes a holder. Scene 1 has none, so an instance found there must have outlived
    // the change of scene.
    engine::SceneManager::Register(0, "Splash", [] {
      engine::GameObject::Create("Language")->AddComponent<Language>();
      engine::GameObject::Create("Screen_Background");
    });
    engine::SceneManager::Register(1, "Lobby", [] { engine::GameObject::Create("LobbyManager"); });
  }
};

TEST_F(LanguageTableHolder, TheFirstHolderAndItsTableStayForTheRun) {
  engine::SceneManager::LoadScene(0);
  ASSERT_NE(Language::instance, nullptr);
  engine::Ref<Language> first(Language::instance);
  const std::shared_ptr<const GlobalLanguage> table = Language::instance->GL;
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->sheets.size(), 4u);

  engine::SceneManager::LoadScene(1);
  EXPECT_EQ(first.Get(), Language::instance);
  // An ordinary object of the first scene is gone, which shows that the scene really was unloaded
  // and the holder stayed for its own reasons.
  EXPECT_EQ(engine::Find("Screen_Background"), nullptr);

  // The front-end scene again: its new holder removes itself, the first one keeps its table.
  engine::SceneManager::LoadScene(0);
  // The second holder needs a frame to be gone before the count.
  Frames(1);
  EXPECT_EQ(first.Get(), Language::instance);
  EXPECT_EQ(engine::World::Get().FindObjectsOfType<Language>().size(), 1u);
  // Compares pointers: it must be the same table object, not an equal one loaded again.
  EXPECT_EQ(Language::instance->GL, table);
  EXPECT_EQ(Language::Text(1, 5, 0) ? *Language::Text(1, 5, 0) : "", "Wood");
}

}  // namespace
