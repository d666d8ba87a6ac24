/*
 * Measures and rasterises the glyphs of one font file through SDL_ttf. Measurements are taken once
 * at a reference size and scaled linearly, while images are rendered at the pixel size asked for,
 * from fonts opened on demand. Everything is cached until the destructor frees it.
 */
#include "engine/render/ttf_font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace Engine {

namespace {
constexpr int REFERENCE_SIZE = 64;
// Sizes beyond this are drawn scaled from it, so a stray huge size cannot exhaust memory.
constexpr int MAX_PIXEL_SIZE = 256;
// Bit 0 is bold, the size takes the 19 bits above it and the code point starts at bit 20, so a
// size must stay below 524288 to keep keys distinct.
uint64_t Key(char32_t cp, int size, bool bold) {
  return (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
}
}  // namespace

std::unique_ptr<TtfFont> TtfFont::Open(const std::string& path) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Warning(std::string("Cannot start the font library: ") + TTF_GetError());
    return nullptr;
  }
  std::unique_ptr<TtfFont> font(new TtfFont(path));
  font->_reference = TTF_OpenFont(path.c_str(), REFERENCE_SIZE);
  if (!font->_reference) {
    Log::Warning("Cannot open the font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  font->_referenceBold = TTF_OpenFont(path.c_str(), REFERENCE_SIZE);
  // A failed bold open is not fatal: Advance then measures bold text with the regular font.
  if (font->_referenceBold) TTF_SetFontStyle(font->_referenceBold, TTF_STYLE_BOLD);
  font->_refHeight = static_cast<float>(TTF_FontHeight(font->_reference));
  font->_refAscent = static_cast<float>(TTF_FontAscent(font->_reference));
  return font;
}

TtfFont::~TtfFont() {
  for (auto& [k, s] : _glyphs) SDL_FreeSurface(s);
  for (auto& [k, f] : _sized) TTF_CloseFont(f);
  if (_referenceBold) TTF_CloseFont(_referenceBold);
  if (_reference) TTF_CloseFont(_reference);
}

float TtfFont::Advance(char32_t cp, float size, bool bold) const {
  // Size 0 in the key, since one measurement serves all sizes: an advance of 40 at 64 becomes 10
  // at size 16.
  uint64_t key = Key(cp, 0, bold);
  auto it = _advances.find(key);
  float adv;
  if (it != _advances.end()) {
    adv = it->second;
  } else {
    int minx, maxx, miny, maxy, advance = 0;
    _TTF_Font* f = bold && _referenceBold ? _referenceBold : _reference;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = REFERENCE_SIZE / 2;
    adv = static_cast<float>(advance);
    _advances.emplace(key, adv);
  }
  return adv * size / REFERENCE_SIZE;
}

// The line box is the glyph image's height, so a glyph quad maps onto its image exactly.
float TtfFont::LineHeight(float size) const { return _refHeight * size / REFERENCE_SIZE; }
float TtfFont::Ascent(float size) const { return _refAscent * size / REFERENCE_SIZE; }

_TTF_Font* TtfFont::FontAt(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  if (auto it = _sized.find(key); it != _sized.end()) return it->second;
  _TTF_Font* f = TTF_OpenFont(_path.c_str(), px);
  if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // A failed open is stored as null too, so it is not retried for every glyph.
  _sized[key] = f;
  return f;
}

// The surface still belongs to the font, so callers must not free it. Null means no image could be
// made, and that result is cached as well.
SDL_Surface* TtfFont::RenderGlyph(char32_t cp, int px, bool bold) {
  // Clamped before the key is built, so sizes 300 and 400 share the one image made at 256.
  px = std::clamp(px, 1, MAX_PIXEL_SIZE);
  uint64_t key = Key(cp, px, bold);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  SDL_Surface* s = nullptr;
  if (_TTF_Font* f = FontAt(px, bold)) {
    // Drawn in white so that the alpha alone carries the glyph's shape and a colour can be applied
    // later.
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (raw) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  _glyphs[key] = s;
  return s;
}

}  // namespace Engine
