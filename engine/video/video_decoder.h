#pragma once
// Decodes a video file's first video stream into RGBA frames (FFmpeg). Any file, however
// broken, gives an error text or fewer frames, never a crash.
#include <cstdint>
#include <string>

#include "engine/video/render_texture.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Engine::Video {

class VideoDecoder {
 public:
  // Videos larger than this on either side are refused rather than allocated.
  static constexpr int MAX_SIDE = 8192;

  VideoDecoder() = default;
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False with a reason when the file is missing, has no decodable video stream or a bad size.
  bool Open(const std::string& path, std::string* error);
  void Close();
  bool IsOpen() const { return _format != nullptr; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Seconds one frame lasts, from the stream's frame rate (1/30 when it names none).
  double FrameDuration() const { return _frameDuration; }

  // Decodes the next frame, scaled into the texture; its presentation time in seconds.
  // False at the end of the stream or on a decoding error.
  bool ReadFrame(RenderTexture& target, double* presentationTime);
  // Back to the first frame.
  bool Rewind();

 private:
  bool ReceiveFrame(RenderTexture& target, double* presentationTime);

  ::AVFormatContext* _format = nullptr;
  ::AVCodecContext* _codec = nullptr;
  ::AVFrame* _frame = nullptr;
  ::AVPacket* _packet = nullptr;
  ::SwsContext* _scaler = nullptr;
  int _stream = -1;
  int _width = 0;
  int _height = 0;
  double _timeBase = 0;
  double _frameDuration = 1.0 / 30;
  double _lastTime = -1;
  bool _draining = false;
};

}  // namespace Engine::Video
