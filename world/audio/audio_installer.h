#pragma once
// Binds the audio manager with its settings, the manifest of clips by role and the audio output,
// in the context all scenes share.
#include <memory>

#include "engine/di/container.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Audio::Installer {

class AudioInstaller {
 public:
  AudioManager::Settings _settings;
  AudioManifest _manifest;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_settings", _settings);
    v.Field("_manifest", _manifest);
  }

  // output is the device side (the mixer and the source factory).
  void InstallBindings(Engine::DiContainer& container, std::shared_ptr<IAudioOutput> output) const {
    container.Bind<IAudioOutput>().FromInstance(std::move(output));
    container.Bind<AudioManager::Settings>().FromInstance(std::make_shared<AudioManager::Settings>(_settings));
    container.Bind<AudioManifest>().FromInstance(std::make_shared<AudioManifest>(_manifest));
    container.Bind<IAudioManager, AudioManager>().To<AudioManager>().AsSingle().NonLazy();
  }
};

}  // namespace Vardune::Audio::Installer
