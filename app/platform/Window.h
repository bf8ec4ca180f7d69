#pragma once
// The program's window with its OpenGL 3.3 core context.
#include <string>

#include <SDL.h>

namespace dvapp {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  bool Open(const char* title, int width, int height, bool fullscreen, std::string& error);
  void Close();

  SDL_Window* sdl() const { return window_; }
  // The picture's size in pixels; with a high-density display larger than the window's size.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  // Whether swapping waits for the display (otherwise the caller paces the frames).
  bool vsync() const { return vsync_; }
  // The display's refresh rate, 60 when it is not known.
  int refreshRate() const;
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace dvapp
