#pragma once
// The desktop's answers to the game's device links: a link opens with SDL's URL
// opener (the system's browser or mail program, never through a shell), a share
// copies its subject and text to the clipboard and says so for a few seconds, and
// a vibration rumbles the first haptic device SDL finds.
namespace dvapp {

class DeviceLinks {
 public:
  // Installs the answers; call once SDL's video is up.
  void Open();
  void Close();
  // The share's note over the frame, while it lasts.
  void Frame(int width, int height, float realSeconds);

 private:
  void* haptic_ = nullptr;
};

}  // namespace dvapp
