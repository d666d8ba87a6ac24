#pragma once
// Pictures kept as SVG and turned into pixels at the size they are drawn, so they stay sharp at
// any window size. Opening a picture reads only its root element (its size); the file is read
// and rasterised when the picture is first drawn. Rasters are kept per scale, a little larger
// than asked, so a layout that shifts by a pixel or a window resized a little reuses one.
//
// The rasteriser is SDL_image's small one: paths, basic shapes, transforms, fills, strokes,
// dashes, opacity, linear and radial gradients. It draws no text, filters, masks, clip paths,
// patterns, embedded images, <use> copies or style sheets; CheckSvg names any of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Engine {

// The picture's size in its own units: the root's width and height, else its viewBox.
std::optional<Vector2> SvgSize(std::string_view svgText);
// What the rasteriser would not draw, one line per kind of element, empty when it draws it all.
std::vector<std::string> CheckSvg(std::string_view svgText);

class VectorPicture {
 public:
  // Null when the file cannot be read or its root has no size (error says why).
  static std::shared_ptr<VectorPicture> Open(const std::string& path, std::string* error = nullptr);
  // From text already in memory (tests, generated pictures); name is used in messages.
  static std::shared_ptr<VectorPicture> FromText(std::string name, std::string svgText, std::string* error = nullptr);

  const std::string& Name() const { return _name; }
  Vector2 Size() const { return _size; }

  // The picture at about scale pixels per unit, never smaller than asked unless it would pass the
  // largest texture side. Null when the file cannot be drawn (logged once).
  std::shared_ptr<const Texture> RasterAt(float scale) const;
  // Rasters made so far (tests and benchmarks watch it).
  int RasterCount() const { return _rasterCount; }
  // How often a raster was asked for; unchanged between frames means the picture is not shown.
  uint64_t Uses() const { return _uses; }
  // Lets go of every raster and the file's text (they are made again when next drawn). Only for
  // a picture no draw list holds a raster of.
  void ReleaseRasters() const;

  static constexpr int MAX_SIDE = 4096;
  // Scales are rounded up to steps of an eighth of an octave; a raster up to this many steps
  // larger than asked is reused.
  static constexpr int STEPS_PER_OCTAVE = 8;
  static constexpr int REUSE_STEPS = 1;

 private:
  VectorPicture(std::string name, std::string path, Vector2 size)
      : _name(std::move(name)), _path(std::move(path)), _size(size) {}
  std::shared_ptr<Texture> Rasterise(int width, int height) const;

  struct Raster {
    int step = 0;
    std::shared_ptr<const Texture> texture;
    uint64_t lastUse = 0;
  };
  std::string _name;
  std::string _path;  // empty when made from text
  Vector2 _size;
  mutable std::string _text;  // read on the first raster
  mutable bool _failed = false;
  mutable std::vector<Raster> _rasters;
  mutable uint64_t _uses = 0;
  mutable int _rasterCount = 0;
};

}  // namespace Engine
