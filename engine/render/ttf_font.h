#pragma once
// A TrueType font through SDL2_ttf: the metrics text layout measures with, and the glyph images
// the renderer puts into its atlases. Opened at one reference size; metrics scale linearly.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/text_layout.h"

struct _TTF_Font;
struct SDL_Surface;

namespace Engine {

class TtfFont final : public IFontMetrics {
 public:
  static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Null (and a warning in the log) when the file cannot be opened.
  static std::unique_ptr<TtfFont> Open(const std::string& path = DEFAULT_PATH);
  ~TtfFont() override;
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  float Advance(char32_t codepoint, float size, bool bold) const override;
  float LineHeight(float size) const override;
  float Ascent(float size) const override;

  // A white glyph image at a whole pixel size; the font keeps it. Null for glyphs without ink.
  SDL_Surface* RenderGlyph(char32_t codepoint, int pixelSize, bool bold);

 private:
  explicit TtfFont(std::string path) : _path(std::move(path)) {}
  _TTF_Font* FontAt(int pixelSize, bool bold);

  std::string _path;
  _TTF_Font* _reference = nullptr;
  _TTF_Font* _referenceBold = nullptr;
  float _refHeight = 0, _refAscent = 0;
  mutable std::unordered_map<uint64_t, float> _advances;
  std::map<std::pair<int, bool>, _TTF_Font*> _sized;
  std::unordered_map<uint64_t, SDL_Surface*> _glyphs;
};

}  // namespace Engine
