#pragma once
// Sound through SDL2_mixer: one mixer channel per source. Gains (source x group x master) are
// applied per channel.
//
// Short clips (effects) are decoded whole at once, so a tap's sound is heard on the frame it is
// played. A long Ogg Vorbis clip (music, ambience) would be ten megabytes a minute decoded, so only
// its compressed bytes are kept and each source playing it decodes as the device asks for samples.
// Other long clips are decoded on a worker thread: loading returns at once with the length read
// from the file's header, and a source played before its samples are ready starts when they are,
// at the point its play-head has reached (a looping one from its start).
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/ogg_stream.h"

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
  void Update(double deltaSeconds) override;

  // Clips at least this long (by their header) are decoded off the main thread.
  static constexpr double LONG_CLIP_SECONDS = 5.0;
  // Blocks until every clip queued for decoding is decoded (tests, measurements).
  void WaitForDecodes();
  // Whether the device is sounding the source's clip now (tests).
  bool IsAudible(SourceId source) const;
  // Bytes of decoded samples held for whole clips; streamed clips hold none (tests, measurements).
  size_t DecodedBytes() const;
  // Whether the clip is played from its compressed file as it sounds.
  bool IsStreamed(ClipId clip) const { return _streamed.count(clip) > 0; }

 protected:
  void OnClipUnloaded(ClipId clip) override;
  void OnSourceDestroyed(SourceId source) override;
  void OnPlay(SourceId source, bool resumed) override;
  void OnStop(SourceId source) override;
  void OnPause(SourceId source) override;
  void OnGainChanged() override;

 private:
  class Decoder;
  SdlAudioBackend(DeviceFormat device);
  int ChannelOf(SourceId source);
  void TakeDecoded();
  // Starts the source's clip on its channel from this play-head time.
  void StartAt(SourceId source, double seconds);
  void FreeView(SourceId source);
  bool StartStream(SourceId source, int channel, double seconds);

  DeviceFormat _device;
  int _frequency;
  int _bytesPerFrame;
  std::unique_ptr<Decoder> _decoder;
  std::map<ClipId, Mix_Chunk*> _chunks;
  std::map<ClipId, std::shared_ptr<const std::string>> _streamed;  // the compressed file
  std::map<SourceId, std::unique_ptr<OggStream>> _streams;          // one decoder per playing source
  // A streamed source's channel plays this silence in a loop; the stream writes over it.
  std::vector<uint8_t> _silence;
  Mix_Chunk* _carrier = nullptr;
  std::set<ClipId> _decoding;         // queued on the worker, samples not here yet
  std::set<SourceId> _waiting;        // played before their clip's samples came
  std::set<SourceId> _onDevice;       // started on their channel (so a resume resumes)
  std::map<SourceId, Mix_Chunk*> _views;  // a late start: the clip from the play-head on
  std::map<SourceId, int> _channels;
  std::vector<int> _freeChannels;
  int _channelCount = 0;
};

}  // namespace Engine::Audio
