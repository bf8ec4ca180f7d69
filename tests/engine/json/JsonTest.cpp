/*
 * Checks records being written to JSON and read back, both straight from text and through a tree
 * of values. Sample records cover the supported member types, and one filled record with its exact
 * text serves as the common reference. Because records have no comparison of their own, most tests
 * compare them by writing them out again. Reading is all or nothing: one bad member refuses the
 * text and leaves the record as it was.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

using std::string_literals::operator""s;

// The values have gaps, so a position written in place of the value would show: Storm must come
// out as 7, not 2.
enum class Weather { Clear = 0, Rain = 2, Storm = 7 };

// The count defaults to 1 and not 0, so a test can tell a member kept at its default from one that
// was zeroed.
struct Item {
  std::string id;
  int count = 1;
  bool equipped = false;
};
// Members are written in the order given here, which matches the order they are declared in.
DV_JSON_RECORD(Item, id, count, equipped)

struct SaveData {
  // Stands first because some tests cut the written text at its first comma to look at this member
  // alone.
  float time = 0;
  int dayCount = 1;
  int64_t seed = 0;
  double exact = 0;
  glm::vec3 pos{0, 0, 0};
  Weather weather = Weather::Clear;
  std::vector<Item> items;
  std::vector<std::vector<float>> grid;
  std::vector<bool> flags;
  std::vector<std::string> names;
  std::string note = "none";
};
DV_JSON_RECORD(SaveData, time, dayCount, seed, exact, pos, weather, items, grid, flags, names, note)

struct Shapes {
  glm::vec2 flat{0.5f, -0.f};
  // The NaN has to come out as null, and 1e-45f is the smallest float above zero.
  glm::vec4 tint{1, 0.25f, std::numeric_limits<float>::quiet_NaN(), 1e-45f};
  glm::quat turn{0.7071068f, 0, 0.7071068f, 0};
  // Too large for a signed 64-bit number, so it must be handled as unsigned all the way.
  uint64_t big = std::numeric_limits<uint64_t>::max();
  int8_t small = -128;
  std::vector<glm::vec3> points{{1, 2, 3}, {}};
  std::vector<SaveData> saves{{}, {}};
};
DV_JSON_RECORD(Shapes, flat, tint, turn, big, small, points, saves)

struct OneFloat {
  float value = 0;
};
DV_JSON_RECORD(OneFloat, value)

struct Swapped {
  int a = 0;
  int b = 0;
};
// The order here is deliberately not the declared one, so that the order check has something to
// refuse.
DV_JSON_RECORD(Swapped, b, a)

SaveData Filled() {
  // Each value is picked to be awkward in some way: fractions with no exact binary form, an empty
  // inner list, and texts with quotes, control characters and a NUL. Any change here needs the
  // same change in kFilledText.
  SaveData save;
  save.time = 0.1f;
  save.dayCount = 12;
  save.seed = -9007199254740993;  // not exact as a double
  save.exact = 0.1;
  save.pos = {1.5f, -2.0f, 1e-7f};
  save.weather = Weather::Storm;
  save.items = {{"wood", 30, false}, {"axe", 1, true}};
  save.grid = {{0.5f, 2.002359f}, {}};
  save.flags = {true, false};
  save.names = {"Ana", "quote \" back \\ nl \n nul \0 end"s};
  save.note = "caf\xc3\xa9";
  return save;
}

// The exact text of Filled(). A whole float keeps its ".0", and the enum is written as its number.
// The last piece is an ordinary literal because a raw one would not turn \xc3 into a byte.
const char* kFilledText =
    R"({"time":0.1,"dayCount":12,"seed":-9007199254740993,"exact":0.1,"pos":{"x":1.5,"y":-2.0,"z":1e-07},)"
    R"("weather":7,"items":[{"id":"wood","count":30,"equipped":false},{"id":"axe","count":1,"equipped":true}],)"
    R"("grid":[[0.5,2.002359],[]],"flags":[true,false],"names":["Ana","quote \" back \\ nl \n nul \u0000 end"],)"
    "\"note\":\"caf\xc3\xa9\"}";

TEST(JsonRecord, WritesFieldsInDeclarationOrderCompactly) {
  EXPECT_EQ(ToJson(Filled()), kFilledText);
  EXPECT_TRUE(JsonFieldsInDeclarationOrder<SaveData>());
  EXPECT_FALSE(JsonFieldsInDeclarationOrder<Swapped>());
  EXPECT_EQ(ToJson(Swapped{1, 2}), R"({"b":2,"a":1})");
}

// Records are written straight to text; the tree the hand-built documents
// use must give the very same text.
TEST(JsonRecord, TextMatchesTheTreesDump) {
  Shapes shapes;
  shapes.saves[1] = Filled();
  // Holds a byte that is never valid, a control character, a quote and a sequence cut short, so
  // both writers must escape and repair in the same way.
  shapes.saves[0].note = "\xff\x01 \" \xe2\x82";
  shapes.saves[0].exact = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(ToJson(shapes), DumpJson(ToJsonValue(shapes)));
  EXPECT_EQ(ToJson(Filled()), DumpJson(ToJsonValue(Filled())));
  // The parentheses matter: this makes two default records.
  const std::vector<Shapes> list(2);
  OrderedJson wrapped = OrderedJson::object();
  wrapped["Items"] = list;
  EXPECT_EQ(ToJsonList(list), DumpJson(wrapped));
}

// Records are read straight from their text when it is in the plain form the
// game writes, and through the tree otherwise. Whatever the straight reading
// accepts, it must make of it what the tree makes; and it must accept the
// game's own texts, or it saves nothing.
TEST(JsonRecord, StraightReadingAgreesWithTheTree) {
  auto check = [](const std::string& text, bool straightExpected, auto record) {
    SCOPED_TRACE(text);
    // Three copies start from the same record, because members absent from the text keep what was
    // there before. Sharing one copy would let an earlier reading hide a fault in a later one.
    auto straight = record, tree = record, through = record;
    const bool scanned = json_detail::ScanRecord(text, straight);
    EXPECT_EQ(scanned, straightExpected);
    std::optional<OrderedJson> json = json_detail::Parse(text);
    const bool treeRead = json && json->is_object() && json_detail::Read(*json, tree);
    // Only an accepted text is compared. When the straight reading declines, the tree may still
    // read the text, so that says nothing about its validity.
    if (scanned) {
      ASSERT_TRUE(treeRead);
      // Comparing as text also works for NaN, which is never equal to itself but is written as
      // null on both sides.
      EXPECT_EQ(ToJson(straight), ToJson(tree));
    }
    // The public call must answer as the tree does, whichever way it read the text.
    EXPECT_EQ(FromJsonOverwrite(text, through), treeRead);
    if (treeRead) { EXPECT_EQ(ToJson(through), ToJson(tree)); }
  };
  Shapes shapes;
  shapes.saves[1] = Filled();
  // These replace the texts that hold a NUL and non-ASCII letters, either of which would send the
  // whole record to the tree. The simple escapes that remain are still read straight.
  shapes.saves[1].names = {"Ana", "tab\t quote\" slash\\"};
  shapes.saves[1].note = "plain";
  check(ToJson(shapes), true, Shapes{});
  check(ToJson(Filled()), false, SaveData{});  // its texts hold \u0000 and UTF-8
  SaveData own = Filled();
  own.names = {};
  own.note = "x";
  struct Case {
    std::string text;
    bool straight;  // read without the tree
  };
  // The flag tells only whether the straight reading takes the text. False covers both texts that
  // the tree still reads and texts that neither reads, and check works out which from the tree's
  // own answer. Among the accepted ones, the unknown member "w" is skipped, null for the real "x"
  // becomes NaN, and 4.0 counts as the whole number 4.
  const Case cases[] = {
      {ToJson(own), true},
      {" \t\r\n{ \"dayCount\" : 3 , \"pos\" : { \"z\" : 2 , \"w\" : 9 , \"x\" : null } } \n", true},
      {R"({"time":-0,"exact":-0.0,"seed":-9223372036854775808,"weather":2,"flags":[],"grid":[[1e-3,2E+2]]})", true},
      {R"({"other":{"a":[1,{"b":null}],"c":"d\/\n"},"dayCount":4.0,"note":"a\"b"})", true},
      {R"({"items":[{"id":"a","extra":[true,false]},{}],"names":[]})", true},
      // Given to the tree: it alone settles what these mean.
      {R"({"dayCount":1,"dayCount":2})", false},
      {R"({"pos":{"x":1,"x":2}})", false},
      {R"({"note":"caf\u00e9"})", false},
      {"{\"note\":\"caf\xc3\xa9\"}", false},
      {"\xef\xbb\xbf{\"dayCount\":5}", false},
      {R"({"d\u0061yCount":5})", false},
      {R"({"exact":1e999})", false},
      {R"({"seed":18446744073709551616})", false},
      // Refused by both.
      {R"({"dayCount":1.5})", false},
      {R"({"dayCount":"1"})", false},
      {R"({"time":true})", false},
      {R"({"dayCount":01})", false},
      {R"({"dayCount":1,})", false},
      {R"({"flags":[true,]})", false},
      {R"({"time":-})", false},
      {R"({"time":1.})", false},
      {R"({"note":"a\qb"})", false},
      {"{\"note\":\"a\x01\"}", false},
      {R"({"dayCount":1} x)", false},
      {R"([{"dayCount":1}])", false},
      {R"({"dayCount":nul})", false},
      {R"({"pos":[1,2,3]})", false},
      {R"({"items":[{"count":99999999999}]})", false},
  };
  for (const Case& c : cases) check(c.text, c.straight, own);
}

TEST(JsonRecord, WriteReadWriteGivesTheSameText) {
  std::optional<SaveData> back = FromJson<SaveData>(kFilledText);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seed, -9007199254740993);
  EXPECT_EQ(back->names[1], Filled().names[1]);
  EXPECT_EQ(back->weather, Weather::Storm);
  EXPECT_EQ(ToJson(*back), kFilledText);
}

// The standard shortest form writes 2 as "2", while the records write "2.0". The suffix is added
// only when there is neither a point nor an exponent, so "1e+10" stays as it is. The value must be
// finite, since "inf" would get the suffix too.
std::string ShortestFloat(float value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string s(text, end);
  return s.find_first_of(".e") == std::string::npos ? s + ".0" : s;
}

TEST(JsonRecord, FloatsAreWrittenInTheirShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // 2.002359f is one of the many values nlohmann's own dump writes with 17 digits.
  const Case cases[] = {
      {0.1f, "0.1"},           {1.f / 3, "0.33333334"}, {2.f, "2.0"},
      {-0.f, "-0.0"},          {1e-45f, "1e-45"},       {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {16777216.f, "16777216.0"}, {2.002359f, "2.002359"}, {1e10f, "1e+10"},
  };
  for (const Case& c : cases) {
    SaveData save;
    save.time = c.value;
    std::string text = ToJson(save);
    // Cuts off everything from the first comma, leaving just the time member.
    EXPECT_EQ(text.substr(0, text.find(',')), "{\"time\":"s + c.text);
  }

  // A sweep through the float bit patterns: the text is the float's shortest
  // form and reads back as the very same float.
  int checked = 0;
  // The counter has 64 bits because a 32-bit one would wrap before reaching the bound. The step is
  // just under 2^18, which gives about 16,385 patterns, and as it is no power of two the low bits
  // vary as well.
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 262139) {
    float value;
    uint32_t pattern = static_cast<uint32_t>(bits);
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    std::string text = ToJson(OneFloat{value});
    ASSERT_EQ(text, "{\"value\":" + ShortestFloat(value) + "}");
    std::optional<OneFloat> back = FromJson<OneFloat>(text);
    ASSERT_TRUE(back);
    // The bits are compared and not the values, because -0.0 equals 0.0 and a lost sign would pass
    // unseen.
    uint32_t backPattern;
    std::memcpy(&backPattern, &back->value, sizeof backPattern);
    ASSERT_EQ(backPattern, pattern) << text;
    ++checked;
  }
  // About 64 of the patterns are infinities or NaNs and are skipped. This makes sure the loop
  // really tested the rest.
  EXPECT_GT(checked, 16000);
}

TEST(JsonRecord, NonFiniteRealsAreWrittenAsNullAndReadAsNaN) {
  SaveData save;
  save.time = std::numeric_limits<float>::infinity();
  save.exact = std::numeric_limits<double>::quiet_NaN();
  std::string text = ToJson(save);
  EXPECT_EQ(text.substr(0, text.find(",\"seed\"")), R"({"time":null,"dayCount":1)");
  std::optional<SaveData> back = FromJson<SaveData>(text);
  ASSERT_TRUE(back);
  // JSON has no infinity, so the value that was infinite also comes back as NaN.
  EXPECT_TRUE(std::isnan(back->time));
  EXPECT_TRUE(std::isnan(back->exact));
}

TEST(JsonRecord, MissingMembersKeepDefaultsOrCurrentValues) {
  std::optional<SaveData> fresh = FromJson<SaveData>(R"({"dayCount":5,"unknown":[1,{"x":2}]})");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->dayCount, 5);
  EXPECT_EQ(fresh->note, "none");
  EXPECT_EQ(fresh->time, 0.f);

  // Inside a nested record or a vector component too.
  std::optional<SaveData> nested = FromJson<SaveData>(R"({"items":[{"id":"stone"}],"pos":{"y":3}})");
  // The new item keeps its default count of 1, and only y is set in the position.
  ASSERT_TRUE(nested);
  ASSERT_EQ(nested->items.size(), 1u);
  EXPECT_EQ(nested->items[0].count, 1);
  EXPECT_EQ(nested->pos, glm::vec3(0, 3, 0));

  SaveData current = Filled();
  // A member that is present replaces the old value even when it is empty, so the items go. In pos
  // only z is named, so x and y keep 1.5 and -2.
  ASSERT_TRUE(FromJsonOverwrite(R"({"note":"new","pos":{"z":4},"items":[]})", current));
  SaveData expected = Filled();
  expected.note = "new";
  expected.pos.z = 4;
  expected.items.clear();
  EXPECT_EQ(ToJson(current), ToJson(expected));
}

TEST(JsonRecord, NumbersThatFitTheirMemberAreAccepted) {
  struct Case {
    const char* text;
    const char* member;
    const char* written;
  };
  // A number may be spelled unlike its member's type as long as the value fits: 3.0 is read into
  // an int and written as 3, and 2 is read into a float and written as 2.0. The rest are mostly
  // the outermost values that still fit.
  const Case cases[] = {
      {R"({"dayCount":3.0})", "dayCount", "3"},
      {R"({"dayCount":-2147483648})", "dayCount", "-2147483648"},
      {R"({"seed":9223372036854775807})", "seed", "9223372036854775807"},
      {R"({"seed":-9223372036854775808})", "seed", "-9223372036854775808"},
      {R"({"time":2})", "time", "2.0"},
      {R"({"time":3.4028235e38})", "time", "3.4028235e+38"},
      {R"({"exact":1e300})", "exact", "1e+300"},
      {R"({"weather":2})", "weather", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<SaveData> save = FromJson<SaveData>(c.text);
    ASSERT_TRUE(save);
    // Parsing the output again lets a single member be picked out by name, wherever it stands.
    OrderedJson written = OrderedJson::parse(ToJson(*save));
    EXPECT_EQ(DumpJson(written[c.member]), c.written);
  }
}

TEST(JsonRecord, AnyBadMemberLeavesTheRecordUntouched) {
  // Several are just past a limit: -2147483649 for an int, 9223372036854775808 for a signed 64-bit
  // number, and 1e39 for a float. Null is refused for an int, though a real takes it as NaN.
  const char* texts[] = {
      "",
      "not json",
      "[1,2]",
      "42",
      "null",
      R"({"dayCount":2} trailing)",
      R"({"dayCount":1.5})",
      R"({"dayCount":3000000000})",
      R"({"dayCount":-2147483649})",
      R"({"dayCount":"3"})",
      R"({"dayCount":true})",
      R"({"dayCount":null})",
      R"({"seed":9223372036854775808})",
      R"({"seed":1e19})",
      R"({"time":"0.1"})",
      R"({"time":1e39})",
      R"({"time":true})",
      R"({"note":5})",
      R"({"pos":[1,2,3]})",
      R"({"pos":{"x":"1"}})",
      R"({"items":{}})",
      R"({"items":[{"count":true}]})",
      R"({"items":[{"id":"a"},7]})",
      R"({"grid":[[1,"2"]]})",
      R"({"flags":[1]})",
      R"({"names":[null]})",
      // Valid members before the bad one must not be applied either.
      R"({"time":5,"dayCount":99,"note":"changed","items":[],"weather":2.5})",
      "{\"note\":\"\xff\"}",  // not UTF-8
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Starting from a filled record makes a partial change visible, since the whole text must
    // still match.
    SaveData save = Filled();
    EXPECT_FALSE(FromJsonOverwrite(text, save));
    EXPECT_EQ(ToJson(save), kFilledText);
    EXPECT_FALSE(FromJson<SaveData>(text));
  }
}

TEST(JsonRecord, TextsAreEscapedAndAlwaysValidUtf8) {
  Item item;
  // The last two bytes are not valid UTF-8, and each becomes a replacement character of its own.
  // The slash and 0x7f need no escape and stay as they are.
  item.id = "\x01\x1f\t\r\b\f/\x7f \xff\xc3";
  EXPECT_EQ(ToJson(item), "{\"id\":\"\\u0001\\u001f\\t\\r\\b\\f/\x7f \xef\xbf\xbd\xef\xbf\xbd\",\"count\":1,\"equipped\":false}");
  // The bad bytes are left out here because a replaced byte cannot be brought back.
  item.id = "\x01\x1f\t\r\b\f/\x7f";
  EXPECT_EQ(FromJson<Item>(ToJson(item))->id, item.id);
}

TEST(JsonList, WrapsItemsAndReadsThemBack) {
  const std::vector<Item> items = {{"wood", 3, false}, {"axe", 1, true}};
  const std::string text = ToJsonList(items);
  EXPECT_EQ(text, R"({"Items":[{"id":"wood","count":3,"equipped":false},{"id":"axe","count":1,"equipped":true}]})");
  std::optional<std::vector<Item>> back = FromJsonList<Item>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(ToJsonList(*back), text);

  EXPECT_EQ(ToJsonList(std::vector<int>{}), R"({"Items":[]})");
  EXPECT_EQ(FromJsonList<int>(R"({"Items":[1,2]})"), (std::vector<int>{1, 2}));
  // An object without "Items" gives an empty list and not a refusal. A bare array is refused, as
  // the loop below shows.
  EXPECT_EQ(FromJsonList<int>(R"({"Other":1})"), std::vector<int>{});
  for (const char* bad : {R"([{"id":"a"}])", R"({"Items":{}})", R"({"Items":[{"count":"1"}]})", "{"}) {
    EXPECT_FALSE(FromJsonList<Item>(bad)) << bad;
  }
}

TEST(JsonRecord, WorksInsideHandBuiltTrees) {
  OrderedJson tree = {{"version", 3}, {"save", Filled()}};
  EXPECT_EQ(DumpJson(tree), "{\"version\":3,\"save\":"s + kFilledText + "}");
  EXPECT_EQ(ToJson(tree["save"].get<SaveData>()), kFilledText);
  // Once a member has the wrong type, get throws, where FromJson would return an empty optional.
  tree["save"]["dayCount"] = "twelve";
  EXPECT_THROW(tree["save"].get<SaveData>(), OrderedJson::type_error);
}

TEST(JsonNesting, TextNestedBeyondTheLimitIsRefusedByEveryReader) {
  // Opens arrays and objects in turn and closes them in reverse order, so a depth of 3 gives
  // [{"a":[1]}]. Both kinds of bracket therefore count towards the limit.
  auto nest = [](int depth, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"a\":" : "[";
    text += inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
  };
  struct Case {
    const char* what;
    std::string value;  // stands as the member "x" of an object
    bool read;
  };
  // The object around the member is itself one level, so the deepest value allowed is one less
  // than the limit. Brackets inside quotes add no depth, and the escaped quote checks that the
  // scan does not take it for the end of the text.
  const Case cases[] = {
      {"at the limit", nest(kMaxJsonDepth - 1), true},
      {"one beyond it", nest(kMaxJsonDepth), false},
      {"200,000 arrays", std::string(200000, '[') + "1" + std::string(200000, ']'), false},
      {"brackets inside a text do not count", "\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"", true},
      {"an escaped quote does not end the text", nest(3, "\"\\\"[[[\""), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = R"({"count":7,"x":)" + c.value + "}";
    EXPECT_EQ(JsonNestingWithin(text), c.read);
    EXPECT_EQ(json_detail::Parse(text).has_value(), c.read);
    Item item;
    EXPECT_EQ(FromJsonOverwrite(text, item), c.read);
    // The good count comes before the deep member, so a reader that applied members as it went
    // would leave 7 here.
    EXPECT_EQ(item.count, c.read ? 7 : 1) << "a refused text leaves the record untouched";
    // The list reader must refuse too, although the nesting lies in a member it does not use.
    EXPECT_EQ(FromJsonList<int>(R"({"Items":[1],"x":)" + c.value + "}").has_value(), c.read);
  }
}

}  // namespace
}  // namespace engine
