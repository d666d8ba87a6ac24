/*
 * Builds the save repair notice and runs it from raised to put away. The save trigger's event
 * calls Show, which fills in the texts, enables the canvas and starts a timer; the timer's end or
 * a tap calls Hide, which fades the group and then disables the canvas. The timer and the fade
 * share _fade, so starting either one first kills whatever was running.
 */
#include "screens/hud/save_repair_notice.h"

#include "engine/core/files.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "screens/framework/scene_building.h"

namespace Vardune::UI {

namespace {
// Above every screen and overlay.
constexpr int NOTICE_SORT_ORDER = 100;
}  // namespace

// Splits at the last slash to name the folder: for "a/b/c.sav" the slash is at index 3, so the
// folder is "a/b".
std::string SaveRepairNotice::MessageFor(const std::string& originalPath) {
  std::string path(originalPath);
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  return "The original is kept as \"" + Engine::Files::FileName(path) + "\" in " + folder + ".";
}

void SaveRepairNotice::Inject(SaveLoad::SaveTrigger* trigger, Engine::TweenManager* tweens) {
  _tweens = tweens;
  if (trigger) _repaired = trigger->SaveRepaired.Subscribe([this](const std::string& path) { Show(path); });
}

void SaveRepairNotice::Awake() {
  if (auto* c = _canvas.Get()) c->SetEnabled(false);
  if (auto* g = _panelGroup.Get()) {
    g->SetAlpha(0);
    g->SetInteractable(false);
    g->SetBlocksTaps(false);
  }
  if (auto* b = _dismissButton.Get()) _dismissed = b->PointerClick.Subscribe([this] { Hide(); });
}

void SaveRepairNotice::OnDestroy() {
  _repaired = {};
  _dismissed = {};
  // The timer's callback holds this, so it must not fire once the notice is gone.
  _fade.Kill();
}

bool SaveRepairNotice::IsShown() const {
  auto* c = _canvas.Get();
  return c && c->Enabled();
}

void SaveRepairNotice::Show(const std::string& originalPath) {
  if (auto* t = _titleText.Get()) t->SetText(TITLE_TEXT);
  if (auto* t = _messageText.Get()) t->SetText(MessageFor(originalPath));
  if (auto* c = _canvas.Get()) c->SetEnabled(true);
  auto* g = _panelGroup.Get();
  if (!g) return;
  // Only the notice itself takes taps; the screen below stays playable.
  g->SetInteractable(true);
  g->SetAlpha(1);
  // Stops an earlier timer or a fade still under way; otherwise a second notice could be hidden on
  // the first one's schedule.
  _fade.Kill();
  // Without tweens there is no timer, and the notice stays until it is tapped.
  if (!_tweens) return;
  Engine::Sequence stay = _tweens->CreateSequence();
  stay.AppendInterval(_showSeconds);
  stay.OnComplete([this] { Hide(); });
  _fade = stay;
}

void SaveRepairNotice::Hide() {
  _fade.Kill();
  auto* g = _panelGroup.Get();
  if (!g) return;
  g->SetInteractable(false);
  // The fade's callback holds its own copy of the canvas reference and not this, so it can finish
  // without reaching into the notice.
  Engine::ComponentRef<Engine::UI::Canvas> canvas = _canvas;
  if (!_tweens) {
    if (auto* c = canvas.Get()) c->SetEnabled(false);
    return;
  }
  _fade = Engine::UI::DOFade(*_tweens, *g, 0, _fadeDuration);
  _fade.OnComplete([canvas] {
    if (auto* c = canvas.Get()) c->SetEnabled(false);
  });
}

void BuildSaveRepairNotice(Engine::Scene& scene) {
  using namespace Engine::UI;
  using namespace Building;
  // The box spans 0.08 to 0.92 across and 0.04 to 0.27 up, which is 84% of the width and 23% of
  // the height: about 1075 by 166 on a 1280 by 720 canvas.
  Engine::SceneObject& root = scene.CreateRoot("SaveRepairNotice");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetSortOrder(NOTICE_SORT_ORDER);
  root.AddComponent<CanvasScaler>();
  auto& group = root.AddComponent<PanelGroup>();
  // Low on the screen, clear of the menu bar along the top.
  Engine::SceneObject& box = Anchored(root, "Box", {0.08f, 0.04f}, {0.92f, 0.27f});
  Framed(box.AddComponent<Image>(), Frames::PANEL);
  auto& tap = box.AddComponent<TapReceiver>();
  Text& title = Label(Anchored(box, "Title", {0.04f, 0.55f}, {0.96f, 0.92f}), "", 24, Palette::HIGHLIGHT);
  Text& message = Label(Anchored(box, "Message", {0.04f, 0.08f}, {0.96f, 0.55f}), "", 20);
  // Awake subscribes to the dismiss button and hides the canvas through these references, so they
  // have to be set before it runs.
  auto& notice = root.AddComponent<SaveRepairNotice>();
  notice._canvas = &canvas;
  notice._panelGroup = &group;
  notice._titleText = &title;
  notice._messageText = &message;
  notice._dismissButton = &tap;
}

}  // namespace Vardune::UI
