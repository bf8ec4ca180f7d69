// The device links: what a mail link carries, and that links and shares are
// recorded without an opener.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Links.h"
#include "engine/platform/Vibration.h"
#include "support/Headless.h"

namespace {

using dvtest::Headless;
namespace Links = engine::Links;

class DeviceLinks : public Headless {};

TEST_F(DeviceLinks, PercentEncodingLeavesOnlyUnreservedBytes) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Letters, digits and - . _ ~ pass through; each other byte becomes % and two uppercase hex
  // digits. A space is %20, not +, and the Korean syllable gives three groups because it is three
  // bytes in UTF-8.
  const Case cases[] = {
      {"Hello", "Hello"},
      {"a-b.c_d~e", "a-b.c_d~e"},
      {"two words", "two%20words"},
      {"[Game] Q&A?", "%5BGame%5D%20Q%26A%3F"},
      {"line\nbreak", "line%0Abreak"},
      {"50% = half", "50%25%20%3D%20half"},
      {"; rm -rf ~ `x` $(y)", "%3B%20rm%20-rf%20~%20%60x%60%20%24%28y%29"},
      {"한", "%ED%95%9C"},
  };
  for (const Case& c : cases) EXPECT_EQ(Links::PercentEncode(c.text), c.encoded) << c.text;
}

TEST_F(DeviceLinks, AMailLinkCarriesItsSubjectAndBodyEncoded) {
  // The & inside the subject must become %26: left raw, it would end the subject and start another
  // field. Only the & before body stays a separator.
  EXPECT_EQ(Links::MailTo("maker@example.org", "Hi & bye", "Line 1\nLine 2"),
            "mailto:maker@example.org?subject=Hi%20%26%20bye&body=Line%201%0ALine%202");
}

TEST_F(DeviceLinks, WithoutTheProgramLinksSharesAndPulsesAreOnlyRecorded) {
  // With no opener set, OpenURL still answers true. The share's address must not turn up in
  // opened(), which is compared whole.
  EXPECT_TRUE(Links::OpenURL("https://example.org"));
  Links::ShowShareSheet({"Share Via", "subject", "https://example.org/store"});
  engine::Vibration::Vibrate();
  EXPECT_EQ(Links::opened(), std::vector<std::string>{"https://example.org"});
  ASSERT_EQ(Links::shared().size(), 1u);
  EXPECT_EQ(Links::shared()[0], (Links::Share{"Share Via", "subject", "https://example.org/store"}));
  EXPECT_EQ(engine::Vibration::count(), 1);
}

TEST_F(DeviceLinks, AnOpenerThatFailsIsReportedAndTheLinkStillRecorded) {
  int asked = 0;
  // The lambda holds asked by reference, so the opener must be taken out before this test returns.
  // EXPECT_FALSE carries on after a failure, so that line is still reached.
  Links::SetOpener([&asked](const std::string&) {
    ++asked;
    return false;
  });
  EXPECT_FALSE(Links::OpenURL("mailto:x@example.org"));
  Links::SetOpener({});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Links::opened().size(), 1u);
}

}  // namespace
