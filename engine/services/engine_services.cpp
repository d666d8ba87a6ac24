#include "engine/services/engine_services.h"

#include "engine/assets/content_asset_loader.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/services/content_sprite_provider.h"

#include <limits>

namespace Engine {

EngineServices::EngineServices(Runtime& runtime, bool openAudioDevice)
    : EngineServices(runtime, openAudioDevice ? std::shared_ptr<Audio::IAudioBackend>(Audio::OpenAudioBackend())
                                              : std::make_shared<Audio::NullAudioBackend>()) {}

EngineServices::EngineServices(Runtime& runtime, std::shared_ptr<Audio::IAudioBackend> audio)
    : _runtime(runtime),
      _audio(std::move(audio)),
      _tweens(std::make_shared<TweenManager>(runtime.GetRandom().NextUInt())),
      _types(std::make_shared<Data::TypeRegistry>()) {
  RegisterEngineAssetTypes(*_types);
  DiContainer& project = runtime.ProjectContext();
  project.Bind<TweenManager>().FromInstance(_tweens);
  project.Bind<Audio::IAudioBackend>().FromInstance(_audio);
  // Play-heads move before late updates, so "is playing" is current when the game looks.
  runtime.AddFrameStep(FrameStage::TWEENS, [this] { _audio->Update(_runtime.GetClock().DeltaTime()); });
  project.Bind<Data::TypeRegistry>().FromInstance(_types);
  runtime.AddFrameStep(FrameStage::TWEENS, [this] { _tweens->Update(_runtime.GetClock().DeltaTime()); });
  // A running tween needs the next frame even when nothing else changed.
  runtime.AddWakeQuery([this] { return _tweens->ActiveCount() > 0 ? 0.0 : std::numeric_limits<double>::infinity(); });
  // A destroyed object's tweens die with it.
  _destroyed = runtime.ObjectDestroyed.Subscribe([this](const SceneObject& o) {
    _tweens->KillTarget(&o);
    for (auto& c : o.Components()) _tweens->KillTarget(c.get());
  });
  runtime.AddFrameStep(FrameStage::LOADS, [this] {
    if (_loader) _loader->ProcessCompletions();
  });
}

EngineServices::~EngineServices() = default;

bool EngineServices::LoadContent(const std::string& contentRoot) {
  _content = std::make_shared<ContentDatabase>(*_types);
  if (!_content->LoadDirectory(contentRoot)) Log::Error("The content folder " + contentRoot + " cannot be read");
  for (const std::string& problem : _content->ProblemTexts()) Log::Error(problem);
  _loader = std::make_shared<ContentAssetLoader>(*_content);
  DiContainer& project = _runtime.ProjectContext();
  project.Bind<ContentDatabase>().FromInstance(_content);
  project.Bind<IAssetLoader>().FromInstance(_loader);
  _textures = std::make_shared<FileTextureProvider>();
  auto sprites = std::make_shared<ContentSpriteProvider>(*_content, *_textures);
  _sprites = sprites;
  if (_runtime.GetClock().GetMode() == Clock::Mode::REAL && !_rasters) {
    _rasters = std::make_shared<RasterWorkers>();
    project.Bind<RasterWorkers>().FromInstance(_rasters);
    // Handed over before layout and drawing, so the frame that gets a raster draws with it.
    _runtime.AddFrameStep(FrameStage::LOADS, [this] { _rasters->Deliver(); });
    // While rasters are being made the loop looks every few milliseconds; one finished is due now.
    _runtime.AddWakeQuery([this] {
      if (_rasters->HasFinished()) return 0.0;
      return _rasters->Busy() ? 0.004 : std::numeric_limits<double>::infinity();
    });
  }
  sprites->SetRasterWorkers(_rasters);
  // After the UI has drawn: what this frame showed counts as shown.
  if (!_trimStepAdded) {
    _trimStepAdded = true;
    _runtime.AddFrameStep(FrameStage::DRAW, [this] {
      if (auto* provider = dynamic_cast<ContentSpriteProvider*>(_sprites.get())) provider->ReleaseUnshownPictures();
    });
  }
  project.Bind<ITextureProvider>().FromInstance(_textures);
  project.Bind<ISpriteProvider>().FromInstance(_sprites);
  return _content->Problems().empty();
}

}  // namespace Engine
