#pragma once
// The lobby's settings, information, manual, continue and custom-game windows, with
// the buttons that open them: what a layout editor would keep as scene data.
#include "engine/core/Transform.h"

namespace dv {

class CustomModeSettingMngr;
class LobbyManager;
class SettingWindow;

void BuildSettingWindow(LobbyManager& lobby, SettingWindow& settings, engine::Transform& canvas,
                        engine::Transform& buttons);
// The information window (with the help site), the manual and the quit button.
void BuildInfoWindows(LobbyManager& lobby, engine::Transform& canvas, engine::Transform& buttons);
void BuildLoadGameWindow(LobbyManager& lobby, engine::Transform& canvas, engine::Transform& buttons);
CustomModeSettingMngr* BuildCustomGameWindow(LobbyManager& lobby, engine::Transform& canvas, engine::Transform& buttons);
// The custom game's two confirms of the lobby's save-overwrite warning.
void BindCustomGameConfirms(LobbyManager& lobby, CustomModeSettingMngr& customMngr);

}  // namespace dv
