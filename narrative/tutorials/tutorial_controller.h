#pragma once
// The tutorial player: shows the tutorial named in the shared start record page by page over
// whatever screen is below, then fades out, reports the end and unloads its own scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/app_info.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "narrative/tutorials/tutorial.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "screens/framework/tap_receiver.h"

namespace Vardune::Tutorials {

class TutorialController final : public Engine::Component {
 public:
  static constexpr float FADE_IN_TIME = 0.25f;
  static constexpr float FADE_OUT_TIME = 0.15f;

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _blackoutPanel;  // its opacity is the dimming's target
  Engine::ComponentRef<Engine::UI::PanelGroup> _tutorialPanel;
  Engine::ComponentRef<UI::TapReceiver> _forwardButton;
  Engine::ComponentRef<UI::TapReceiver> _backButton;
  Engine::ComponentRef<Engine::UI::Image> _backButtonImage;
  Engine::ComponentRef<Engine::UI::Text> _pageText;
  Engine::ComponentRef<Engine::UI::AspectRatioFitter> _fitter;
  Engine::ComponentRef<Engine::Video::VideoPlayer> _videoPlayer;
  Engine::ComponentRef<Engine::UI::RawImage> _videoGraphic;
  Engine::ComponentRef<Engine::UI::Image> _imageGraphic;

  // Starts everything: the scene was built for the tutorial the record names.
  void Inject(TutorialStartArgs& args, Engine::IAssetLoader& loader, Engine::ISpriteProvider* sprites,
              Engine::TweenManager& tweens, Engine::AppInfo& appInfo);

  void NextPage() { OpenPage(_currentPage + 1); }
  void PreviousPage() { OpenPage(_currentPage - 1); }
  void OpenPage(int page);

  int CurrentPage() const { return _currentPage; }
  bool IsLoading() const { return _isLoading; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnTutorialLoaded(Engine::AssetHandle<Tutorial> handle);
  void OnPageLoaded(Engine::AssetHandle<Page> handle);
  void OnImageLoaded(Engine::AssetHandle<Engine::DataAsset> handle);
  void LoadVideo(const std::string& videoPath);
  void OnVideoPrepared(Engine::Video::VideoPlayer& player);
  void OnVideoError();
  void CleanUpVideo();
  void ShowFirstPage();
  void FinishTutorial();
  void ReleaseAll();
  // Closes without having reached the end.
  void Close();
  void UnloadScene();
  std::shared_ptr<const Engine::Sprite> SpriteOf(const Engine::AssetHandle<Engine::DataAsset>& handle) const;

  TutorialStartArgs* _args = nullptr;
  // The opener's callback as it was when this player opened: a later opener overwrites the record.
  std::function<void()> _completeCallback;
  Engine::IAssetLoader* _loader = nullptr;
  Engine::ISpriteProvider* _sprites = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  std::string _contentFolder;

  int _currentPage = -1;
  bool _hasShownAPage = false;
  float _blackoutAlpha = 0;
  Tutorial* _tutorial = nullptr;
  Engine::AssetHandle<Tutorial> _tutorialHandle;
  Engine::AssetHandle<Engine::DataAsset> _currentImageHandle;
  Engine::AssetHandle<Engine::DataAsset> _loadingImageHandle;
  Engine::AssetHandle<Page> _pageHandle;
  bool _isLoading = false;

  // The video's frames, and the copy the video image shows; both only while a video shows.
  std::shared_ptr<Engine::Video::RenderTexture> _videoTexture;
  std::shared_ptr<Engine::Texture> _videoPicture;
  uint64_t _shownVideoVersion = 0;
  bool _awaitingVideo = false;  // a video page was asked to prepare

  Engine::Subscription _forwardClick;
  Engine::Subscription _backClick;
  Engine::Subscription _videoPrepared;
  Engine::Subscription _videoError;
};

}  // namespace Vardune::Tutorials
