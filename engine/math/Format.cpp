#include "engine/math/Format.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <charconv>
#include <system_error>

namespace engine {

namespace {

// The digits of `value` in the given form and precision. std::to_chars writes
// the exact digits, correctly rounded, and unlike the C library's printf family
// it writes "." whatever the process's locale.
std::string Chars(double value, std::chars_format format, int precision) {
  // Wide enough for any double: 309 whole digits, a point and 120 decimals.
  std::array<char, 512> buffer{};
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer.data(), result.ptr);
}

// Adds one to the last digit of a string of decimal digits, carrying as far
// as needed ("199" -> "200", "99" -> "100").
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string Grouped(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const size_t head = digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (i + 3 - head) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

std::string Fixed(double value, int decimals, bool groups) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, 15);
  const double magnitude = std::fabs(value);

  // The library rounds a tie to even, so it cannot round for us. Instead it prints
  // more digits than the rounding needs and we round that text. A double that
  // is not an exact tie lies further than 10^-(2d+17) from one, so 2d+20
  // digits tell on which side of the half it falls; an exact tie prints
  // exactly.
  const std::string text = Chars(magnitude, std::chars_format::fixed, 2 * decimals + 20);
  const size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<size_t>(decimals));
  if (text[point + 1 + static_cast<size_t>(decimals)] >= '5') IncrementDigits(digits);

  const size_t wholeLength = digits.size() - static_cast<size_t>(decimals);
  std::string whole = digits.substr(0, wholeLength);
  const std::string fraction = digits.substr(wholeLength);
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;

  std::string out;
  if (value < 0 && !isZero) out += '-';
  out += groups ? Grouped(whole) : whole;
  if (decimals > 0) {
    out += '.';
    out += fraction;
  }
  return out;
}

}  // namespace

std::string FormatInt(int64_t value) { return std::to_string(value); }

std::string FormatThousands(int64_t value) {
  // Negated in unsigned arithmetic so the lowest int64 has a magnitude too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string grouped = Grouped(std::to_string(magnitude));
  return value < 0 ? "-" + grouped : grouped;
}

std::string FormatN(double value, int decimals) { return Fixed(value, decimals, true); }
std::string FormatF(double value, int decimals) { return Fixed(value, decimals, false); }

std::string FormatFloat(float value) {
  constexpr int kSignificant = 7;
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0.0f) return "0";

  // Every float's exact decimal expansion has fewer than 115 significant
  // digits, so this text is exact and rounding it cannot go wrong.
  const std::string text = Chars(std::fabs(static_cast<double>(value)), std::chars_format::scientific, 120);
  const size_t e = text.find('e');
  std::string all = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::stoi(text.substr(e + 1));

  std::string digits = all.substr(0, kSignificant);
  if (all[kSignificant] >= '5') {
    IncrementDigits(digits);
    if (digits.size() > static_cast<size_t>(kSignificant)) {  // 9999999.5 -> 1E+07
      digits.pop_back();
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);

  std::string out = value < 0 ? "-" : "";
  if (exponent >= kSignificant || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int shown = std::abs(exponent);
    if (shown < 10) out += '0';
    out += std::to_string(shown);
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return out;
}

}  // namespace engine
