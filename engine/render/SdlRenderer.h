#pragma once
// The SDL2 renderer: a window paced to a target frame rate, or an off-screen surface drawn by SDL's
// software renderer, which needs no display at all, for screenshots. The frame is laid out in "logical"
// pixels (the size passed to BeginFrame); a window scales them to its real size.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // Off-screen into memory; null with `error` set when SDL cannot make the surface.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(Vector2 size = {1920, 1080}, std::string* error = nullptr,
                                                      std::shared_ptr<FontLibrary> fonts = nullptr,
                                                      std::shared_ptr<SpriteRegistry> sprites = nullptr);
  // A window of that size holding `targetFps` frames a second; null with `error` set without a display.
  static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, Vector2 size = {1920, 1080},
                                                 int targetFps = 60, std::string* error = nullptr,
                                                 std::shared_ptr<FontLibrary> fonts = nullptr,
                                                 std::shared_ptr<SpriteRegistry> sprites = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Vector2 screenSize) override;   // clears to the background colour
  using Renderer::Submit;
  void Submit(const DrawList& list) override;
  void EndFrame() override;                       // window: presents and waits out the frame's time
  bool IsHeadless() const override { return false; }

  std::string SaveScreenshot(const std::string& path);     // the last drawn frame as PNG; "" or an error line
  bool PumpEvents(PointerGestures& pointer, InputQueue& keys);  // window events into input; false on quit
  bool isWindow() const { return window_ != nullptr; }
  Color background{0.12f, 0.13f, 0.17f, 1};                // what BeginFrame clears to

 private:
  SdlRenderer(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<SpriteRegistry> sprites);
  struct Art {
    SDL_Texture* texture = nullptr;  // null: no art, draw the named box
    SDL_Texture* white = nullptr;    // silhouette for the flash
  };
  bool MakeSurface(Vector2 size, std::string* error);
  void FreeTextures();
  Art& ArtFor(const std::string& name);
  SDL_Texture* GlyphTexture(char32_t code, int px, bool bold, int* w, int* h);
  void SetClip(const std::optional<Rect>& clip);
  void FillRects(const std::vector<SDL_FRect>& rects, Color color);  // SDL (top-down) rects
  void Draw(const BoxCommand& c);
  void Draw(const SpriteCommand& c);
  void Draw(const TextCommand& c);
  void Draw(const OverlayCommand& c);
  void DrawGlyph(const TextGlyph& g);
  void DrawLabel(const std::string& name, const Rect& rect, Color boxColor);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target
  bool videoStarted_ = false;
  std::optional<Rect> clip_;        // the clip in effect
  int targetFps_ = 60;
  uint64_t lastFrameTicks_ = 0;
  std::unordered_map<std::string, Art> art_;
  struct Glyph {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<std::string, TextLayout> labels_;
};

}  // namespace engine
