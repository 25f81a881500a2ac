// A page of 40 caption lines: laid out alone, laid out and rendered into a
// keyed surface (what a caption change costs), and the rendered page blitted
// onto the SDL back buffer.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/text/WinDC.h"
#include "QelSDK/src/text/WinText.h"
#include "QelSDK/src/text/WinTextBox.h"

namespace {

// 40 lines of about 60 characters, some with colour and bold markup, parted by
// line feeds.
std::u16string CaptionPage(char16_t variant) {
  const std::u16string lines[] = {
      u"Belvan: ^CBLusa^C, the current is far too strong for us today!",
      u"Lusa: Then we swim along the ^Breef^B where the water is calm.",
      u"Tuli: Has anybody seen the shaped pebble that was in the tank?",
      u"Ostra: Perhaps the crabs took it back to their holes, my dear.",
  };
  std::u16string page;
  for (int i = 0; i < 40; ++i) {
    // The line feed goes between lines and not after the last, which gives 40 lines and no empty
    // one at the end.
    if (i > 0) page += u'\n';
    page += lines[i % 4];
    // The variant ends each line, so two pages with different variants differ in all 40 lines
    // while staying nearly equal in width.
    page += variant;
  }
  return page;
}

struct Fixture {
  Fixture() {
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    const int mode = 1;
    device.Open(800, 600, Qel::PixelFormat::X8R8G8B8, false, &mode);
  }
  Qel::SDLDisplayDevice device;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_CaptionPageLayout(benchmark::State& state) {
  Qel::WinDC dc;
  dc.CreateCompatible(nullptr);
  Platform::LogFont font;
  // By the Windows convention a negative height asks for characters 14 pixels high, not for a line
  // cell of that height.
  font.height = -14;
  font.weight = 400;
  font.pitchAndFamily = 2;
  font.SetFaceName("Arial");
  const std::u16string page = CaptionPage(u'.');
  for (auto _ : state) {
    // A new text object for each pass means no layout is carried over from the pass before.
    Qel::WinText text(dc.GetHandle(), 680);
    text.SetFont(font);
    text.SetText(page);
    benchmark::DoNotOptimize(text.GetLineCount());
  }
}
BENCHMARK(BM_CaptionPageLayout)->Unit(benchmark::kMicrosecond);

void BM_CaptionPageRender(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  Qel::WinTextBox box(&fixture.device, "Arial", 14, 2, Qel::Color::White(), 0, 680, u"");
  // The two pages take turns, so each pass hands the box a text unlike the one it holds, as a real
  // caption change does.
  const std::u16string pages[2] = {CaptionPage(u'.'), CaptionPage(u'!')};
  int which = 0;
  for (auto _ : state) {
    box.SetWideText(pages[which]);
    which ^= 1;
    // The figure stands for a 40-line page only while each sentence fits in 680 pixels. A wider
    // font would wrap some of them and change the work, and this check reports that.
    if (box.GetLineCount() != 40) state.SkipWithError("the page is not 40 lines");
  }
}
BENCHMARK(BM_CaptionPageRender)->Unit(benchmark::kMicrosecond);

// The usual caption: one line that wraps once in the 680-pixel caption width.
void BM_CaptionLineRender(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  Qel::WinTextBox box(&fixture.device, "Arial", 14, 2, Qel::Color::White(), 0, 680, u"");
  const std::u16string line =
      u"Lusa: Then we swim along the ^Breef^B where the water is calm and warm, past the old wreck, and the ";
  // The two endings differ so that the text changes on each pass.
  const std::u16string lines[2] = {line + u"crabs wave at us.", line + u"fish follow us."};
  int which = 0;
  for (auto _ : state) {
    box.SetWideText(lines[which]);
    which ^= 1;
    // The text has no line feed, so a count of 2 means it wrapped exactly once.
    if (box.GetLineCount() != 2) state.SkipWithError("the caption is not 2 lines");
  }
}
BENCHMARK(BM_CaptionLineRender)->Unit(benchmark::kMicrosecond);

void BM_CaptionPageBlit(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  Qel::WinTextBox box(&fixture.device, "Arial", 14, 2, Qel::Color::White(), 0, 680, CaptionPage(u'.'));
  // Called ahead of the loop to keep the box's preparation out of the timed draws.
  box.Update();
  for (auto _ : state) {
    // With its left edge at 120, the 680-pixel caption width ends exactly at the right edge of the
    // 800-pixel screen.
    benchmark::DoNotOptimize(box.Draw(fixture.device.GetBackBuffer(), nullptr, Qel::Point(120, 0)));
  }
}
BENCHMARK(BM_CaptionPageBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
