// The audio manager on a recording output and the manual clock: cross-fades, locks, the track
// asked for last, muting and one-shot pooling.
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/fake_asset_loader.h"
#include "world/audio/audio_manager.h"
#include "world_test_support.h"

namespace {

using namespace Vardune::Audio;
using Engine::FakeAssetLoader;
using VarduneTest::Guid;

// Sources play a clip for its length (or forever when looping) as the test advances time.
class RecordingOutput final : public IAudioOutput {
 public:
  // Stands in for decoded audio. The name is the asset's path, which is what the tests compare.
  struct Clip final : PlayableClip {
    std::string name;
    double length;
    const std::string& Name() const override { return name; }
  };
  struct Source final : IAudioSource {
    std::shared_ptr<PlayableClip> clip;
    bool playing = false, loop = false;
    float volume = 1, pitch = 1;
    double time = 0;
    int group = 0;
    // Taking the clip away also ends playback, which keeps IsPlaying from reading a null clip.
    void SetClip(std::shared_ptr<PlayableClip> c) override {
      clip = std::move(c);
      if (!clip) playing = false;
    }
    const std::shared_ptr<PlayableClip>& Clip() const override { return clip; }
    // Starts again from the beginning; without a clip the source stays silent.
    void Play() override {
      playing = clip != nullptr;
      time = 0;
    }
    void Stop() override { playing = false; }
    // A clip that does not loop ends by time alone: the playing flag stays set, but a 0.5 second
    // clip answers false once time reaches 0.5. The cast relies on the clip having come from this
    // output's OpenClip.
    bool IsPlaying() const override {
      return playing && (loop || time < static_cast<const RecordingOutput::Clip&>(*clip).length);
    }
    float Volume() const override { return volume; }
    void SetVolume(float v) override { volume = v; }
    float Pitch() const override { return pitch; }
    void SetPitch(float p) override { pitch = p; }
    bool Loop() const override { return loop; }
    void SetLoop(bool l) override { loop = l; }
    void SetOutputGroup(int g) override { group = g; }
  };

  std::map<std::string, double> lengths;  // by file; a file not listed cannot be played
  // Not owned: CreateSource hands ownership to its caller, so these pointers are good only while
  // that owner keeps the sources.
  std::vector<Source*> sources;
  std::vector<std::pair<std::string, float>> mixerFloats;
  float master = 1;

  // The pointer is stored before ownership moves out, so Advance can still move the source's time.
  std::unique_ptr<IAudioSource> CreateSource(const AudioSourceSettings& t) override {
    auto s = std::make_unique<Source>();
    s->volume = t.volume;
    s->pitch = t.pitch;
    s->loop = t.loop;
    sources.push_back(s.get());
    return s;
  }
  // Returns null for a path with no listed length, which gives the tests an asset that loads but
  // cannot be opened.
  std::shared_ptr<PlayableClip> OpenClip(const Engine::AudioClip& asset) override {
    auto it = lengths.find(asset.path);
    if (it == lengths.end()) return nullptr;
    auto c = std::make_shared<Clip>();
    c->name = asset.path;
    c->length = it->second;
    return c;
  }
  // The muting test looks for this 7 on both track sources to see that the group found by name
  // reached them.
  int FindMixerGroup(std::string_view name) override { return name == "Music" ? 7 : 0; }
  bool SetMixerFloat(std::string_view p, float db) override {
    mixerFloats.emplace_back(std::string(p), db);
    return true;
  }
  float MasterVolume() const override { return master; }
  void SetMasterVolume(float v) override { master = v; }
  void Advance(double dt) {
    for (Source* s : sources)
      if (s->playing) s->time += dt;
  }
};

// Wraps an object that someone else owns in a shared_ptr whose deleter does nothing. The fixture's
// loader, tweens and output are plain members, so a normal deleter would try to free them. The
// object must outlive every copy of the pointer.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

// Members are destroyed in reverse order, so the manager goes first, while the loader, tweens and
// output it borrows still exist. Keep it declared last.
struct AudioFixture : ::testing::Test {
  FakeAssetLoader loader;
  Engine::TweenManager tweens;
  RecordingOutput output;
  AudioManager::Settings settings;
  std::unique_ptr<AudioManager> audio;

  void SetUp() override {
    settings.sourceTemplate.volume = 0.8f;
    // Clips 1 to 4 last longer than any test here runs, clip 5 ends after half a second, and clip
    // 6 loads but cannot be opened.
    for (int n : {1, 2, 3, 4}) AddClip(n, "clip" + std::to_string(n) + ".ogg", 10.0);
    AddClip(5, "short.ogg", 0.5);
    AddClip(6, "unplayable.ogg", -1);
    audio = std::make_unique<AudioManager>(settings, Borrow<IAudioOutput>(output), Borrow(tweens),
                                           Borrow<Engine::IAssetLoader>(loader));
  }
  // A negative length keeps the file out of the output's list, while the loader still knows the
  // asset.
  void AddClip(int n, const std::string& file, double length) {
    auto clip = std::make_unique<Engine::AudioClip>();
    clip->path = file;
    loader.Add(Engine::AssetReference(Guid(n)), std::move(clip));
    if (length >= 0) output.lengths[file] = length;
  }
  static AudioClipReference Clip(int n) { return AudioClipReference(Guid(n)); }
  // One step of the clock. Finished loads are delivered first, then the tweens and the sources
  // move by the same dt, and LateTick comes last, so it sees clips that ended within this step.
  void Frame(float dt = 1.0f / 64) {
    loader.ProcessCompletions();
    tweens.Update(dt);
    output.Advance(dt);
    audio->LateTick();
  }
  // Steps of 1/64 add up exactly in binary, and the count rounds up: Run(0.2f) makes 13 frames,
  // about 0.203 seconds.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 64) Frame();
  }
  // Gives "-" for a source with no clip, a stopped one and one whose clip has run out alike.
  std::string Playing(IAudioSource& s) { return s.IsPlaying() ? s.Clip()->Name() : "-"; }
  int Open(int n) { return loader.ReferenceCount(Engine::AssetReference(Guid(n))); }
};

TEST_F(AudioFixture, ChangingTheMusicCrossFadesAndGivesTheOldClipBack) {
  audio->ChangeBackgroundMusic(Clip(1), 1.0f, false);
  Run(0.2f);
  IAudioSource& music = audio->MusicSource();
  EXPECT_EQ(Playing(music), "clip1.ogg");
  EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
  EXPECT_EQ(audio->CurrentMusic().AssetGUID(), Guid(1));

  audio->ChangeBackgroundMusic(Clip(2), 0.5f, false);
  Frame();  // loaded; the fade-out starts
  // This step and the next place the checks inside the cross-fade: after 0.03 seconds the old clip
  // is still fading, and 0.04 seconds later the new one has taken over.
  Frame(0.03f);
  EXPECT_LT(music.Volume(), 1.0f);
  EXPECT_EQ(audio->CurrentMusic().AssetGUID(), Guid(1));  // names the new track only once it plays
  Frame(0.04f);
  EXPECT_EQ(Playing(music), "clip2.ogg");
  EXPECT_EQ(audio->CurrentMusic().AssetGUID(), Guid(2));
  EXPECT_EQ(Open(1), 0);
  Frame(0.0625f);
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
}

TEST_F(AudioFixture, TheCurrentTrackOnlyFadesItsVolumeAndNoTrackFadesOut) {
  audio->ChangeBackgroundMusic(Clip(1), 1.0f, false);
  Run(0.2f);
  // Kept to show that a later request for the same track does not load it again.
  size_t loads = loader.Loads().size();

  audio->ChangeBackgroundMusic(Clip(1), 1.0f, false);
  EXPECT_EQ(tweens.ActiveCount(), 0u);  // same volume: nothing at all

  audio->ChangeBackgroundMusic(Clip(1), 0.25f, false);
  Frame(0.001f);
  Frame(0.0625f);
  EXPECT_FLOAT_EQ(audio->MusicSource().Volume(), 0.25f);
  EXPECT_EQ(loader.Loads().size(), loads);  // not reloaded

  // An empty reference asks for silence: the clip fades out, its handle is released and no current
  // track is named.
  audio->ChangeBackgroundMusic(AudioClipReference(), 1.0f, false);
  Frame(0.001f);
  Frame(0.07f);
  EXPECT_EQ(Playing(audio->MusicSource()), "-");
  EXPECT_TRUE(audio->CurrentMusic().AssetGUID().empty());
  EXPECT_EQ(Open(1), 0);

  // Silence is already reached, so no tween is started.
  audio->ChangeBackgroundMusic(AudioClipReference(), 1.0f, false);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Each lock covers only its own track. A locked track refuses a new clip and a request for silence
// alike, while the other track can still change.
TEST_F(AudioFixture, LocksIgnoreEveryRequestOfTheirTrack) {
  audio->ChangeAmbientTrack(Clip(3), 1.0f, false);
  Run(0.2f);
  audio->SetAmbientTrackIsLocked(true);
  audio->ChangeAmbientTrack(Clip(4), 1.0f, false);
  audio->ChangeAmbientTrack(AudioClipReference(), 1.0f, false);
  audio->ChangeBackgroundMusic(Clip(1), 1.0f, false);  // the other lock is off
  Run(0.2f);
  EXPECT_EQ(Playing(audio->AmbientSource()), "clip3.ogg");
  EXPECT_EQ(Playing(audio->MusicSource()), "clip1.ogg");
  audio->SetBackgroundMusicIsLocked(true);
  audio->ChangeBackgroundMusic(AudioClipReference(), 1.0f, false);
  Run(0.2f);
  EXPECT_EQ(Playing(audio->MusicSource()), "clip1.ogg");
}

TEST_F(AudioFixture, OverlappingRequestsPlayTheTrackAskedForLast) {
  // Holds clip1's load back past the second request, so a manager that went by the last load to
  // finish could end up on clip1.
  loader.SetMode(Engine::AssetReference(Guid(1)), FakeAssetLoader::Mode::LATER);
  audio->ChangeBackgroundMusic(Clip(1), 1.0f, false);  // still loading when the next comes
  audio->ChangeBackgroundMusic(Clip(2), 1.0f, false);  // loads at once
  Run(0.3f);
  EXPECT_EQ(Playing(audio->MusicSource()), "clip2.ogg");
  EXPECT_EQ(Open(1), 0);  // the overtaken load is given back
  // The one handle left belongs to clip2, which is playing.
  EXPECT_EQ(loader.OpenHandleCount(), 1);

  // A failed load leaves the current track playing and is given back too.
  audio->ChangeBackgroundMusic(Clip(6), 1.0f, false);
  Run(0.3f);
  EXPECT_EQ(Playing(audio->MusicSource()), "clip2.ogg");
  EXPECT_EQ(loader.OpenHandleCount(), 1);
}

// Playing clip1, clip2's cross-fade is fading clip1 out when a last request comes: that request
// wins on either channel, and the clip the dropped cross-fade held is given back.
struct LateRequest {
  // The generator below also uses this as the test's name, so it must be unique and free of spaces
  // and punctuation.
  const char* name;
  bool ambient;
  bool currentAgain;  // else no track
};
// GoogleTest calls this to show the parameter in messages; without it, it would print the struct's
// bytes.
void PrintTo(const LateRequest& r, std::ostream* os) { *os << r.name; }
struct RequestDuringFadeOut : AudioFixture, ::testing::WithParamInterface<LateRequest> {};

TEST_P(RequestDuringFadeOut, OvertakesTheCrossFade) {
  const LateRequest& c = GetParam();
  // Sends a request to the channel under test, so one body serves both music and ambience.
  auto change = [&](const AudioClipReference& clip, float volume) {
    if (c.ambient) audio->ChangeAmbientTrack(clip, volume, false);
    else audio->ChangeBackgroundMusic(clip, volume, false);
  };
  IAudioSource& source = c.ambient ? audio->AmbientSource() : audio->MusicSource();
  change(Clip(1), 1.0f);
  Run(0.2f);
  change(Clip(2), 1.0f);
  Frame();  // clip2 is loaded and clip1 starts to fade out
  Frame(0.03f);
  // An assertion that stops the test, because the rest means something only if the last request
  // really lands during the fade-out.
  ASSERT_LT(source.Volume(), 1.0f);
  // 0.5 differs from the 1 of both earlier requests, so the volume read later shows that this
  // request set it.
  change(c.currentAgain ? Clip(1) : AudioClipReference(), 0.5f);
  Run(0.3f);
  AudioClipReference current = c.ambient ? audio->CurrentAmbientTrack() : audio->CurrentMusic();
  if (c.currentAgain) {
    EXPECT_EQ(Playing(source), "clip1.ogg");
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    EXPECT_EQ(current.AssetGUID(), Guid(1));
  } else {
    EXPECT_EQ(Playing(source), "-");
    EXPECT_TRUE(current.AssetGUID().empty());
  }
  EXPECT_EQ(Open(2), 0);
  // clip1 keeps its handle if it plays on, and silence leaves none open.
  EXPECT_EQ(loader.OpenHandleCount(), c.currentAgain ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Audio, RequestDuringFadeOut,
                         ::testing::Values(LateRequest{"MusicCurrentAgain", false, true},
                                           LateRequest{"AmbienceCurrentAgain", true, true},
                                           LateRequest{"MusicNoTrack", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFixture, MutingGoesThroughTheMusicGroupWhichCarriesBothTracks) {
  EXPECT_FALSE(audio->GetMusicIsMuted());
  audio->ToggleMusicIsMuted(true);
  EXPECT_TRUE(audio->GetMusicIsMuted());
  audio->ToggleMusicIsMuted(false);
  // Muting writes -80 dB, in practice silence, and unmuting writes 0 dB, which leaves the level
  // unchanged. Comparing the whole list also shows that no other mixer value was written, not even
  // while the manager was being made.
  EXPECT_EQ(output.mixerFloats, (std::vector<std::pair<std::string, float>>{{"MusicVolume", -80.0f}, {"MusicVolume", 0.0f}}));
  auto& music = static_cast<RecordingOutput::Source&>(audio->MusicSource());
  auto& ambient = static_cast<RecordingOutput::Source&>(audio->AmbientSource());
  EXPECT_EQ(music.group, 7);
  EXPECT_EQ(ambient.group, 7);
  EXPECT_TRUE(music.loop && ambient.loop);
}

TEST_F(AudioFixture, OneShotsUsePooledSourcesThatComeBackResetWhenDone) {
  // The pool already holds five sources once the manager is made.
  EXPECT_EQ(audio->IdleSourceCount(), 5u);
  // The source leaves the pool with the request itself, before any frame has run.
  audio->PlayOneShot(Clip(5), 0.3f);
  EXPECT_EQ(audio->IdleSourceCount(), 4u);
  Frame();
  ASSERT_EQ(audio->PendingOpCount(), 1u);
  // 39 frames of 1/64 come to about 0.61 seconds, past the clip's 0.5.
  Run(0.6f);  // the clip ends
  EXPECT_EQ(audio->IdleSourceCount(), 5u);
  EXPECT_EQ(audio->PendingOpCount(), 0u);
  EXPECT_EQ(loader.OpenHandleCount(), 0);

  // The source that played last is on top of the pool: reset to the template's volume and pitch.
  IAudioSource& reused = audio->GetPooledSource();
  // The template's 0.8 from SetUp, not the 0.3 of the shot that used the source.
  EXPECT_FLOAT_EQ(reused.Volume(), 0.8f);
  EXPECT_FALSE(reused.Loop());
  EXPECT_EQ(reused.Clip(), nullptr);
  audio->ReleasePooledSource(reused);
  // If the second release pushed the source again, two later callers could be given the same one.
  audio->ReleasePooledSource(reused);
  EXPECT_EQ(audio->IdleSourceCount(), 5u);  // released twice, pushed once

  // A failed load gives its source back and releases its handle.
  audio->PlayOneShot(Clip(6), 1.0f);
  Frame();
  EXPECT_EQ(audio->IdleSourceCount(), 5u);
  EXPECT_EQ(loader.OpenHandleCount(), 0);
  audio->PlayOneShot(AudioClipReference(), 1.0f);  // no clip: nothing
  EXPECT_EQ(audio->PendingOpCount(), 0u);
}

TEST_F(AudioFixture, AnEmptyPoolMakesANewSourceThatJoinsThePool) {
  std::vector<IAudioSource*> taken;
  // Empties the pool and keeps the sources, so they can be given back at the end.
  for (int i = 0; i < 5; ++i) taken.push_back(&audio->GetPooledSource());
  size_t made = output.sources.size();
  audio->PlayOneShot(Clip(5), 1.0f);
  EXPECT_EQ(output.sources.size(), made + 1);
  Run(0.6f);
  // The extra source goes to the pool when its clip ends. With the five taken ones returned there
  // are six, so the pool keeps what it had to add.
  EXPECT_EQ(audio->IdleSourceCount(), 1u);
  for (IAudioSource* s : taken) audio->ReleasePooledSource(*s);
  EXPECT_EQ(audio->IdleSourceCount(), 6u);
}

TEST_F(AudioFixture, DisposalGivesEveryHandleBack) {
  // Both loads must still be pending when Dispose runs; loads that finish at once would leave
  // cancelling untested.
  loader.SetDefaultMode(FakeAssetLoader::Mode::LATER);
  audio->ChangeBackgroundMusic(Clip(1), 1.0f, false);
  audio->PlayOneShot(Clip(5), 1.0f);
  EXPECT_EQ(loader.OpenHandleCount(), 2);
  audio->Dispose();
  EXPECT_EQ(loader.OpenHandleCount(), 0);
  Frame();  // a cancelled load never calls back
  // Frame has also ticked the disposed manager, and its music source must still exist to be read
  // here.
  EXPECT_EQ(Playing(audio->MusicSource()), "-");
}

}  // namespace
