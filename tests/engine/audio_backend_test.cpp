/*
 * Checks sound from the file header up to the device: clip lengths, the silent backend, sources,
 * the mixer, the source pool, Ogg streaming and the SDL backend. WAV and Ogg bytes are built in
 * memory and written to a temporary folder, so the expected lengths follow from the numbers passed
 * in. A backend has to exist before its clips and sources, and Update moves the play-heads by the
 * seconds it is given, so most checks do not depend on real time. The SDL tests select the dummy
 * driver through the environment before they open the device, and skip themselves if it is absent.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_length.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/ogg_stream.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace Engine;
using namespace Engine::Audio;

namespace {

// A folder for one test's files, removed with its contents at the end. The process id in the name
// keeps test processes that run at the same time apart.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() / ("vardune_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    auto p = (path / name).string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p;
  }
};

// Lowest byte first, as RIFF and Ogg both want it: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Writes the characters without the closing zero, as chunk and page tags need.
void PutText(std::vector<uint8_t>& b, const char* t) {
  while (*t) b.push_back(uint8_t(*t++));
}

// Mono 16-bit PCM; `claimedData` lets a header lie about the data size.
std::vector<uint8_t> Wav(uint32_t rate, uint32_t dataBytes, bool extraChunk = false, int64_t claimedData = -1) {
  std::vector<uint8_t> b;
  PutText(b, "RIFF");
  // The overall size is left at zero, so a reader has to go by the chunks and not by this field.
  Put32(b, 0);
  PutText(b, "WAVE");
  if (extraChunk) {
    PutText(b, "LIST");
    // An odd size: the chunk says 5 bytes and takes 6 in the file. A reader that forgets the pad
    // byte looks for the next chunk one byte too early.
    Put32(b, 5);
    PutText(b, "abcde");
    b.push_back(0);  // pad byte of an odd chunk
  }
  PutText(b, "fmt ");
  // The 16 bytes of a plain format chunk: PCM, one channel, the rate, bytes per second, bytes per
  // frame and bits per sample.
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, rate);
  // Two bytes for each mono sample, so 8000 bytes of data at 8000 Hz last 0.5 s.
  Put32(b, rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutText(b, "data");
  Put32(b, claimedData < 0 ? dataBytes : uint32_t(claimedData));
  b.resize(b.size() + dataBytes, 0);
  return b;
}

// Builds a page with one segment. The segment length is a single byte and 255 would mean that the
// packet goes on, so a packet must stay below 255 bytes; those used here have 20 to 40.
std::vector<uint8_t> OggPage(uint64_t granule, const std::vector<uint8_t>& packet) {
  std::vector<uint8_t> b;
  PutText(b, "OggS");
  b.push_back(0);
  b.push_back(0);
  // The 64-bit sample position is written as two halves, the low one first.
  Put32(b, uint32_t(granule));
  Put32(b, uint32_t(granule >> 32));
  Put32(b, 1);  // stream
  Put32(b, 0);  // sequence
  Put32(b, 0);  // checksum, not checked
  b.push_back(1);
  b.push_back(uint8_t(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
  return b;
}

// Three pages with just enough for a length: the identification header gives the rate and the
// position on the last page gives the number of samples, so 88200 at 44100 Hz make 2 s. There is
// no audio that could be decoded.
std::vector<uint8_t> OggVorbis(uint32_t rate, uint64_t samples) {
  std::vector<uint8_t> ident{1};
  PutText(ident, "vorbis");
  Put32(ident, 0);
  // Filled up with zeros to the 30 bytes of a full identification packet.
  ident.push_back(2);
  Put32(ident, rate);
  ident.resize(30, 0);
  auto b = OggPage(0, ident);
  // A position with all bits set means that no packet ends on this page, so a reader must not take
  // it for a sample count.
  auto middle = OggPage(~uint64_t(0), std::vector<uint8_t>(40, 7));
  auto last = OggPage(samples, std::vector<uint8_t>(20, 9));
  b.insert(b.end(), middle.begin(), middle.end());
  b.insert(b.end(), last.begin(), last.end());
  return b;
}

// SDL reads its audio driver from the environment; restored when the test ends.
struct ScopedAudioDriver {
  // Empty if the variable was not set before, in which case the destructor removes it again.
  std::optional<std::string> saved;
  explicit ScopedAudioDriver(const char* name) {
    // Copied into a string, because the pointer from getenv may no longer hold the old value after
    // setenv.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved = old;
    ::setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~ScopedAudioDriver() {
    if (saved) {
      ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }
};

}  // namespace

TEST(AudioClipLength, ReadsHeadersAndRejectsOtherFiles) {
  TempDir dir;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::optional<double> length;
  };
  std::vector<uint8_t> hugeChunk = Wav(8000, 0);
  // Bytes 16 to 19 hold the size of the format chunk, after "RIFF", the size, "WAVE" and "fmt " at
  // four bytes each.
  hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;  // fmt chunk claims 4 GB
  // At 8000 Hz a second takes 16000 bytes: 8000 give 0.5 s and 16000 give 1 s. The file that
  // claims 2^30 bytes but holds 4000 comes out at 0.25 s.
  std::vector<Case> cases = {
      {"plain.wav", Wav(8000, 8000), 0.5},
      {"list.wav", Wav(8000, 16000, true), 1.0},
      {"lying.wav", Wav(8000, 4000, false, 1u << 30), 0.25},  // data cut short: what is there counts
      {"huge.wav", hugeChunk, std::nullopt},
      {"music.ogg", OggVorbis(44100, 88200), 2.0},
      {"text.ogg", {'h', 'e', 'l', 'l', 'o'}, std::nullopt},
      {"empty.wav", {}, std::nullopt},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = ReadClipLength(dir.Write(c.name, c.bytes));
    // Fatal, so that neither optional is read below unless both hold a value.
    ASSERT_EQ(got.has_value(), c.length.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.length, 1e-9);
    }
  }
  EXPECT_FALSE(ReadClipLength((dir.path / "missing.wav").string()));
}

TEST(NullAudioBackend, PlayHeadEndsAtClipEndUnlessLooping) {
  NullAudioBackend backend;
  // Created with a length alone; this backend needs no samples to move a play-head.
  auto clip = std::make_shared<AudioClip>(backend, backend.CreateClip(1.0), "beep");
  AudioSource once(backend, {});
  // Volume, pitch and loop, in this order.
  AudioSource looped(backend, {0.5f, 1.0f, true});
  once.SetClip(clip);
  looped.SetClip(clip);
  once.Play();
  looped.Play();
  backend.Update(0.6);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 0.6, 1e-9);
  // Both heads have now moved by 1.2 s on a clip of 1 s: the first source has ended, and the
  // looping one has wrapped round to 0.2.
  backend.Update(0.6);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.Time(), 0.2, 1e-9);

  // A pause keeps the place; playing again resumes there, a stop rewinds.
  looped.Pause();
  // Far longer than the clip, so a head that moved during the pause would show in the time checked
  // below.
  backend.Update(5);
  EXPECT_FALSE(looped.IsPlaying());
  looped.Play();
  EXPECT_NEAR(looped.Time(), 0.2, 1e-9);
  looped.Stop();
  looped.Play();
  EXPECT_EQ(looped.Time(), 0);

  // Without a clip nothing plays.
  AudioSource empty(backend, {});
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
}

TEST(NullAudioBackend, LoadsLengthFromFileAndClipLivesWithItsHolders) {
  TempDir dir;
  RecordingAudioBackend backend;
  auto clip = AudioClip::Load(backend, dir.Write("a.wav", Wav(8000, 8000)));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
  EXPECT_FALSE(AudioClip::Load(backend, (dir.path / "none.wav").string()));

  AudioSource source(backend, {});
  source.SetClip(clip);
  // Read before the reset, since the id is needed later to find the unload in the recorded calls.
  ClipId id = clip->Id();
  clip.reset();
  EXPECT_FALSE(backend.Called("unload " + std::to_string(id)));  // the source still holds it
  source.Play();
  backend.Update(0.25);
  EXPECT_TRUE(source.IsPlaying());
  // Two steps of 0.25 reach the 0.5 s exactly, and reaching the end already counts as the end.
  backend.Update(0.25);
  EXPECT_TRUE(backend.Called("end " + std::to_string(source.Id())));
  // The source was the last holder, so taking its clip away unloads it.
  source.SetClip(nullptr);
  EXPECT_TRUE(backend.Called("unload " + std::to_string(id)));
}

TEST(AudioMixer, ExposedGroupVolumeSilencesItsSourcesOnly) {
  NullAudioBackend backend;
  AudioMixer mixer(backend, {{{"Music", "MusicVolume"}, {"Effects", ""}}});
  auto music = mixer.FindMatchingGroups("Music");
  ASSERT_EQ(music.size(), 1u);
  // Part of a name finds nothing; the groups are not matched by prefix.
  EXPECT_TRUE(mixer.FindMatchingGroups("Mus").empty());

  AudioSource track(backend, {0.5f, 1, true});
  AudioSource effect(backend, {});
  track.SetOutputGroup(music[0]);
  // A group at its starting level leaves the source's own volume of 0.5 as it is.
  EXPECT_FLOAT_EQ(backend.EffectiveGain(track.Id()), 0.5f);

  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -80.0f);
  // Exactly zero is expected. The plain formula gives 10^(-80/20) = 0.0001, so the bottom of the
  // range has to be treated as silence.
  EXPECT_EQ(backend.EffectiveGain(track.Id()), 0.0f);
  EXPECT_EQ(backend.EffectiveGain(effect.Id()), 1.0f);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", 0));
  EXPECT_FLOAT_EQ(backend.EffectiveGain(track.Id()), 0.5f);
  // Decibels count amplitude here: 10^(-6.0206/20) is 0.5.
  EXPECT_NEAR(DecibelsToGain(-6.0206f), 0.5f, 1e-4);

  // An unknown parameter is refused on writing and gives no value on reading.
  EXPECT_FALSE(mixer.SetFloat("Nothing", -10));
  EXPECT_FALSE(mixer.GetFloat("Nothing"));

  backend.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(backend.EffectiveGain(effect.Id()), 0.5f);
  // Values above full volume are limited to 1.
  backend.SetMasterVolume(7);
  EXPECT_EQ(backend.MasterVolume(), 1.0f);
}

TEST(AudioSourcePool, ReleaseResetsToTemplateAndPushesOnce) {
  NullAudioBackend backend;
  // The settings are the template each source goes back to, and the last argument is the number of
  // sources made in advance.
  AudioSourcePool pool(backend, {0.8f, 1.0f, false}, 1);
  EXPECT_EQ(pool.IdleCount(), 1u);
  AudioSource& a = pool.Get();
  AudioSource& b = pool.Get();  // the pool was empty: a new source
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool.Size(), 2u);

  a.SetClip(std::make_shared<AudioClip>(backend, backend.CreateClip(3), "x"));
  a.SetVolume(0.2f);
  a.SetPitch(1.5f);
  a.SetLoop(true);
  a.Play();
  pool.Release(a);
  // The second release must change nothing. With the source in the idle list twice, two later
  // calls of Get would hand out the same one.
  pool.Release(a);
  EXPECT_EQ(pool.IdleCount(), 1u);
  EXPECT_FALSE(a.IsPlaying());
  // The clip is let go as well, so an idle source does not keep it loaded.
  EXPECT_FALSE(a.Clip());
  EXPECT_FLOAT_EQ(a.Volume(), 0.8f);
  EXPECT_FLOAT_EQ(a.Pitch(), 1.0f);
  EXPECT_FALSE(a.Loop());

  // Create makes a source without entering it in the pool, and Release leaves such a source out of
  // the idle list. The next Get therefore returns a.
  auto stranger = pool.Create();
  pool.Release(*stranger);
  EXPECT_EQ(pool.IdleCount(), 1u);
  EXPECT_EQ(&pool.Get(), &a);
}

TEST(AudioSetup, FallsBackToNullBackendWithOneLineAndAdvancesWithFrames) {
  ScopedAudioDriver driver("no-such-driver");
  std::unique_ptr<IAudioBackend> backend;
  {
    // The capture covers just the opening, where the fallback must say one line in all, at info
    // level.
    LogCapture capture;
    backend = OpenAudioBackend();
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Texts(LogLevel::INFO).size(), 1u);
  }
  auto* null = dynamic_cast<NullAudioBackend*>(backend.get());
  ASSERT_NE(null, nullptr);

  Runtime runtime;
  // A fixed step makes the frame count decide the time, however fast the test runs.
  runtime.GetClock().SetManualStep(0.25f);
  AddAudioFrameStep(runtime, *backend);
  AudioSource s(*backend, {});
  s.SetClip(std::make_shared<AudioClip>(*backend, null->CreateClip(1.0), "c"));
  s.Play();
  // The four frames take 0, 0.25, 0.25 and 0.25 s, which leaves the clip of 1 s playing at 0.75.
  // The fifth brings it to 1.0 and ends it.
  runtime.RunFrames(4);  // the first frame takes no time
  EXPECT_TRUE(s.IsPlaying());
  runtime.RunFrames(1);
  EXPECT_FALSE(s.IsPlaying());
}

TEST(SdlAudioBackend, DummyDeviceLoadsWavWithItsLength) {
  ScopedAudioDriver driver("dummy");
  {
    LogCapture capture;
    auto backend = SdlAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "SDL has no dummy audio driver here";
    TempDir dir;
    auto clip = AudioClip::Load(*backend, dir.Write("a.wav", Wav(8000, 8000)));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);  // converted to the device rate, same duration
    AudioSource s(*backend, {});
    s.SetClip(clip);
    s.Play();
    // 0.4 s is still inside the clip of 0.5 s; with the next step the head stands past its end.
    backend->Update(0.4);
    EXPECT_TRUE(s.IsPlaying());
    backend->Update(0.2);
    EXPECT_FALSE(s.IsPlaying());
  }
}

// A long clip loads at once with its header's length and decodes on the worker; a source played
// before its samples came is heard once they have, and one unloaded while decoding frees cleanly.
TEST(SdlAudioBackend, LongClipsDecodeOffTheMainThreadAndStartWhenReady) {
  ScopedAudioDriver driver("dummy");
  auto backend = SdlAudioBackend::Open();
  if (!backend) GTEST_SKIP() << "SDL has no dummy audio driver here";
  TempDir dir;
  const uint32_t rate = 8000, seconds = 8;
  // Ties the test to the backend's own limit. If that were raised above 8 s, the clip would count
  // as short and the worker would go untested.
  static_assert(seconds >= SdlAudioBackend::LONG_CLIP_SECONDS);
  // 8000 samples of 2 bytes for 8 seconds; the short file has 8000 bytes and lasts 0.5 s.
  std::string longPath = dir.Write("long.wav", Wav(rate, rate * 2 * seconds));
  std::string shortPath = dir.Write("short.wav", Wav(rate, rate));

  auto effect = AudioClip::Load(*backend, shortPath);
  ASSERT_TRUE(effect);
  AudioSource tap(*backend, {});
  tap.SetClip(effect);
  tap.Play();
  EXPECT_TRUE(backend->IsAudible(tap.Id()));  // short clips sound on the frame they are played

  auto music = AudioClip::Load(*backend, longPath);
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->Length(), seconds, 0.01);
  AudioSource once(*backend, {}), looped(*backend, {});
  once.SetClip(music);
  looped.SetClip(music);
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  // The play-head runs from the moment of Play, whether or not the samples have come.
  EXPECT_TRUE(once.IsPlaying());
  // Waiting first means that the Update after it finds the samples ready, on a slow machine as
  // well.
  backend->WaitForDecodes();
  backend->Update(1.0);  // the samples come a second into the play-head
  EXPECT_TRUE(backend->IsAudible(once.Id()));
  EXPECT_TRUE(backend->IsAudible(looped.Id()));
  EXPECT_NEAR(once.Time(), 1.0, 1e-9);
  once.Pause();
  EXPECT_FALSE(backend->IsAudible(once.Id()));
  once.Play();
  EXPECT_TRUE(backend->IsAudible(once.Id()));
  // Brings the single play to 9 s on a clip of 8 s, while the looping source goes on round.
  backend->Update(seconds);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_FALSE(backend->IsAudible(once.Id()));
  EXPECT_TRUE(backend->IsAudible(looped.Id()));

  // Over before its samples came: nothing sounds late.
  auto late = AudioClip::Load(*backend, longPath);
  AudioSource missed(*backend, {});
  missed.SetClip(late);
  missed.Play();
  // Whether or not the worker is done by now, this one step carries the head past the end of the
  // clip.
  backend->Update(seconds + 1.0);
  EXPECT_FALSE(missed.IsPlaying());
  backend->WaitForDecodes();
  backend->Update(0.1);
  EXPECT_FALSE(backend->IsAudible(missed.Id()));

  auto dropped = AudioClip::Load(*backend, longPath);
  dropped.reset();  // unloaded while the worker still decodes it
  backend->WaitForDecodes();
  backend->Update(0.1);
  SUCCEED();  // the sanitizers check what happened to its samples
}

namespace {
const std::string kTone = std::string(VARDUNE_FIXTURES) + "/audio/tone_6s.ogg";  // 6 s, mono, 8 kHz
const DeviceFormat kDevice{AUDIO_S16SYS, 2, 44100};
// Two channels of two bytes make 4 bytes a frame.
constexpr int kBytesPerSecond = 44100 * 4;

// Reads `seconds` of device samples in the mixer's piece size; returns the bytes that were sound.
long ReadFor(OggStream& s, double seconds, bool loop, bool* tailSilent = nullptr) {
  // Reads whole pieces, so the total asked for is rounded up to a multiple of 4096. A short count
  // from Read means that the sound has ended and the rest of the piece must be silence.
  std::vector<uint8_t> piece(4096);
  long sound = 0;
  long want = long(seconds * kBytesPerSecond);
  for (long done = 0; done < want; done += long(piece.size())) {
    int got = s.Read(piece.data(), int(piece.size()), loop);
    sound += got;
    // Set by a short piece only, so the caller's starting value of false stays if the sound never
    // ends.
    if (tailSilent && got < int(piece.size()))
      *tailSilent = std::all_of(piece.begin() + got, piece.end(), [](uint8_t b) { return b == 0; });
  }
  return sound;
}
}  // namespace

// Music is decoded as it plays: a loop goes round without a gap, a clip that plays once ends in
// silence, a seek starts later, and bytes that are not Ogg Vorbis give silence.
TEST(OggStream, LoopsOrEndsAndSeeks) {
  auto file = Files::ReadText(kTone);
  ASSERT_TRUE(file);
  // The streams share these encoded bytes and each keeps its own position in them.
  auto bytes = std::make_shared<const std::string>(*file);

  OggStream once(bytes, kDevice);
  ASSERT_TRUE(once.IsOpen());
  EXPECT_NEAR(once.Length(), 6.0, 0.01);
  bool silent = false;
  // Seven seconds are asked of a clip of six, so the last one has to be silence and not count as
  // sound.
  EXPECT_NEAR(ReadFor(once, 7.0, false, &silent), 6.0 * kBytesPerSecond, 0.01 * kBytesPerSecond);
  EXPECT_TRUE(once.Ended());
  EXPECT_TRUE(silent);
  EXPECT_EQ(once.Loops(), 0);

  OggStream looped(bytes, kDevice);
  // The same rounding as in ReadFor: 13 s are 2293200 bytes, which is 559 pieces and a remainder,
  // so 560 pieces or 2293760 bytes.
  long want = long(13.0 * kBytesPerSecond) / 4096 * 4096 + (long(13.0 * kBytesPerSecond) % 4096 ? 4096 : 0);
  EXPECT_EQ(ReadFor(looped, 13.0, true), want);  // never a short read
  // In 13 s a clip of 6 s comes round at 6 and at 12.
  EXPECT_EQ(looped.Loops(), 2);
  EXPECT_FALSE(looped.Ended());

  OggStream late(bytes, kDevice);
  ASSERT_TRUE(late.Seek(5.0));
  // From 5.0 one second is left, however much more is asked for.
  EXPECT_NEAR(ReadFor(late, 3.0, false), 1.0 * kBytesPerSecond, 0.01 * kBytesPerSecond);

  // Begins like an Ogg page, so the check has to go further than the first four bytes.
  OggStream wrong(std::make_shared<const std::string>("OggS but nothing more"), kDevice);
  EXPECT_FALSE(wrong.IsOpen());
  // Filled with sevens, so that zeros afterwards prove that Read wrote the silence itself. Looping
  // is on, which must not make it go round for ever on a stream without sound.
  std::vector<uint8_t> out(64, 7);
  EXPECT_EQ(wrong.Read(out.data(), int(out.size()), true), 0);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; }));
}

// A long Ogg clip holds no decoded samples: sources stream it, loop it or end it at its length,
// and a clip unloaded while its source plays leaves the mixing thread nothing freed to read.
TEST(SdlAudioBackend, LongOggClipsStreamInsteadOfDecodingWhole) {
  ScopedAudioDriver driver("dummy");
  auto backend = SdlAudioBackend::Open();
  if (!backend) GTEST_SKIP() << "SDL has no dummy audio driver here";
  TempDir dir;
  auto effect = AudioClip::Load(*backend, dir.Write("short.wav", Wav(8000, 8000)));
  ASSERT_TRUE(effect);
  // The baseline: the short clip is held decoded, and the long one must not add to this figure.
  size_t effectBytes = backend->DecodedBytes();
  EXPECT_GT(effectBytes, 0u);

  auto music = AudioClip::Load(*backend, kTone);
  ASSERT_TRUE(music);
  EXPECT_TRUE(backend->IsStreamed(music->Id()));
  EXPECT_FALSE(backend->IsStreamed(effect->Id()));
  EXPECT_NEAR(music->Length(), 6.0, 0.01);
  EXPECT_EQ(backend->DecodedBytes(), effectBytes);

  AudioSource looped(*backend, {}), once(*backend, {});
  looped.SetLoop(true);
  looped.SetClip(music);
  once.SetClip(music);
  looped.Play();
  once.Play();
  EXPECT_TRUE(backend->IsAudible(looped.Id()));  // no decode to wait for
  EXPECT_TRUE(backend->IsAudible(once.Id()));
  // Real time, unlike Update, which moves the play-heads without making the device play any
  // faster.
  SDL_Delay(60);  // the device's thread mixes both streams meanwhile
  // 6.5 s carry the single play past its 6 s, while the looping one goes round and stays audible.
  backend->Update(6.5);
  EXPECT_TRUE(backend->IsAudible(looped.Id()));
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_FALSE(backend->IsAudible(once.Id()));

  looped.Pause();
  EXPECT_FALSE(backend->IsAudible(looped.Id()));
  looped.Play();
  EXPECT_TRUE(backend->IsAudible(looped.Id()));

  // Called directly, while music and both sources still hold the clip, so the backend has to stop
  // the playing source itself.
  backend->UnloadClip(music->Id());  // while the device mixes it
  EXPECT_FALSE(looped.IsPlaying());
  EXPECT_FALSE(backend->IsAudible(looped.Id()));
  EXPECT_FALSE(backend->IsStreamed(music->Id()));
  // Gives the device's thread time to mix again after the unload, when a stream left behind would
  // be read.
  SDL_Delay(30);

  // 64000 samples at 8000 Hz give the 8 s. That makes it a long clip, but opening the stream
  // fails, so Load returns nothing instead of a clip that stays silent.
  std::string broken = dir.Write("broken.ogg", std::vector<uint8_t>(OggVorbis(8000, 8000 * 8)));
  LogCapture capture;
  EXPECT_FALSE(AudioClip::Load(*backend, broken));  // a header that says 8 s, and no Vorbis behind it
}
