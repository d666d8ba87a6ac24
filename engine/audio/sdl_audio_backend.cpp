#include "engine/audio/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/audio/clip_length.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace Engine::Audio {

// One worker decoding files in the order they were asked for. SDL_mixer's decoders keep their
// state per call and only read the device format, which is fixed while the device is open.
class SdlAudioBackend::Decoder {
 public:
  struct Done {
    ClipId id = NO_CLIP;
    Mix_Chunk* chunk = nullptr;  // null when the file did not decode
    std::string error;
  };

  Decoder() : _thread([this] { Run(); }) {}
  ~Decoder() {
    {
      std::lock_guard lock(_mutex);
      _quit = true;
    }
    _wake.notify_all();
    _thread.join();
    for (Done& d : _done)
      if (d.chunk) Mix_FreeChunk(d.chunk);
  }

  void Queue(ClipId id, std::string path) {
    {
      std::lock_guard lock(_mutex);
      _jobs.emplace_back(id, std::move(path));
    }
    _wake.notify_all();
  }

  // The clips decoded since the last call.
  std::vector<Done> Take() {
    std::lock_guard lock(_mutex);
    return std::exchange(_done, {});
  }

  void WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
  }

 private:
  void Run() {
    // Decoding yields to the main thread on a busy machine: a frame late is seen, a track a
    // little late is not heard.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _quit || !_jobs.empty(); });
      if (_quit) return;
      auto [id, path] = std::move(_jobs.front());
      _jobs.pop_front();
      _busy = true;
      lock.unlock();
      Done d{id, Mix_LoadWAV(path.c_str()), {}};
      // The log is the main thread's: the failure is told when the result is taken.
      if (!d.chunk) d.error = path + ": " + Mix_GetError();
      lock.lock();
      _busy = false;
      _done.push_back(std::move(d));
      _idle.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<std::pair<ClipId, std::string>> _jobs;
  std::vector<Done> _done;
  bool _busy = false;
  bool _quit = false;
  std::thread _thread;  // last: starts once the rest is made
};

SdlAudioBackend::SdlAudioBackend(DeviceFormat device)
    : _device(device),
      _frequency(device.frequency),
      _bytesPerFrame(device.BytesPerFrame() > 0 ? device.BytesPerFrame() : 4),
      _decoder(std::make_unique<Decoder>()),
      _silence(size_t(_bytesPerFrame) * 1024, 0) {
  _carrier = Mix_QuickLoad_RAW(_silence.data(), Uint32(_silence.size()));
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio device, sound is off: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Log::Info(std::string("No audio device, sound is off: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(DeviceFormat{format, channels, frequency}));
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  _decoder.reset();  // joins the worker; what it decoded but nobody took is freed
  for (auto& [source, view] : _views) Mix_FreeChunk(view);
  _views.clear();
  for (int channel = 0; channel < _channelCount; ++channel) Mix_UnregisterAllEffects(channel);
  _streams.clear();
  if (_carrier) Mix_FreeChunk(_carrier);  // quick-loaded: the samples are _silence's
  for (auto& [id, chunk] : _chunks) Mix_FreeChunk(chunk);
  _chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<ClipInfo> SdlAudioBackend::LoadClip(const std::string& path) {
  std::optional<double> header = ReadClipLength(path);
  if (header && *header >= LONG_CLIP_SECONDS && _carrier) {
    std::optional<std::string> file = Files::ReadText(path);
    if (file && file->compare(0, 4, "OggS") == 0) {
      auto bytes = std::make_shared<const std::string>(std::move(*file));
      // Opened once here so a file the decoder refuses is told now, with the exact length.
      OggStream probe(bytes, _device);
      if (!probe.IsOpen()) {
        Log::Warning("Audio clip could not be loaded: " + path + ": not Ogg Vorbis the decoder reads");
        return std::nullopt;
      }
      ClipId id = AddClip(probe.Length());
      _streamed[id] = std::move(bytes);
      return ClipInfo{id, ClipLength(id)};
    }
  }
  if (header && *header >= LONG_CLIP_SECONDS) {
    ClipId id = AddClip(*header);
    _decoding.insert(id);
    _decoder->Queue(id, path);
    return ClipInfo{id, ClipLength(id)};
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    Log::Warning("Audio clip could not be loaded: " + path + ": " + Mix_GetError());
    return std::nullopt;
  }
  // The chunk holds the whole clip converted to the device format.
  double length = _frequency > 0 ? double(chunk->alen) / (double(_bytesPerFrame) * _frequency) : 0.0;
  ClipId id = AddClip(length);
  _chunks[id] = chunk;
  return ClipInfo{id, ClipLength(id)};
}

void SdlAudioBackend::WaitForDecodes() { _decoder->WaitIdle(); }

size_t SdlAudioBackend::DecodedBytes() const {
  size_t bytes = 0;
  for (auto& [id, chunk] : _chunks) bytes += chunk->alen;
  return bytes;
}

void SdlAudioBackend::TakeDecoded() {
  for (Decoder::Done& d : _decoder->Take()) {
    if (!d.error.empty()) Log::Warning("Audio clip could not be loaded: " + d.error);
    // An unloaded clip's samples come to nobody.
    if (!_decoding.erase(d.id)) {
      if (d.chunk) Mix_FreeChunk(d.chunk);
      continue;
    }
    if (d.chunk) _chunks[d.id] = d.chunk;
  }
  for (auto it = _waiting.begin(); it != _waiting.end();) {
    SourceId source = *it;
    ClipId clip = Clip(source);
    if (_decoding.count(clip)) {
      ++it;
      continue;
    }
    it = _waiting.erase(it);
    if (IsPlaying(source)) StartAt(source, Time(source));
  }
}

void SdlAudioBackend::Update(double deltaSeconds) {
  AudioBackendBase::Update(deltaSeconds);
  TakeDecoded();
}

bool SdlAudioBackend::IsAudible(SourceId source) const {
  auto it = _channels.find(source);
  return it != _channels.end() && _onDevice.count(source) && Mix_Playing(it->second) && !Mix_Paused(it->second);
}

void SdlAudioBackend::OnClipUnloaded(ClipId clip) {
  _decoding.erase(clip);
  _streamed.erase(clip);  // its sources stopped first, so no stream reads it now
  auto it = _chunks.find(clip);
  if (it == _chunks.end()) return;
  Mix_FreeChunk(it->second);
  _chunks.erase(it);
}

int SdlAudioBackend::ChannelOf(SourceId source) {
  if (auto it = _channels.find(source); it != _channels.end()) return it->second;
  int channel;
  if (!_freeChannels.empty()) {
    channel = _freeChannels.back();
    _freeChannels.pop_back();
  } else {
    channel = _channelCount++;
    Mix_AllocateChannels(_channelCount);
  }
  _channels[source] = channel;
  return channel;
}

void SdlAudioBackend::FreeView(SourceId source) {
  if (auto st = _streams.find(source); st != _streams.end()) {
    // Halting and unregistering take the device's lock, so the mixing thread is out of the
    // stream before it goes.
    if (auto ch = _channels.find(source); ch != _channels.end()) {
      Mix_HaltChannel(ch->second);
      Mix_UnregisterAllEffects(ch->second);
    }
    _streams.erase(st);
  }
  auto it = _views.find(source);
  if (it == _views.end()) return;
  if (auto ch = _channels.find(source); ch != _channels.end()) Mix_HaltChannel(ch->second);
  Mix_FreeChunk(it->second);  // a view does not own its samples
  _views.erase(it);
}

namespace {
struct StreamTap {
  OggStream* stream;
  bool loop;
};
// Runs on the mixing thread: the channel's silence is replaced by the stream's next samples.
void FillFromStream(int, void* samples, int length, void* tap) {
  auto* t = static_cast<StreamTap*>(tap);
  t->stream->Read(static_cast<uint8_t*>(samples), length, t->loop);
}
void FreeTap(int, void* tap) { delete static_cast<StreamTap*>(tap); }
}  // namespace

bool SdlAudioBackend::StartStream(SourceId source, int channel, double seconds) {
  auto clip = _streamed.find(Clip(source));
  auto stream = std::make_unique<OggStream>(clip->second, _device);
  if (!stream->IsOpen()) return false;
  // A loop starts over, as a decoded one does; a clip that plays once picks up at its play-head.
  if (!Loop(source) && seconds > 0.02) {
    if (seconds >= stream->Length()) return false;  // its time is over
    stream->Seek(seconds);
  }
  auto* tap = new StreamTap{stream.get(), Loop(source)};
  // Registered while the channel is halted, so the first samples mixed are the stream's.
  if (Mix_RegisterEffect(channel, &FillFromStream, &FreeTap, tap) == 0) {
    delete tap;
    Log::Warning(std::string("Audio clip could not be played: ") + Mix_GetError());
    return false;
  }
  _streams[source] = std::move(stream);
  if (Mix_PlayChannel(channel, _carrier, -1) < 0) {
    Log::Warning(std::string("Audio clip could not be played: ") + Mix_GetError());
    Mix_UnregisterAllEffects(channel);
    _streams.erase(source);
    return false;
  }
  return true;
}

void SdlAudioBackend::OnSourceDestroyed(SourceId source) {
  _waiting.erase(source);
  _onDevice.erase(source);
  FreeView(source);
  auto it = _channels.find(source);
  if (it == _channels.end()) return;
  Mix_HaltChannel(it->second);
  _freeChannels.push_back(it->second);
  _channels.erase(it);
}

void SdlAudioBackend::StartAt(SourceId source, double seconds) {
  if (_streamed.count(Clip(source))) {
    int channel = ChannelOf(source);
    FreeView(source);
    Mix_Volume(channel, int(std::lround(EffectiveGain(source) * MIX_MAX_VOLUME)));
    if (StartStream(source, channel, seconds)) _onDevice.insert(source);
    return;
  }
  auto it = _chunks.find(Clip(source));
  if (it == _chunks.end()) return;
  int channel = ChannelOf(source);
  FreeView(source);
  Mix_Volume(channel, int(std::lround(EffectiveGain(source) * MIX_MAX_VOLUME)));
  Mix_Chunk* chunk = it->second;
  // A late start of a clip that plays once picks up where its play-head is; a loop starts over,
  // which nobody hears as wrong.
  Uint32 offset = 0;
  if (!Loop(source) && seconds > 0.02 && _frequency > 0) {
    double frames = std::floor(seconds * _frequency);
    double bytes = frames * _bytesPerFrame;
    if (bytes >= double(chunk->alen)) return;  // its time is over
    offset = Uint32(bytes);
  }
  if (offset > 0) {
    Mix_Chunk* view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (!view) return;
    _views[source] = view;
    chunk = view;
  }
  if (Mix_PlayChannel(channel, chunk, Loop(source) ? -1 : 0) < 0) {
    Log::Warning(std::string("Audio clip could not be played: ") + Mix_GetError());
    return;
  }
  _onDevice.insert(source);
}

void SdlAudioBackend::OnPlay(SourceId source, bool resumed) {
  if (_decoding.count(Clip(source))) {
    _waiting.insert(source);
    return;
  }
  if (resumed && _onDevice.count(source)) {
    int channel = ChannelOf(source);
    Mix_Volume(channel, int(std::lround(EffectiveGain(source) * MIX_MAX_VOLUME)));
    Mix_Resume(channel);
    return;
  }
  StartAt(source, resumed ? Time(source) : 0.0);
}

void SdlAudioBackend::OnStop(SourceId source) {
  _waiting.erase(source);
  _onDevice.erase(source);
  FreeView(source);
  if (auto it = _channels.find(source); it != _channels.end()) Mix_HaltChannel(it->second);
}

void SdlAudioBackend::OnPause(SourceId source) {
  _waiting.erase(source);
  if (auto it = _channels.find(source); it != _channels.end()) Mix_Pause(it->second);
}

void SdlAudioBackend::OnGainChanged() {
  for (auto& [source, channel] : _channels)
    Mix_Volume(channel, int(std::lround(EffectiveGain(source) * MIX_MAX_VOLUME)));
}

}  // namespace Engine::Audio
