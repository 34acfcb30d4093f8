/*
 * Renders a sample draw list offscreen through SDL, saves it as a PNG and reads pixels back, then
 * checks that the headless renderer records submitted commands in order. Both follow the order
 * BeginFrame, Submit, EndFrame, and results are read after EndFrame. Draw lists use y up while
 * image rows count down, so a screen height y is read at row 1080 - y.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <unistd.h>

using namespace engine;

namespace {

// A small frame: boxes in three colours, an art-less sprite, text and a darkening overlay with a hole.
DrawList SampleFrame(FontLibrary& fonts) {
  DrawList list;
  list.Box({0, 0, 200, 100}, Color::red());                       // lower-left corner of the screen
  list.Box({1720, 980, 200, 100}, Color{0, 0, 1, 1});             // upper-right corner
  list.Box({800, 400, 300, 300}, Color::green(), false);
  list.Sprite("Monster_Slime", {300, 300, 200, 200});
  SpriteCommand& gauge = list.Sprite("Gauge", {600, 300, 200, 40}, Color::yellow());
  // The returned reference edits the command already in the list.
  gauge.fillAmount = 0.5f;
  gauge.fillMethod = FillMethod::Radial360;
  TextSettings s;
  s.style.size = 48;
  list.Add(MakeTextCommand(LayoutText("<b>Idle Cats</b> 골드 <sprite name=Coin>", {100, 700, 1000, 100}, s, fonts)));
  OverlayCommand overlay;
  overlay.area = {1200, 0, 720, 600};
  overlay.hole = HoleShape::Circle;
  overlay.holeCenter = {1560, 300};
  overlay.holeRadius = 100;
  list.Add(overlay);
  return list;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's dummy video driver needs no display. It has to be chosen before SDL starts its video
    // part.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The process id keeps test runs at the same time out of one another's folder, which TearDown
    // removes.
    dir_ = std::filesystem::temp_directory_path() / ("render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

Uint32 PixelAt(SDL_Surface* s, int x, int y) {  // as 0xRRGGBB
  Uint8 r, g, b;
  // pitch is the row length in bytes and may include padding, so dividing by 4 gives the row step
  // in pixels. This holds for 32-bit surfaces alone, hence the conversion to ARGB8888 before the
  // reads.
  Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
}

}  // namespace

TEST_F(SdlRendererTest, OffscreenScreenshotIsWrittenAtFullSizeAndNotBlank) {
  std::string error;
  auto renderer = SdlRenderer::CreateOffscreen({1920, 1080}, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->BeginFrame({1920, 1080});
  // Text is laid out with the renderer's own fonts, so positions match the glyphs it draws.
  renderer->Submit(SampleFrame(renderer->fonts()));
  renderer->EndFrame();
  std::string path = (dir_ / "frame.png").string();
  ASSERT_EQ(renderer->SaveScreenshot(path), "");

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  std::set<Uint32> colours;
  for (int y = 0; y < png->h; y += 8)
    for (int x = 0; x < png->w; x += 8) colours.insert(PixelAt(png, x, y));
  EXPECT_GE(colours.size(), 6u);
  // Screen y points up: the red box sits at the bottom of the image, the blue one at the top right.
  EXPECT_EQ(PixelAt(png, 100, 1030), 0xFF0000u);
  EXPECT_EQ(PixelAt(png, 1820, 50), 0x0000FFu);
  // The overlay darkens around its hole and leaves the hole's centre as the background.
  Uint32 background = PixelAt(png, 1000, 1000);
  EXPECT_EQ(PixelAt(png, 1560, 1080 - 300), background);
  // The point 1250, 50 lies in the overlay's area, about 398 from the hole's centre and so well
  // outside its radius of 100.
  EXPECT_NE(PixelAt(png, 1250, 1080 - 50), background);
  // The art-less sprite is a box of its name's colour.
  Color slime = SpriteRegistry::FallbackColor("Monster_Slime");
  Uint32 expected = static_cast<Uint32>(std::lround(slime.r * 255)) << 16 |
                    static_cast<Uint32>(std::lround(slime.g * 255)) << 8 | static_cast<Uint32>(std::lround(slime.b * 255));
  Uint32 corner = PixelAt(png, 305, 1080 - 305);
  EXPECT_NEAR(static_cast<int>(corner >> 16), static_cast<int>(expected >> 16), 2);
  EXPECT_NEAR(static_cast<int>(corner & 0xFF), static_cast<int>(expected & 0xFF), 2);
  if (renderer->fonts().HasFont()) {
    int bright = 0;
    // The text box spans heights 700 to 800, which are image rows 280 to 379.
    for (int y = 1080 - 800; y < 1080 - 700; ++y)
      for (int x = 100; x < 400; ++x) bright += (PixelAt(png, x, y) & 0xFF) > 200;
    EXPECT_GT(bright, 100);  // white glyphs drawn
  }
  SDL_FreeSurface(png);
}

TEST_F(SdlRendererTest, UnwritableScreenshotPathIsAnError) {
  auto renderer = SdlRenderer::CreateOffscreen({64, 32});
  ASSERT_TRUE(renderer);
  renderer->BeginFrame({64, 32});
  renderer->EndFrame();
  // One path has no parent folder, the other is itself a folder.
  for (std::string path : {std::string("/nonexistent-folder/x/shot.png"), dir_.string()}) {
    std::string error = renderer->SaveScreenshot(path);
    EXPECT_NE(error.find("cannot write the screenshot to " + path), std::string::npos) << error;
  }
}

TEST(HeadlessRenderer, KeepsTheLastFramesCommandsInOrder) {
  // The library is owned elsewhere, so the shared_ptr gets a deleter that does nothing.
  HeadlessRenderer r(std::shared_ptr<FontLibrary>(&FontLibrary::FixedMetrics(), [](FontLibrary*) {}));
  DrawList a, b;
  a.Box({0, 0, 1, 1}, Color::red());
  b.Sprite("x", {0, 0, 2, 2});
  r.BeginFrame({800, 600});
  r.Submit(a);
  r.Submit(b);
  // Submitted commands show up in lastFrame when EndFrame runs, and the next BeginFrame leaves
  // them readable.
  EXPECT_EQ(r.lastFrame().size(), 0u);
  r.EndFrame();
  r.BeginFrame({800, 600});
  ASSERT_EQ(r.lastFrame().size(), 2u);
  EXPECT_TRUE(std::holds_alternative<BoxCommand>(r.lastFrame().commands()[0]));
  EXPECT_EQ(r.lastFrame().Of<SpriteCommand>()[0]->sprite, "x");
  EXPECT_EQ(r.screenSize(), Vector2(800, 600));
  EXPECT_TRUE(r.IsHeadless());

  // A list handed over is taken, not copied, and keeps its place among copied ones.
  DrawList first, last;
  first.Sprite("first", {0, 0, 1, 1});
  last.Sprite("last", {0, 0, 1, 1});
  r.Submit(std::move(first));
  r.Submit(b);
  r.Submit(std::move(last));
  r.EndFrame();
  ASSERT_EQ(r.lastFrame().size(), 3u);
  const auto sprites = r.lastFrame().Of<SpriteCommand>();
  EXPECT_EQ(sprites[0]->sprite, "first");
  EXPECT_EQ(sprites[1]->sprite, "x");
  EXPECT_EQ(sprites[2]->sprite, "last");
  // The moved lists are read again here because being left empty is part of what Submit does with
  // a list handed over.
  EXPECT_TRUE(first.empty() && last.empty());
  EXPECT_EQ(b.size(), 1u) << "a copied list stays with its owner";
}
