#pragma once
// The lobby's link to the games service: sign-in, the service's achievement and
// leaderboard screens, and one cloud copy of the player's progress as a single
// saved game. Rebuilt with every lobby visit: a new one becomes `instance` when
// the previous lobby's has gone with its scene.
//
// One save or load runs at a time, each step carrying what it is for, so a load
// never turns into a write nor a write into a load. A silent save asked for
// while another request runs is made after it.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/save/CloudSaveData.h"

namespace dv {

class GoogleConnect : public engine::Behaviour {
 public:
  static inline GoogleConnect* instance = nullptr;
  static inline const std::string saveName = "DV_SaveData";

  enum Message { kSaving = 0, kLoading = 1, kSucceed = 2, kFailed = 3, kNoData = 4 };

  engine::Ref<engine::GameObject> textLogin;
  bool saving = false;
  CloudSaveData cloudSaveData;
  std::string saveString;
  engine::Ref<engine::GameObject> blackScreen;
  engine::Ref<engine::GameObject> loadingBar;
  std::array<std::string, 5> messageList;
  engine::Ref<engine::Text> messageText;

  void Awake() override;

  void GoogleLogIn();
  void GoogleLogInCheck();
  void ShowGoogleScore();
  void ShowGoogleAchievement();
  bool CheckLogin() const;

  void SaveToCloud(bool showUI);
  void LoadFromCloud(bool showUI);

  void ShowBlackScreen(int index);
  engine::Routine CloseBlackScreen(int index);

  // A request is on its way.
  bool busy() const { return busy_; }

 private:
  void Open(bool forSaving, bool showUI);
  void SavedGameOpened(bool opened, const std::string& name, bool forSaving);
  void SavedGameWritten(bool written);
  void SavedGameLoaded(bool read, const std::string& bytes);
  void ProcessCloudData(const std::string& bytes);
  void MergeWith(const std::string& text);
  void End(int message);
  bool CoverShowing() const;
  void SignInThen(void (GoogleConnect::*screen)());
  void OpenScoreScreen();
  void OpenAchievementScreen();
  void PlayErrorSound();
  void MergeIntoLobby(std::function<void()> then);

  bool busy_ = false;
  bool pendingSilentSave_ = false;
};

}  // namespace dv
