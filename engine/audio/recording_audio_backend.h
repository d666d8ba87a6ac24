#pragma once
// A null backend that also writes down every call that changes something, for tests:
// "play 3", "volume 3 0.5", "group-db 1 -80", "stop 3" (a clip ending is logged as "end 3").
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"

namespace Engine::Audio {

class RecordingAudioBackend : public NullAudioBackend {
 public:
  const std::vector<std::string>& Calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }
  bool Called(const std::string& call) const;

  std::optional<ClipInfo> LoadClip(const std::string& path) override;
  void UnloadClip(ClipId clip) override;
  SourceId CreateSource() override;
  void DestroySource(SourceId source) override;
  void SetClip(SourceId source, ClipId clip) override;
  void Play(SourceId source) override;
  void Stop(SourceId source) override;
  void Pause(SourceId source) override;
  void SetVolume(SourceId source, float volume) override;
  void SetPitch(SourceId source, float pitch) override;
  void SetLoop(SourceId source, bool loop) override;
  void SetGroup(SourceId source, GroupId group) override;
  void SetGroupVolumeDb(GroupId group, float decibels) override;
  void SetMasterVolume(float volume) override;
  void Update(double deltaSeconds) override;

 private:
  void Note(std::string call) { _calls.push_back(std::move(call)); }
  std::vector<std::string> _calls;
};

}  // namespace Engine::Audio
