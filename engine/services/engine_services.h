#pragma once
// The engine's own services, made once per run and bound in the project context: tweens, the
// content type registry, the content database and the asset loader. Each is stepped in its
// place of the frame.
#include <memory>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_backend.h"
#include "engine/assets/content_database.h"
#include "engine/core/runtime.h"
#include "engine/data/type_registry.h"
#include "engine/render/texture.h"
#include "engine/render/vector_picture.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

class EngineServices {
 public:
  // Binds the tween manager, the audio backend (a sound device when openDevice, else the silent
  // backend that still runs play-heads) and the type registry; the game registers its record
  // types next.
  explicit EngineServices(Runtime& runtime, bool openAudioDevice = false);
  // The same with this audio backend (tests hear the game through a recording one).
  EngineServices(Runtime& runtime, std::shared_ptr<Audio::IAudioBackend> audio);
  ~EngineServices();
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  // Indexes the content folder and binds the content database and the loader. Problems are
  // logged; returns false when there were any.
  bool LoadContent(const std::string& contentRoot);

  TweenManager& Tweens() { return *_tweens; }
  Data::TypeRegistry& Types() { return *_types; }
  ContentDatabase* Content() { return _content.get(); }
  IAssetLoader* Loader() { return _loader.get(); }
  Audio::IAudioBackend& AudioBackend() { return *_audio; }
  // Sprites of the content's sheets; null before LoadContent.
  ISpriteProvider* Sprites() { return _sprites.get(); }
  // The threads that rasterise pictures where the clock is real (a window); null headless, where
  // pictures are rasterised at once so every run draws the same.
  RasterWorkers* Rasters() { return _rasters.get(); }

 private:
  Runtime& _runtime;
  std::shared_ptr<Audio::IAudioBackend> _audio;
  std::shared_ptr<TweenManager> _tweens;
  std::shared_ptr<Data::TypeRegistry> _types;
  std::shared_ptr<ContentDatabase> _content;
  std::shared_ptr<IAssetLoader> _loader;
  std::shared_ptr<ITextureProvider> _textures;
  std::shared_ptr<RasterWorkers> _rasters;
  std::shared_ptr<ISpriteProvider> _sprites;
  bool _trimStepAdded = false;
  Subscription _destroyed;
};

}  // namespace Engine
