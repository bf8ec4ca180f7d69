// The shipped effects measured as rendered: pairs a player must tell apart differ
// in timbre, told by their third-octave band energies, normalised so that level
// does not count; and no clip reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/core/ClipSynth.h"
#include "app/core/Runner.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"

namespace dvapp {
namespace {

constexpr int kRate = 32000;
constexpr size_t kFrame = 1024;

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1;
      for (size_t k = 0; k < len / 2; ++k, wn *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Energy in third-octave bands from 50 Hz to 12.5 kHz over the whole clip, as shares
// of the total.
std::vector<double> BandShares(const std::vector<float>& s) {
  std::vector<double> power(kFrame / 2, 0.0);
  std::vector<std::complex<double>> buf(kFrame);
  for (size_t from = 0; from < std::max<size_t>(s.size(), 1); from += kFrame / 2) {
    for (size_t i = 0; i < kFrame; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFrame);
      buf[i] = from + i < s.size() ? s[from + i] * hann : 0.0;
    }
    Fft(buf);
    for (size_t k = 0; k < kFrame / 2; ++k) power[k] += std::norm(buf[k]);
  }
  std::vector<double> bands;
  for (int n = -13; n <= 11; ++n) {
    const double centre = 1000.0 * std::pow(2.0, n / 3.0);
    const double lo = centre * std::pow(2.0, -1.0 / 6.0), hi = centre * std::pow(2.0, 1.0 / 6.0);
    double e = 0;
    for (size_t k = 1; k < kFrame / 2; ++k) {
      const double f = static_cast<double>(k) * kRate / kFrame;
      if (f >= lo && f < hi) e += power[k];
    }
    bands.push_back(e);
  }
  // Each band leaks a quarter of its energy to either neighbour, as the ear's
  // filters overlap, so a pitch just across a band's edge is not a new timbre.
  std::vector<double> heard(bands.size(), 0.0);
  for (size_t i = 0; i < bands.size(); ++i) {
    heard[i] += bands[i] * (i == 0 || i + 1 == bands.size() ? 0.75 : 0.5);
    if (i > 0) heard[i - 1] += bands[i] * 0.25;
    if (i + 1 < bands.size()) heard[i + 1] += bands[i] * 0.25;
  }
  bands = heard;
  double total = 0;
  for (double e : bands) total += e;
  for (double& e : bands) e = total > 0 ? e / total : 0.0;
  return bands;
}

// Half the summed difference of the shares: 0 for the same timbre, 1 for sounds
// with no band in common.
double TimbreDistance(const std::vector<float>& a, const std::vector<float>& b) {
  const auto x = BandShares(a), y = BandShares(b);
  double d = 0;
  for (size_t i = 0; i < x.size(); ++i) d += std::abs(x[i] - y[i]);
  return d / 2;
}

// Apart by more than this, two sounds are told apart by their colour alone.
constexpr double kApart = 0.3;

std::vector<float> PitchedUp(const std::vector<float>& s, double ratio) {
  std::vector<float> out;
  for (double p = 0; p + 1 < static_cast<double>(s.size()); p += ratio) {
    const auto at = static_cast<size_t>(p);
    out.push_back(static_cast<float>(s[at] + (s[at + 1] - s[at]) * (p - static_cast<double>(at))));
  }
  return out;
}

class ShippedClips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> problems;
    for (const ClipDescription& clip : LoadClipDescriptions(ClipFile(), problems))
      rendered_[clip.name] = Synthesize(clip, kRate);
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  static const std::vector<float>& Clip(const std::string& name) {
    auto it = rendered_.find(name);
    EXPECT_NE(it, rendered_.end()) << name;
    static const std::vector<float> none;
    return it != rendered_.end() ? it->second : none;
  }
  static std::map<std::string, std::vector<float>> rendered_;
};
std::map<std::string, std::vector<float>> ShippedClips::rendered_;

struct Pair {
  const char* a;
  const char* b;
};

// Each pair is two things that happened that a player must not mistake for each other.
const Pair kMustDiffer[] = {
    {"naturalHurt", "specialRockHurt"},      // chopping wood, striking rock
    {"treeDeath", "specialRockDeath"},       // a tree falls, a rock breaks
    {"treeDeath", "rockDeath"},              // a tree falls, a stone breaks
    {"hurt", "creature_hurt"},               // the player is hurt, the player hits a creature
    {"hurt", "naturalHurt"},                 // hurt, a blow on a tree
    {"creature_attack", "wolfHowl"},         // a creature bites, a wolf howls
    {"creature_walk", "whiteAnts"},          // a creature's voice, the ants' swarm
    {"creature_walk", "wolfHowl"},           // a creature's voice, a wolf's
    {"whiteAntsAttack", "creature_attack"},  // ants bite, a creature bites
    {"boss_thump", "creature_attack"},       // the boss stamps, a creature bites
    {"death", "hurt"},                       // the player dies, is hurt
    {"swing", "walk_Left"},                  // a swing, a step
    {"getCoin", "anvil"},                    // coins, a smithy's strike
    {"openDoor", "rustDoor"},                // a wooden door, a rusty one
    {"campfireSmoke", "waterBurst"},         // fire, water
    {"towerBulletA", "cannonBulletA"},       // an arrow tower, a cannon
    {"dynamiteBomb", "caveShake"},           // an explosion, the cave shaking
    {"finishBuild", "anvil"},                // building, crafting
    {"buttonDown", "getCoin"},               // a click, a coin
    {"cough", "eat"},                        // coughing, eating
    {"drink", "eat"},                        // drinking, eating
    {"swing", "throwShuriken"},              // a swing, a throw
    {"inWater", "walk_Left"},                // into water, a step on the ground
    {"endDragSlot", "buttonDown"},           // a slot dropped, a button pressed
    {"wolfHowl", "ghost_fade"},              // a wolf howls, a ghost fades
    {"whiteAnts", "boss_fly"},               // the ants' swarm, the boss's flight
    {"pet_attack", "creature_attack"},       // the pet bites, a creature bites
    {"creature_death", "death"},             // a creature dies, the player dies
    {"boss_fire", "campfireSmoke"},          // the boss breathes fire, a campfire burns
    {"mortarFire", "cannonBulletA"},         // a mortar lobs a shell, a cannon fires
    {"drilling", "startMachineSound"},       // a drill bites, the capsule machine starts
    {"toilet", "waterPurifier"},             // a flush, water being cleaned
    {"dynamiteSpark", "campfireSmoke"},      // a fuse fizzes, a fire crackles
    {"openPortal", "warpZone"},              // a portal opens, the player is carried through
    {"boss_spit", "boss_cobweb"},            // the boss spits, spins a web
};

TEST_F(ShippedClips, EffectsAPlayerMustTellApartDifferInTimbre) {
  for (const Pair& p : kMustDiffer) {
    const double d = TimbreDistance(Clip(p.a), Clip(p.b));
    EXPECT_GT(d, kApart) << p.a << " and " << p.b << " sound alike: " << d;
  }
}

// The creature families with voices of their own; each plays <family>_walk (its
// voice on the move, over its steps), _attack, _hurt and _death.
const char* const kFamilies[] = {"chicken", "pig",    "rabbit",  "squirrel", "deer",  "buffalo", "wolf",  "snake",
                                 "spider",  "beetle", "bushman", "mushroom", "larva", "mole",    "zombie"};
const char* const kFamilySounds[] = {"_walk", "_hurt", "_attack"};

TEST_F(ShippedClips, TheMeasureIsOfTimbreNotOfPitchOrLevel) {
  // A semitone up and twice as loud, each clip of the pairs stays near itself:
  // passing the tests of pairs takes more than a nudge of pitch or volume.
  std::vector<std::string> names;
  for (const Pair& p : kMustDiffer) names.insert(names.end(), {p.a, p.b});
  for (const char* family : kFamilies)
    for (const char* sound : kFamilySounds) names.push_back(std::string(family) + sound);
  for (const std::string& name : names) {
    const std::vector<float>& clip = Clip(name);
    std::vector<float> louder = clip;
    for (float& v : louder) v *= 2;
    EXPECT_LT(TimbreDistance(clip, PitchedUp(clip, std::pow(2.0, 1.0 / 12.0))), kApart) << name << " pitched";
    EXPECT_LT(TimbreDistance(clip, louder), 1e-9) << name << " louder";
  }
}

TEST_F(ShippedClips, EachCreatureFamilySoundsLikeItselfNotAnotherAtAnotherPitch) {
  // A player tells the beasts apart by ear: every family's voice against every
  // other's, and the same for its cry of pain and its attack; each also against
  // the plain creature's sound it replaces.
  for (const char* sound : kFamilySounds) {
    for (size_t i = 0; i < std::size(kFamilies); ++i) {
      const std::string a = std::string(kFamilies[i]) + sound;
      const double plain = TimbreDistance(Clip(a), Clip(std::string("creature") + sound));
      EXPECT_GT(plain, kApart) << a << " sounds like the plain creature's: " << plain;
      for (size_t j = i + 1; j < std::size(kFamilies); ++j) {
        const std::string b = std::string(kFamilies[j]) + sound;
        const double d = TimbreDistance(Clip(a), Clip(b));
        EXPECT_GT(d, kApart) << a << " and " << b << " sound alike: " << d;
      }
    }
  }
}

TEST_F(ShippedClips, EveryCreaturesSoundsAreDescribed) {
  // A name the file lacks would play as a stand-in tone.
  for (const dv::CreatureDatabase::Row& row : dv::CreatureDatabase::Rows()) {
    const dv::CreatureSoundNames sounds = dv::CreatureSoundsOf(row);
    for (const std::string* name : {&sounds.walk, &sounds.attack, &sounds.hurt, &sounds.death})
      EXPECT_TRUE(rendered_.contains(*name)) << row.name << " plays " << *name;
  }
}

TEST_F(ShippedClips, NoClipReachesFullScale) {
  for (const auto& [name, samples] : rendered_) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.99f) << name;
  }
}

}  // namespace
}  // namespace dvapp
