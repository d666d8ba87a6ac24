/*
 * Encodes a short clip with FFmpeg once for the suite, then checks decoding, playback, looping,
 * error reporting and clock-driven playback against it. The clip is ten frames at 10 fps, five red
 * and then five blue, so a test can tell from a texture's first pixel which half of the second is
 * showing. VideoFiles holds the temporary folder and the clip, and gives a test its own
 * SceneObject with a VideoPlayer. Some tests move the player by calling Advance themselves, while
 * the scene test lets a Runtime with a manual clock step do it. The last test uses no video and
 * covers the float properties of Material.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/video/material.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

using namespace Engine;
using namespace Engine::Video;

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Encodes frames of one flat colour each (MPEG-4 part 2 in AVI) so decoding can be checked.
bool WriteTestVideo(const std::string& path, int w, int h, int fps, const std::vector<Rgb>& frames) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "avi", path.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  // Without an encoder both the stream and the context stay null and ok becomes false. Later
  // stages are guarded by ok, so control falls through to the shared cleanup at the end instead of
  // returning early.
  AVStream* stream = codec ? avformat_new_stream(out, nullptr) : nullptr;
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  bool ok = stream && enc;
  if (ok) {
    enc->width = w;
    enc->height = h;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = AVRational{1, fps};
    enc->framerate = AVRational{fps, 1};
    // Limits the distance between key frames to four, so ten frames hold several of them and leave
    // room for predicted frames between, which the decoder must give back in order.
    enc->gop_size = 4;
    enc->bit_rate = 200000;
    // Containers with this flag keep the codec configuration in the file header, so the encoder
    // must be told before avcodec_open2 to put it there.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
  }
  if (ok) {
    // Only a suggestion to the muxer: avformat_write_header may replace the stream's time base,
    // which is why drain rescales the packets instead of taking the two as equal.
    stream->time_base = enc->time_base;
    ok = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, nullptr) >= 0;
  }
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  // Writes out what the encoder has ready. A negative result means either that more input is
  // needed or that the stream is finished, so the same loop serves after each frame and after the
  // final flush. The write call takes over the packet's data and leaves it blank for the next
  // round.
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
    // The encoder may still hold the buffers of the previous frame. This gives the frame its own
    // copy in that case, so the fills below can't change a picture already handed over.
    ok = av_frame_make_writable(frame) >= 0;
    auto [r, g, b] = frames[i];
    // Full-range colour to studio-range YUV.
    int y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
    // Red {230, 20, 20} gives y 87, u 97, v 220, and blue {20, 20, 230} gives y 54, u 220, v 113.
    // The shift of a negative sum rounds down: -7852 >> 8 is -31, hence 97.
    int u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
    int v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
    // linesize may be larger than the width because of padding, so the rows are filled one at a
    // time.
    for (int row = 0; row < h; ++row) memset(frame->data[0] + row * frame->linesize[0], y, w);
    // The 4:2:0 chroma planes have half the width and height, 16x12 for the 32x24 clip. The
    // halving expects even sizes.
    for (int row = 0; row < h / 2; ++row) {
      memset(frame->data[1] + row * frame->linesize[1], u, w / 2);
      memset(frame->data[2] + row * frame->linesize[2], v, w / 2);
    }
    // Counted in the encoder's time base of 1/fps, so at 10 fps frame 9 is shown at 0.9 s.
    frame->pts = int64_t(i);
    ok = ok && avcodec_send_frame(enc, frame) >= 0;
    drain();
  }
  if (ok) {
    // A null frame starts the flush. It has to come before the trailer, or packets still held in
    // the encoder would be missing from the file.
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(out);
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  // avformat_free_context doesn't close the file, so it is closed while the context still holds
  // the handle.
  if (out->pb) avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

// The folder and the clip are static and shared by the suite, while the log capture, object and
// player are new for each test. player refers to a component of object, so object must stay
// declared before it.
class VideoFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process ID keeps test processes running side by side from writing to, or removing, each
    // other's folder.
    dir = std::filesystem::temp_directory_path() / ("vardune_video_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<Rgb> frames(10, Rgb{230, 20, 20});
    for (int i = 5; i < 10; ++i) frames[i] = Rgb{20, 20, 230};
    clip = (dir / "clip.avi").string();
    ASSERT_TRUE(WriteTestVideo(clip, 32, 24, 10, frames));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
  static std::string WriteBytes(const std::string& name, const std::string& bytes) {
    auto p = (dir / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // Wide limits, since lossy coding and the colour conversion shift the values a little. Only the
  // first pixel is looked at, which is enough for flat frames.
  static bool Reddish(const RenderTexture& t) { return t.pixels[0] > 180 && t.pixels[2] < 80 && t.pixels[3] == 255; }
  static bool Bluish(const RenderTexture& t) { return t.pixels[2] > 180 && t.pixels[0] < 80; }

  static inline std::filesystem::path dir;
  static inline std::string clip;
  LogCapture capture;
  SceneObject object;
  VideoPlayer& player = object.AddComponent<VideoPlayer>();
};

}  // namespace

TEST_F(VideoFiles, DecoderGivesEveryFrameInOrderAndRewinds) {
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(clip, &error)) << error;
  EXPECT_EQ(decoder.Width(), 32);
  EXPECT_EQ(decoder.Height(), 24);
  EXPECT_NEAR(decoder.FrameDuration(), 0.1, 1e-9);
  RenderTexture tex(32, 24);
  std::vector<double> times;
  double t = 0;
  while (decoder.ReadFrame(tex, &t)) {
    times.push_back(t);
    // The time was pushed just before, so the count starts at 1: frames 1 to 5 are red and 6 to 10
    // blue.
    EXPECT_EQ(times.size() <= 5 ? Reddish(tex) : Bluish(tex), true) << "frame " << times.size();
  }
  ASSERT_EQ(times.size(), 10u);
  EXPECT_NEAR(times.front(), 0.0, 1e-9);
  EXPECT_NEAR(times.back(), 0.9, 1e-9);
  ASSERT_TRUE(decoder.Rewind());
  ASSERT_TRUE(decoder.ReadFrame(tex, &t));
  EXPECT_TRUE(Reddish(tex));

  // The rewind was followed by one read, so this is the second frame and still red.
  RenderTexture small(8, 6);  // scaled into a smaller target
  ASSERT_TRUE(decoder.ReadFrame(small, &t));
  EXPECT_TRUE(Reddish(small));
}

TEST_F(VideoFiles, PlayerPreparesPlaysToTheEndAndReleasesOnStop) {
  int prepared = 0, errors = 0;
  auto s1 = player.Prepared.Subscribe([&](VideoPlayer& p) {
    ++prepared;
    EXPECT_TRUE(p.IsPrepared());
    p.Play();
  });
  auto s2 = player.Error.Subscribe([&](VideoPlayer&, const std::string&) { ++errors; });
  player.Prepare(clip);
  EXPECT_FALSE(player.IsPrepared());  // the event comes with the next frame
  ASSERT_NE(player.Texture(), nullptr);
  // Delivers Prepared, whose handler calls Play from inside the event, so the player is already
  // playing when this returns.
  player.Advance(0.016);
  EXPECT_EQ(prepared, 1);
  ASSERT_TRUE(player.IsPlaying());
  const RenderTexture* tex = player.Texture();
  EXPECT_EQ(tex->width, 32);
  EXPECT_EQ(tex->height, 24);
  EXPECT_TRUE(Reddish(*tex));
  // Lands in the blue half, which starts at 0.5 s, whether or not the first 0.016 s counted. The
  // next step of 0.6 s passes the end at 1 s.
  player.Advance(0.55);
  EXPECT_TRUE(Bluish(*player.Texture()));
  player.Advance(0.6);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(Bluish(*player.Texture()));  // the last frame stays
  player.Stop();
  EXPECT_EQ(player.Texture(), nullptr);
  EXPECT_FALSE(player.IsPrepared());
  EXPECT_EQ(errors, 0);

  // Playing again after a stop prepares again.
  player.Play();
  // No Prepare or Advance was needed here: Play alone brings back the clip and its first red
  // frame.
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_TRUE(Reddish(*player.Texture()));
}

TEST_F(VideoFiles, LoopingVideoWrapsAndTargetTextureTakesFrames) {
  // Neither the size nor the shape of the 32x24 clip, so the frames must be scaled to fit.
  auto target = std::make_shared<RenderTexture>(16, 16);
  player.SetLooping(true);
  player.SetTargetTexture(target);
  player.Prepare(clip);
  player.Advance(0.016);
  player.Play();
  for (int i = 0; i < 70; ++i) player.Advance(0.05);  // 3.5 s of a 1 s video
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_LT(player.Time(), 1.0);
  EXPECT_EQ(player.Texture(), target.get());
  EXPECT_TRUE(Bluish(*target));  // 0.5 s into the loop
  player.Advance(1e9);  // a stall drops the backlog instead of decoding it
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoFiles, MissingOrBrokenFilesRaiseErrorNotPrepared) {
  std::string full;
  {
    std::ifstream in(clip, std::ios::binary);
    full.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string riffNoise = "RIFF\x10\0\0\0AVI LIST" + std::string(200, '\xff');
  struct Case {
    const char* name;
    std::string path;
  };
  std::vector<Case> cases = {
      {"missing", (dir / "nothing.avi").string()},
      {"empty path", ""},
      {"noise", WriteBytes("noise.mp4", std::string(3000, '\x5a'))},
      {"bad avi", WriteBytes("bad.avi", riffNoise)},
      {"header only", WriteBytes("cut.avi", full.substr(0, 200))},
  };
  // The same player goes through the cases, so a failure must also leave it able to take the next
  // file.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int prepared = 0;
    std::string error;
    auto s1 = player.Prepared.Subscribe([&](VideoPlayer&) { ++prepared; });
    auto s2 = player.Error.Subscribe([&](VideoPlayer&, const std::string& e) { error = e; });
    player.Prepare(c.path);
    player.Advance(0.016);
    EXPECT_EQ(prepared, 0);
    EXPECT_NE(error.find("Video could not be played"), std::string::npos);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_EQ(player.Texture(), nullptr);
    // After a failed Prepare, Play must not start anything, neither at once nor on the next
    // Advance.
    player.Play();
    player.Advance(0.1);
    EXPECT_FALSE(player.IsPlaying());
  }

  // A file cut in the middle plays what it holds and ends.
  player.Prepare(WriteBytes("half.avi", full.substr(0, full.size() / 2)));
  // Play is called without waiting for Prepared. The 40 steps make 2 s, twice the length of the
  // whole clip, so the shortened one must have ended.
  player.Play();
  for (int i = 0; i < 40; ++i) player.Advance(0.05);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoFiles, PlayerAdvancesOnTheEngineClockInAScene) {
  Runtime runtime;
  // Each engine frame lasts 0.1 s. Two frames are enough for Prepared and the start of playback,
  // and twelve more make 1.2 s, past the end of the 1 s clip.
  runtime.GetClock().SetManualStep(0.1f);
  Scene& scene = runtime.Scenes().CreateScene("video");
  auto& p = scene.CreateRoot("screen").AddComponent<VideoPlayer>();
  int prepared = 0;
  auto sub = p.Prepared.Subscribe([&](VideoPlayer& v) {
    ++prepared;
    v.Play();
  });
  p.Prepare(clip);
  runtime.RunFrames(2);
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(p.IsPlaying());
  runtime.RunFrames(12);
  EXPECT_FALSE(p.IsPlaying());
}

TEST(Material, FloatsByNameOrIdAndPrivateCopies) {
  Material shared("SpinnerEffect");
  uint32_t inner = Material::PropertyToId("_MaskInnerRadius");
  EXPECT_EQ(inner, Material::PropertyToId("_MaskInnerRadius"));
  EXPECT_NE(inner, Material::PropertyToId("_MaskOuterRadius"));
  shared.SetFloat(inner, 0.3f);
  shared.SetFloat("_LuminancePow", 2);
  Material mine = shared;
  mine.SetFloat("_MaskInnerRadius", 0.5f);
  EXPECT_FLOAT_EQ(shared.GetFloat("_MaskInnerRadius"), 0.3f);
  EXPECT_FLOAT_EQ(mine.GetFloat(inner), 0.5f);
  // A missing property reads as 0, the same as a stored 0, so only HasProperty tells them apart.
  EXPECT_EQ(mine.GetFloat("_Missing"), 0.0f);
  EXPECT_FALSE(mine.HasProperty("_Missing"));
  auto floats = mine.Floats();
  // Setting the inner radius again on the copy replaced its value and added no entry. The expected
  // order isn't alphabetical, since _LuminancePow would then come first.
  ASSERT_EQ(floats.size(), 2u);
  EXPECT_EQ(floats[0].first, "_MaskInnerRadius");
  EXPECT_EQ(floats[1].first, "_LuminancePow");
}
