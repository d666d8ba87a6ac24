#pragma once
// Draws a DrawList with SDL2: into a window (the accelerated renderer, or SDL's software
// renderer where there is none) or offscreen onto a surface that can be saved as a PNG.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

struct SDL_Rect;
struct SDL_Vertex;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

class TtfFont;
struct PixelTarget;

// The parts of the screen (list pixels) where two draw lists differ, as at most `most`
// rectangles: the bounds of every triangle or glyph that is not the same in both, or of whole
// commands where commands came or went; the whole screen when a clip or the size changed;
// none when they draw the same. `sharedHead`, when given, is set to the number of leading
// commands the two have in common.
std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after, size_t most,
                               size_t* sharedHead = nullptr);
// All of them in one rectangle (empty when none).
Rect ChangedArea(const DrawList& before, const DrawList& after);

class SdlRenderer {
 public:
  // Null (with a log line) when no renderer can be made.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  // `retained`: the surface keeps its pixels between Draws, as a software window's does, and only
  // what changed is drawn again.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, bool retained = false);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetFont(TtfFont* font);
  // SDL's name of the renderer ("opengl", "software", ...), with "(accelerated)" when it is.
  std::string Name() const;
  // Pixel size of what is drawn into (high-DPI windows have more pixels than window points).
  void OutputSize(int& width, int& height) const;
  // Offscreen only: a new surface of this size.
  bool ResizeOffscreen(int width, int height);

  // Draws the list. A software renderer drawing into a window keeps its pixels between frames,
  // so there only what changed since the last list is drawn again (clipped to that area).
  // Returns whether any pixel may have changed (nothing to present otherwise).
  bool Draw(const DrawList& list, Color background = {0.08f, 0.08f, 0.1f, 1});
  void Present();
  // The next Draw covers the whole output (the window was exposed, resized or its pixels lost).
  void Invalidate() { _havePrevious = false; }
  // Pixels drawn again by the last Draw, as a share of the output (0..1).
  float LastDrawnShare() const { return _lastShare; }
  bool SavePng(const std::string& path);
  // Bytes of the texture copies kept for drawing (tests, measurements).
  size_t CachedTextureBytes() const;
  // Copies of textures not drawn this frame are kept up to this many bytes.
  static constexpr size_t UNUSED_TEXTURE_BYTES = 8u << 20;

 private:
  SdlRenderer() = default;
  SDL_Texture* TextureFor(const Texture* texture);
  struct GlyphSlot {
    SDL_Texture* atlas = nullptr;  // placed there only when SDL draws it
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // the glyph image's pixels
    int pixelSize = 0;
    const SDL_Surface* image = nullptr;  // the font's, RGBA32: its alpha is the coverage
    std::shared_ptr<const Texture> texture;  // a copy of it, made when drawn turned
    bool empty = true;
  };
  // The glyph at this size, or one made at a size near it (see pixelSize); never null.
  GlyphSlot* GlyphFor(char32_t codepoint, int pixelSize, bool bold);
  bool PlaceInAtlas(GlyphSlot& slot);
  void DrawGlyphs(const DrawList& list, const DrawCommand& cmd);
  // Commands [first, last) of the list, clipped to `area` when given.
  void DrawCommands(const DrawList& list, const SDL_Rect* area, size_t first = 0, size_t last = SIZE_MAX);
  // The surface drawn into, when its 32-bit pixels can be written directly.
  SDL_Surface* PixelSurface() const;
  void DropLayer();
  // An upright textured quad as a copy of pixels: at the size drawn (a copy scaled once and
  // kept), without blending where the pixels are opaque. Not when it is mirrored or turned, nor
  // at a size drawn for the first time.
  enum class Copied { DONE, TURNED, UNKEPT };
  Copied CopyUprightQuad(const DrawCommand& cmd, const DrawVertex* quad, float scaleX, float scaleY);
  // The pixels drawn into, with the clip now in force; false where they are out of reach.
  bool TargetPixels(PixelTarget& target, float scaleX, float scaleY);
  void ReleaseTextures();
  void ReleaseUnusedTextures();

  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    std::string name;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    int opaqueInset = -1;  // opaque but for this many outer rings of pixels (-1: not opaque)
  };
  // Keyed by the texture's version (unique across textures), the texels taken and the size drawn.
  using ScaledKey = std::array<int64_t, 7>;
  struct ScaledTexture {
    SDL_Texture* texture = nullptr;
    int64_t pixels = 0;
    int64_t lastUsed = 0;
    int opaqueInset = -1;
  };
  struct Atlas {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, rowHeight = 0;
  };

  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;  // offscreen target
  TtfFont* _font = nullptr;
  std::unordered_map<const Texture*, CachedTexture> _textures;
  std::map<ScaledKey, ScaledTexture> _scaled;
  std::map<ScaledKey, int64_t> _scaledSeen;  // sizes drawn once, by the frame
  int64_t _scaledPixels = 0;
  std::vector<Atlas> _atlases;
  std::unordered_map<uint64_t, GlyphSlot> _glyphSlots;  // its nodes stay put as it grows
  // Sizes not made yet: the first and last frame of the run of frames each was asked for in.
  std::unordered_map<uint64_t, std::pair<int64_t, int64_t>> _glyphAsked;
  int64_t _frame = 0;
  bool _retained = false;  // the output keeps its pixels from one Draw to the next
  bool _havePrevious = false;
  DrawList _previous;
  int _previousW = 0, _previousH = 0;
  float _lastShare = 0;
  SDL_Window* _window = nullptr;  // drawn into, for presenting only what changed
  bool _partial = false;  // the last Draw drew _areas only
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::vector<Area> _areas;
  static constexpr size_t MAX_AREAS = 8;
  // The output's pixels after the first `commands` commands of the last list drawn: where a
  // command changes frame after frame over much of the screen (a dimmer fading in), what lies
  // under it comes from here instead of being drawn again.
  struct Layer {
    std::vector<uint32_t> pixels;  // rows of the output's width
    size_t commands = 0;
    bool valid = false;
  } _layer;
  size_t _lastHead = 0;          // leading commands the last two lists shared
  float _lastChangedShare = 0;   // the share of the output they differed in
  static constexpr float LAYER_SHARE = 0.25f;
  static constexpr int64_t UNUSED_FRAMES = 600;  // a texture nothing drew for this long goes
  static constexpr int SCALED_BUDGET_SCREENS = 2;
  std::vector<SDL_Vertex> _vertexScratch;
  bool _clipped = false;  // the clip DrawCommands set last
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } _clip;
};

}  // namespace Engine
