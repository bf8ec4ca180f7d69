#include "engine/math/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(FormatThousands, GroupsDigitsInThrees) {
  struct Case {
    int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {999, "999"},
      {1000, "1,000"},
      {-999, "-999"},
      {-1234, "-1,234"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {1000000000, "1,000,000,000"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatThousands(c.value), c.text) << c.value;
  }
  EXPECT_EQ(FormatInt(-1234567), "-1234567");
  EXPECT_EQ(FormatInt(0), "0");
}

// Each row shows one value in both one-decimal forms. The values' exact
// binary contents are noted where they decide the rounding.
TEST(FormatFixed, OneDecimalWithAndWithoutGroups) {
  struct Case {
    double value;
    const char* n1;
    const char* f1;
  };
  const Case cases[] = {
      {0.0, "0.0", "0.0"},
      {-0.0, "0.0", "0.0"},
      {2.5, "2.5", "2.5"},
      {1234.5, "1,234.5", "1234.5"},
      {0.25, "0.3", "0.3"},    // an exact half: away from zero, where printf would give 0.2
      {-0.25, "-0.3", "-0.3"},
      {0.75, "0.8", "0.8"},
      {0.35, "0.3", "0.3"},    // 0.34999999999999997...
      {0.05, "0.1", "0.1"},    // 0.05000000000000000277...
      {0.15, "0.1", "0.1"},    // 0.14999999999999999444...
      {999.95, "1,000.0", "1000.0"},  // 999.95000000000004547...
      {9999.96, "10,000.0", "10000.0"},
      {-0.04, "0.0", "0.0"},   // rounds to zero: no sign
      {-1234567.89, "-1,234,567.9", "-1234567.9"},
      {1e9, "1,000,000,000.0", "1000000000.0"},
      {1e20, "100,000,000,000,000,000,000.0", "100000000000000000000.0"},
      {std::nan(""), "NaN", "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity", "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatN1(c.value), c.n1) << c.value;
    EXPECT_EQ(FormatF1(c.value), c.f1) << c.value;
  }
}

TEST(FormatFixed, OtherDecimalCounts) {
  struct Case {
    double value;
    int decimals;
    const char* n;
    const char* f;
  };
  const Case cases[] = {
      {2.5, 0, "3", "3"},
      {-2.5, 0, "-3", "-3"},
      {0.5, 0, "1", "1"},
      {1234.4, 0, "1,234", "1234"},
      {1.125, 2, "1.13", "1.13"},     // exact half
      {1.005, 2, "1.00", "1.00"},     // 1.00499999999999989...
      {0.125, 2, "0.13", "0.13"},
      {12345.6789, 3, "12,345.679", "12345.679"},
      {7.0, -2, "7", "7"},            // decimals clamped to 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatN(c.value, c.decimals), c.n) << c.value << " with " << c.decimals;
    EXPECT_EQ(FormatF(c.value, c.decimals), c.f) << c.value << " with " << c.decimals;
  }
}

TEST(FormatFloat, SevenSignificantDigitsShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f, "1"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {-0.5f, "-0.5"},
      {123.456f, "123.456"},
      {12345.67f, "12345.67"},
      {3.14159265f, "3.141593"},
      {1234567.0f, "1234567"},
      {1000000.0f, "1000000"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {12345665.0f, "1.234567E+07"},  // an exact half at the 7th digit: away from zero
      {2097152.5f, "2097153"},        // likewise, without exponent
      {1.99999988f, "2"},             // the float below 2: rounding carries through every digit
      {0.01f, "0.01"},                // held as 0.0099999998: carry moves the point
      {0.001f, "0.001"},
      {0.0001f, "0.0001"},            // held as 9.99999997e-05: carry lifts it out of exponent form
      {0.00001f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {-2.5e-6f, "-2.5E-06"},
      {1e-45f, "1.401298E-45"},       // the smallest subnormal
      {1e38f, "1E+38"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
  }
}

// The process's locale decides how the C library writes a decimal point; the
// game's numbers read the same on every machine whatever it is.
TEST(Format, ALocaleWithADecimalCommaChangesNoNumber) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = name;
      break;
    }
  if (!comma) GTEST_SKIP() << "this machine has no locale with a decimal comma";
  EXPECT_EQ(FormatN1(1234.25), "1,234.3");
  EXPECT_EQ(FormatF(0.5, 2), "0.50");
  EXPECT_EQ(FormatF1(-7.25), "-7.3");
  EXPECT_EQ(FormatFloat(3.14159265f), "3.141593");
  EXPECT_EQ(FormatFloat(1.5e-5f), "1.5E-05");
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace engine
