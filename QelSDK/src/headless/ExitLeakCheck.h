#pragma once
// The leak check that the sanitizer build runs when a test process ends.
//
// It stops every thread of the process to scan their stacks. Processes that
// opened the OpenGL driver or the dialog toolkit still have the threads those
// libraries started (Mesa's rasterisers, GLib's workers), which may be ending
// at that very moment; the scan then fails now and then with a fatal error of
// its own, although every test passed. Such processes skip the exit check;
// every other test process keeps it.

namespace QelTest {

// From now on this process ends without the leak check (no effect outside the
// sanitizer build).
void SkipLeakCheckAtExit();

}  // namespace QelTest
