#pragma once
// The audio device behind a small interface: clips loaded from files, sources that play them,
// mixer groups with a volume in decibels and one master volume. Every backend keeps its own
// play-heads on the engine clock (Update once per frame), so "is playing" turns false at a
// clip's end even where no device reports it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <map>

namespace Engine::Audio {

using ClipId = int;
using SourceId = int;
using GroupId = int;
constexpr ClipId NO_CLIP = 0;
constexpr GroupId NO_GROUP = 0;  // a source in no group follows only the master volume

struct ClipInfo {
  ClipId id = NO_CLIP;
  double length = 0;  // seconds
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // Nothing on a missing or unreadable file (logged by the backend).
  virtual std::optional<ClipInfo> LoadClip(const std::string& path) = 0;
  // Sources playing the clip stop and lose it.
  virtual void UnloadClip(ClipId clip) = 0;
  virtual double ClipLength(ClipId clip) const = 0;

  virtual SourceId CreateSource() = 0;
  virtual void DestroySource(SourceId source) = 0;
  // NO_CLIP clears the clip (and stops the source).
  virtual void SetClip(SourceId source, ClipId clip) = 0;
  virtual ClipId Clip(SourceId source) const = 0;
  // Starts the clip from its beginning, or resumes where a pause left it.
  virtual void Play(SourceId source) = 0;
  virtual void Stop(SourceId source) = 0;
  virtual void Pause(SourceId source) = 0;
  virtual bool IsPlaying(SourceId source) const = 0;
  virtual double Time(SourceId source) const = 0;
  virtual void SetVolume(SourceId source, float volume) = 0;  // 0..1
  virtual float Volume(SourceId source) const = 0;
  // Kept for callers that restore it; no backend changes the playback speed.
  virtual void SetPitch(SourceId source, float pitch) = 0;
  virtual float Pitch(SourceId source) const = 0;
  virtual void SetLoop(SourceId source, bool loop) = 0;
  virtual bool Loop(SourceId source) const = 0;
  virtual void SetGroup(SourceId source, GroupId group) = 0;
  virtual GroupId Group(SourceId source) const = 0;

  virtual void SetGroupVolumeDb(GroupId group, float decibels) = 0;
  virtual float GroupVolumeDb(GroupId group) const = 0;
  virtual void SetMasterVolume(float volume) = 0;  // 0..1
  virtual float MasterVolume() const = 0;

  // Advances every playing source by the frame's duration.
  virtual void Update(double deltaSeconds) = 0;
};

// Decibels to a linear gain; -80 dB and below counts as silence.
float DecibelsToGain(float decibels);

// The state every backend shares: clips, sources and their play-heads, group and master volumes.
// Device backends override the hooks to mirror changes onto the device.
class AudioBackendBase : public IAudioBackend {
 public:
  void UnloadClip(ClipId clip) override;
  double ClipLength(ClipId clip) const override;

  SourceId CreateSource() override;
  void DestroySource(SourceId source) override;
  void SetClip(SourceId source, ClipId clip) override;
  ClipId Clip(SourceId source) const override;
  void Play(SourceId source) override;
  void Stop(SourceId source) override;
  void Pause(SourceId source) override;
  bool IsPlaying(SourceId source) const override;
  double Time(SourceId source) const override;
  void SetVolume(SourceId source, float volume) override;
  float Volume(SourceId source) const override;
  void SetPitch(SourceId source, float pitch) override;
  float Pitch(SourceId source) const override;
  void SetLoop(SourceId source, bool loop) override;
  bool Loop(SourceId source) const override;
  void SetGroup(SourceId source, GroupId group) override;
  GroupId Group(SourceId source) const override;

  void SetGroupVolumeDb(GroupId group, float decibels) override;
  float GroupVolumeDb(GroupId group) const override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;

  void Update(double deltaSeconds) override;

  // The gain a source is heard at: its volume times its group's and the master volume.
  float EffectiveGain(SourceId source) const;

 protected:
  struct SourceState {
    ClipId clip = NO_CLIP;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    GroupId group = NO_GROUP;
    bool playing = false;
    bool paused = false;
    double time = 0;
  };
  ClipId AddClip(double length);
  const SourceState* FindSource(SourceId source) const;
  std::vector<SourceId> PlayingSources() const;

  // Device hooks, called after the shared state changed.
  virtual void OnClipUnloaded(ClipId) {}
  virtual void OnSourceDestroyed(SourceId) {}
  virtual void OnPlay(SourceId, bool /*resumed*/) {}
  virtual void OnStop(SourceId) {}
  virtual void OnPause(SourceId) {}
  virtual void OnGainChanged() {}

 private:
  SourceState* Find(SourceId source);

  std::map<ClipId, double> _clips;
  std::map<SourceId, SourceState> _sources;
  std::map<GroupId, float> _groupDb;
  float _master = 1;
  ClipId _nextClip = 1;
  SourceId _nextSource = 1;
};

}  // namespace Engine::Audio
