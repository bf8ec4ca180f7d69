// The cloud copy of the progress: save, load and merge through the local games
// service, and what a damaged or missing snapshot does.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/resources/Settings.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/Text.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/services/GoogleConnect.h"
#include "support/Headless.h"

namespace {

using dv::GoogleConnect;
using dv::SecretPlayerPrefs;
namespace Key = dv::SecretPrefsKey;

class CloudSave : public dvtest::Headless {
 protected:
  // Builds the screen parts by hand and wires them to the component. The cover starts hidden, so
  // finding it active later shows that a request raised it.
  void SetUp() override {
    Headless::SetUp();
    engine::GameObject* root = engine::GameObject::Create("GoogleConnect");
    cover = engine::GameObject::Create("BlackScreen");
    cover->SetActive(false);
    bar = engine::GameObject::Create("LoadingBar");
    text = engine::GameObject::Create("Message")->AddComponent<engine::Text>();
    connect = root->AddComponent<GoogleConnect>();
    connect->blackScreen = cover;
    connect->loadingBar = bar;
    connect->messageText = text;
  }
  void SignIn() {
    // The sign-in answer arrives on a later frame, hence the one frame before CheckLogin.
    connect->GoogleLogIn();
    Frames(1);
    ASSERT_TRUE(connect->CheckLogin());
  }
  // Runs the request to its end.
  void Settle() {
    // Bounded at 20 frames, so a request that never ends fails the test instead of hanging it.
    for (int i = 0; i < 20 && connect->busy(); ++i) Frames(1);
    ASSERT_FALSE(connect->busy());
  }
  std::filesystem::path Snapshot() const { return dataDir() / GoogleConnect::saveName; }
  // The "?" default makes a missing key differ from the amounts the tests store.
  static std::string Ruby() { return SecretPlayerPrefs::GetString(Key::RubyAmount, "?"); }

  GoogleConnect* connect = nullptr;
  engine::GameObject* cover = nullptr;
  engine::GameObject* bar = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(CloudSave, ASavedSnapshotBringsTheProgressBackAfterSpending) {
  SecretPlayerPrefs::SetString(Key::RubyAmount, "140");
  SecretPlayerPrefs::SetString(Key::CreditAmount, "5200");
  SecretPlayerPrefs::SetString(std::string(Key::ActorLocked) + "3", "1");
  // This value is itself JSON text, so its quotes must survive the trip through the snapshot
  // unchanged.
  SecretPlayerPrefs::SetString(Key::HatIsOpenList, "{\"Items\":[0,1,1]}");
  SignIn();
  connect->SaveToCloud(true);
  // No frame has run yet: the cover and the message are set inside the call.
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_EQ(text->text, "Saving...");
  Settle();
  EXPECT_EQ(text->text, "Succeed");
  EXPECT_FALSE(bar->activeSelf());
  Seconds(1.1f);
  EXPECT_FALSE(cover->activeSelf()) << "the cover goes a second after the result";
  ASSERT_TRUE(std::filesystem::exists(Snapshot()));

  // Ruby, the lock and the hat list are changed so that the load has something to restore. Credit
  // is left at 5200, so its check shows that the load does not spoil it.
  SecretPlayerPrefs::SetString(Key::RubyAmount, "20");
  SecretPlayerPrefs::SetString(std::string(Key::ActorLocked) + "3", "0");
  SecretPlayerPrefs::SetString(Key::HatIsOpenList, "null");
  connect->LoadFromCloud(true);
  EXPECT_EQ(text->text, "Loading...");
  Settle();
  EXPECT_EQ(text->text, "Succeed");
  EXPECT_EQ(Ruby(), "140");
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::CreditAmount, "?"), "5200");
  EXPECT_EQ(SecretPlayerPrefs::GetString(std::string(Key::ActorLocked) + "3", "?"), "1");
  EXPECT_EQ(SecretPlayerPrefs::GetString(Key::HatIsOpenList, "?"), "{\"Items\":[0,1,1]}");
}

TEST_F(CloudSave, AMissingEmptyOrDamagedSnapshotChangesNothing) {
  struct Case {
    const char* name;
    // nullopt means no file at all, while an empty string writes a file of zero length; both must
    // give "No Data!".
    std::optional<std::string> file;
    const char* message;
  };
  // The damaged files fail at different stages: the first is cut off, the second is valid JSON
  // with a number where text is expected, and the third holds the byte 0xff, which never occurs in
  // UTF-8.
  const Case cases[] = {
      {"never saved", std::nullopt, "No Data!"},
      {"empty", std::string(), "No Data!"},
      {"not JSON", std::string("{\"rubyAmount\":"), "Failed!!"},
      {"a member of another type", std::string("{\"rubyAmount\":7}"), "Failed!!"},
      {"not UTF-8", std::string("{\"rubyAmount\":\"9\xff\"}"), "Failed!!"},
  };
  SignIn();
  // The same signed-in component serves all rounds, so a failed load must also leave it able to
  // take the next request.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // The error_code overload does not throw, and a file that is already absent is no error.
    std::filesystem::remove(Snapshot(), ec);
    if (c.file) { ASSERT_TRUE(engine::WriteTextAtomic(Snapshot(), *c.file)); }
    SecretPlayerPrefs::SetString(Key::RubyAmount, "55");
    connect->LoadFromCloud(true);
    Settle();
    EXPECT_EQ(text->text, c.message);
    EXPECT_EQ(Ruby(), "55");
  }
}

TEST_F(CloudSave, SignedOutAskedGivesNothingSilentDoesNothing) {
  engine::Settings::Override(engine::LocalGamesService::kSignInSetting, false);
  connect->textLogin = engine::GameObject::Create("TextLogin");
  connect->GoogleLogIn();
  Frames(1);
  EXPECT_FALSE(connect->CheckLogin());
  EXPECT_TRUE(connect->textLogin->activeSelf()) << "the sign-in hint shows";
  // A silent save, an asked save and an asked load are tried in turn; none may start a request or
  // raise the cover.
  connect->SaveToCloud(false);
  connect->SaveToCloud(true);
  connect->LoadFromCloud(true);
  EXPECT_FALSE(connect->busy());
  EXPECT_FALSE(cover->activeSelf());
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(Snapshot()));
}

TEST_F(CloudSave, AnUnreachableNetworkFailsTheOpen) {
  // Signing in comes first, so the failure below belongs to opening the snapshot and not to the
  // sign-in.
  SignIn();
  engine::Settings::Override(engine::Device::kNetworkReachableSetting, false);
  connect->SaveToCloud(true);
  Settle();
  EXPECT_EQ(text->text, "Failed!!");
  EXPECT_FALSE(std::filesystem::exists(Snapshot()));
}

TEST_F(CloudSave, OneRequestAtATimeSoALoadNeverBecomesAWrite) {
  SecretPlayerPrefs::SetString(Key::RubyAmount, "300");
  SignIn();
  connect->SaveToCloud(true);
  Settle();
  // The cloud now holds 300 and the device 10. Had the save won over the load, both would end at
  // 10.
  SecretPlayerPrefs::SetString(Key::RubyAmount, "10");

  connect->LoadFromCloud(true);
  connect->SaveToCloud(true);  // refused: the load runs
  Settle();
  EXPECT_EQ(Ruby(), "300") << "the load read the cloud, it did not upload the spent balance";

  // A silent save asked for during a load follows it, with the merged values.
  SecretPlayerPrefs::SetString(Key::RubyAmount, "10");
  connect->LoadFromCloud(false);
  connect->SaveToCloud(false);
  Settle();
  // The first wait may end with the load, so a second one covers the save queued behind it.
  Settle();
  EXPECT_EQ(Ruby(), "300");
  // Reads back what the queued save wrote: 300 shows that it uploaded the merged value and not the
  // 10 set before the load.
  connect->LoadFromCloud(false);
  Settle();
  EXPECT_EQ(Ruby(), "300");
}

TEST_F(CloudSave, TheScreensSignInFirstAndOpenOnlyOnSuccess) {
  engine::LocalGamesService& service = engine::LocalGamesService::Get();
  engine::Settings::Override(engine::LocalGamesService::kSignInSetting, false);
  // Sign-in is refused at first, so the request must leave no screen open; once it is allowed,
  // asking for a screen signs in and then opens it.
  connect->ShowGoogleScore();
  Frames(1);
  EXPECT_EQ(service.screen(), engine::LocalGamesService::Screen::None);
  engine::Settings::Override(engine::LocalGamesService::kSignInSetting, true);
  connect->ShowGoogleAchievement();
  Frames(1);
  EXPECT_EQ(service.screen(), engine::LocalGamesService::Screen::Achievements);
  connect->ShowGoogleScore();
  EXPECT_EQ(service.screen(), engine::LocalGamesService::Screen::Leaderboards) << "signed in: at once";
}

}  // namespace
