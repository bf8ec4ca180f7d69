/*
 * Tests the PNG writer by round trip: pictures built from a function of position and channel go
 * through EncodePng, and the test support's DecodePng must give back the same size, channels and
 * bytes. Checksums are held to fixed values, compression to an upper bound, and the written file
 * to the encoding in memory. Pictures that cannot be encoded must give an empty string and leave
 * no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/core/Png.h"
#include "engine/storage/FileIO.h"
#include "support/PngRead.h"

namespace dvapp {
namespace {

// The span borrows the characters, so the text must outlive it; the string literals passed here
// do.
std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Channels vary fastest, then x, then y, so channel c of pixel (x, y) lands at byte (y * w + x) *
// channels + c.
Picture Make(int w, int h, int channels, const std::function<uint8_t(int x, int y, int c)>& at) {
  Picture p{w, h, channels, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) p.pixels.push_back(at(x, y, c));
  return p;
}

TEST(AppPng, ChecksumsMatchTheirStandardCheckValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  // With no input both sums keep their starting state, which is 1 for Adler-32 and not 0.
  EXPECT_EQ(Crc32(Bytes("")), 0u);
  EXPECT_EQ(Adler32(Bytes("")), 1u);
}

TEST(AppPng, PicturesComeBackExactlyAsWritten) {
  // The fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 noise(5);
  // The noise is 300 * 200 * 3 = 180,000 bytes that hardly compress, more than the 65,535 one
  // stored deflate block can hold. A one-colour row is 700 * 4 = 2,800 equal-patterned bytes, far
  // past deflate's longest match of 258.
  const std::vector<std::pair<const char*, Picture>> cases = {
      {"one pixel", Make(1, 1, 3, [](int, int, int c) { return uint8_t(40 * c + 7); })},
      {"rgba", Make(3, 2, 4, [](int x, int y, int c) { return uint8_t(x * 50 + y * 90 + c * 20); })},
      {"gradient", Make(64, 64, 3, [](int x, int y, int c) { return uint8_t(c == 0 ? x * 4 : c == 1 ? y * 4 : x ^ y); })},
      {"noise", Make(300, 200, 3, [&](int, int, int) { return uint8_t(noise()); })},
      {"one colour", Make(700, 3, 4, [](int, int, int c) { return uint8_t(c == 3 ? 255 : 90); })},
      {"stripes", Make(97, 41, 3, [](int x, int, int) { return uint8_t(x % 3 == 0 ? 255 : 0); })},
  };
  for (const auto& [name, picture] : cases) {
    const std::string png = EncodePng(picture);
    ASSERT_FALSE(png.empty()) << name;
    std::string error;
    const auto back = test::DecodePng(png, error);
    ASSERT_TRUE(back) << name << ": " << error;
    EXPECT_EQ(back->width, picture.width) << name;
    EXPECT_EQ(back->height, picture.height) << name;
    EXPECT_EQ(back->channels, picture.channels) << name;
    EXPECT_EQ(back->pixels, picture.pixels) << name;
  }
}

TEST(AppPng, AFlatScreenCompressesFarBelowItsRawSize) {
  // The raw size is 640 * 480 * 3 = 921,600 bytes, so the limit is 46,080. The upper half is one
  // colour, the lower half ten bars 64 pixels wide.
  const Picture flat = Make(640, 480, 3, [](int x, int y, int c) { return uint8_t(y < 240 ? 30 + c : (x / 64) * 20); });
  const std::string png = EncodePng(flat);
  EXPECT_LT(png.size(), flat.pixels.size() / 20) << png.size();
}

TEST(AppPng, APictureThatIsNotOneWritesNothing) {
  // In turn: no width, 11 bytes where 2 * 2 * 3 = 12 are needed, a channel count of 2 although its
  // 8 bytes add up, and a negative width.
  const std::vector<Picture> cases = {
      {0, 10, 3, {}},
      {2, 2, 3, std::vector<uint8_t>(11)},
      {2, 2, 2, std::vector<uint8_t>(8)},
      {-1, 1, 4, {}},
  };
  const auto file = std::filesystem::temp_directory_path() / "dv-app-png-none.png";
  // A file left by an earlier run would make the last check fail.
  std::filesystem::remove(file);
  for (const Picture& p : cases) {
    EXPECT_TRUE(EncodePng(p).empty());
    EXPECT_FALSE(WritePng(file, p));
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(AppPng, TheWrittenFileIsTheEncodedPicture) {
  const auto file = std::filesystem::temp_directory_path() / "dv-app-png-written.png";
  const Picture p = Make(5, 4, 3, [](int x, int y, int c) { return uint8_t(x + y * 10 + c * 100); });
  ASSERT_TRUE(WritePng(file, p));
  const auto bytes = engine::ReadAllText(file);
  ASSERT_TRUE(bytes);
  // The picture is encoded a second time here, so the encoder must give the same bytes for the
  // same input.
  EXPECT_EQ(*bytes, EncodePng(p));
  std::filesystem::remove(file);
}

TEST(AppPng, TheCheckCountsColoursAndRefusesDamage) {
  const Picture two = Make(10, 10, 3, [](int x, int, int) { return uint8_t(x < 5 ? 0 : 200); });
  EXPECT_EQ(test::CountColours(two), 2);
  std::string png = EncodePng(two), error;
  // Flips a single bit in the middle of the data; the reader must notice it and say why.
  png[png.size() / 2] ^= 0x40;
  EXPECT_FALSE(test::DecodePng(png, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace dvapp
