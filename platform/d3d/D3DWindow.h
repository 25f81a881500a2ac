#pragma once
// The game's window on the Direct3D-shaped path: the one window of the host's
// video system, which becomes an OpenGL window when a device is made for it.
// At most one exists at a time; it is named by a handle (never 0) that devices
// are given as their focus and device window.

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class D3DWindow {
 public:
  // Starts the video system for OpenGL and sets the window's caption; null
  // when the video system cannot do OpenGL or a window exists already.
  static std::unique_ptr<D3DWindow> Create(const std::string& title, int clientWidth, int clientHeight);
  // The live window of that handle, or null.
  static D3DWindow* FromHandle(std::intptr_t handle);
  ~D3DWindow();
  D3DWindow(const D3DWindow&) = delete;
  D3DWindow& operator=(const D3DWindow&) = delete;

  std::intptr_t GetHandle() const { return handle_; }
  int GetClientWidth() const { return clientWidth_; }
  int GetClientHeight() const { return clientHeight_; }
  const std::string& GetTitle() const { return title_; }

 private:
  D3DWindow(std::intptr_t handle, const std::string& title, int clientWidth, int clientHeight);

  std::intptr_t handle_;
  std::string title_;
  int clientWidth_;
  int clientHeight_;
};

}  // namespace Platform
