#pragma once
// The largest image that the sprite readers and compressed surfaces keep in one
// device surface; larger images are cut into tiles. Unlimited until set.

namespace Qel {

// A value <= 0 means unlimited.
void SetMaxImageSize(int width, int height);
void GetMaxImageSize(int& width, int& height);

}  // namespace Qel
