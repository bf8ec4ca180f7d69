/*
 * Open gives the engine three callbacks for links, shares and vibration. The share callback draws
 * nothing itself: it fills a note and a countdown kept at file level, and Frame draws that note
 * until the time is spent.
 */
#include "app/platform/DeviceLinks.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Links.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Overlay.h"

namespace dvapp {
namespace {

constexpr float kNoteSeconds = 3.0f;
std::string g_note;
float g_noteLeft = 0;

}  // namespace

void DeviceLinks::Open() {
  engine::Links::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
  engine::Links::SetSheet([](const engine::Links::Share& share) {
    const std::string text = share.subject + "\n" + share.text;
    // A refused clipboard still shows the shared text, but without saying that it was copied.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      engine::Log::Warning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
      g_note = share.title + ": " + share.text;
    } else {
      g_note = share.title + ": copied to the clipboard - " + share.text;
    }
    g_noteLeft = kNoteSeconds;
  });
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
      haptic_ = haptic;
    } else if (haptic) {
      // A device that opens but cannot rumble is closed at once, so haptic_ stays null and a
      // vibration does nothing.
      SDL_HapticClose(haptic);
    }
  }
  SDL_Haptic* haptic = static_cast<SDL_Haptic*>(haptic_);
  engine::Vibration::SetRumble([haptic] {
    if (haptic) SDL_HapticRumblePlay(haptic, 0.6f, 250);
  });
}

void DeviceLinks::Close() {
  engine::Links::SetOpener({});
  engine::Links::SetSheet({});
  engine::Vibration::SetRumble({});
  // The rumble callback holds this pointer, so it is cleared above before the device is closed.
  if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
  haptic_ = nullptr;
}

void DeviceLinks::Frame(int width, int height, float realSeconds) {
  if (g_noteLeft <= 0) return;
  g_noteLeft -= realSeconds;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  engine::Overlay::Label({w * 0.1f, h * 0.85f, w * 0.8f, h * 0.08f}, g_note, 22, engine::Color(1, 1, 0.8f),
                         engine::TextAnchor::MiddleCenter);
}

}  // namespace dvapp
