// The lobby's platform services as a player meets them: the free-ruby button with
// its advertisement and reward pop-up, and the cloud save and load buttons.
#include <filesystem>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/LocalRewardedVideo.h"
#include "engine/resources/Settings.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/FreeRubyTimer.h"
#include "game/services/GoogleConnect.h"
#include "game/services/OvaroAdsScript.h"
#include "game/frontend/FrontendFixture.h"

namespace {

using dv::SecretPlayerPrefs;
namespace Key = dv::SecretPrefsKey;

// Drives the lobby by clicking buttons at their scene paths, then reads the outcome from the
// encrypted preferences, the visible windows and the recorded sounds. Device and service settings
// are overridden inside the visit's callback, so the lobby already starts under them.
// Advertisements, pop-ups and cloud transfers take time to finish, so frames or seconds must pass
// between a click and the checks on its result.
class LobbyServices : public dvtest::FrontendFixture {
 protected:
  static constexpr const char* kFreeRuby = "LobbyCanvas/BtnGroup/Btn_FreeRuby";
  static constexpr const char* kPopup = "LobbyCanvas/GetRubyWindow";
  // Amounts are stored as strings. A missing key yields "?", which std::stoi rejects with an
  // exception, so it can't pass for an amount of zero.
  static std::string Ruby() { return SecretPlayerPrefs::GetString(Key::RubyAmount, "?"); }
  static std::string Credit() { return SecretPlayerPrefs::GetString(Key::CreditAmount, "?"); }
};

TEST_F(LobbyServices, AFreeRubyShowsItsRewardAndCountsItIn) {
  Visit();
  ASSERT_TRUE(Lobby().freeRubyTimer->PossibleFreeRuby());
  // Taken before the click, as the reward is later checked as a difference from these amounts.
  const std::string ruby = Ruby(), credit = Credit();
  Click(kFreeRuby);
  Frames(3);
  ASSERT_TRUE(Shown(kPopup)) << "the advertisement was watched";
  EXPECT_FALSE(dv::OvaroAdsScript::instance->cfPlay);
  Seconds(1.0f);
  EXPECT_TRUE(Shown(std::string(kPopup) + "/RubyAmount"));
  const std::string amount = Object(std::string(kPopup) + "/RubyAmount")->GetComponent<engine::Text>()->text;
  ASSERT_EQ(amount.front(), '+');
  // The reward isn't fixed, so the test reads it from the pop-up and lets its size pick the
  // currency: "+150" would have to show the credit icon and raise the credits by 150, "+20" the
  // ruby icon and the rubies by 20.
  const int reward = std::stoi(amount.substr(1));
  EXPECT_EQ(Shown(std::string(kPopup) + "/CreditIcon"), reward >= 100);
  EXPECT_EQ(Shown(std::string(kPopup) + "/RubyIcon"), reward < 100);
  // The amount is on show before it has been counted in, so the stored totals are compared only
  // after this wait.
  Seconds(3.0f);
  if (reward < 100) {
    EXPECT_EQ(std::stoi(Ruby()), std::stoi(ruby) + reward);
  } else {
    EXPECT_EQ(std::stoi(Credit()), std::stoi(credit) + reward);
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt(dv::FreeRubyTimer::kTodayCountKey, 0), 1);
  Click(std::string(kPopup) + "/Btn_OK");
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_FALSE(Shown(std::string(kPopup) + "/RubyAmount")) << "the next pop-up starts empty";
}

TEST_F(LobbyServices, NoAdvertisementShowsTheNoticeAndTheErrorSound) {
  // An empty list leaves no advertisement ready to play, while the button itself stays usable.
  Visit([] { engine::Settings::Override(engine::LocalRewardedVideo::kReadySetting, engine::OrderedJson::array()); });
  Click(kFreeRuby);
  Frames(4);
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_TRUE(Lobby().textList.noAdsText->enabled());
  EXPECT_EQ(Plays("errorSound"), 1);
  EXPECT_TRUE(Lobby().freeRubyTimer->PossibleFreeRuby()) << "no free ruby was spent";
}

TEST_F(LobbyServices, OfflineTheButtonRefusesForTheVisit) {
  Visit([] { engine::Settings::Override(engine::Device::kNetworkReachableSetting, false); });
  // Checked before the click: the button already looks unavailable when the visit begins.
  EXPECT_FALSE(Shown(std::string(kFreeRuby) + "/OnBox"));
  Click(kFreeRuby);
  Frames(3);
  EXPECT_EQ(Plays("errorSound"), 1);
  EXPECT_FALSE(Shown(kPopup));
}

TEST_F(LobbyServices, TheCloudButtonsSaveSpendAndLoadBack) {
  Visit([] {
    SecretPlayerPrefs::SetString(Key::RubyAmount, "77");
    SecretPlayerPrefs::SetString(Key::CreditAmount, "12345");
    engine::LocalGamesService::Get().SignIn({});  // on the run's first visit
  });
  ASSERT_TRUE(dv::GoogleConnect::instance->CheckLogin());
  Click("LobbyCanvas/BtnGroup/Btn_Cloud Save");
  ASSERT_TRUE(Shown("LobbyCanvas/CloudBlackScreen")) << Active() << " " << (dv::LobbyManager::instance != nullptr);
  Seconds(1.5f);
  EXPECT_FALSE(Shown("LobbyCanvas/CloudBlackScreen"));
  // The argument is a change and not a new total: 77 - 70 leaves 7.
  Lobby().SetRubyMoney(-70);
  EXPECT_EQ(Ruby(), "7");
  Seconds(0.5f);  // the silent save after the spend
  // Someone else's device wrote the cloud copy meanwhile.
  SecretPlayerPrefs::SetString(Key::RubyAmount, "77");
  // Passing false makes this the silent kind of save. It puts 77 in the cloud, after the earlier
  // save of 7 has had its time to finish.
  dv::GoogleConnect::instance->SaveToCloud(false);
  Seconds(0.2f);
  // The local amount goes back to 7, so the 77 expected after loading can only have come from the
  // cloud copy.
  SecretPlayerPrefs::SetString(Key::RubyAmount, "7");
  Click("LobbyCanvas/BtnGroup/Btn_Cloud Load");
  EXPECT_TRUE(Shown("LobbyCanvas/CloudBlackScreen"));
  Seconds(0.3f);
  EXPECT_EQ(Ruby(), "77");
  EXPECT_EQ(Lobby().rubyAmountText->text, "77") << "the lobby shows the loaded values at once";
  // The label groups thousands, whereas the stored string is the bare "12345".
  EXPECT_EQ(Lobby().creditAmountText->text, "12,345");
  EXPECT_EQ(dv::GoogleConnect::instance->messageText->text, "Succeed");
  Seconds(1.1f);
  EXPECT_FALSE(Shown("LobbyCanvas/CloudBlackScreen"));
}

TEST_F(LobbyServices, SignedOutTheAskedSaveSoundsAnError) {
  Visit([] { engine::Settings::Override(engine::LocalGamesService::kSignInSetting, false); });
  EXPECT_TRUE(Shown("LobbyCanvas/BtnGroup/TextLogin"));
  Click("LobbyCanvas/BtnGroup/Btn_Cloud Save");
  EXPECT_EQ(Plays("errorSound"), 1);
  // Spending a ruby triggers a save nobody asked for; the error count must stay at the one from
  // the click.
  Lobby().SetRubyMoney(-1);
  Frames(3);
  EXPECT_EQ(Plays("errorSound"), 1) << "the silent save makes no sound";
  // Neither the asked save nor the silent one may leave a file behind while signed out.
  EXPECT_FALSE(std::filesystem::exists(dataDir() / dv::GoogleConnect::saveName));
}

}  // namespace
