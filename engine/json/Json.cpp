/*
 * Writes JSON trees as compact text and turns text back into trees, with a depth check in front of
 * the parser. DumpJson walks a tree through the recursive Append, which hands each scalar to the
 * json_detail helpers; the tree-free writer in JsonCodec.h calls the same helpers, so both routes
 * give the same text. Parse goes the other way and reports failure as nullopt. Nothing here keeps
 * state between calls.
 */
#include "engine/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/crypto/Crypto.h"

namespace engine {

// One pass with a bracket counter and no recursion, so deep text cannot exhaust the stack here.
// With limit 1, "[[1]]" fails at its second bracket; with limit 2 it passes.
bool JsonNestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string and expose later brackets to the count.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

namespace json_detail {

// Widening 0.1f directly gives 0.10000000149011612; going through its shortest text "0.1" gives
// the double 0.1 instead. NaN and infinity pass through for AppendReal to turn into null.
double FloatValue(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  // A double of at most nine digits reads back as the same float unless it
  // sits on a rounding tie; then keep the float's exact value, which is longer
  // but still right.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::optional<OrderedJson> Parse(std::string_view text) {
  if (!JsonNestingWithin(text)) return std::nullopt;
  // With exceptions off, a syntax error comes back as a discarded value, hence the test that
  // follows.
  OrderedJson json = OrderedJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

void AppendReal(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The longest shortest-form double takes 24 characters, so the conversion always fits.
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  std::string_view digits(text, static_cast<size_t>(written.ptr - text));
  out += digits;
  // Keep a whole real recognisable as a real, as nlohmann writes it.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendText(std::string& out, std::string_view raw) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Most texts are plain ASCII and need no decoding copy.
  std::string decoded;
  // A view of either the input or `decoded`, which is declared outside the branch so that it
  // outlives the view.
  std::string_view text = raw;
  if (std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    decoded = Utf8DecodeLossy(raw);
    text = decoded;
  }
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 15];
          out += kHex[c & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace json_detail

namespace {

using json_detail::AppendInteger;
using json_detail::AppendReal;
using json_detail::AppendText;

void Append(std::string& out, const OrderedJson& json) {
  switch (json.type()) {
    case OrderedJson::value_t::boolean:
      out += json.get<bool>() ? "true" : "false";
      break;
    case OrderedJson::value_t::number_integer:
      AppendInteger(out, json.get<int64_t>());
      break;
    // Kept apart from the signed case so that values above the int64_t maximum do not come out
    // negative.
    case OrderedJson::value_t::number_unsigned:
      AppendInteger(out, json.get<uint64_t>());
      break;
    case OrderedJson::value_t::number_float:
      AppendReal(out, json.get<double>());
      break;
    case OrderedJson::value_t::string:
      AppendText(out, json.get_ref<const std::string&>());
      break;
    case OrderedJson::value_t::array: {
      out += '[';
      bool first = true;
      for (const OrderedJson& element : json) {
        if (!first) out += ',';
        first = false;
        Append(out, element);
      }
      out += ']';
      break;
    }
    case OrderedJson::value_t::object: {
      out += '{';
      bool first = true;
      // Iterators give access to the key; ordered_json yields members in insertion order, which
      // keeps a record's field order.
      for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) out += ',';
        first = false;
        AppendText(out, it.key());
        out += ':';
        Append(out, it.value());
      }
      out += '}';
      break;
    }
    // Records never hold binary values or discarded trees; write them as nlohmann
    // would write a missing value.
    case OrderedJson::value_t::null:
    case OrderedJson::value_t::binary:
    case OrderedJson::value_t::discarded:
      out += "null";
      break;
  }
}

}  // namespace

std::string DumpJson(const OrderedJson& json) {
  std::string out;
  Append(out, json);
  return out;
}

}  // namespace engine
