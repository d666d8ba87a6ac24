#pragma once
// Sound through SDL2_mixer: one mixer channel per source, clips decoded whole into chunks.
// Gains (source x group x master) are applied per channel.
//
// Decoding a music track takes a good part of a second's frame budget, so long clips are decoded
// on a worker thread: loading returns at once with the length read from the file's header, and a
// source played before its samples are ready starts when they are, at the point its play-head has
// reached (a looping one from its start). Short clips (effects) are decoded at once, so a tap's
// sound is heard on the frame it is played.
#include <map>
#include <memory>
#include <set>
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
  void Update(double deltaSeconds) override;

  // Clips at least this long (by their header) are decoded off the main thread.
  static constexpr double LONG_CLIP_SECONDS = 5.0;
  // Blocks until every clip queued for decoding is decoded (tests, measurements).
  void WaitForDecodes();
  // Whether the device is sounding the source's clip now (tests).
  bool IsAudible(SourceId source) const;

 protected:
  void OnClipUnloaded(ClipId clip) override;
  void OnSourceDestroyed(SourceId source) override;
  void OnPlay(SourceId source, bool resumed) override;
  void OnStop(SourceId source) override;
  void OnPause(SourceId source) override;
  void OnGainChanged() override;

 private:
  class Decoder;
  SdlAudioBackend(int frequency, int bytesPerFrame);
  int ChannelOf(SourceId source);
  void TakeDecoded();
  // Starts the source's clip on its channel from this play-head time.
  void StartAt(SourceId source, double seconds);
  void FreeView(SourceId source);

  int _frequency;
  int _bytesPerFrame;
  std::unique_ptr<Decoder> _decoder;
  std::map<ClipId, Mix_Chunk*> _chunks;
  std::set<ClipId> _decoding;         // queued on the worker, samples not here yet
  std::set<SourceId> _waiting;        // played before their clip's samples came
  std::set<SourceId> _onDevice;       // started on their channel (so a resume resumes)
  std::map<SourceId, Mix_Chunk*> _views;  // a late start: the clip from the play-head on
  std::map<SourceId, int> _channels;
  std::vector<int> _freeChannels;
  int _channelCount = 0;
};

}  // namespace Engine::Audio
