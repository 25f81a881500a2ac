/*
 * Selects the video driver named "dummy" through the platform's video system.
 */
#include "HeadlessVideo.h"

#include "VideoSystem.h"

namespace QelTest {

void UseHeadlessVideo() { Platform::VideoSystem::UseDriver("dummy"); }

}  // namespace QelTest
