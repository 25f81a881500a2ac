/*
 * Translates between SDL 1.2 events and the game's ShellEvent in both directions. Poll and Wait
 * renew the host input settings, take one SDL event and pass it through Translate; Push builds the
 * SDL event that Translate will later turn back into the same kind. The wish to ignore host input
 * lives in a file-level flag, so it outlasts a restart of the video system, while the reading and
 * pushing calls fail as long as that system is down.
 */
#include "platform/shell/ShellEvents.h"

#include <SDL.h>

#include "platform/video/VideoSystem.h"

namespace Platform {
namespace {

bool Running() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool gIgnoreHostInput = false;

// SDL runs its filter on the events that the host sends, never on pushed ones.
int DropHostInput(const SDL_Event* event) {
  // SDL 1.2 drops an event when its filter returns 0 and queues it when the filter returns 1.
  switch (event->type) {
    case SDL_ACTIVEEVENT:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return 0;
    default:
      return 1;
  }
}

// The video system's start clears the filter and the translation of key
// presses into characters: both are set again before reading.
void ApplyHostInputSettings() {
  SDL_EnableUNICODE(1);
  // Compares the wanted state with the installed filter and leaves when they agree, since classic
  // SDL 1.2 throws away the waiting events whenever a filter is set. A filter other than this one
  // also stays in place while host input is not ignored.
  if (gIgnoreHostInput == (SDL_GetEventFilter() == &DropHostInput)) return;
  SDL_SetEventFilter(gIgnoreHostInput ? &DropHostInput : nullptr);
}

ShellEvent Translate(const SDL_Event& event) {
  ShellEvent out;
  switch (event.type) {
    case SDL_ACTIVEEVENT:
      // The state is a set of flags, and input focus is tested first: an event that carries both
      // focus and restoring counts as an activation. Becoming an icon or a change of mouse focus
      // alone ends up as kOther.
      if (event.active.state & SDL_APPINPUTFOCUS) {
        out.type = ShellEvent::Type::kActivate;
        out.gain = event.active.gain != 0;
      } else if ((event.active.state & SDL_APPACTIVE) && event.active.gain) {
        // Restored from an icon: what it showed must be drawn again.
        out.type = ShellEvent::Type::kExpose;
      } else {
        out.type = ShellEvent::Type::kOther;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = event.type == SDL_KEYDOWN ? ShellEvent::Type::kKeyDown : ShellEvent::Type::kKeyUp;
      out.key = static_cast<int>(event.key.keysym.sym);
      // SDL 1.2 fills in the character for presses only, so a release keeps 0.
      if (event.type == SDL_KEYDOWN) out.character = event.key.keysym.unicode;
      out.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      out.numLock = (event.key.keysym.mod & KMOD_NUM) != 0;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? ShellEvent::Type::kMouseDown : ShellEvent::Type::kMouseUp;
      out.button = event.button.button;
      out.x = event.button.x;
      out.y = event.button.y;
      break;
    case SDL_MOUSEMOTION:
      out.type = ShellEvent::Type::kMouseMotion;
      out.x = event.motion.x;
      out.y = event.motion.y;
      break;
    case SDL_QUIT:
      out.type = ShellEvent::Type::kQuit;
      break;
    case SDL_VIDEORESIZE:
      out.type = ShellEvent::Type::kResize;
      out.x = event.resize.w;
      out.y = event.resize.h;
      break;
    case SDL_VIDEOEXPOSE:
      out.type = ShellEvent::Type::kExpose;
      break;
    default:
      out.type = ShellEvent::Type::kOther;
      break;
  }
  return out;
}

}  // namespace

bool ShellEvents::Poll(ShellEvent& out) {
  if (!Running()) return false;
  ApplyHostInputSettings();
  SDL_Event event;
  // An event the game has no use for still returns true, as kOther, so a false result reliably
  // ends a loop that drains the queue.
  if (SDL_PollEvent(&event) != 1) return false;
  out = Translate(event);
  return true;
}

bool ShellEvents::Wait(ShellEvent& out) {
  if (!Running()) return false;
  ApplyHostInputSettings();
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 1) return false;
  out = Translate(event);
  return true;
}

bool ShellEvents::Push(const ShellEvent& in) {
  if (!Running()) return false;
  SDL_Event event{};
  switch (in.type) {
    case ShellEvent::Type::kActivate:
      event.type = SDL_ACTIVEEVENT;
      event.active.gain = in.gain ? 1 : 0;
      // Translate reports kActivate for the input focus flag only, so the pushed event must carry
      // it.
      event.active.state = SDL_APPINPUTFOCUS;
      break;
    case ShellEvent::Type::kKeyDown:
    case ShellEvent::Type::kKeyUp:
      event.type = in.type == ShellEvent::Type::kKeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = in.type == ShellEvent::Type::kKeyDown ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = static_cast<SDLKey>(in.key);
      // SDL 1.2 carries characters of the basic plane only.
      event.key.keysym.unicode = static_cast<Uint16>(in.character > 0 && in.character <= 0xFFFF ? in.character : 0);
      // Left Alt stands for either Alt key, since Translate tests both with KMOD_ALT.
      event.key.keysym.mod =
          static_cast<SDLMod>((in.alt ? KMOD_LALT : KMOD_NONE) | (in.numLock ? KMOD_NUM : KMOD_NONE));
      break;
    case ShellEvent::Type::kMouseDown:
    case ShellEvent::Type::kMouseUp:
      // The pointer moves before the button event is queued, so code that reads the mouse position
      // instead of the event finds the same point.
      WarpMouse(in.x, in.y);
      event.type = in.type == ShellEvent::Type::kMouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.button = static_cast<Uint8>(in.button);
      event.button.state = in.type == ShellEvent::Type::kMouseDown ? SDL_PRESSED : SDL_RELEASED;
      // The SDL fields are unsigned 16-bit numbers: without the clamp, -1 would arrive as 65535.
      event.button.x = static_cast<Uint16>(in.x < 0 ? 0 : in.x);
      event.button.y = static_cast<Uint16>(in.y < 0 ? 0 : in.y);
      break;
    case ShellEvent::Type::kMouseMotion:
      // Motion queues no event here; moving the pointer is the whole effect.
      WarpMouse(in.x, in.y);
      return true;
    case ShellEvent::Type::kQuit:
      event.type = SDL_QUIT;
      break;
    case ShellEvent::Type::kResize:
      if (in.x <= 0 || in.y <= 0) return false;
      event.type = SDL_VIDEORESIZE;
      event.resize.w = in.x;
      event.resize.h = in.y;
      break;
    case ShellEvent::Type::kExpose:
      event.type = SDL_VIDEOEXPOSE;
      break;
    default:
      return false;
  }
  // SDL_PushEvent copies the event into the queue, so the local variable may go; it answers -1
  // when the queue is full.
  return SDL_PushEvent(&event) == 0;
}

void ShellEvents::WarpMouse(int x, int y) { VideoSystem::WarpMouse(x, y); }

void ShellEvents::IgnoreMouseMotion(bool ignore) {
  if (!Running()) return;
  SDL_EventState(SDL_MOUSEMOTION, ignore ? SDL_IGNORE : SDL_ENABLE);
}

void ShellEvents::IgnoreHostInput(bool ignore) {
  // The wish is stored even while video is down, and the next Poll or Wait applies it.
  gIgnoreHostInput = ignore;
  if (Running()) ApplyHostInputSettings();
}

}  // namespace Platform
