/*
 * Plays a tutorial page by page, from the request in TutorialStartArgs to the unloading of its own
 * scene. Inject hides the panels and loads the tutorial, OpenPage loads a page, and the page's
 * type sends it on to the picture or the video path. These steps finish in callbacks, so
 * _isLoading serves as the gate: OpenPage refuses while it is set, and each way a page's load can
 * end clears it. FinishTutorial and Close set it for good, run the completion callback, then
 * release the assets and unload the scene.
 */
#include "narrative/tutorials/tutorial_controller.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/sprite_sheet.h"
#include "engine/services/content_sprite_provider.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"

namespace Vardune::Tutorials {

using Engine::AsyncOperationStatus;

void TutorialController::Inject(TutorialStartArgs& args, Engine::IAssetLoader& loader,
                                Engine::ISpriteProvider* sprites, Engine::TweenManager& tweens,
                                Engine::AppInfo& appInfo) {
  _args = &args;
  // Copied now because the arguments are shared, and the next opening overwrites them.
  _completeCallback = args.tutorialCompleteCallback;
  _loader = &loader;
  _sprites = sprites;
  _tweens = &tweens;
  _contentFolder = appInfo.contentPath;
  if (auto* blackout = _blackoutPanel.Get()) {
    // The authored alpha is kept as the target of the fade in OnTutorialLoaded, since the panel
    // itself starts from zero.
    _blackoutAlpha = blackout->color.a;
    blackout->color.a = 0;
  }
  if (auto* panel = _tutorialPanel.Get()) panel->SetAlpha(0);
  if (auto* video = _videoGraphic.Get()) video->SetEnabled(false);
  if (auto* image = _imageGraphic.Get()) image->SetEnabled(false);

  TutorialReference reference = args.tutorialToShow;
  if (!reference.RuntimeKeyIsValid()) {
    Engine::Log::Warning("The tutorial player was opened without a tutorial.");
    Close();
    return;
  }
  // Set before the buttons are connected, so clicks made while the tutorial loads open nothing.
  _isLoading = true;
  _tutorialHandle = loader.LoadAssetAsync<Tutorial>(reference);
  if (auto* forward = _forwardButton.Get()) _forwardClick = forward->PointerClick.Subscribe([this] { NextPage(); });
  if (auto* back = _backButton.Get()) _backClick = back->PointerClick.Subscribe([this] { PreviousPage(); });
  if (auto* player = _videoPlayer.Get()) {
    _videoPrepared = player->Prepared.Subscribe([this](Engine::Video::VideoPlayer& p) { OnVideoPrepared(p); });
    _videoError = player->Error.Subscribe([this](Engine::Video::VideoPlayer&, const std::string&) { OnVideoError(); });
  }
  // Last: an asset already in memory completes at once.
  _tutorialHandle.Completed([this](Engine::AssetHandle<Tutorial> done) { OnTutorialLoaded(done); });
}

void TutorialController::OnTutorialLoaded(Engine::AssetHandle<Tutorial> handle) {
  // Must be cleared before OpenPage(0), which would otherwise return at its first check.
  _isLoading = false;
  Tutorial* tutorial = handle.Status() == AsyncOperationStatus::SUCCEEDED ? handle.Result() : nullptr;
  if (!tutorial) {
    Engine::Log::Warning("The tutorial " + handle.Reference().RuntimeKey() + " could not be loaded.");
    _tutorialHandle.Release();
    Close();
    return;
  }
  _tutorial = tutorial;
  // Only the blackout fades in here; the tutorial panel waits for ShowFirstPage, when there is
  // content to show.
  if (auto* blackout = _blackoutPanel.Get()) {
    Engine::UI::DOFade(*_tweens, *blackout, _blackoutAlpha, FADE_IN_TIME).SetTarget(this);
  }
  OpenPage(0);
}

// Pages count from zero and asking for the one past the last ends the tutorial: with three pages,
// page 2 is labelled "3/3" and page 3 finishes. A tutorial with no pages finishes on OpenPage(0).
// Negative and already current pages are ignored.
void TutorialController::OpenPage(int page) {
  if (page < 0 || _isLoading || page == _currentPage || !_tutorial) return;
  _isLoading = true;
  int count = static_cast<int>(_tutorial->pages.size());
  if (page >= count) {
    FinishTutorial();
    return;
  }
  if (auto* label = _pageText.Get()) label->SetText(std::to_string(page + 1) + "/" + std::to_string(count));
  // The whole button goes with its image, glyph included.
  if (auto* back = _backButtonImage.Get()) back->Object().SetActive(page > 0);
  // Set before the load completes, so a page that fails still counts as the current one and asking
  // for it again does nothing.
  _currentPage = page;
  _pageHandle.Release();
  _pageHandle = _loader->LoadAssetAsync<Page>(_tutorial->pages[static_cast<size_t>(page)]);
  _pageHandle.Completed([this](Engine::AssetHandle<Page> done) { OnPageLoaded(done); });
}

void TutorialController::OnPageLoaded(Engine::AssetHandle<Page> handle) {
  Page* page = handle.Status() == AsyncOperationStatus::SUCCEEDED ? handle.Result() : nullptr;
  if (auto* image = dynamic_cast<ImagePage*>(page)) {
    // The reference is copied out before the page's handle is released, as the page may go with
    // it. _isLoading stays set, because the picture still has to load.
    Engine::AssetReference picture = image->imageReference;
    _pageHandle.Release();
    _loadingImageHandle = _loader->LoadAssetAsync<Engine::DataAsset>(picture);
    _loadingImageHandle.Completed([this](Engine::AssetHandle<Engine::DataAsset> done) { OnImageLoaded(done); });
    return;
  }
  if (auto* video = dynamic_cast<VideoPage*>(page)) {
    std::string path = video->videoPath;
    _pageHandle.Release();
    LoadVideo(path);
    return;
  }
  // A page that is missing or of no known kind shows nothing new, but must not stop the paging.
  Engine::Log::Warning("Tutorial page " + handle.Reference().RuntimeKey() + " could not be shown.");
  _pageHandle.Release();
  _isLoading = false;
}

std::shared_ptr<const Engine::Sprite> TutorialController::SpriteOf(
    const Engine::AssetHandle<Engine::DataAsset>& handle) const {
  return _sprites ? Engine::SpriteOfAsset(*_sprites, handle.Result(), handle.Reference()) : nullptr;
}

void TutorialController::OnImageLoaded(Engine::AssetHandle<Engine::DataAsset> handle) {
  std::shared_ptr<const Engine::Sprite> sprite =
      handle.Status() == AsyncOperationStatus::SUCCEEDED ? SpriteOf(handle) : nullptr;
  if (!sprite) {
    // The previous page's content stays on show.
    Engine::Log::Warning("The tutorial picture " + handle.Reference().RuntimeKey() + " could not be loaded.");
    _loadingImageHandle.Release();
    _isLoading = false;
    return;
  }
  // The old video is taken down only once the new picture is ready, so a slow or failed load
  // leaves the previous page on show.
  CleanUpVideo();
  if (auto* image = _imageGraphic.Get()) {
    image->SetSprite(sprite);
    image->SetEnabled(true);
  }
  // The graphic already has the new sprite when the old picture is released. Emptying the loading
  // handle afterwards leaves the shown picture with one owner, so ReleaseAll does not release it
  // through both fields.
  _currentImageHandle.Release();
  _currentImageHandle = _loadingImageHandle;
  _loadingImageHandle = {};
  if (auto* fitter = _fitter.Get(); fitter && sprite->rect.height > 0)
    fitter->SetAspectRatio(sprite->rect.width / sprite->rect.height);
  ShowFirstPage();
  _isLoading = false;
}

void TutorialController::LoadVideo(const std::string& videoPath) {
  // Comes first because it clears _awaitingVideo, which is then set before Prepare so that an
  // event raised during that call is accepted.
  CleanUpVideo();
  Engine::Video::VideoPlayer* player = _videoPlayer.Get();
  if (!player) {
    _isLoading = false;
    return;
  }
  player->SetPath(Engine::Files::Join(_contentFolder, videoPath));
  player->SetLooping(true);
  _awaitingVideo = true;
  player->Prepare();
}

void TutorialController::OnVideoPrepared(Engine::Video::VideoPlayer& player) {
  // Drops an event for a video that CleanUpVideo has since abandoned.
  if (!player.IsPrepared() || !_awaitingVideo) return;
  _awaitingVideo = false;
  int width = player.Width(), height = player.Height();
  if (width <= 0 || height <= 0) {
    CleanUpVideo();
    _isLoading = false;
    return;
  }
  // The first frame is already decoded into the player's own texture; keep it.
  if (const Engine::Video::RenderTexture* first = player.Texture()) {
    _videoTexture = std::make_shared<Engine::Video::RenderTexture>(*first);
  } else {
    _videoTexture = std::make_shared<Engine::Video::RenderTexture>(width, height);
  }
  player.SetTargetTexture(_videoTexture);
  _videoPicture = std::make_shared<Engine::Texture>("tutorial video", width, height);
  // Recording a version one behind, say 3 for 4, makes the LateUpdate call below see a change and
  // copy the first frame before the graphic is enabled.
  _shownVideoVersion = _videoTexture->version - 1;
  LateUpdate();
  if (auto* video = _videoGraphic.Get()) {
    video->SetTexture(_videoPicture);
    video->SetEnabled(true);
  }
  // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would give
  // 1.
  if (auto* fitter = _fitter.Get()) fitter->SetAspectRatio(static_cast<float>(width) / static_cast<float>(height));
  // The previous picture is hidden only now, so it covers the time the video takes to prepare.
  if (auto* image = _imageGraphic.Get()) image->SetEnabled(false);
  player.Play();
  _isLoading = false;
  ShowFirstPage();
}

void TutorialController::OnVideoError() {
  // Only the video this player asked for may end a page's loading.
  if (!_awaitingVideo) return;
  CleanUpVideo();
  _isLoading = false;
}

// Also used when no video is showing. Clearing the flag makes late prepared and error events
// harmless, and the graphic and player let go of the textures before these are reset.
void TutorialController::CleanUpVideo() {
  _awaitingVideo = false;
  if (auto* video = _videoGraphic.Get()) {
    video->SetEnabled(false);
    video->SetTexture(nullptr);
  }
  if (auto* player = _videoPlayer.Get()) {
    if (player->IsPlaying() || player->IsPrepared()) player->Stop();
    if (player->TargetTexture()) player->SetTargetTexture(nullptr);
  }
  _videoTexture.reset();
  _videoPicture.reset();
}

void TutorialController::LateUpdate() {
  // The video writes its own pixel buffer; the video image shows a texture copied from it.
  if (!_videoTexture || !_videoPicture || _videoTexture->version == _shownVideoVersion) return;
  auto& out = _videoPicture->Pixels();
  // Limits the copy to the smaller buffer. The video's size is taken in bytes and the picture's in
  // four-byte pixels, so 57,600 pixels allow 230,400 bytes.
  size_t bytes = std::min(_videoTexture->pixels.size(), out.size() * sizeof(uint32_t));
  std::memcpy(out.data(), _videoTexture->pixels.data(), bytes);
  _videoPicture->MarkChanged();
  _shownVideoVersion = _videoTexture->version;
}

// Fades the panel in for the first page that has content, picture or video; later pages change
// inside the visible panel.
void TutorialController::ShowFirstPage() {
  if (_hasShownAPage) return;
  _hasShownAPage = true;
  if (auto* panel = _tutorialPanel.Get()) Engine::UI::DOFade(*_tweens, *panel, 1, FADE_IN_TIME).SetTarget(this);
}

void TutorialController::FinishTutorial() {
  _isLoading = true;
  Engine::Sequence s = _tweens->CreateSequence();
  s.SetTarget(this);
  if (auto* blackout = _blackoutPanel.Get()) {
    s.Append(Engine::UI::DOFade(*_tweens, *blackout, 0, FADE_OUT_TIME));
  } else {
    // Stands in for a missing blackout, so the panel's fade still has a step to join and
    // completion comes after the same time.
    s.AppendInterval(FADE_OUT_TIME);
  }
  if (auto* panel = _tutorialPanel.Get()) s.Join(Engine::UI::DOFade(*_tweens, *panel, 0, FADE_OUT_TIME));
  Engine::ComponentRef<TutorialController> self(this);
  s.OnComplete([self] {
    TutorialController* controller = self.Get();
    if (!controller) return;
    // Taken first: the callback may open the next tutorial.
    std::function<void()> callback = std::move(controller->_completeCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    controller->_completeCallback = nullptr;
    if (callback) callback();
    // The callback can destroy this controller, so the reference is checked again before any
    // member is touched.
    if (!self.Get()) return;
    // The graphic drops the sprite before ReleaseAll gives up the picture behind it.
    if (auto* image = controller->_imageGraphic.Get()) image->SetSprite(nullptr);
    controller->ReleaseAll();
    controller->UnloadScene();
  });
}

// Ends without fades, for a tutorial that never got as far as showing anything. The callback still
// runs before the release and unload, as in FinishTutorial.
void TutorialController::Close() {
  _isLoading = true;
  // An opener waiting for the end would otherwise wait for good.
  std::function<void()> callback = std::move(_completeCallback);
  _completeCallback = nullptr;
  Engine::ComponentRef<TutorialController> self(this);
  if (callback) callback();
  if (!self.Get()) return;
  ReleaseAll();
  UnloadScene();
}

// Can run twice for one controller, at the end and again from OnDestroy. _tutorial points into the
// asset held by _tutorialHandle, so it is cleared along with it, after which OpenPage refuses
// every request.
void TutorialController::ReleaseAll() {
  CleanUpVideo();
  _pageHandle.Release();
  _loadingImageHandle.Release();
  _currentImageHandle.Release();
  _tutorialHandle.Release();
  _tutorial = nullptr;
}

void TutorialController::UnloadScene() {
  if (auto* runtime = GetRuntime()) runtime->Scenes().UnloadSceneOf(Object());
}

void TutorialController::OnDestroy() {
  // The subscriptions go first because their handlers capture this controller, and ReleaseAll then
  // stops the player they listen to.
  _forwardClick = {};
  _backClick = {};
  _videoPrepared = {};
  _videoError = {};
  ReleaseAll();
}

}  // namespace Vardune::Tutorials
