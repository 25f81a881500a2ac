/*
 * Keeps at most one window at a time and finds it again by a numeric handle. The caller of Create
 * owns the window; gWindow only points to it and is cleared by the destructor.
 */
#include "platform/d3d/D3DWindow.h"

#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

D3DWindow* gWindow = nullptr;
std::intptr_t gLastHandle = 0;

}  // namespace

D3DWindow::D3DWindow(std::intptr_t handle, const std::string& title, int clientWidth, int clientHeight)
    : handle_(handle), title_(title), clientWidth_(clientWidth), clientHeight_(clientHeight) {}

std::unique_ptr<D3DWindow> D3DWindow::Create(const std::string& title, int clientWidth, int clientHeight) {
  if (gWindow || clientWidth <= 0 || clientHeight <= 0) return nullptr;
  // Comes after the argument checks, so a refused call acquires nothing; the destructor's Release
  // pairs with this call.
  if (!VideoSystem::AcquireForOpenGL()) return nullptr;
  std::unique_ptr<D3DWindow> window(new D3DWindow(++gLastHandle, title, clientWidth, clientHeight));
  VideoSystem::SetCaption(title.c_str());
  gWindow = window.get();
  return window;
}

D3DWindow* D3DWindow::FromHandle(std::intptr_t handle) {
  // Handles count up from 1, so the handle of a destroyed window does not match a later one.
  return gWindow && handle != 0 && gWindow->handle_ == handle ? gWindow : nullptr;
}

D3DWindow::~D3DWindow() {
  if (gWindow == this) gWindow = nullptr;
  VideoSystem::Release();
}

}  // namespace Platform
