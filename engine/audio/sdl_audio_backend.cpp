#include "engine/audio/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/core/log.h"

namespace Engine::Audio {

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
  int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  Mix_AllocateChannels(0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, bytesPerFrame > 0 ? bytesPerFrame : 4));
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : _chunks) Mix_FreeChunk(chunk);
  _chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<ClipInfo> SdlAudioBackend::LoadClip(const std::string& path) {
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

void SdlAudioBackend::OnClipUnloaded(ClipId clip) {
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

void SdlAudioBackend::OnSourceDestroyed(SourceId source) {
  auto it = _channels.find(source);
  if (it == _channels.end()) return;
  Mix_HaltChannel(it->second);
  _freeChannels.push_back(it->second);
  _channels.erase(it);
}

void SdlAudioBackend::OnPlay(SourceId source, bool resumed) {
  int channel = ChannelOf(source);
  Mix_Volume(channel, int(std::lround(EffectiveGain(source) * MIX_MAX_VOLUME)));
  if (resumed) {
    Mix_Resume(channel);
    return;
  }
  auto it = _chunks.find(Clip(source));
  if (it == _chunks.end()) return;
  if (Mix_PlayChannel(channel, it->second, Loop(source) ? -1 : 0) < 0)
    Log::Warning(std::string("Audio clip could not be played: ") + Mix_GetError());
}

void SdlAudioBackend::OnStop(SourceId source) {
  if (auto it = _channels.find(source); it != _channels.end()) Mix_HaltChannel(it->second);
}

void SdlAudioBackend::OnPause(SourceId source) {
  if (auto it = _channels.find(source); it != _channels.end()) Mix_Pause(it->second);
}

void SdlAudioBackend::OnGainChanged() {
  for (auto& [source, channel] : _channels)
    Mix_Volume(channel, int(std::lround(EffectiveGain(source) * MIX_MAX_VOLUME)));
}

}  // namespace Engine::Audio
