#pragma once
// Sound through SDL2_mixer: one mixer channel per source, clips decoded whole into chunks.
// Gains (source x group x master) are applied per channel.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace Engine::Audio {

class SdlAudioBackend : public AudioBackendBase {
 public:
  // Nothing when no audio device opens; the reason is logged as information.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::optional<ClipInfo> LoadClip(const std::string& path) override;

 protected:
  void OnClipUnloaded(ClipId clip) override;
  void OnSourceDestroyed(SourceId source) override;
  void OnPlay(SourceId source, bool resumed) override;
  void OnStop(SourceId source) override;
  void OnPause(SourceId source) override;
  void OnGainChanged() override;

 private:
  SdlAudioBackend(int frequency, int bytesPerFrame) : _frequency(frequency), _bytesPerFrame(bytesPerFrame) {}
  int ChannelOf(SourceId source);

  int _frequency;
  int _bytesPerFrame;
  std::map<ClipId, Mix_Chunk*> _chunks;
  std::map<SourceId, int> _channels;
  std::vector<int> _freeChannels;
  int _channelCount = 0;
};

}  // namespace Engine::Audio
