#pragma once
// An RGBA pixel buffer that a video plays into and an image shows; the renderer uploads it
// again whenever its version changes.
#include <cstdint>
#include <vector>

namespace Engine::Video {

struct RenderTexture {
  RenderTexture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
  int width;
  int height;
  std::vector<uint8_t> pixels;  // rows top to bottom, 4 bytes per pixel: R, G, B, A
  uint64_t version = 0;
};

}  // namespace Engine::Video
