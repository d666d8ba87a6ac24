/*
 * Reads the size of an SVG from its root tag and turns the text into textures at stepped scales,
 * either on the caller's thread or through a queue of worker threads. RasterAt looks for a kept
 * raster first; failing that it draws one at once, or queues a job and answers with the nearest
 * raster meanwhile. A worker touches only its own Job and Done and the locked queues. The
 * picture's kept rasters, pending steps and text change only in RasterAt, ReleaseRasters and
 * Deliver, which therefore belong on one thread.
 */
#include "engine/render/vector_picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

// The attributes of the first element named tag, or nothing.
std::optional<std::string_view> ElementAttributes(std::string_view text, std::string_view tag) {
  // The result is a view into text, so text must outlive it. For <svg width="64"> it holds
  // everything between the tag name and the '>', leading space included.
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    std::string_view rest = text.substr(at + 1);
    // The character after the name must end it, so looking for "text" passes over <textPath>. A
    // closing tag never matches, since its '/' comes before the name.
    if (rest.substr(0, tag.size()) == tag && rest.size() > tag.size() &&
        (std::isspace(static_cast<unsigned char>(rest[tag.size()])) || rest[tag.size()] == '>' ||
         rest[tag.size()] == '/')) {
      size_t end = rest.find('>');
      if (end == std::string_view::npos) return std::nullopt;
      return rest.substr(tag.size(), end - tag.size());
    }
    ++at;
  }
  return std::nullopt;
}

std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
  size_t at = 0;
  while ((at = attributes.find(name, at)) != std::string_view::npos) {
    // A name counts only at the start or after white space; this keeps "width" from matching
    // inside "stroke-width".
    bool starts = at == 0 || std::isspace(static_cast<unsigned char>(attributes[at - 1]));
    size_t p = at + name.size();
    while (p < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[p]))) ++p;
    if (starts && p < attributes.size() && attributes[p] == '=') {
      ++p;
      while (p < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[p]))) ++p;
      // Only a quoted value is accepted, and it ends at the same kind of quote that opened it, so
      // the other kind may appear inside.
      if (p >= attributes.size() || (attributes[p] != '"' && attributes[p] != '\'')) return std::nullopt;
      char quote = attributes[p];
      size_t end = attributes.find(quote, p + 1);
      if (end == std::string_view::npos) return std::nullopt;
      return attributes.substr(p + 1, end - p - 1);
    }
    at = p;
  }
  return std::nullopt;
}

// A length in user units ("64" or "64px"); relative units give nothing.
std::optional<float> Length(std::string_view value) {
  // strtod needs a terminated string, which a view into the middle of the file is not.
  std::string s(value);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return std::nullopt;
  std::string_view unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
  // "64" and "64px" pass; "100%" and "10em" leave a unit behind and are refused, which lets
  // SvgSize fall back to the viewBox.
  if (!unit.empty() && unit != "px") return std::nullopt;
  // Written as !(v > 0) so that NaN is refused along with zero and negative numbers.
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  return static_cast<float>(v);
}

// The picture drawn at this many pixels; thread-safe, so workers call it too.
std::shared_ptr<Texture> RasteriseSvg(const std::string& text, const std::string& name, int width, int height,
                                      std::string& error) {
  // The stream reads text's own memory without copying it, so text has to stay alive until the
  // stream is closed below.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  // The rasteriser draws in the texture's byte order already; only another one is converted.
  SDL_Surface* rgba = drawn && drawn->format->format != SDL_PIXELFORMAT_RGBA32
                          ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0)
                          : drawn;
  if (drawn && rgba != drawn) SDL_FreeSurface(drawn);
  // Reached with null when the stream, the drawing or the conversion failed; one error path serves
  // all three.
  if (!rgba) {
    error = IMG_GetError();
    return nullptr;
  }
  // The rasteriser keeps the aspect and may come out a pixel narrower; the texture is what it drew.
  auto texture = std::make_shared<Texture>(name + "@" + std::to_string(rgba->w) + "x" + std::to_string(rgba->h),
                                           rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Rows are copied one at a time because a surface row may be padded: the source advances by
  // pitch in bytes, the texture by width in pixels.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace

// Width and height count only as a pair. With width="100%" or one of them absent, both numbers
// come from the viewBox, so the aspect is never mixed from two sources.
std::optional<Vector2> SvgSize(std::string_view text) {
  auto root = ElementAttributes(text, "svg");
  if (!root) return std::nullopt;
  auto w = Attribute(*root, "width"), h = Attribute(*root, "height");
  if (w && h) {
    auto lw = Length(*w), lh = Length(*h);
    if (lw && lh) return Vector2{*lw, *lh};
  }
  if (auto box = Attribute(*root, "viewBox")) {
    std::string s(*box);
    // A viewBox may separate its numbers with commas; as spaces they are skipped by strtof.
    // "0,0,24,12" gives 24 by 12, the third and fourth numbers.
    for (char& c : s)
      if (c == ',') c = ' ';
    float v[4];
    const char* p = s.c_str();
    for (float& f : v) {
      char* end = nullptr;
      f = std::strtof(p, &end);
      // Fewer than four readable numbers means no size at all.
      if (end == p) return std::nullopt;
      p = end;
    }
    if (v[2] > 0 && v[3] > 0 && std::isfinite(v[2]) && std::isfinite(v[3])) return Vector2{v[2], v[3]};
  }
  return std::nullopt;
}

std::vector<std::string> CheckSvg(std::string_view text) {
  static constexpr const char* UNDRAWN[] = {"text",    "filter", "mask",  "clipPath",      "pattern",
                                            "image",   "use",    "style", "foreignObject", "symbol"};
  std::vector<std::string> out;
  for (const char* tag : UNDRAWN)
    if (ElementAttributes(text, tag))
      out.push_back(std::string("<") + tag + "> is not drawn by the game's rasteriser");
  if (!SvgSize(text)) out.emplace_back("the <svg> root has no width and height or viewBox in user units");
  return out;
}

std::shared_ptr<VectorPicture> VectorPicture::Open(const std::string& path, std::string* error) {
  // The root element sits at the start; a little of the file is enough for the size, unless a
  // long comment comes first.
  constexpr size_t HEAD = 4096;
  std::optional<std::string> head = Files::ReadTextPrefix(path, HEAD);
  // Exactly HEAD characters means the file may go on, so the whole of it is read only if the root
  // was not found complete in that part.
  if (head && head->size() == HEAD && !SvgSize(*head)) head = Files::ReadText(path);
  if (!head) {
    if (error) *error = "cannot read the file";
    return nullptr;
  }
  auto size = SvgSize(*head);
  if (!size) {
    if (error) *error = "the <svg> root has no width and height or viewBox in user units";
    return nullptr;
  }
  // Only the size is kept; _text stays null until a raster is needed. The constructor is private,
  // so make_shared cannot call it.
  return std::shared_ptr<VectorPicture>(new VectorPicture(path, path, *size));
}

std::shared_ptr<VectorPicture> VectorPicture::FromText(std::string name, std::string svgText, std::string* error) {
  auto size = SvgSize(svgText);
  if (!size) {
    if (error) *error = "the <svg> root has no width and height or viewBox in user units";
    return nullptr;
  }
  // The empty path marks a picture whose text cannot be read again, which is why ReleaseRasters
  // leaves its text in place.
  std::shared_ptr<VectorPicture> picture(new VectorPicture(std::move(name), "", *size));
  picture->_text = std::make_shared<const std::string>(std::move(svgText));
  return picture;
}

const std::shared_ptr<const Texture>& VectorPicture::Empty() {
  static const std::shared_ptr<const Texture> empty = std::make_shared<const Texture>("(being drawn)", 1, 1);
  return empty;
}

std::shared_ptr<const Texture> VectorPicture::RasterAt(float scale) const {
  // These refusals come before the use is counted and are not logged here; a failed picture is
  // never tried again.
  if (_failed || !(scale > 0) || !std::isfinite(scale)) return nullptr;
  float largest = std::max(_size.x, _size.y);
  scale = std::min(scale, static_cast<float>(MAX_SIDE) / largest);
  // Steps are eighths of an octave, rounded up: scale 1.5 gives log2 0.585, times 8 is 4.68, so
  // step 5, which is scale 1.54. The small subtraction keeps an exact step, such as scale 2 at
  // step 8, from being pushed to the next one by rounding error.
  int step = static_cast<int>(std::ceil(std::log2(scale) * STEPS_PER_OCTAVE - 1e-3));
  ++_uses;
  // The smallest kept raster that is not smaller than asked and not much larger.
  Raster* best = nullptr;
  for (Raster& r : _rasters)
    if (r.step >= step && r.step <= step + REUSE_STEPS && (!best || r.step < best->step)) best = &r;
  if (best) {
    best->lastUse = _uses;
    return best->texture;
  }
  // Rounding up can pass the limit again: a side of 3000 units allows scale 1.365, but its step 4
  // means 1.414, or 4243 pixels. Hence the second limit.
  float stepScale = std::min(std::exp2(static_cast<float>(step) / STEPS_PER_OCTAVE), static_cast<float>(MAX_SIDE) / largest);
  int w = std::clamp(static_cast<int>(std::ceil(_size.x * stepScale - 1e-3f)), 1, MAX_SIDE);
  int h = std::clamp(static_cast<int>(std::ceil(_size.y * stepScale - 1e-3f)), 1, MAX_SIDE);
  if (_workers) {
    // A picture is asked for on each draw while its raster is being made; the pending list keeps
    // one job per step.
    if (std::find(_pending.begin(), _pending.end(), step) == _pending.end()) {
      _pending.push_back(step);
      _workers->Queue({weak_from_this(), _name, _path, _text, w, h, step});
    }
    std::shared_ptr<const Texture> nearest = Nearest(step);
    return nearest ? nearest : Empty();
  }
  // Also taken after ReleaseRasters has dropped the text of a picture that came from a file.
  if (!_text && !_path.empty()) {
    std::optional<std::string> text = Files::ReadText(_path);
    if (!text) {
      Fail("Cannot read the picture " + _name);
      return nullptr;
    }
    _text = std::make_shared<const std::string>(std::move(*text));
  }
  std::string error;
  std::shared_ptr<Texture> texture = _text ? RasteriseSvg(*_text, _name, w, h, error) : nullptr;
  if (!texture) {
    Fail("Cannot draw the picture " + _name + ": " + error);
    return nullptr;
  }
  Keep(step, texture);
  return texture;
}

void VectorPicture::Keep(int step, std::shared_ptr<const Texture> texture) const {
  // Rarely more than two sizes of one picture are on screen; the oldest of many goes. A raster
  // drawn earlier in the same frame is never the oldest of so many.
  constexpr size_t KEPT = 8;
  // lastUse holds the value of _uses at the last request, so the smallest one is the raster unused
  // for longest.
  if (_rasters.size() >= KEPT) {
    auto oldest = std::min_element(_rasters.begin(), _rasters.end(),
                                   [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
    _rasters.erase(oldest);
  }
  _rasters.push_back({step, std::move(texture), _uses});
  // Counts rasters made, not rasters held, so neither dropping one nor releasing all lowers it.
  ++_rasterCount;
}

void VectorPicture::Fail(const std::string& error) const {
  if (!_failed) Log::Error(error);
  _failed = true;
  _rasters.clear();
}

std::shared_ptr<const Texture> VectorPicture::Nearest(int step) const {
  const Raster* nearest = nullptr;
  // Doubling leaves room for a tie-break: for step 10, a kept 11 scores 2 and a kept 9 scores 3,
  // so the larger wins at equal distance. A kept 12 scores 4 and loses to the 9.
  auto distance = [step](const Raster& r) { return r.step >= step ? 2 * (r.step - step) : 2 * (step - r.step) + 1; };
  for (const Raster& r : _rasters)
    if (!nearest || distance(r) < distance(*nearest)) nearest = &r;
  return nearest ? nearest->texture : nullptr;
}

void VectorPicture::ReleaseRasters() const {
  _rasters.clear();
  _rasters.shrink_to_fit();
  if (!_path.empty()) _text.reset();
}

RasterWorkers::RasterWorkers(int threads) {
  for (int i = 0; i < std::max(threads, 1); ++i) _threads.emplace_back([this] { Run(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(_mutex);
    // Set under the lock so that a worker cannot miss it between testing its condition and going
    // to sleep.
    _quit = true;
  }
  _wake.notify_all();
  // A job in progress is finished first; jobs still queued are dropped, because Run tests _quit
  // before taking one.
  for (std::thread& t : _threads) t.join();
}

void RasterWorkers::Queue(Job job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void RasterWorkers::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _quit || !_jobs.empty(); });
    if (_quit) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Counted before the lock is let go, so Busy and Finish still see a job that is in neither
    // queue.
    ++_running;
    // Reading and drawing run unlocked, so other workers and the main thread are not held up.
    lock.unlock();
    Done done{std::move(job), nullptr, nullptr, {}};
    done.text = done.job.text;
    if (!done.text) {
      if (std::optional<std::string> text = Files::ReadText(done.job.path))
        done.text = std::make_shared<const std::string>(std::move(*text));
    }
    if (!done.text) {
      done.error = "Cannot read the picture " + done.job.name;
    } else {
      std::string why;
      done.texture = RasteriseSvg(*done.text, done.job.name, done.job.width, done.job.height, why);
      if (!done.texture) done.error = "Cannot draw the picture " + done.job.name + ": " + why;
    }
    lock.lock();
    --_running;
    _done.push_back(std::move(done));
    _idle.notify_all();
  }
}

int RasterWorkers::Deliver() {
  std::vector<Done> finished;
  {
    std::lock_guard lock(_mutex);
    // Swapping keeps the lock short; the handover below touches only the pictures.
    finished.swap(_done);
  }
  int handed = 0;
  for (Done& d : finished) {
    std::shared_ptr<const VectorPicture> picture = d.job.picture.lock();
    if (!picture) continue;
    auto& pending = picture->_pending;
    // Cleared for failures too, so RasterPending does not stay true.
    pending.erase(std::remove(pending.begin(), pending.end(), d.job.step), pending.end());
    if (!d.texture) {
      picture->Fail(d.error);
      continue;
    }
    // Keeping the text the worker read spares later sizes another read of the file.
    if (!picture->_text && !d.job.path.empty()) picture->_text = d.text;
    picture->Keep(d.job.step, std::move(d.texture));
    ++handed;
  }
  return handed;
}

bool RasterWorkers::HasFinished() const {
  std::lock_guard lock(_mutex);
  return !_done.empty();
}

bool RasterWorkers::Busy() const {
  std::lock_guard lock(_mutex);
  return !_jobs.empty() || _running > 0 || !_done.empty();
}

void RasterWorkers::Finish() {
  {
    std::unique_lock lock(_mutex);
    // The lock must end with this block, since Deliver takes the same mutex.
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
  }
  Deliver();
}

}  // namespace Engine
