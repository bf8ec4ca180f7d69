// Scores and achievements by the game's indices, through the local games service.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalGamesService.h"
#include "game/services/Leaderboard.h"
#include "support/Headless.h"

namespace {

using dv::Leaderboard;

class LeaderboardReports : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    board = engine::GameObject::Create("Leaderboard")->AddComponent<Leaderboard>();
    engine::LocalGamesService::Get().SignIn({});
  }
  static engine::LocalGamesService& Service() { return engine::LocalGamesService::Get(); }
  Leaderboard* board = nullptr;
};

// A version of 1 shifts the index by five places into leaderboardList, so index 0 goes to entry 5
// and index 4 to entry 9. The other versions here use the index as it stands: 0/2 goes to entry 2
// and 2/3 to entry 3. Indices -1, 5 with version 1, and 10 with version 0 add no board.
TEST_F(LeaderboardReports, TheVersionPicksTheSetOfBoards) {
  struct Case {
    int version, index;
    int board;  // -1: nothing is posted
  };
  const Case cases[] = {{1, 0, 5}, {1, 4, 9}, {0, 2, 2}, {2, 3, 3}, {1, 5, -1}, {0, -1, -1}, {0, 10, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.index));
    const auto before = Service().Boards().size();
    board->SetLeaderboard(c.version, c.index, 5000);
    if (c.board < 0) {
      EXPECT_EQ(Service().Boards().size(), before);
    } else {
      const auto posted = Service().FindBoard(board->leaderboardList[static_cast<size_t>(c.board)]);
      ASSERT_TRUE(posted);
      EXPECT_EQ(posted->best, 5000);
    }
  }
}

TEST_F(LeaderboardReports, APlayTimeIsCutToWholeSecondsBeforeTheMilliseconds) {
  // The fraction goes before the scaling: 59.9 s becomes 59 and then 59000, where scaling first
  // would give 59900.
  EXPECT_EQ(Leaderboard::Score(59.9), 59000);
  EXPECT_EQ(Leaderboard::Score(0.9), 0);
  // 3,000,000 s give 3,000,000,000 ms, more than a signed 32-bit integer can hold, so the score
  // needs a wider type.
  EXPECT_EQ(Leaderboard::Score(3'000'000.5), 3'000'000'000) << "past 32 bits";
  // The zero score goes first, while board 5 does not exist yet, so a missing board proves that
  // nothing was posted.
  board->SetLeaderboard(1, 0, Leaderboard::Score(0.9));
  EXPECT_FALSE(Service().FindBoard(board->leaderboardList[5])) << "a score of 0 is not posted";
  board->SetLeaderboard(1, 0, Leaderboard::Score(59.9));
  EXPECT_EQ(Service().FindBoard(board->leaderboardList[5])->best, 59000);
}

TEST_F(LeaderboardReports, NothingIsReportedWhileSignedOut) {
  Service().SignOut();
  board->SetAchievement(3);
  board->SetLeaderboard(1, 0, 9000);
  EXPECT_TRUE(Service().Achievements().empty());
  EXPECT_TRUE(Service().Boards().empty());
  Service().SignIn({});
  board->SetAchievement(3);
  board->SetAchievement(3);
  // Index 23 adds no entry, so the single achievement counted below is still number 3.
  board->SetAchievement(23);
  EXPECT_EQ(Service().FindAchievement(board->achieveList[3])->reports, 2) << "the earlier report is not sent again";
  EXPECT_EQ(Service().Achievements().size(), 1u);
}

}  // namespace
