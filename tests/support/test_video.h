/*
 * Encodes a list of colours into a short AVI file, one flat frame for each colour. One function
 * opens the container and encoder, converts and sends each frame, and writes the packets that come
 * out. A single flag carries failure through the steps, so later ones are skipped while the
 * clean-up at the end still runs.
 */
#pragma once
// Writes small test videos with FFmpeg's encoder, so the decoding tests need no committed media.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace TestSupport {

struct Rgb {
  uint8_t r, g, b;
};

// Encodes frames of one flat colour each (MPEG-4 part 2 in AVI) so decoding can be checked.
inline bool WriteTestVideo(const std::string& path, int w, int h, int fps, const std::vector<Rgb>& frames) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "avi", path.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = codec ? avformat_new_stream(out, nullptr) : nullptr;
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  bool ok = stream && enc;
  if (ok) {
    enc->width = w;
    enc->height = h;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so the frame's index serves as its pts: at 25 fps, index 50 is 2
    // seconds in.
    enc->time_base = AVRational{1, fps};
    enc->framerate = AVRational{fps, 1};
    enc->gop_size = 4;
    enc->bit_rate = 200000;
    // The encoder must be told before it is opened that this container keeps codec headers in the
    // file header.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
  }
  if (ok) {
    // Only a hint: writing the header may change the stream's time base, so drain rescales each
    // packet.
    stream->time_base = enc->time_base;
    ok = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
  }
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  auto drain = [&] {
    while (avcodec_receive_packet(enc, packet) >= 0) {
      av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  if (ok) {
    frame->format = enc->pix_fmt;
    frame->width = w;
    frame->height = h;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  for (size_t i = 0; ok && i < frames.size(); ++i) {
    // The encoder may still hold the last frame's buffer, so it must not be overwritten in place.
    ok = av_frame_make_writable(frame) >= 0;
    auto [r, g, b] = frames[i];
    // Full-range colour to studio-range YUV.
    int y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
    // Pure red (255, 0, 0) gives y 82, u 90 and v 240.
    int u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
    int v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
    for (int row = 0; row < h; ++row) memset(frame->data[0] + row * frame->linesize[0], y, w);
    for (int row = 0; row < h / 2; ++row) {
      memset(frame->data[1] + row * frame->linesize[1], u, w / 2);
      memset(frame->data[2] + row * frame->linesize[2], v, w / 2);
    }
    frame->pts = int64_t(i);
    ok = ok && avcodec_send_frame(enc, frame) >= 0;
    drain();
  }
  if (ok) {
    // A null frame makes the encoder release the packets it still holds, which must be written
    // before the trailer.
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(out);
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  if (out->pb) avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

}  // namespace TestSupport
