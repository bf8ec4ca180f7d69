#pragma once
// Reading a record straight from its text, with no tree between: a late save
// holds thousands of small records, and building and freeing a tree node for
// every member took most of the time of loading one. Included by Json.h; game
// code uses Json.h.
//
// It reads only the plain form the game writes itself: ASCII texts whose only
// escapes are the two-character ones, numbers that fit their kind, each field
// named once. Anything else (a \u escape, a byte above 0x7f, a byte-order mark,
// a number out of range, a field named twice, any error at all) makes it give
// up, and the caller reads the text through the tree instead, which alone
// decides what such a text means. So for every text this reads, the record
// comes out as the tree would have made it.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/json/JsonCodec.h"

namespace engine::json_detail {

class Scan {
 public:
  explicit Scan(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool AtEnd() {
    Space();
    return at_ == end_;
  }
  // Takes the character after any whitespace when it is `c`.
  bool Take(char c) {
    Space();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool Word(std::string_view word) {
    Space();
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool Peek(char c) {
    Space();
    return at_ != end_ && *at_ == c;
  }

  // A text with no escapes at all, as the text itself.
  bool Plain(std::string_view& out) {
    if (!Take('"')) return false;
    const char* first = at_;
    while (at_ != end_ && *at_ != '"') {
      const auto c = static_cast<unsigned char>(*at_);
      if (c < 0x20 || c >= 0x80 || c == '\\') return false;
      ++at_;
    }
    if (at_ == end_) return false;
    out = std::string_view(first, static_cast<size_t>(at_ - first));
    ++at_;
    return true;
  }

  bool Text(std::string& out) {
    if (!Take('"')) return false;
    out.clear();
    for (;;) {
      if (at_ == end_) return false;
      const auto c = static_cast<unsigned char>(*at_++);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ == end_) return false;
      switch (*at_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything else
      }
    }
  }

  // A number as the tree holds it: a whole number without sign as unsigned,
  // with a sign as signed, anything with a fraction or exponent as a double.
  bool Number(OrderedJson& out) {
    Space();
    const char* first = at_;
    const char* p = at_;
    const auto digit = [&] { return p != end_ && *p >= '0' && *p <= '9'; };
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (!digit()) return false;
    if (*p == '0') {
      ++p;
    } else {
      while (digit()) ++p;
    }
    bool real = false;
    if (p != end_ && *p == '.') {
      ++p;
      real = true;
      if (!digit()) return false;
      while (digit()) ++p;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      ++p;
      real = true;
      if (p != end_ && (*p == '+' || *p == '-')) ++p;
      if (!digit()) return false;
      while (digit()) ++p;
    }
    bool read = false;
    if (real) {
      double value = 0;
      const auto [stop, error] = std::from_chars(first, p, value);
      read = error == std::errc() && stop == p;
      if (read) out = value;
    } else if (negative) {
      int64_t value = 0;
      const auto [stop, error] = std::from_chars(first, p, value);
      read = error == std::errc() && stop == p;
      if (read) out = value;
    } else {
      uint64_t value = 0;
      const auto [stop, error] = std::from_chars(first, p, value);
      read = error == std::errc() && stop == p;
      if (read) out = value;
    }
    at_ = p;
    return read;
  }

  // Any value, checked and passed over.
  bool Skip(int depth = 0) {
    if (depth > kMaxJsonDepth) return false;
    Space();
    if (at_ == end_) return false;
    switch (*at_) {
      case '"': {
        std::string ignored;
        return Text(ignored);
      }
      case '{': {
        ++at_;
        if (Take('}')) return true;
        do {
          std::string key;
          if (!Text(key) || !Take(':') || !Skip(depth + 1)) return false;
        } while (Take(','));
        return Take('}');
      }
      case '[': {
        ++at_;
        if (Take(']')) return true;
        do {
          if (!Skip(depth + 1)) return false;
        } while (Take(','));
        return Take(']');
      }
      case 't': return Word("true");
      case 'f': return Word("false");
      case 'n': return Word("null");
      default: {
        OrderedJson ignored;
        return Number(ignored);
      }
    }
  }

 private:
  void Space() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  const char* at_;
  const char* end_;
};

template <class T>
bool ScanValue(Scan& in, T& out);

// A scalar member through the tree's own readers, so that every conversion
// and range check is theirs.
template <class T>
bool ScanScalar(Scan& in, T& out) {
  OrderedJson value;
  if (in.Peek('n')) {
    if (!in.Word("null")) return false;
  } else if (in.Peek('t') || in.Peek('f')) {
    if (in.Word("true")) {
      value = true;
    } else if (in.Word("false")) {
      value = false;
    } else {
      return false;
    }
  } else if (!in.Number(value)) {
    return false;
  }
  return Read(value, out);
}

// The field of `record` at `index` given to `visit`.
template <class Record, class Visit, size_t... I>
bool VisitField(Record& record, size_t index, Visit&& visit, std::index_sequence<I...>) {
  const auto fields = DvJsonRecordFields(static_cast<const Record*>(nullptr));
  bool ok = false;
  (void)((index == I ? (ok = visit(record.*std::get<I>(fields).member), true) : false) || ...);
  return ok;
}

// The index of the field named `key`, trying the one after the last found
// first (texts list the fields in order); -1 for none.
template <class Record, size_t... I>
int FieldIndex(std::string_view key, size_t hint, std::index_sequence<I...>) {
  static constexpr size_t kCount = sizeof...(I);
  const auto fields = DvJsonRecordFields(static_cast<const Record*>(nullptr));
  const char* names[] = {std::get<I>(fields).name...};
  for (size_t n = 0; n < kCount; ++n) {
    const size_t i = (hint + n) % kCount;
    if (key == names[i]) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
bool ScanValue(Scan& in, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    return in.Text(out);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return ScanScalar(in, out);
  } else if constexpr (IsGlmVector<T>::value || IsGlmQuaternion<T>::value) {
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    unsigned found = 0;
    do {
      std::string_view key;
      if (!in.Plain(key) || !in.Take(':')) return false;
      int i = 0;
      while (i < 4 && key != kComponentNames[i]) ++i;
      float* component = nullptr;
      if constexpr (IsGlmQuaternion<T>::value) {
        component = i == 0 ? &out.x : i == 1 ? &out.y : i == 2 ? &out.z : i == 3 ? &out.w : nullptr;
      } else if (i < T::length()) {
        component = &out[i];
      }
      if (!component) {
        if (!in.Skip()) return false;
        continue;
      }
      if (found & (1u << i)) return false;
      found |= 1u << i;
      if (!ScanScalar(in, *component)) return false;
    } while (in.Take(','));
    return in.Take('}');
  } else if constexpr (IsVector<T>::value) {
    if (!in.Take('[')) return false;
    T items;
    if (!in.Take(']')) {
      do {
        typename T::value_type item{};
        if (!ScanValue(in, item)) return false;
        items.push_back(std::move(item));
      } while (in.Take(','));
      if (!in.Take(']')) return false;
    }
    out = std::move(items);
    return true;
  } else if constexpr (Record<T>) {
    using Fields = decltype(DvJsonRecordFields(static_cast<const T*>(nullptr)));
    constexpr size_t kCount = std::tuple_size_v<Fields>;
    static_assert(kCount <= 64, "a record of more than 64 fields needs a wider mark of the fields found");
    const auto sequence = std::make_index_sequence<kCount>();
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    uint64_t found = 0;
    size_t hint = 0;
    do {
      std::string_view key;
      if (!in.Plain(key) || !in.Take(':')) return false;
      const int index = FieldIndex<T>(key, hint, sequence);
      if (index < 0) {
        if (!in.Skip()) return false;
        continue;
      }
      const uint64_t mark = uint64_t{1} << index;
      if (found & mark) return false;
      found |= mark;
      hint = static_cast<size_t>(index) + 1;
      if (!VisitField(out, static_cast<size_t>(index), [&](auto& member) { return ScanValue(in, member); }, sequence))
        return false;
    } while (in.Take(','));
    return in.Take('}');
  } else {
    static_assert(kUnsupported<T>, "not a JSON member type: use DV_JSON_RECORD for records");
  }
}

// Reads a whole text holding one record; false when it gives up (see above),
// with `out` then in any state.
template <class T>
bool ScanRecord(std::string_view text, T& out) {
  Scan in(text);
  return in.Peek('{') && ScanValue(in, out) && in.AtEnd();
}

}  // namespace engine::json_detail
