/*
 * Draws a DrawList through an SDL renderer, either into an ARGB surface in memory or into a
 * window. A frame runs BeginFrame, Submit, then EndFrame; Submit passes commands in list order to
 * the Draw overload for their type, which sets the clip and then fills rectangles, copies textures
 * or draws triangles. Command coordinates have y pointing up, so drawing code subtracts from the
 * screen height before calling SDL. Art and glyph textures are cached on first use and belong to
 * the current renderer_, so they must be freed before it is replaced.
 */
#include "engine/render/SdlRenderer.h"
#include "engine/render/RenderQuality.h"

// Sections: creation, frame, art and glyph caches, geometry helpers, commands, screenshot and events

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// SDL keeps only its latest error message, so call this before another SDL call can replace it.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

// ---- creation

SdlRenderer::SdlRenderer(std::shared_ptr<FontLibrary> fonts, std::shared_ptr<SpriteRegistry> sprites)
    : Renderer(std::move(fonts), std::move(sprites)) {
  IMG_Init(IMG_INIT_PNG);
}

// Starts no video subsystem and opens no window. On failure the half-built renderer is destroyed,
// null is returned and *error, when given, holds the reason.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(Vector2 size, std::string* error,
                                                          std::shared_ptr<FontLibrary> fonts,
                                                          std::shared_ptr<SpriteRegistry> sprites) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(fonts), std::move(sprites)));
  if (!r->MakeSurface(size, error)) return nullptr;
  return r;
}

// Replaces the frame, also on a later resize. Textures go before their renderer, and the renderer
// before the surface it draws into. Sizes are rounded and kept to at least 1, so 0 x 0 becomes 1 x
// 1. After a failure renderer_ is null, which the frame methods test before drawing.
bool SdlRenderer::MakeSurface(Vector2 size, std::string* error) {
  int w = std::max(1, static_cast<int>(std::lround(size.x))), h = std::max(1, static_cast<int>(std::lround(size.y)));
  FreeTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  // If the surface cannot be made, the next assignment is skipped; without this reset renderer_
  // would still point at the destroyed renderer.
  renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    if (error) *error = SdlError("cannot create the off-screen frame");
    return false;
  }
  screenSize_ = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, Vector2 size, int targetFps,
                                                     std::string* error, std::shared_ptr<FontLibrary> fonts,
                                                     std::shared_ptr<SpriteRegistry> sprites) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(fonts), std::move(sprites)));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SdlError("cannot open a window");
    return nullptr;
  }
  // Set as soon as the subsystem is up, so the destructor shuts it down again even when a later
  // step here fails.
  r->videoStarted_ = true;
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (r->window_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing when no accelerated renderer is available.
  if (r->window_ && !r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    if (error) *error = SdlError("cannot open a window");
    return nullptr;
  }
  // Drawing keeps using w by h units while SDL scales the result to the real window, which may be
  // resized or high-DPI.
  SDL_RenderSetLogicalSize(r->renderer_, w, h);
  r->screenSize_ = size;
  // EndFrame divides by this, so it must not be 0.
  r->targetFps_ = std::max(1, targetFps);
  r->lastFrameTicks_ = SDL_GetPerformanceCounter();
  return r;
}

SdlRenderer::~SdlRenderer() {
  FreeTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- frame

void SdlRenderer::BeginFrame(Vector2 size) {
  // Compares rounded sizes, so 800.4 keeps an 800-wide surface. A real change rebuilds the surface
  // and empties the texture caches; a failure shows up as the null renderer_ tested below.
  if (surface_ && (std::lround(size.x) != surface_->w || std::lround(size.y) != surface_->h)) MakeSurface(size, nullptr);
  // In a window only the logical size changes; the window and its textures stay.
  if (window_ && !(size == screenSize_)) {
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(size.x), static_cast<int>(size.y));
    screenSize_ = size;
  }
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color bg = ToSdl(background);
  // The background's own alpha is ignored: the frame starts opaque, and the off-screen blending in
  // FillRects relies on that.
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
}

// The generic lambda picks the Draw overload at compile time, so a new command type in the list
// needs its own overload. Later commands cover earlier ones.
void SdlRenderer::Submit(const DrawList& list) {
  if (!renderer_) return;
  for (const DrawCommand& cmd : list.commands()) std::visit([this](const auto& c) { Draw(c); }, cmd);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::EndFrame() {
  if (!renderer_) return;
  if (!window_) {
    // SDL batches drawing; the flush makes the pixels land in surface_ before anyone reads them.
    SDL_RenderFlush(renderer_);
    return;
  }
  SDL_RenderPresent(renderer_);
  // Real-time pacing is the window's job; headless runs never come here.
  const uint64_t freq = SDL_GetPerformanceFrequency();
  // Frame length in counter ticks: 1,000,000 ticks per second at 60 fps gives 16,666.
  const uint64_t frame = freq / static_cast<uint64_t>(targetFps_);
  uint64_t now = SDL_GetPerformanceCounter();
  if (now - lastFrameTicks_ < frame) {
    // The rest of the frame in whole milliseconds, rounded down: with 6,000 of 16,666 ticks used,
    // 10,666 remain and the wait is 10 ms.
    SDL_Delay(static_cast<Uint32>((frame - (now - lastFrameTicks_)) * 1000 / freq));
    now = SDL_GetPerformanceCounter();
  }
  // Taken after the wait, so the next frame is measured from here and a late frame is not made up
  // by shorter ones.
  lastFrameTicks_ = now;
}

// ---- art and glyph caches

void SdlRenderer::FreeTextures() {
  // Must run while the renderer that made the textures still exists. Entries may hold null where
  // loading failed. Clearing the maps makes art and glyphs load again on next use.
  for (auto& [name, art] : art_) {
    if (art.texture) SDL_DestroyTexture(art.texture);
    if (art.white) SDL_DestroyTexture(art.white);
  }
  art_.clear();
  for (auto& [key, g] : glyphs_)
    if (g.texture) SDL_DestroyTexture(g.texture);
  glyphs_.clear();
}

// A failed load is stored too, with null textures, so a missing file is not looked up again on
// every draw. Callers test art.texture and draw a coloured box without it.
SdlRenderer::Art& SdlRenderer::ArtFor(const std::string& name) {
  if (auto it = art_.find(name); it != art_.end()) return it->second;
  Art art;
  std::string path = sprites().ArtPath(name);
  if (!path.empty()) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      // The fixed format puts alpha in the top byte, which the whitening mask below depends on.
      if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
        // The texture takes its own copy of the pixels, so it has to be made before the surface is
        // whitened.
        art.texture = SDL_CreateTextureFromSurface(renderer_, argb);
        // The flash draws a white silhouette of the art over it.
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
          auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
          // Sets red, green and blue to 255 and leaves alpha alone: 0x80102030 becomes 0x80FFFFFF.
          for (int x = 0; x < argb->w; ++x) row[x] |= 0x00FFFFFFu;
        }
        SDL_UnlockSurface(argb);
        art.white = SDL_CreateTextureFromSurface(renderer_, argb);
        SDL_FreeSurface(argb);
      }
      SDL_FreeSurface(loaded);
    }
    if (art.texture) SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
    if (art.white) SDL_SetTextureBlendMode(art.white, SDL_BLENDMODE_BLEND);
  }
  return art_.emplace(name, art).first->second;
}

SDL_Texture* SdlRenderer::GlyphTexture(char32_t code, int px, bool bold, int* w, int* h) {
  // The code fills bits 0 to 31, bold is bit 32 and the pixel size starts at bit 33, so the three
  // cannot collide.
  uint64_t key = static_cast<uint64_t>(px) << 33 | static_cast<uint64_t>(bold) << 32 | code;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Glyph g;
    if (TTF_Font* font = fonts().Font(px, bold)) {
      // Rendered in white so that one cached texture can be tinted to any text colour when drawn.
      if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255})) {
        g.texture = SDL_CreateTextureFromSurface(renderer_, s);
        g.w = s->w;
        g.h = s->h;
        SDL_FreeSurface(s);
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
      }
    }
    // A glyph that could not be rendered is cached with a null texture, which DrawGlyph turns into
    // a block.
    it = glyphs_.emplace(key, g).first;
  }
  *w = it->second.w;
  *h = it->second.h;
  return it->second.texture;
}

// ---- geometry helpers

namespace {

// A convex polygon given in the rect's unit square (u right, v up), drawn as a fan from its first point.
void DrawPolygon(SDL_Renderer* r, SDL_Texture* tex, const std::vector<Vector2>& uv, const Rect& rect, float rotation,
                 float screenHeight, SDL_Color color) {
  // Besides having no area, fewer than three points would make the unsigned size() - 2 below wrap
  // around.
  if (uv.size() < 3) return;
  float cs = std::cos(rotation * Mathf::Deg2Rad), sn = std::sin(rotation * Mathf::Deg2Rad);
  Vector2 c = rect.center();
  std::vector<SDL_Vertex> v(uv.size());
  for (size_t i = 0; i < uv.size(); ++i) {
    // The point is taken relative to the rect's centre, turned counter-clockwise in y-up space and
    // moved back: at 90 degrees an offset of (10, 0) becomes (0, 10).
    Vector2 p{rect.x + uv[i].x * rect.width - c.x, rect.y + uv[i].y * rect.height - c.y};
    Vector2 q{c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs};
    v[i].position = {q.x, screenHeight - q.y};
    v[i].color = color;
    // Texture rows run downwards, so v = 1, the top of the rect, reads texture row 0.
    v[i].tex_coord = {uv[i].x, 1 - uv[i].y};
  }
  std::vector<int> idx;
  idx.reserve((uv.size() - 2) * 3);
  // Four points give the triangles 0-1-2 and 0-2-3.
  for (size_t i = 1; i + 1 < uv.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// The filled part of an image as a polygon in the unit square.
std::vector<Vector2> FillPolygon(const SpriteCommand& c) {
  float f = Mathf::Clamp01(c.fillAmount);
  // An empty polygon tells the caller to draw nothing, not even a label.
  if (f <= 0) return {};
  // A full image is the whole square whatever the fill method. Points 0 and 2 are the lower left
  // and upper right corners, which the sprite Draw reads back as a rectangle.
  if (f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  switch (c.fillMethod) {
    case FillMethod::Horizontal: {
      // Origin 1 fills from the right, other values from the left: at 0.25 the span is 0.75 to 1
      // or 0 to 0.25.
      float a = c.fillOrigin == 1 ? 1 - f : 0, b = c.fillOrigin == 1 ? 1 : f;
      return {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
    }
    case FillMethod::Vertical: {
      // Origin 1 fills from the top, since v points up; other values fill from the bottom.
      float a = c.fillOrigin == 1 ? 1 - f : 0, b = c.fillOrigin == 1 ? 1 : f;
      return {{0, a}, {1, a}, {1, b}, {0, b}};
    }
    case FillMethod::Radial360: {
      // Start angles in degrees for origins 0 to 3: bottom, right, top, left. Values outside that
      // range are clamped.
      static const float starts[4] = {-90, 0, 90, 180};
      float a0 = starts[std::clamp(c.fillOrigin, 0, 3)];
      float dir = c.fillClockwise ? -1.0f : 1.0f;
      float a1 = a0 + dir * f * 360.0f;
      std::vector<float> angles{a0};
      std::vector<float> corners;
      // The square's corners lie at 45 + 90m degrees. A sweep reaches at most from -450 to 540,
      // well inside the -675 to 765 tested here. Without the corners passed on the way, the
      // outline would cut straight across them.
      for (int m = -8; m <= 8; ++m) {
        float k = 45.0f + 90.0f * m;
        if ((dir > 0 && k > a0 && k < a1) || (dir < 0 && k < a0 && k > a1)) corners.push_back(k);
      }
      // Sorted in sweep direction, so that the fan's neighbouring points are neighbours on the
      // outline.
      std::sort(corners.begin(), corners.end(), [dir](float x, float y) { return dir > 0 ? x < y : x > y; });
      angles.insert(angles.end(), corners.begin(), corners.end());
      angles.push_back(a1);
      // The fan starts at the centre, which lets it cover sweeps over half a turn even though that
      // outline is not convex.
      std::vector<Vector2> poly{{0.5f, 0.5f}};
      for (float a : angles) {
        float dx = std::cos(a * Mathf::Deg2Rad), dy = std::sin(a * Mathf::Deg2Rad);
        // Stretches the direction until its larger component is 0.5, which puts the point on the
        // square's edge: at 45 degrees 0.707 * 0.707 = 0.5, giving the corner (1, 1).
        float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        poly.push_back({0.5f + dx * s, 0.5f + dy * s});
      }
      return poly;
    }
  }
  return {};
}

}  // namespace

// Sets SDL's clip and also remembers it in clip_, because FillRects writes surface pixels without
// SDL and has to clip by itself.
void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Edges round outwards, so partly covered pixels stay: on a 100-high screen a clip from y 10.5
  // to 30.5 becomes rows 69 up to 90.
  int x0 = static_cast<int>(std::floor(clip->x)), x1 = static_cast<int>(std::ceil(clip->xMax()));
  int top = static_cast<int>(std::floor(screenSize_.y - clip->yMax())),
      bottom = static_cast<int>(std::ceil(screenSize_.y - clip->y));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Takes rectangles already flipped to SDL's y-down space and applies the clip last given to
// SetClip.
void SdlRenderer::FillRects(const std::vector<SDL_FRect>& rects, Color color) {
  if (rects.empty()) return;
  SDL_Color col = ToSdl(color);
  if (col.a == 0) return;
  if (!surface_) {
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  // Off-screen fills go straight into the surface: SDL's software fills cost several times more per pixel,
  // and a full-screen popup shade would take most of a frame.
  SDL_RenderFlush(renderer_);
  // Starting from the surface's bounds keeps the direct writes inside its memory; the clip is
  // rounded as in SetClip so both drawing paths cut at the same pixels.
  int cx0 = 0, cy0 = 0, cx1 = surface_->w, cy1 = surface_->h;
  if (clip_) {
    cx0 = std::max(cx0, static_cast<int>(std::floor(clip_->x)));
    cx1 = std::min(cx1, static_cast<int>(std::ceil(clip_->xMax())));
    cy0 = std::max(cy0, static_cast<int>(std::floor(screenSize_.y - clip_->yMax())));
    cy1 = std::min(cy1, static_cast<int>(std::ceil(screenSize_.y - clip_->y)));
  }
  const uint32_t a = col.a, ia = 255 - a;
  // The source is multiplied by alpha once here. Each blended sum then stays within 255 * 255: red
  // 200 at alpha 128 over red 100 is 25600 + 12700 = 38300, which gives 150.
  const uint32_t sr = col.r * a, sg = col.g * a, sb = col.b * a;
  SDL_LockSurface(surface_);
  for (const SDL_FRect& r : rects) {
    // Both edges are rounded, not the width, so rectangles sharing an edge at 15.6 meet at pixel
    // 16 with no gap or double blending.
    int x0 = std::max(cx0, static_cast<int>(std::lround(r.x))), x1 = std::min(cx1, static_cast<int>(std::lround(r.x + r.w)));
    int y0 = std::max(cy0, static_cast<int>(std::lround(r.y))), y1 = std::min(cy1, static_cast<int>(std::lround(r.y + r.h)));
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
      if (a == 255) {
        // Clipping can leave x1 below x0; the max turns that into an empty range, as std::fill
        // must not get a reversed one.
        std::fill(row + x0, row + std::max(x0, x1), 0xFF000000u | col.r << 16 | col.g << 8 | col.b);
        continue;
      }
      // v / 255 as (v * 257 + 257) >> 16, exact for v up to 255 * 255.
      auto div255 = [](uint32_t v) { return (v * 257u + 257u) >> 16; };
      for (int x = x0; x < x1; ++x) {
        uint32_t p = row[x];
        uint32_t pr = div255((p >> 16 & 0xFF) * ia + sr), pg = div255((p >> 8 & 0xFF) * ia + sg),
                 pb = div255((p & 0xFF) * ia + sb);
        row[x] = 0xFF000000u | pr << 16 | pg << 8 | pb;
      }
    }
  }
  SDL_UnlockSurface(surface_);
}

// ---- commands

void SdlRenderer::Draw(const BoxCommand& c) {
  // A clip without area hides the command, whereas an absent clip leaves it unclipped.
  if (c.clip && (c.clip->width <= 0 || c.clip->height <= 0)) return;
  SetClip(c.clip);
  const float H = screenSize_.y;
  if (c.filled) {
    FillRects({{c.rect.x, H - c.rect.yMax(), c.rect.width, c.rect.height}}, c.color);
    return;
  }
  // Capped at half the box, so opposite sides meet but never cross: a 10 x 4 box with outline 3
  // gets 2.
  float t = std::min({c.outlineWidth, c.rect.width * 0.5f, c.rect.height * 0.5f});
  // Top and bottom run the full width and the sides fit between them, so a translucent outline is
  // not blended twice at the corners.
  FillRects({{c.rect.x, H - c.rect.yMax(), c.rect.width, t},
             {c.rect.x, H - c.rect.y - t, c.rect.width, t},
             {c.rect.x, H - c.rect.yMax() + t, t, c.rect.height - 2 * t},
             {c.rect.xMax() - t, H - c.rect.yMax() + t, t, c.rect.height - 2 * t}},
            c.color);
}

void SdlRenderer::Draw(const SpriteCommand& c) {
  if (c.clip && (c.clip->width <= 0 || c.clip->height <= 0)) return;
  std::vector<Vector2> poly = FillPolygon(c);
  if (poly.empty()) return;
  SetClip(c.clip);
  const float alpha = Mathf::Clamp01(c.alpha * c.color.a);
  const float flash = Mathf::Clamp01(c.flash);
  Art& art = ArtFor(c.sprite);
  // Unrotated rectangular parts go through the rectangle paths, far cheaper than triangles in software.
  const bool axisAligned = c.rotation == 0 && poly.size() == 4;
  const float H = screenSize_.y;
  Rect part;
  if (axisAligned)
    part = Rect::MinMax(c.rect.x + poly[0].x * c.rect.width, c.rect.y + poly[0].y * c.rect.height,
                        c.rect.x + poly[2].x * c.rect.width, c.rect.y + poly[2].y * c.rect.height);
  if (art.texture && axisAligned) {
    int tw = 0, th = 0;
    SDL_QueryTexture(art.texture, nullptr, nullptr, &tw, &th);
    // Image rows run downwards, hence 1 - v: the lower half of a 64-pixel-high picture starts at
    // row 32 and is 32 high. At least one pixel is read even for a tiny fill.
    SDL_Rect src{static_cast<int>(poly[0].x * tw), static_cast<int>((1 - poly[2].y) * th),
                 std::max(1, static_cast<int>((poly[2].x - poly[0].x) * tw)),
                 std::max(1, static_cast<int>((poly[2].y - poly[0].y) * th))};
    SDL_FRect dst{part.x, H - part.yMax(), part.width, part.height};
    SDL_Color tint = ToSdl(c.color.WithAlpha(alpha));
    // Tint and alpha stay on the cached texture between draws, so they are set again each time.
    SDL_SetTextureColorMod(art.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(art.texture, tint.a);
    SDL_SetTextureScaleMode(art.texture,
                            RenderQuality::Active().linearFiltering ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopyF(renderer_, art.texture, &src, &dst);
    if (flash > 0 && art.white) {
      SDL_SetTextureAlphaMod(art.white, ToSdl(Color::white().WithAlpha(alpha * flash)).a);
      SDL_RenderCopyF(renderer_, art.white, &src, &dst);
    }
    return;
  }
  if (art.texture) {
    DrawPolygon(renderer_, art.texture, poly, c.rect, c.rotation, screenSize_.y, ToSdl(c.color.WithAlpha(alpha)));
    if (flash > 0 && art.white)
      DrawPolygon(renderer_, art.white, poly, c.rect, c.rotation, screenSize_.y,
                  ToSdl(Color::white().WithAlpha(alpha * flash)));
    return;
  }
  Color box = SpriteRegistry::FallbackColor(c.sprite) * c.color;
  // There is no silhouette to lay over a plain box, so the flash mixes its colour towards white.
  // Alpha is set last because the mixing changes it too.
  box = Color::Lerp(box, Color::white(), flash).WithAlpha(alpha);
  if (axisAligned) {
    FillRects({{part.x, H - part.yMax(), part.width, part.height}}, box);
  } else {
    // Triangles without a texture blend by the renderer's draw mode, which an opaque window fill
    // may have left at none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawPolygon(renderer_, nullptr, poly, c.rect, c.rotation, screenSize_.y, ToSdl(box));
  }
  if (c.showLabel && c.rotation == 0 && alpha > 0.05f) DrawLabel(c.sprite, c.rect, box);
}

void SdlRenderer::DrawLabel(const std::string& name, const Rect& rect, Color boxColor) {
  if (rect.width < 16 || rect.height < 10) return;
  // A 50-high box gets 15-pixel text; the size stops growing at 28.
  int px = static_cast<int>(std::min(28.0f, rect.height * 0.3f));
  if (px < 7) return;
  // The separator keeps a name ending in digits from running into the size. The cached layout is
  // position-free and holds no textures, so it outlives a change of renderer.
  std::string key = name + '\x1f' + std::to_string(px);
  auto it = labels_.find(key);
  if (it == labels_.end()) {
    TextSettings s;
    s.style.size = static_cast<float>(px);
    s.wrap = false;
    s.richText = false;
    it = labels_.emplace(key, LayoutText(SpriteRegistry::ShortLabel(name), {}, s, fonts())).first;
  }
  const TextLayout& layout = it->second;
  // Shrink to the box's width when the name is long.
  float scale = std::min(1.0f, rect.width * 0.9f / std::max(1.0f, layout.bounds.width));
  if (px * scale < 6) return;
  // MakeTextCommand scales before it moves, so the layout's centre must be scaled here as well to
  // land on the box's centre.
  Vector2 offset = rect.center() - layout.bounds.center() * scale;
  float lum = 0.299f * boxColor.r + 0.587f * boxColor.g + 0.114f * boxColor.b;
  TextCommand text = MakeTextCommand(layout, offset, scale, boxColor.a);
  for (TextGlyph& g : text.glyphs) {
    // Dark text on bright boxes, white on the rest: yellow has brightness 0.886 and gets dark
    // text, blue has 0.114 and gets white.
    g.color = (lum > 0.6f ? Color{0.1f, 0.1f, 0.1f, 1} : Color::white()).WithAlpha(g.color.a);
    DrawGlyph(g);
  }
}

void SdlRenderer::DrawGlyph(const TextGlyph& g) {
  if (!g.sprite.empty()) {
    SpriteCommand s;
    s.sprite = g.sprite;
    s.rect = g.rect;
    // Only the text's alpha reaches an inline sprite; its colour does not tint the art.
    s.color = Color::white().WithAlpha(g.color.a);
    s.showLabel = false;
    Art& art = ArtFor(s.sprite);
    std::vector<Vector2> quad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color box = art.texture ? s.color : SpriteRegistry::FallbackColor(s.sprite).WithAlpha(g.color.a);
    DrawPolygon(renderer_, art.texture, quad, s.rect, 0, screenSize_.y, ToSdl(box));
    return;
  }
  // Glyphs are rendered at whole pixel sizes, which limits the cache; k below restores the
  // fraction, so size 20.4 uses the 20-pixel texture scaled by 1.02.
  int px = std::max(1, static_cast<int>(std::lround(g.size)));
  int w = 0, h = 0;
  SDL_Texture* tex = GlyphTexture(g.code, px, g.bold, &w, &h);
  SDL_Color col = ToSdl(g.color);
  if (!tex) {
    // No font file: a small block stands for the character.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_FRect r{g.rect.x + g.rect.width * 0.1f, screenSize_.y - (g.baseline + g.size * 0.6f), g.rect.width * 0.8f,
                g.size * 0.6f};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  float k = g.size / static_cast<float>(px);
  float ascent = fonts().Metrics(g.size, g.bold).ascent;
  // The image's top goes one ascent above the baseline, flipped to y-down.
  SDL_FRect dst{g.rect.x, screenSize_.y - (g.baseline + ascent), w * k, h * k};
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void SdlRenderer::Draw(const TextCommand& c) {
  if (c.clip && (c.clip->width <= 0 || c.clip->height <= 0)) return;
  SetClip(c.clip);
  for (const TextGlyph& g : c.glyphs) DrawGlyph(g);
}

void SdlRenderer::Draw(const OverlayCommand& c) {
  if (c.clip && (c.clip->width <= 0 || c.clip->height <= 0)) return;
  SetClip(c.clip);
  const float H = screenSize_.y;
  const Rect& a = c.area;
  std::vector<SDL_FRect> rects;
  auto add = [&](float x0, float y0, float x1, float y1) {  // y-up corners, clamped to the area
    // Pieces left empty by the clamping are dropped, so a hole may reach beyond the area.
    x0 = std::max(x0, a.x), y0 = std::max(y0, a.y), x1 = std::min(x1, a.xMax()), y1 = std::min(y1, a.yMax());
    if (x1 > x0 && y1 > y0) rects.push_back({x0, H - y1, x1 - x0, y1 - y0});
  };
  if (c.hole == HoleShape::Rect) {
    const Rect& h = c.holeRect;
    // Full-width bands above and below the hole, then left and right pieces only as high as the
    // hole; nothing overlaps, so a translucent shade stays even.
    add(a.x, h.yMax(), a.xMax(), a.yMax());
    add(a.x, a.y, a.xMax(), h.y);
    add(a.x, h.y, h.x, h.yMax());
    add(h.xMax(), h.y, a.xMax(), h.yMax());
  } else if (c.hole == HoleShape::Circle && c.holeRadius > 0) {
    const float cx = c.holeCenter.x, cy = c.holeCenter.y, r = c.holeRadius;
    add(a.x, cy + r, a.xMax(), a.yMax());
    add(a.x, a.y, a.xMax(), cy - r);
    // One pixel row at a time across the circle.
    for (float y = std::floor(cy - r); y < cy + r; y += 1) {
      // Half the circle's width is measured at the row's middle: with radius 10, a row 5.5 above
      // the centre leaves 8.35 open on either side.
      float my = std::clamp(y + 0.5f, cy - r, cy + r) - cy;
      float dx = std::sqrt(std::max(0.0f, r * r - my * my));
      // The first and last rows are cut at the circle's edge so they do not overlap the bands
      // above and below.
      float y0 = std::max(y, cy - r), y1 = std::min(y + 1, cy + r);
      add(a.x, y0, cx - dx, y1);
      add(cx + dx, y0, a.xMax(), y1);
    }
  } else {
    add(a.x, a.y, a.xMax(), a.yMax());
  }
  FillRects(rects, c.color);
}

// ---- screenshot and events

std::string SdlRenderer::SaveScreenshot(const std::string& path) {
  // Returns an empty string on success and a message otherwise.
  if (!renderer_) return "cannot write the screenshot to " + path + ": no frame";
  SDL_Surface* shot = surface_;
  SDL_Surface* read = nullptr;
  if (!shot) {
    int w = 0, h = 0;
    // A window is read back in real output pixels, which can differ from the logical size in
    // screenSize_.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
      if (read) SDL_FreeSurface(read);
      return SdlError(("cannot write the screenshot to " + path).c_str());
    }
    shot = read;
  }
  int rc = IMG_SavePNG(shot, path.c_str());
  std::string error = rc == 0 ? "" : "cannot write the screenshot to " + path + ": " + IMG_GetError();
  if (read) SDL_FreeSurface(read);
  return error;
}

// Empties SDL's event queue into the two inputs. A quit event makes the result false, but the
// events after it are still delivered.
bool SdlRenderer::PumpEvents(PointerGestures& pointer, InputQueue& keys) {
  bool running = true;
  SDL_Event e;
  auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
  // Flips to y-up: on a 600-high screen, SDL's y 100 becomes 500.
  auto at = [this](int x, int y) { return Vector2{static_cast<float>(x), screenSize_.y - static_cast<float>(y)}; };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: running = false; break;
      case SDL_MOUSEBUTTONDOWN: pointer.Press(at(e.button.x, e.button.y), button(e.button.button)); break;
      case SDL_MOUSEBUTTONUP: pointer.Release(at(e.button.x, e.button.y), button(e.button.button)); break;
      case SDL_MOUSEMOTION: pointer.Move(at(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEWHEEL:
        // Scrolling is reported at the pointer's last known position.
        pointer.Wheel(pointer.position(), {e.wheel.preciseX, e.wheel.preciseY});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        keys.Push(KeyEvent{e.type == SDL_KEYDOWN, static_cast<int32_t>(e.key.keysym.sym), e.key.repeat != 0});
        break;
      case SDL_TEXTINPUT: keys.Push(InputQueue::TextEvent{e.text.text, false}); break;
      // The flag marks text still being composed in an input method; SDL_TEXTINPUT above delivers
      // the finished text.
      case SDL_TEXTEDITING: keys.Push(InputQueue::TextEvent{e.edit.text, true}); break;
      default: break;
    }
  }
  return running;
}

}  // namespace engine
