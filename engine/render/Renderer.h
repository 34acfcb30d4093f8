#pragma once
// The renderer interface: a frame is BeginFrame, any number of Submit calls, EndFrame. Implementations:
// HeadlessRenderer (draws nothing, keeps the frame's list) and SdlRenderer (window or off-screen PNG).
// Both carry the fonts used for layout and the sprite registry.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRegistry.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(Vector2 screenSize) = 0;   // starts a frame of that many pixels
  virtual void Submit(const DrawList& list) = 0;     // draws (or records) the commands in order
  virtual void Submit(DrawList&& list) { Submit(static_cast<const DrawList&>(list)); }  // may take them over
  virtual void EndFrame() = 0;                       // finishes the frame (presents in a window)
  virtual bool IsHeadless() const = 0;               // true when nothing reaches a screen or file

  Vector2 screenSize() const { return screenSize_; }
  FontLibrary& fonts() { return *fonts_; }
  SpriteRegistry& sprites() { return *sprites_; }

 protected:
  // Null fonts open the default (Nanum) faces; null sprites start an empty registry.
  Renderer(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<SpriteRegistry> sprites);
  Vector2 screenSize_{1920, 1080};
  std::shared_ptr<FontLibrary> fonts_;
  std::shared_ptr<SpriteRegistry> sprites_;
};

// Draws nothing; the last finished frame's commands stay readable for tests.
class HeadlessRenderer : public Renderer {
 public:
  explicit HeadlessRenderer(std::shared_ptr<FontLibrary> fonts = nullptr,
                            std::shared_ptr<SpriteRegistry> sprites = nullptr);
  void BeginFrame(Vector2 screenSize) override;
  void Submit(const DrawList& list) override { current_.Append(list); }
  void Submit(DrawList&& list) override { current_.Append(std::move(list)); }  // the frame's own list, not a copy
  void EndFrame() override;
  bool IsHeadless() const override { return true; }

  const DrawList& lastFrame() const { return last_; }       // the commands of the last ended frame
  const DrawList& currentFrame() const { return current_; }  // commands submitted since BeginFrame
  int framesEnded() const { return framesEnded_; }

 private:
  DrawList current_, last_;
  int framesEnded_ = 0;
};

}  // namespace engine
