#pragma once
// Numbers as the game shows them: the same text on every machine, whatever
// its locale ("." before decimals, "," between groups of three digits).
//
// Rounding of a shown digit is half away from zero, judged on the exact value
// the binary number holds: 0.25 and 0.75 are exact and show as "0.3" and
// "0.8", while 0.35 is held as 0.34999999999999997... and shows as "0.3".
// A value that rounds to zero shows without a sign ("0.0", not "-0.0").
// NaN and infinities show as "NaN", "Infinity" and "-Infinity".
#include <cstdint>
#include <string>

namespace engine {

// Plain decimal: "-1234".
std::string FormatInt(int64_t value);
// Digits in groups of three, no decimals: "1,234,567", "-1,234", "0".
std::string FormatThousands(int64_t value);

// Groups and a fixed number of decimals: FormatN(1234.5, 1) is "1,234.5".
// decimals is taken from 0 to 15; values outside are clamped into that range.
std::string FormatN(double value, int decimals);
// A fixed number of decimals, no groups: FormatF(1234.5, 1) is "1234.5".
std::string FormatF(double value, int decimals);
inline std::string FormatN1(double value) { return FormatN(value, 1); }
inline std::string FormatF1(double value) { return FormatF(value, 1); }

// A 32-bit real as the game prints one by default: at most 7 significant
// digits, no trailing zeros ("1", "0.1", "3.141593", "1234567", "-0.5").
// When the decimal exponent after rounding is 7 or more, or below -4, it is
// written with an exponent of at least two digits: "1E+07", "1.5E-05".
// Negative zero prints as "0".
std::string FormatFloat(float value);

}  // namespace engine
