/*
 * Signs the player in and carries one JSON snapshot of progress to and from the games service. A
 * save or load passes the sign-in and busy checks, opens the saved game, commits or reads it, and
 * finishes in End, which closes the cover and starts a waiting silent save. Service answers come
 * through callbacks that hold a Ref and do nothing once this object is gone. A loaded snapshot
 * goes into the record, then the player preferences, then the lobby.
 */
#include "game/services/GoogleConnect.h"

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/json/Json.h"
#include "engine/platform/GamesService.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"

namespace dv {
namespace {

engine::GamesService& Service() { return engine::GamesService::Current(); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void GoogleConnect::Awake() {
  if (!instance) BindInstance(instance);
  // The order follows the Message enum, whose values index this list: kNoData is 4 and picks "No
  // Data!".
  messageList = {"Saving...", "Loading...", "Succeed", "Failed!!", "No Data!"};
  cloudSaveData.UpdateData();
}

void GoogleConnect::GoogleLogIn() {
  engine::Ref<GoogleConnect> self(this);
  Service().SignIn([self](bool signedIn) {
    if (self) Show(self->textLogin, !signedIn);
  });
}

void GoogleConnect::GoogleLogInCheck() { Show(textLogin, !CheckLogin()); }

bool GoogleConnect::CheckLogin() const { return Service().IsSignedIn(); }

// Opens `screen` at once for a signed-in player; otherwise a sign-in runs first and the screen
// follows only when it succeeds, while a failed one shows textLogin.
void GoogleConnect::SignInThen(void (GoogleConnect::*screen)()) {
  if (CheckLogin()) {
    (this->*screen)();
    return;
  }
  engine::Ref<GoogleConnect> self(this);
  Service().SignIn([self, screen](bool signedIn) {
    if (!self) return;
    Show(self->textLogin, !signedIn);
    if (signedIn) (self.Get()->*screen)();
  });
}

void GoogleConnect::OpenScoreScreen() { Service().ShowLeaderboardUI(); }
void GoogleConnect::OpenAchievementScreen() { Service().ShowAchievementsUI(); }
void GoogleConnect::ShowGoogleScore() { SignInThen(&GoogleConnect::OpenScoreScreen); }
void GoogleConnect::ShowGoogleAchievement() { SignInThen(&GoogleConnect::OpenAchievementScreen); }

void GoogleConnect::SaveToCloud(bool showUI) {
  if (!CheckLogin()) {
    if (showUI) PlayErrorSound();
    return;
  }
  if (busy_) {
    // The silent save after a change must not be lost: it follows the running request.
    if (showUI) {
      PlayErrorSound();
    } else {
      // A flag is enough, not a count: three silent saves asked for during one request become one,
      // and the text is built anew when that save starts.
      pendingSilentSave_ = true;
    }
    return;
  }
  if (showUI) ShowBlackScreen(kSaving);
  cloudSaveData.UpdateData();
  saveString = engine::ToJson(cloudSaveData);
  Open(true, showUI);
}

void GoogleConnect::LoadFromCloud(bool showUI) {
  if (!CheckLogin()) {
    if (showUI) PlayErrorSound();
    return;
  }
  if (busy_) {
    if (showUI) PlayErrorSound();
    return;
  }
  if (showUI) ShowBlackScreen(kLoading);
  Open(false, showUI);
}

void GoogleConnect::Open(bool forSaving, bool /*showUI*/) {
  // Set before the service is called: an answer given at once would run End first, and setting the
  // flag afterwards would leave it on for good.
  busy_ = true;
  saving = forSaving;
  engine::Ref<GoogleConnect> self(this);
  Service().OpenSavedGame(saveName, [self, forSaving](bool opened, engine::GamesService::SavedGame game) {
    if (self) self->SavedGameOpened(opened, game.name, forSaving);
  });
}

void GoogleConnect::SavedGameOpened(bool opened, const std::string& name, bool forSaving) {
  if (!opened) {
    End(kFailed);
    return;
  }
  engine::Ref<GoogleConnect> self(this);
  if (forSaving) {
    Service().CommitSavedGame({name}, saveString, [self](bool written) {
      if (self) self->SavedGameWritten(written);
    });
  } else {
    Service().ReadSavedGame({name}, [self](bool read, std::string bytes) {
      if (self) self->SavedGameLoaded(read, bytes);
    });
  }
}

void GoogleConnect::SavedGameWritten(bool written) { End(written ? kSucceed : kFailed); }

void GoogleConnect::SavedGameLoaded(bool read, const std::string& bytes) {
  if (!read) {
    End(kFailed);
    return;
  }
  ProcessCloudData(bytes);
}

void GoogleConnect::ProcessCloudData(const std::string& bytes) {
  if (bytes.empty()) {
    End(kNoData);
    return;
  }
  // Bytes that are not UTF-8 are not a snapshot this game wrote.
  if (engine::Utf8DecodeLossy(bytes) != bytes) {
    engine::Log::Warning("cloud save: the snapshot is not UTF-8 text; nothing is loaded");
    End(kFailed);
    return;
  }
  MergeWith(bytes);
}

void GoogleConnect::MergeWith(const std::string& text) {
  if (text.empty()) {
    End(kNoData);
    return;
  }
  // Parsed into a copy, so text that fails halfway leaves cloudSaveData and saveString as they
  // were.
  CloudSaveData merged = cloudSaveData;
  if (!engine::FromJsonOverwrite(text, merged)) {
    engine::Log::Warning("cloud save: the snapshot is not the record's JSON; nothing is loaded");
    End(kFailed);
    return;
  }
  saveString = text;
  cloudSaveData = std::move(merged);
  engine::Ref<GoogleConnect> self(this);
  // The preferences come first because the lobby merges from them. busy_ stays set until both
  // steps have called back, so a silent save asked for meanwhile waits for End.
  cloudSaveData.UpdatePlayerPrefs([self] {
    if (!self) return;
    self->MergeIntoLobby([self] {
      if (self) self->End(kSucceed);
    });
  });
}

void GoogleConnect::End(int message) {
  busy_ = false;
  if (CoverShowing()) StartRoutine("CloseBlackScreen", CloseBlackScreen(message));
  // busy_ is already clear here, or SaveToCloud would only queue itself again. The pending flag is
  // cleared before the call so that a save that ends at once does not start another.
  if (pendingSilentSave_) {
    pendingSilentSave_ = false;
    SaveToCloud(false);
  }
}

bool GoogleConnect::CoverShowing() const { return blackScreen.IsShown(); }

void GoogleConnect::ShowBlackScreen(int index) {
  // The cover of an earlier request must not close over this one.
  StopRoutine("CloseBlackScreen");
  if (engine::Text* t = messageText.Get()) t->text = messageList[static_cast<size_t>(index)];
  Show(blackScreen, true);
  Show(loadingBar, true);
}

engine::Routine GoogleConnect::CloseBlackScreen(int index) {
  if (engine::Text* t = messageText.Get()) t->text = messageList[static_cast<size_t>(index)];
  Show(loadingBar, false);
  co_await engine::Seconds{1};
  Show(blackScreen, false);
}

void GoogleConnect::PlayErrorSound() {
  if (LobbyManager::instance && LobbyManager::instance->soundMngr) LobbyManager::instance->soundMngr->ErrorSound();
}

// Without a lobby `then` runs at once; were it dropped, End would not run and busy_ would refuse
// later requests.
void GoogleConnect::MergeIntoLobby(std::function<void()> then) {
  if (LobbyManager::instance) {
    LobbyManager::instance->MergeDataFromPlayerPrefs(std::move(then));
  } else {
    then();
  }
}

}  // namespace dv
