/*
 * Turns a video file into RGBA pixels. Open finds the video stream and readies its codec;
 * ReadFrame feeds packets to the codec until ReceiveFrame gets a picture and scales it into the
 * caller's texture. The last presentation time and the draining flag carry over between reads, and
 * Rewind and Close reset them. A texture's version rises only when a picture was written to it.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace Engine::Video {
namespace {
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}
}  // namespace

VideoDecoder::~VideoDecoder() { Close(); }

void VideoDecoder::Close() {
  if (_scaler) sws_freeContext(_scaler);
  _scaler = nullptr;
  // These FFmpeg calls accept null and set the pointer to null, so Close can run twice or after an
  // Open that stopped halfway.
  av_packet_free(&_packet);
  av_frame_free(&_frame);
  avcodec_free_context(&_codec);
  avformat_close_input(&_format);
  _stream = -1;
  _width = _height = 0;
  _lastTime = -1;
  _draining = false;
}

bool VideoDecoder::Open(const std::string& path, std::string* error) {
  Close();
  // Failures leave through here, so a half-opened file is closed again and IsOpen stays false.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    Close();
    return false;
  };
  // The library's own chatter about bad files would flood standard error; the reason is
  // reported through the player's error instead.
  av_log_set_level(AV_LOG_FATAL);
  if (path.empty()) return fail("no file given");
  int rc = avformat_open_input(&_format, path.c_str(), nullptr, nullptr);
  if (rc < 0) {
    _format = nullptr;
    return fail(AvError(rc));
  }
  if ((rc = avformat_find_stream_info(_format, nullptr)) < 0) return fail(AvError(rc));
  const AVCodec* decoder = nullptr;
  _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (_stream < 0 || !decoder) return fail("no video stream");
  AVStream* stream = _format->streams[_stream];
  int w = stream->codecpar->width, h = stream->codecpar->height;
  // Checked before a texture is sized from these numbers: at the limit one takes 8192 * 8192 * 4 =
  // 268,435,456 bytes.
  if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return fail("bad picture size");

  _codec = avcodec_alloc_context3(decoder);
  if (!_codec) return fail("out of memory");
  if ((rc = avcodec_parameters_to_context(_codec, stream->codecpar)) < 0) return fail(AvError(rc));
  if ((rc = avcodec_open2(_codec, decoder, nullptr)) < 0) return fail(AvError(rc));
  _frame = av_frame_alloc();
  _packet = av_packet_alloc();
  if (!_frame || !_packet) return fail("out of memory");

  _width = w;
  _height = h;
  _timeBase = av_q2d(stream->time_base);
  AVRational rate = av_guess_frame_rate(_format, stream, nullptr);
  // The rate is inverted into seconds per frame: 25/1 gives 0.04.
  _frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
  // Written as a negated test so that NaN also falls back to 1/30, as does a frame of more than 10
  // seconds.
  if (!(_frameDuration > 0) || _frameDuration > 10) _frameDuration = 1.0 / 30;
  return true;
}

bool VideoDecoder::ReceiveFrame(RenderTexture& target, double* presentationTime) {
  if (avcodec_receive_frame(_codec, _frame) < 0) return false;
  // A frame whose size changed mid-stream is refused like a bad file.
  if (_frame->width != _width || _frame->height != _height || target.width <= 0 || target.height <= 0) {
    av_frame_unref(_frame);
    return false;
  }
  // The scaler is reused while sizes and pixel format stay the same, and rebuilt when one changes,
  // for example with a new target texture.
  _scaler = sws_getCachedContext(_scaler, _width, _height, AVPixelFormat(_frame->format), target.width,
                                 target.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  bool ok = false;
  if (_scaler) {
    // RGBA is packed into one plane, so only the first pointer and stride are used; a row 640
    // pixels wide has a stride of 2560 bytes.
    uint8_t* dst[4] = {target.pixels.data(), nullptr, nullptr, nullptr};
    int stride[4] = {target.width * 4, 0, 0, 0};
    ok = sws_scale(_scaler, _frame->data, _frame->linesize, 0, _height, dst, stride) > 0;
  }
  int64_t pts = _frame->best_effort_timestamp;
  // With a time base of 1/90000, a timestamp of 180000 is 2.0 seconds. A first frame without a
  // timestamp gets -1 plus the frame duration, which the clamp below raises to 0.
  double t = pts == AV_NOPTS_VALUE ? _lastTime + _frameDuration : pts * _timeBase;
  if (_lastTime >= 0 && t <= _lastTime) t = _lastTime + _frameDuration;  // keep time moving forward
  if (t < 0) t = 0;
  _lastTime = t;
  if (presentationTime) *presentationTime = t;
  av_frame_unref(_frame);
  if (ok) ++target.version;
  return ok;
}

bool VideoDecoder::ReadFrame(RenderTexture& target, double* presentationTime) {
  if (!IsOpen()) return false;
  // The scaler writes by width and height and cannot see the buffer's length, so the two must
  // agree before anything is decoded.
  if (target.pixels.size() != size_t(target.width) * size_t(target.height) * 4) return false;
  // Bounded: a stream of packets that never yields a picture ends instead of spinning.
  for (int guard = 0; guard < 4096; ++guard) {
    // Asked before feeding more, because the codec may still hold pictures from earlier packets.
    if (ReceiveFrame(target, presentationTime)) return true;
    if (_draining) return false;
    int rc = av_read_frame(_format, _packet);
    if (rc < 0) {
      _draining = true;
      // A null packet tells the codec that the input has ended, so it hands out the pictures it
      // still holds. Once those are gone, the draining flag ends the read.
      avcodec_send_packet(_codec, nullptr);
      continue;
    }
    if (_packet->stream_index == _stream) {
      int sent = avcodec_send_packet(_codec, _packet);
      // Invalid data in one packet is passed over, so a damaged spot does not end the video.
      if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
        av_packet_unref(_packet);
        return false;
      }
    }
    av_packet_unref(_packet);
  }
  return false;
}

bool VideoDecoder::Rewind() {
  if (!IsOpen()) return false;
  // Looks for a key frame at or before time 0; a file that refuses this gets a second try with a
  // range that ends at 0.
  if (av_seek_frame(_format, _stream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
      avformat_seek_file(_format, _stream, INT64_MIN, 0, 0, 0) < 0)
    return false;
  // Flushing drops buffered pictures and lets a drained codec take packets again. The last time
  // must be reset too, or the first frame would be pushed past the old end to keep time rising.
  avcodec_flush_buffers(_codec);
  _lastTime = -1;
  _draining = false;
  return true;
}

}  // namespace Engine::Video
