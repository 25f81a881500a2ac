#pragma once
// Tests that open the SDL display use the host's headless ("dummy") video
// driver, whatever display the test run has.

namespace QelTest {

void UseHeadlessVideo();

}  // namespace QelTest
