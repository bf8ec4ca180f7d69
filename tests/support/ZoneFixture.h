#pragma once
// Games that go into the side zones: the cave entry rock placed and opened, the
// player walked through a portal, the zone's state read back.
#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/UIMngr.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/CaveMngr.h"
#include "game/world/EventZonePortal.h"
#include "game/world/FeverMngr.h"
#include "game/world/FeverTimer.h"
#include "support/CreatureFixture.h"

namespace dvtest {

class ZoneFixture : public CreatureFixture {
 protected:
  using CreatureFixture::Shown;
  using FieldFixture::Shown;
  static dv::CaveMngr& Cave() { return *DV().caveMngr; }
  static dv::FeverMngr& Fever() { return *DV().feverMngr; }
  static dv::GameMngr::Zone Zone() { return Game().curZone; }

  // A game whose player is up and unharmed, with the events it logs from now on.
  static void ReadyGame(int level = 0) {
    NewGame(level);
    KeepPlayerUnharmed();
    KeepPlayerFed();
    engine::LocalAnalytics::Get().ClearEvents();
    engine::Audio::Recorder().Clear();
  }

  // A closed entry rock placed at the field's edge, as a fifth morning would.
  static dv::CaveEntryRock& PlaceRock() {
    dv::NaturalMngr& field = Field();
    const int chance = field.caveSpawnPer;
    field.caveSpawnPer = 101;
    field.SpawnCaveEntryRock();
    field.caveSpawnPer = chance;
    return *field.caveEntryRock;
  }
  // The rock broken open, as a drill's last blow does.
  static dv::CaveEntryRock& OpenRock() {
    dv::CaveEntryRock& rock = PlaceRock();
    Field().CallOpenCaveEntry(rock.transform().position());
    return rock;
  }
  static dv::EventZonePortal& Entrance(dv::CaveEntryRock& rock) {
    return *rock.entryEffect->GetComponent<dv::EventZonePortal>();
  }
  // Into the cave through an opened rock's entrance.
  static dv::CaveEntryRock& EnterCave() {
    dv::CaveEntryRock& rock = OpenRock();
    Entrance(rock).IntoTheWormhole();
    return rock;
  }

  static int Events(const std::string& name) {
    const auto& events = engine::LocalAnalytics::Get().events();
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }
  static int Plays(const char* clip) { return engine::Audio::Recorder().PlayCount(clip); }
  static bool CameraButtonShown() {
    const engine::GameObject* button = dv::UIMngr::instance->cameraAngleButton.Get();
    return button && button->activeSelf();
  }
  // The line the speech bubble shows now, or -1.
  static int SpokenLine() {
    const dv::SpeechBubble& speech = *dv::SpeechBubble::instance;
    if (!speech.speechBubble.IsShown() || !speech.speechText) return -1;
    for (const dv::SpeechInfo& row : speech.totalSpeechInfo)
      if (row.message == speech.speechText->text) return row.ID;
    return -1;
  }
  static float Distance2D(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
  }
};

}  // namespace dvtest
