/*
 * Checks the Direct3D 8 layer from single pixel conversions up to drawn sprites, comparing pixels
 * as 32-bit ARGB values. The codec and version checks use no window; the other tests share a
 * fixture that opens one 32 x 32 window with a device on it and skips them where OpenGL is not
 * available. Tests of surfaces write through locks, loaders or drawing and read the result back
 * with ReadArgb. Refused calls are compared with a particular error code, except for device
 * creation, where any failure will do.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "platform/d3d/D3DPixelCodec.h"
#include "platform/d3d/D3DWindow.h"
#include "platform/d3d/D3DX.h"
#include "platform/d3d/D3DXSprite.h"
#include "platform/d3d/Direct3D8.h"
#include "platform/d3d/Direct3DDevice8.h"
#include "platform/d3d/Direct3DSurface8.h"
#include "platform/d3d/Direct3DTexture8.h"
#include "platform/video/VideoSystem.h"
#include "tests/support/ImageFileBytes.h"

namespace {

using namespace Platform;

// Each row is converted in both directions, so its pixel must survive the round trip. Narrow
// channels widen to the full range: the alpha nibble 8 of 0x8F00 becomes 0x88 and its red nibble F
// becomes 0xFF. A format without alpha reads as opaque, while A1R5G5B5 0x7C1F has its top bit
// clear and so reads with alpha 0.
TEST(D3DPixelCodecTest, ConvertsToAndFromA8R8G8B8) {
  const struct {
    D3DFormat format;
    std::uint32_t pixel;
    std::uint32_t argb;
  } table[] = {
      {D3DFMT_R5G6B5, 0xF800, 0xFFFF0000u},       {D3DFMT_R5G6B5, 0x07E0, 0xFF00FF00u},
      {D3DFMT_A1R5G5B5, 0x7C1F, 0x00FF00FFu},     {D3DFMT_X1R5G5B5, 0x001F, 0xFF0000FFu},
      {D3DFMT_A4R4G4B4, 0x8F00, 0x88FF0000u},     {D3DFMT_X8R8G8B8, 0x00123456, 0xFF123456u},
      {D3DFMT_A8R8G8B8, 0x80123456, 0x80123456u},
  };
  for (const auto& row : table) {
    std::uint8_t bytes[4] = {};
    // All four bytes are copied whatever the format; on a little-endian host a 16-bit pixel lands
    // in the first two, where the codec reads it.
    std::memcpy(bytes, &row.pixel, 4);
    std::uint32_t argb = 0;
    D3DPixelCodec::ToArgb(row.format, bytes, 1, &argb);
    EXPECT_EQ(row.argb, argb) << row.format;
    std::uint8_t back[4] = {};
    D3DPixelCodec::FromArgb(row.format, &argb, 1, back);
    std::uint32_t pixel = 0;
    // Only the format's own bytes are taken back. The rest of pixel stays 0, so a 16-bit result
    // can be compared with the table's 32-bit value.
    std::memcpy(&pixel, back, static_cast<size_t>(D3DPixelCodec::BytesPerPixel(row.format)));
    EXPECT_EQ(row.pixel, pixel) << row.format;
  }
  // Zero bytes per pixel marks a format the codec does not convert, here the palette format.
  EXPECT_EQ(0, D3DPixelCodec::BytesPerPixel(D3DFMT_P8));
  EXPECT_TRUE(D3DPixelCodec::HasAlpha(D3DFMT_A4R4G4B4));
  EXPECT_FALSE(D3DPixelCodec::HasAlpha(D3DFMT_R8G8B8));
}

// Any version but D3D_SDK_VERSION should give a null pointer; the test tries the next higher
// number.
TEST(Direct3D8Test, OnlyTheKnownVersionIsServed) { EXPECT_EQ(nullptr, Direct3D8::Create(D3D_SDK_VERSION + 1)); }

// The layer on a small OpenGL window.
class Direct3DLayerTest : public ::testing::Test {
 protected:
  // Builds the objects in the order they depend on each other: interface, window, then a device on
  // the window's handle. A skip or a failed ASSERT here keeps the test body from running, but
  // TearDown still runs and may find some pointers null.
  void SetUp() override {
    if (!QelTest::UseOpenGLVideo()) GTEST_SKIP() << "no X display";
    direct3D = Direct3D8::Create(D3D_SDK_VERSION);
    if (!direct3D) GTEST_SKIP() << "no OpenGL video system";
    window = D3DWindow::Create("layer", 32, 32);
    ASSERT_NE(nullptr, window);
    // No back buffer size or count is set. CreateDevice takes the parameters by reference and is
    // expected to leave the window's width of 32 and a count of 1 in them.
    D3DPresentParameters parameters;
    parameters.windowed = true;
    parameters.backBufferFormat = D3DFMT_UNKNOWN;
    parameters.swapEffect = D3DSWAPEFFECT_DISCARD;
    const HRESULT result = direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window->GetHandle(), 0, parameters, device);
    if (Failed(result)) GTEST_SKIP() << "no OpenGL device";
    EXPECT_EQ(32u, parameters.backBufferWidth);
    EXPECT_EQ(1u, parameters.backBufferCount);
  }
  // Releases in the reverse order of creation, so the device goes before its window and the window
  // before the interface. Resetting a pointer that SetUp did not fill does nothing.
  void TearDown() override {
    device.reset();
    window.reset();
    direct3D.reset();
  }

  // Declared in order of creation, so that even plain member destruction would release the device
  // first.
  std::shared_ptr<Direct3D8> direct3D;
  std::unique_ptr<D3DWindow> window;
  std::shared_ptr<Direct3DDevice8> device;
};

// The fixture already holds the window and the device, so each further attempt must fail while
// they live. The mode reported by VideoSystem is the one the fixture's device brought up.
TEST_F(Direct3DLayerTest, OneWindowAndOneModeAtATime) {
  EXPECT_EQ(nullptr, D3DWindow::Create("second", 32, 32));
  EXPECT_TRUE(VideoSystem::HasMode());
  std::shared_ptr<Direct3DDevice8> second;
  D3DPresentParameters parameters;
  parameters.windowed = true;
  EXPECT_TRUE(Failed(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window->GetHandle(), 0, parameters, second)));
  // A handle that is not the window's own is refused as well.
  EXPECT_TRUE(Failed(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window->GetHandle() + 1, 0, parameters, second)));
  // With a 16-bit display format, a texture format with alpha is available but the palette format
  // is not.
  EXPECT_EQ(D3D_OK,
            direct3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4));
  EXPECT_EQ(D3DERR_NOTAVAILABLE,
            direct3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, D3DFMT_P8));
}

// Each side goes up to the next power of two by itself: 100 becomes 128 and 60 becomes 64. The
// size has to be read back from the level, because it can differ from the one asked for.
TEST_F(Direct3DLayerTest, TexturesAreRoundedToPowersOfTwo) {
  std::shared_ptr<Direct3DTexture8> texture;
  ASSERT_EQ(D3D_OK, D3DX::CreateTexture(device, 100, 60, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, texture));
  D3DSurfaceDesc desc;
  texture->GetLevelDesc(0, desc);
  EXPECT_EQ(128u, desc.width);
  EXPECT_EQ(64u, desc.height);
  EXPECT_EQ(D3DFMT_A4R4G4B4, desc.format);
  // A format the device cannot hold becomes the nearest it can.
  ASSERT_EQ(D3D_OK, D3DX::CreateTexture(device, 8, 8, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, texture));
  texture->GetLevelDesc(0, desc);
  EXPECT_EQ(D3DFMT_A8R8G8B8, desc.format);
  // The side limit is checked even though the other side is small; one pixel too many is an error
  // and is not reduced to fit.
  EXPECT_EQ(D3DERR_INVALIDCALL, D3DX::CreateTexture(device, Direct3D8::kMaxTextureSide + 1, 8, 1, 0, D3DFMT_A8R8G8B8,
                                                    D3DPOOL_MANAGED, texture));
}

// Covers loading from memory and from another surface. Without a filter nothing is scaled: only
// the area common to source and target is copied.
TEST_F(Direct3DLayerTest, LoadersConvertKeyAndCopyTheOverlap) {
  std::shared_ptr<Direct3DSurface8> surface;
  ASSERT_EQ(D3D_OK, device->CreateImageSurface(2, 2, D3DFMT_A8R8G8B8, surface));
  // Both rows are red, blue, green. The target is two pixels wide, so the green column falls away.
  // The pitch passed below is 6 bytes, three pixels of two bytes each.
  const std::uint16_t source[6] = {0xF800, 0x001F, 0x07E0, 0xF800, 0x001F, 0x07E0};  // 3 x 2, R5G6B5
  // The blue key (opaque, as a 16-bit source reads) becomes transparent black.
  ASSERT_EQ(D3D_OK, D3DX::LoadSurfaceFromMemory(surface.get(), nullptr, source, D3DFMT_R5G6B5, 6, D3DRect{0, 0, 3, 2},
                                                D3DX_FILTER_NONE, 0xFF0000FFu));
  std::vector<std::uint32_t> argb;
  surface->ReadArgb(D3DRect{0, 0, 2, 2}, argb);
  // Red stays opaque red and the keyed blue is 0 in all four channels, in both rows.
  EXPECT_EQ((std::vector<std::uint32_t>{0xFFFF0000u, 0u, 0xFFFF0000u, 0u}), argb);
  // Into a smaller area without a filter: the top-left part, unscaled.
  const D3DRect corner{1, 1, 2, 2};
  std::shared_ptr<Direct3DSurface8> other;
  device->CreateImageSurface(4, 4, D3DFMT_X8R8G8B8, other);
  ASSERT_EQ(D3D_OK, D3DX::LoadSurfaceFromSurface(surface.get(), &corner, other.get(), nullptr, D3DX_FILTER_NONE, 0));
  surface->ReadArgb(D3DRect{0, 0, 2, 2}, argb);
  // The source's blank X8R8G8B8 pixel reads as opaque black and replaces the transparent one at
  // (1, 1). The pixel at (0, 0) lies outside the area and keeps its red.
  EXPECT_EQ(0xFF000000u, argb[3]);
  EXPECT_EQ(0xFFFF0000u, argb[0]);
  // Bad requests.
  EXPECT_EQ(D3DERR_INVALIDCALL, D3DX::LoadSurfaceFromMemory(surface.get(), nullptr, nullptr, D3DFMT_R5G6B5, 6,
                                                            D3DRect{0, 0, 3, 2}, D3DX_FILTER_NONE, 0));
  EXPECT_EQ(D3DXERR_INVALIDDATA, D3DX::LoadSurfaceFromMemory(surface.get(), nullptr, source, D3DFMT_P8, 6,
                                                             D3DRect{0, 0, 3, 2}, D3DX_FILTER_NONE, 0));
  // Reaches to 3 on a surface of side 2. Target areas are refused here, not clipped.
  const D3DRect outside{1, 1, 3, 3};
  EXPECT_EQ(D3DERR_INVALIDCALL,
            D3DX::LoadSurfaceFromSurface(surface.get(), &outside, other.get(), nullptr, D3DX_FILTER_NONE, 0));
  // Here the formats differ and the 4 x 4 source is larger than the 2 x 2 target; CopyRects,
  // unlike the loaders, does not convert.
  EXPECT_EQ(D3DERR_INVALIDCALL, device->CopyRects(other.get(), nullptr, 0, surface.get(), nullptr));
}

// Loads the same bitmap bytes whole and in part, then checks what is refused. The file has 24 bits
// per pixel and so carries no alpha; loaded pixels come out opaque unless the key clears them.
TEST_F(Direct3DLayerTest, ImageFilesLoadWithKeyAndSourceArea) {
  // 3 x 2; the key colour at (1, 0).
  const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0xFFFF00FFu, 0xFF0000FFu,
                                             0xFF102030u, 0xFF00FF00u, 0xFFFFFFFFu};
  const std::vector<std::uint8_t> bmp = QelTest::MakeBmp(pixels, 3, 2, 24);
  std::shared_ptr<Direct3DSurface8> surface;
  ASSERT_EQ(D3D_OK, device->CreateImageSurface(3, 2, D3DFMT_A8R8G8B8, surface));
  D3DXImageInfo info;
  ASSERT_EQ(D3D_OK, D3DX::LoadSurfaceFromFileInMemory(surface.get(), nullptr, bmp.data(), bmp.size(), nullptr,
                                                      D3DX_FILTER_NONE, 0xFFFF00FFu, &info));
  // The info describes the file, not the A8R8G8B8 surface it was loaded into.
  EXPECT_EQ(D3DFMT_X8R8G8B8, info.format);
  EXPECT_EQ(D3DXIFF_BMP, info.imageFileFormat);
  std::vector<std::uint32_t> argb;
  surface->ReadArgb(D3DRect{0, 0, 3, 2}, argb);
  std::vector<std::uint32_t> keyed = pixels;
  // Index 1 is the pixel at (1, 0), the only one equal to the key.
  keyed[1] = 0;
  EXPECT_EQ(keyed, argb);
  // Key 0 is no key; a source area is taken from the image's top-left.
  const D3DRect lowerRight{1, 1, 3, 2};
  std::shared_ptr<Direct3DSurface8> small;
  ASSERT_EQ(D3D_OK, device->CreateImageSurface(2, 1, D3DFMT_X8R8G8B8, small));
  ASSERT_EQ(D3D_OK, D3DX::LoadSurfaceFromFileInMemory(small.get(), nullptr, bmp.data(), bmp.size(), &lowerRight,
                                                      D3DX_FILTER_NONE, 0, nullptr));
  small->ReadArgb(D3DRect{0, 0, 2, 1}, argb);
  EXPECT_EQ((std::vector<std::uint32_t>{0xFF00FF00u, 0xFFFFFFFFu}), argb);
  // Areas outside the image, damaged bytes and missing files are refused.
  const D3DRect outside{2, 0, 4, 1};
  EXPECT_EQ(D3DERR_INVALIDCALL, D3DX::LoadSurfaceFromFileInMemory(small.get(), nullptr, bmp.data(), bmp.size(),
                                                                  &outside, D3DX_FILTER_NONE, 0, nullptr));
  // Only the first 40 bytes are passed, too few for the image. The same info was filled by the
  // good load above, so the width of 0 shows that a failed load clears it.
  EXPECT_EQ(D3DXERR_INVALIDDATA, D3DX::LoadSurfaceFromFileInMemory(surface.get(), nullptr, bmp.data(), 40, nullptr,
                                                                   D3DX_FILTER_NONE, 0, &info));
  EXPECT_EQ(0u, info.width);
  // A missing file gives a different code from a damaged one.
  EXPECT_EQ(D3DERR_INVALIDCALL, D3DX::LoadSurfaceFromFile(surface.get(), nullptr, "no/such/file.bmp", nullptr,
                                                          D3DX_FILTER_NONE, 0, nullptr));
  EXPECT_EQ(D3DERR_INVALIDCALL, D3DX::LoadSurfaceFromFileInMemory(nullptr, nullptr, bmp.data(), bmp.size(), nullptr,
                                                                  D3DX_FILTER_NONE, 0, nullptr));
}

// Follows the content version through a reading and a writing lock, then shows that bits points at
// the locked area's own top-left pixel.
TEST_F(Direct3DLayerTest, LocksAndTheirWrites) {
  std::shared_ptr<Direct3DTexture8> texture;
  ASSERT_EQ(D3D_OK, device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture));
  std::shared_ptr<Direct3DSurface8> level;
  texture->GetSurfaceLevel(0, level);
  const auto version = level->GetContentVersion();
  D3DLockedRect locked;
  const D3DRect area{1, 1, 3, 3};
  ASSERT_EQ(D3D_OK, texture->LockRect(0, locked, &area, D3DLOCK_READONLY));
  // The pitch is that of the full row, 4 pixels of 4 bytes, although the locked area is only 2
  // wide. Step between rows by the pitch, not by the area's width.
  EXPECT_EQ(16, locked.pitch);
  // A level holds one lock at a time, so this must fail until UnlockRect.
  EXPECT_EQ(D3DERR_INVALIDCALL, texture->LockRect(0, locked, nullptr, 0));
  texture->UnlockRect(0);
  // A read-only lock leaves the version alone; the ordinary lock that follows must change it,
  // which tells users of the version that the pixels may be new.
  EXPECT_EQ(version, level->GetContentVersion());
  ASSERT_EQ(D3D_OK, texture->LockRect(0, locked, &area, 0));
  static_cast<std::uint32_t*>(locked.bits)[0] = 0xFF00FF00u;
  texture->UnlockRect(0);
  EXPECT_NE(version, level->GetContentVersion());
  const D3DRect outside{3, 3, 5, 5};
  EXPECT_EQ(D3DERR_INVALIDCALL, texture->LockRect(0, locked, &outside, 0));

  // The back buffer: a written lock reaches the window's pixels.
  std::shared_ptr<Direct3DSurface8> back;
  ASSERT_EQ(D3D_OK, device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, back));
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  ASSERT_EQ(D3D_OK, back->LockRect(locked, &area, 0));
  // Counted from the area's corner (1, 1), index 1 is the pixel (2, 1). It appears as the second
  // value read below; the first keeps the clear colour.
  static_cast<std::uint32_t*>(locked.bits)[1] = 0xFF123456u;
  back->UnlockRect();
  std::vector<std::uint32_t> argb;
  back->ReadArgb(D3DRect{1, 1, 3, 2}, argb);
  EXPECT_EQ((std::vector<std::uint32_t>{0xFF000000u, 0xFF123456u}), argb);
}

// Walks through the states of a lost device: lost, then ready for reset, then working again.
// Passing false to Lose leaves it in the first state, where Reset is still refused.
TEST_F(Direct3DLayerTest, LostDevicesDropDrawingUntilReset) {
  EXPECT_EQ(D3D_OK, device->TestCooperativeLevel());
  device->Lose(false);
  EXPECT_EQ(D3DERR_DEVICELOST, device->TestCooperativeLevel());
  EXPECT_EQ(D3DERR_DEVICELOST, device->Present());
  D3DPresentParameters parameters;
  parameters.windowed = true;
  parameters.backBufferWidth = 32;
  parameters.backBufferHeight = 32;
  parameters.backBufferFormat = D3DFMT_X8R8G8B8;
  EXPECT_EQ(D3DERR_DEVICELOST, device->Reset(parameters));
  device->AllowReset();
  EXPECT_EQ(D3DERR_DEVICENOTRESET, device->TestCooperativeLevel());
  // Taken before the reset, so that a surface of the old back buffer is still held when it is
  // replaced. Afterwards it no longer has a device to return.
  std::shared_ptr<Direct3DSurface8> oldBack;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, oldBack);
  ASSERT_EQ(D3D_OK, device->Reset(parameters));
  EXPECT_EQ(D3D_OK, device->TestCooperativeLevel());
  std::shared_ptr<Direct3DDevice8> owner;
  EXPECT_EQ(D3DERR_INVALIDCALL, oldBack->GetDevice(owner));
  EXPECT_EQ(D3D_OK, device->Present());
}

// Draws a 2 x 1 texture, red beside blue, stretched to three rows. At (5, 6) the quad covers
// columns 5 and 6 and rows 6 to 8.
TEST_F(Direct3DLayerTest, SpriteScalesAndMovesItsQuad) {
  std::shared_ptr<Direct3DTexture8> texture;
  ASSERT_EQ(D3D_OK, device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture));
  D3DLockedRect locked;
  texture->LockRect(0, locked, nullptr, 0);
  static_cast<std::uint32_t*>(locked.bits)[0] = 0xFFFF0000u;
  static_cast<std::uint32_t*>(locked.bits)[1] = 0xFF0000FFu;
  texture->UnlockRect(0);
  std::shared_ptr<D3DXSprite> sprite;
  ASSERT_EQ(D3D_OK, D3DX::CreateSprite(device, sprite));
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  // Sprite drawing is nested inside the scene, and both are ended before the back buffer is read.
  device->BeginScene();
  sprite->Begin();
  const D3DXVector2 scale{1.0f, 3.0f};
  const D3DXVector2 at{5.0f, 6.0f};
  // Half-transparent through the modulation colour.
  EXPECT_EQ(D3D_OK, sprite->Draw(texture.get(), nullptr, &scale, nullptr, 0.0f, &at, 0x80FFFFFFu));
  sprite->End();
  device->EndScene();
  std::shared_ptr<Direct3DSurface8> back;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, back);
  std::vector<std::uint32_t> argb;
  // Reads two columns and four rows, one row more than the quad has. Index 4 is (5, 8) in its last
  // row and index 6 is (5, 9) just below it.
  back->ReadArgb(D3DRect{5, 6, 7, 10}, argb);
  // Alpha 0x80 over black leaves 255 x 128 / 255 = 128 of the channel; the tolerance of 2 allows
  // for rounding in the blend.
  EXPECT_NEAR(128, static_cast<int>((argb[0] >> 16) & 255), 2);
  EXPECT_NEAR(128, static_cast<int>(argb[1] & 255), 2);
  EXPECT_NEAR(128, static_cast<int>((argb[4] >> 16) & 255), 2);
  EXPECT_EQ(0xFF000000u, argb[6]);
}

}  // namespace
