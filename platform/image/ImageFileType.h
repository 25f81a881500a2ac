#pragma once
// The kinds of image file the image decoder reads.

namespace Platform {

enum class ImageFileType { Bmp, Jpeg, Tga, Png };

}  // namespace Platform
