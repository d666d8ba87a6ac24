#pragma once
// Pictures kept as SVG and turned into pixels at the size they are drawn, so they stay sharp at
// any window size. Opening a picture reads only its root element (its size); the file is read
// and rasterised when the picture is first drawn. Rasters are kept per scale, a little larger
// than asked, so a layout that shifts by a pixel or a window resized a little reuses one.
//
// A large picture takes tens of milliseconds to rasterise. Given RasterWorkers, a picture asked
// for a size it has no raster of queues one on a worker thread and meanwhile draws from the
// nearest raster it has, or from an empty texture (nothing, rather than a flat panel), until the
// main thread hands the new raster over on a later frame. Without workers rasters are made at
// once, so headless runs draw the same on every run.
//
// The rasteriser is SDL_image's small one: paths, basic shapes, transforms, fills, strokes,
// dashes, opacity, linear and radial gradients. It draws no text, filters, masks, clip paths,
// patterns, embedded images, <use> copies or style sheets; CheckSvg names any of them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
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

class VectorPicture;

// Threads that rasterise pictures off the main thread.
class RasterWorkers {
 public:
  explicit RasterWorkers(int threads = 2);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // On the main thread, once a frame before drawing: finished rasters go to their pictures (a
  // picture gone meanwhile gets none). Returns how many were handed over.
  int Deliver();
  // Whether a raster is finished and waits for Deliver.
  bool HasFinished() const;
  // Whether any raster is queued, being made or waiting for Deliver.
  bool Busy() const;
  // Waits until every queued raster is made, then delivers them (screenshots, tests).
  void Finish();

 private:
  friend class VectorPicture;
  struct Job {
    std::weak_ptr<const VectorPicture> picture;  // never locked off the main thread
    std::string name, path;
    std::shared_ptr<const std::string> text;  // null: read path
    int width = 0, height = 0, step = 0;
  };
  struct Done {
    Job job;
    std::shared_ptr<const std::string> text;
    std::shared_ptr<Texture> texture;
    std::string error;
  };
  void Queue(Job job);
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<Job> _jobs;
  std::vector<Done> _done;
  int _running = 0;
  bool _quit = false;
  std::vector<std::thread> _threads;
};

class VectorPicture : public std::enable_shared_from_this<VectorPicture> {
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
  // Rasters from now on are made by these workers (null: at once, on the caller's thread).
  void SetWorkers(std::shared_ptr<RasterWorkers> workers) { _workers = std::move(workers); }
  // Whether a raster of it is being made by the workers.
  bool RasterPending() const { return !_pending.empty(); }
  // What a picture still being rasterised draws with: one transparent pixel.
  static const std::shared_ptr<const Texture>& Empty();

  static constexpr int MAX_SIDE = 4096;
  // Scales are rounded up to steps of an eighth of an octave; a raster up to this many steps
  // larger than asked is reused.
  static constexpr int STEPS_PER_OCTAVE = 8;
  static constexpr int REUSE_STEPS = 1;

 private:
  VectorPicture(std::string name, std::string path, Vector2 size)
      : _name(std::move(name)), _path(std::move(path)), _size(size) {}
  friend class RasterWorkers;
  void Keep(int step, std::shared_ptr<const Texture> texture) const;
  void Fail(const std::string& error) const;
  // The kept raster nearest to the step (a larger one first), or null.
  std::shared_ptr<const Texture> Nearest(int step) const;

  struct Raster {
    int step = 0;
    std::shared_ptr<const Texture> texture;
    uint64_t lastUse = 0;
  };
  std::string _name;
  std::string _path;  // empty when made from text
  Vector2 _size;
  mutable std::shared_ptr<const std::string> _text;  // read on the first raster
  mutable bool _failed = false;
  mutable std::vector<Raster> _rasters;
  std::shared_ptr<RasterWorkers> _workers;
  mutable std::vector<int> _pending;  // steps the workers are making
  mutable uint64_t _uses = 0;
  mutable int _rasterCount = 0;
};

}  // namespace Engine
