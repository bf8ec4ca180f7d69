/*
 * Dresses the lobby for the level stored last. BackGroundSetting records that level in
 * curLevelIndex and swaps entry 0 of the terrain and object lists for the level's own entry. The
 * light and animal methods read the same index later, so until it has run they work with entry 0.
 */
#include "game/frontend/LobbyBGSetting.h"

#include "engine/render/Lighting.h"
#include "game/core/BalanceMngr.h"
#include "game/frontend/LobbyManager.h"

namespace dv {
namespace {

void ShowEntry(const std::vector<engine::Ref<engine::GameObject>>& list, size_t entry, bool shown) {
  if (entry < list.size()) SetShown(list[entry], shown);
}

}  // namespace

size_t LobbyBGSetting::Entry() const {
  return curLevelIndex >= 1 && curLevelIndex <= 3 ? static_cast<size_t>(curLevelIndex) : 0;
}

void LobbyBGSetting::BackGroundSetting() {
  // A stored level outside the five shows the Forest's backdrop.
  curLevelIndex = BalanceMngr::StoredLevel();
  const size_t entry = Entry();
  // Entry 0 ends here with nothing touched, so the objects, sky and light keep the state the scene
  // gave them. A stored level of 2 goes on and uses entry 2.
  if (entry == 0) return;
  ShowEntry(backTerrainList, entry, true);
  ShowEntry(backTerrainList, 0, false);
  ShowEntry(backObjectList, 0, false);
  ShowEntry(backObjectList, entry, true);
  if (engine::Renderer* sky = skyRenderer.Get(); sky && entry < skySpriteColorList.size())
    sky->material().color = skySpriteColorList[entry];
  ChangeLobbyLightColor(true);
}

void LobbyBGSetting::ChangeLobbyLightColor(bool bgLight) {
  const size_t entry = Entry();
  if (!bgLight) engine::RenderSettings::ambientLight = engine::Color::white;
  else if (entry < lightColorList.size()) engine::RenderSettings::ambientLight = lightColorList[entry];
}

void LobbyBGSetting::ShowBackGroundAnimal() { ShowEntry(backAnimalList, Entry(), true); }

}  // namespace dv
