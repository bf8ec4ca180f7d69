#pragma once
// The lobby's settings logic: the language (the device's own on the first run),
// the music, effect and vibration switches, and the stored choices the game reads
// too. A change is stored only when the window closes. It sits on the lobby's
// object tagged "Button_Action"; rebuilt with every lobby visit.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace dv {

class SettingWindow : public engine::Behaviour {
 public:
  static constexpr int kLanguageCount = 11;
  // Each language's name on its button, written in that language, by language index.
  static constexpr std::array<const char*, kLanguageCount> kLanguageNames = {
      "English", "한국어", "日本語", "简体中文", "繁體中文", "Português", "Русский", "Türkçe", "Español", "ไทย", "Français"};

  // One highlight behind each language button, by language index.
  std::vector<engine::Ref<engine::Image>> languageBack;
  engine::Ref<engine::Image> offMusicImage, offFXSoundImage, offVibrateImage;

  void Start() override;

  void SetLanguage(int index);
  void LanguageClick(int index);
  // The music as stored ("OnMusic", on unless stored 0), at the moment the lobby's
  // entrance chooses.
  void FirstSetMusic();
  void MusicButtonClick();
  void FXSoundButtonClick();
  void VibrateButtonClick();
  // Puts the language into the lobby, then stores it and the sound player's switches.
  void SaveSetting();

  // The language index of a system language name; nothing gives 4 (the player
  // chooses Traditional Chinese by hand).
  static int SystemLanguageIndex(std::string_view name);
  // "Language" as stored, -1 while none is; any other value outside the table reads as 0.
  static int StoredLanguage();
};

}  // namespace dv
