/*
 * Checks what a save writes and what follows from it: the slot file, the best day and time, the
 * leaderboard score, the ruby balance, the saving icon and the follow-up call. The tests set the
 * clock and day by hand, call CallSaveGame and compare the deciphered slot file with the
 * preferences and the record in memory. Effects are checked right after the call with no frames
 * between, so they must be complete when it returns; only the icon's closing needs time to pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/json/Json.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/storage/FileIO.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/MessageTextScript.h"
#include "support/GameFixture.h"

namespace {

using dv::SecretPlayerPrefs;
using engine::PlayerPrefs;

class SaveGame : public dvtest::GameFixture {
 protected:
  void TearDown() override {
    // The hook is global. A test that stops early at a failed ASSERT would leave it set and make
    // the saves of later tests fail too.
    engine::SetAtomicWriteHookForTests(nullptr);
    GameFixture::TearDown();
  }
  std::optional<std::string> Bytes(const std::string& name) const {
    std::ifstream in(dataDir() / name, std::ios::binary);
    // A missing file gives no value, which differs from an empty file; tests for a file that must
    // not exist rely on this.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The slot file as the JSON it enciphers.
  engine::OrderedJson SlotJson(const std::string& name) const {
    // A file that cannot be read or deciphered gives an empty JSON value, so the fault shows up in
    // the caller's comparison. Deciphering goes through the manager's instance, so a scene must
    // have created it.
    const std::optional<std::string> bytes = dv::SaveDataMngr::ReadStringFromFile(name);
    if (!bytes) return {};
    const std::optional<std::string> json = dv::SaveDataMngr::instance->GetSecretString(*bytes);
    return json ? engine::OrderedJson::parse(*json) : engine::OrderedJson{};
  }
  // The fallback text tells a key that was never written from one that holds a value.
  static std::string Stored(const std::string& key) { return SecretPlayerPrefs::GetString(key, "(none)"); }
  static bool IconShown() { return Game().saveIcon->activeSelf(); }
};

TEST_F(SaveGame, TheBestDayAndTimeOnlyRiseAndTheLeaderboardGetsWholeSecondsInMilliseconds) {
  struct Case {
    const char* storedDay;
    const char* storedTime;
    const char* day;
    const char* time;
  };
  // Desert, day 12 after 3,000.7 s.
  const Case cases[] = {
      {"9", "2500", "12", "3000"},
      {"20", "4000", "20", "4000"},
      {nullptr, nullptr, "12", "3000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored day ") + (c.storedDay ? c.storedDay : "none"));
    FreshMachine();
    // Earlier records are stored before the scene starts, as they would be on a machine that had
    // already played this level. The last row leaves both out to show that a first record needs
    // nothing to beat.
    if (c.storedDay) SecretPlayerPrefs::SetString("LevelDay1", c.storedDay);
    if (c.storedTime) SecretPlayerPrefs::SetString("LevelTime1", c.storedTime);
    Handover(0, 1);
    Play(1);
    engine::LocalGamesService::Get().SignIn(nullptr);
    Frames(1, kFrame);
    Game().dayCount = 12;
    Clock().curTime = 3000.7;
    bool followedUp = false;
    Game().CallSaveGame([&] { followedUp = true; });

    EXPECT_TRUE(followedUp);
    EXPECT_EQ(Stored("LevelDay1"), c.day);
    EXPECT_EQ(Stored("LevelTime1"), c.time);
    const auto board = engine::LocalGamesService::Get().FindBoard("dv_leaderboard_06");
    ASSERT_TRUE(board) << "a started normal game posts to the level's version-1 board";
    // 3,000.7 s is cut to 3,000 whole seconds and multiplied by 1,000. The board gets this game's
    // time even in the row whose stored best of 4,000 is kept, while the slot file keeps the
    // fraction.
    EXPECT_EQ(board->best, 3000000);
    EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 1);
    const engine::OrderedJson saved = SlotJson("DVSave1.txt");
    EXPECT_EQ(saved["saved"], true);
    EXPECT_EQ(saved["modeType"], 0);
    EXPECT_EQ(saved["levelIndex"], 1);
    EXPECT_EQ(saved["dayCount"], 12);
    EXPECT_FLOAT_EQ(saved["time"].get<float>(), 3000.7f);
  }
}

TEST_F(SaveGame, AGameSavedInItsFirstSecondIsSavedBeforeItsFirstMorning) {
  Handover(0, 0);
  Play(0);
  Clock().curTime = 0.6;
  Game().CallSaveGame([] {});
  // Day 0 in the file means that the first morning is still to come, although the running game
  // already counts day 1. The best day is taken from the running game, not from the file.
  EXPECT_EQ(SlotJson("DVSave0.txt")["dayCount"], 0);
  EXPECT_EQ(Game().dayCount, 1);
  EXPECT_EQ(Stored("LevelDay0"), "1") << "the best day is the game's own";
}

TEST_F(SaveGame, ACustomGameWritesOnlyItsOwnFileAndNoRecords) {
  Handover(2, 0);
  Play(0);
  engine::LocalGamesService::Get().SignIn(nullptr);
  Clock().curTime = 500;
  Game().dayCount = 3;
  Game().CallSaveGame([] {});
  EXPECT_TRUE(Bytes("DVCustom0.txt"));
  EXPECT_FALSE(Bytes("DVSave0.txt"));
  // 3 marks a custom game to continue, where a normal one leaves 1.
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 3);
  // Day 3 and 500 s would beat empty records, so their absence shows that a custom game skips
  // them.
  EXPECT_EQ(Stored("LevelDay0"), "(none)");
  EXPECT_EQ(Stored("LevelTime0"), "(none)");
  EXPECT_FALSE(engine::LocalGamesService::Get().FindBoard("dv_leaderboard_05"));
  EXPECT_EQ(SlotJson("DVCustom0.txt")["modeType"], 1);
}

TEST_F(SaveGame, TheFollowUpRunsAfterTheWriteWhileTheIndicatorShowsWhichClosesAfter1Point8Seconds) {
  Handover(0, 0);
  Play(0);
  Game().secretRuby.Set(17);
  ASSERT_FALSE(IconShown());
  bool written = false, shown = false;
  // Both facts are noted inside the follow-up, because checks made after the call could not tell
  // whether the file and the icon came before it.
  Game().CallSaveGame([&] {
    written = Bytes("DVSave0.txt").has_value();
    shown = IconShown();
  });
  EXPECT_TRUE(written);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Stored("RubyAmount"), "17") << "every save stores the ruby balance";
  // The two waits enclose the 1.8 s: the icon is still there at 1.75 s and gone at 2 s.
  PlaySeconds(1.75f);
  EXPECT_TRUE(IconShown());
  PlaySeconds(0.25f);
  EXPECT_FALSE(IconShown());
}

TEST_F(SaveGame, AFailedWriteIsShownKeepsTheLastGoodFileAndTheRestOfTheSaveStillRuns) {
  Handover(0, 0);
  Play(0);
  Clock().curTime = 100;
  Game().CallSaveGame([] {});
  const std::optional<std::string> good = Bytes("DVSave0.txt");
  ASSERT_TRUE(good);
  // Set away from 1 so that the 1 expected at the end must come from the save whose file write
  // fails.
  PlayerPrefs::SetInt("LoadLevel", 0);

  // Deleting the temporary file before it can take the slot file's place makes the write fail,
  // while the slot file itself is not touched.
  engine::SetAtomicWriteHookForTests([](const std::filesystem::path& temporary) { std::filesystem::remove(temporary); });
  Game().dayCount = 4;
  // Day and time are both higher than at the good save, so the records have to rise even though
  // the file stays behind.
  Clock().curTime = 1400;
  bool followedUp = false;
  Game().CallSaveGame([&] { followedUp = true; });
  engine::SetAtomicWriteHookForTests(nullptr);

  EXPECT_TRUE(followedUp);
  EXPECT_EQ(Bytes("DVSave0.txt"), good);
  int shown = 0;
  for (const dv::MessageTextScript* line : dv::MessageMngr::instance->messageScript) {
    // The list may hold empty entries and hidden lines; only a line on screen counts, and exactly
    // one is expected.
    if (!line || !line->gameObject().activeSelf()) continue;
    ++shown;
    EXPECT_EQ(line->message->text, "Not saved, File storage error!");
    EXPECT_EQ(line->imageTr->sizeDelta().x, 50);
  }
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Game().REFSaveData->saved) << "the record in memory is marked saved";
  EXPECT_EQ(Stored("LevelDay0"), "4");
  EXPECT_EQ(Stored("LevelTime0"), "1400");
  EXPECT_EQ(PlayerPrefs::GetInt("LoadLevel", -1), 1);
}

TEST_F(SaveGame, AContinuedGameSavesAgainWhatItWasSavedWith) {
  // A Forest day: the first morning saves it.
  Handover(0, 0, 2, 5, 3);
  Play(0);
  KeepPlayerUnharmed();
  // Coins are earned before the morning so that the save carries a value a new game would not have
  // by itself.
  Game().UpdateCoinAmount(320);
  PlayUntil(341);
  // The file is read before the second run overwrites it. Both copies can be changed because the
  // time is taken out of them later.
  engine::OrderedJson first = SlotJson("DVSave0.txt");
  ASSERT_EQ(first["dayCount"], 2);

  NewRun();
  Handover(1, 0);
  Play(0);
  EXPECT_EQ(Game().dayCount, 2);
  EXPECT_EQ(Game().secretCoin.GetInt(), 320);
  Game().CallSaveGame([] {});
  engine::OrderedJson second = SlotJson("DVSave0.txt");
  // The continued game has already run a little when it saves, so its time must be higher. With
  // the time removed, the rest is compared as text, so a lost, changed or reordered field shows.
  EXPECT_GT(second["time"].get<float>(), first["time"].get<float>());
  first.erase("time");
  second.erase("time");
  EXPECT_EQ(second.dump(), first.dump());
}

}  // namespace
