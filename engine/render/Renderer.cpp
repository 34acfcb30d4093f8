/*
 * Fills in default fonts and sprites when given null, and records headless frames in two draw
 * lists.
 */
#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<SpriteRegistry> sprites)
    : fonts_(fonts ? std::move(fonts) : std::make_shared<FontLibrary>()),
      sprites_(sprites ? std::move(sprites) : std::make_shared<SpriteRegistry>()) {}

HeadlessRenderer::HeadlessRenderer(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<SpriteRegistry> sprites)
    : Renderer(std::move(fonts), std::move(sprites)) {}

void HeadlessRenderer::BeginFrame(Vector2 screenSize) {
  screenSize_ = screenSize;
  current_.Clear();
}

void HeadlessRenderer::EndFrame() {
  // The swap keeps the finished frame readable; the clear then drops the older frame that came
  // back.
  std::swap(last_, current_);
  current_.Clear();
  ++framesEnded_;
}

}  // namespace engine
