/*
 * Picks the video driver by name through a single VideoSystem call.
 */
#include "QelSDK/src/headless/HeadlessVideo.h"

#include "platform/video/VideoSystem.h"

namespace QelTest {

void UseHeadlessVideo() { Platform::VideoSystem::UseDriver("dummy"); }

}  // namespace QelTest
