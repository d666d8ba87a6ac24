/*
 * Queues input, lays out canvases, hit-tests and draws, as three steps of the frame. Dispatch runs
 * before layout, so a tap is tested against the rectangles and matrices that the last layout left.
 * Layout gives each root canvas the screen's size in its own units, and drawing then walks the
 * same canvases into a draw list. Raycast walks them in the opposite order, so what is drawn last
 * is hit first. Between press and release, a pointer's state remembers which objects took the
 * press, click and drag, through references that turn null when the object is destroyed.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace Engine::UI {

// ---- canvas bits that need the hierarchy ----

bool Canvas::IsRootCanvas() const {
  // The walk starts at the parent, so the canvas's own object does not count against it.
  for (SceneObject* p = Object().Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

// Gives the pixels per canvas unit. A scale factor, reference size or screen size that is not
// positive falls back to 1, which keeps the divisions and logarithms below defined.
float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
  if (uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  Vector2 reference = _referenceResolution;
  // A 1920x1080 reference on a 1080x1920 screen is read as 1080x1920. A square counts as wide on
  // either side of the comparison.
  if (turnsWithScreen && (screenWidth < screenHeight) != (reference.x < reference.y)) reference = {reference.y, reference.x};
  // The short side sets the scale unless too little of the long side would then fit. With a
  // 1920x1080 reference and a share of 0.75, a 1200x1200 screen gives min(1200/1080, 1200/1440) =
  // 0.83, so 1440 units still fit along the long side. A share of zero or less counts as 1.
  if (screenMatchMode == ScreenMatchMode::SHORT_SIDE) {
    float screenShort = std::min(screenWidth, screenHeight), screenLong = std::max(screenWidth, screenHeight);
    float referenceShort = std::min(reference.x, reference.y), referenceLong = std::max(reference.x, reference.y);
    float share = minimumLongSideShare > 0 ? std::min(minimumLongSideShare, 1.0f) : 1.0f;
    return std::min(screenShort / referenceShort, screenLong / (referenceLong * share));
  }
  // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
  // height, matched at 0.5, give 2^0 = 1, where a plain average would give 1.25.
  float w = std::log2(screenWidth / reference.x);
  float h = std::log2(screenHeight / reference.y);
  return std::pow(2.0f, Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 WorldCenter(const SceneObject& object) {
  const RectTransform& t = object.Transform();
  return t.localToWorld.Apply(t.rect.Center());
}

namespace {

// Stricter than the drawing and hit-testing walks, which check the component's own switch and the
// object's separately.
bool Usable(const Component& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

// Climbs from the object to the root and returns the first usable component that implements H.
// Inactive objects are passed over without ending the climb. The owner is written only when a
// handler is found, so callers start it at null.
template <class H>
H* FindHandler(SceneObject* from, SceneObject** owner = nullptr) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components())
      if (Usable(*c))
        if (auto* h = Detail::ComponentAs<H>(c.get())) {
          if (owner) *owner = o;
          return h;
        }
  }
  return nullptr;
}

// Returns the object instead of the component, so that a Ref can hold it and notice its
// destruction.
template <class H>
SceneObject* HandlerObject(SceneObject* from) {
  SceneObject* owner = nullptr;
  FindHandler<H>(from, &owner);
  return owner;
}

// Looks the handler up again at each delivery, so a component disabled since the press is not
// called; the search then goes on to its parents. One handler at most gets the event.
template <class H, class F>
void Deliver(SceneObject* target, F call) {
  if (!target) return;
  if (H* h = FindHandler<H>(target)) call(*h);
}

// Returns disabled canvases too; callers check Enabled themselves.
Canvas* OwnCanvas(const SceneObject& o) {
  for (auto& c : o.Components())
    if (!c->IsDestroyed())
      if (auto* cv = Detail::ComponentAs<Canvas>(c.get())) return cv;
  return nullptr;
}

// The upright box around the four transformed corners. All four are compared because a flip or
// rotation can make any of them the lowest; a 10x10 square turned by 45 degrees gives a box about
// 14.1 wide.
Rect ScreenBounds(const Affine2& toScreen, Rect r) {
  Vector2 p[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.XMax(), r.y}), toScreen.Apply({r.XMax(), r.YMax()}),
                  toScreen.Apply({r.x, r.YMax()})};
  Vector2 lo = p[0], hi = p[0];
  for (auto& q : p) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Takes the point into the object's own space, so turned and scaled rectangles are tested exactly
// and not by their bounding box. The edges count as inside.
bool LocalContains(const SceneObject& o, Vector2 world) {
  const RectTransform& t = o.Transform();
  Vector2 local = t.localToWorld.Inverse().Apply(world);
  const Rect& r = t.rect;
  return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

}  // namespace

// Shares the object's destroyed flag, so Get can tell that the object is gone without touching it.
void UiSystem::Ref::Set(SceneObject* o) {
  object = o;
  gone = o ? o->DestroyedFlag() : nullptr;
}

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime) {}
UiSystem::~UiSystem() = default;

// The frame steps and the returned reference use a plain pointer, so they rely on the bindings to
// keep the UI alive once the local shared pointer ends.
UiSystem& UiSystem::Install(Runtime& runtime) {
  auto ui = std::make_shared<UiSystem>(runtime);
  UiSystem* raw = ui.get();
  runtime.ProjectContext().Bind<UiSystem>().FromInstance(ui);
  // Layout helpers only need the screen: it is bound on its own, owned by the UI.
  runtime.ProjectContext().Bind<Screen>().FromInstance(std::shared_ptr<Screen>(ui, &ui->_screen));
  runtime.AddFrameStep(FrameStage::POINTER_DISPATCH, [raw] { raw->DispatchInput(); });
  runtime.AddFrameStep(FrameStage::LAYOUT, [raw] { raw->LayoutNow(); });
  runtime.AddFrameStep(FrameStage::DRAW, [raw] { raw->DrawStep(); });
  // While the picture keeps changing (scroll inertia, fades) the next frame is due at once.
  runtime.AddWakeQuery([raw] {
    // Zero asks for a frame now and infinity asks for none. Input queued by a handler during
    // dispatch waits in the queue, so it also brings the next frame.
    return raw->_changedLastFrame || !raw->_queue.empty() ? 0.0 : std::numeric_limits<double>::infinity();
  });
  return *raw;
}

// ---- canvases ----

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  struct Entry {
    Canvas* canvas;
    int loadOrder;
    size_t index;
  };
  std::vector<Entry> found;
  std::function<void(SceneObject&, int)> walk = [&](SceneObject& o, int loadOrder) {
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    if (Canvas* c = OwnCanvas(o)) {
      found.push_back({c, loadOrder, found.size()});
      // The walk stops at the first canvas on a branch; canvases nested below it are laid out and
      // drawn as part of it.
      return;
    }
    for (auto& child : o.Children()) walk(*child, loadOrder);
  };
  for (Scene* s : _runtime.Scenes().LoadedScenes()) {
    if (!s->IsLive()) continue;
    for (auto& root : s->Roots()) walk(*root, s->LoadOrder());
  }
  // Sort order decides first, then the scene's load order, then the place in the hierarchy walk.
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->SortOrder() != b.canvas->SortOrder()) return a.canvas->SortOrder() < b.canvas->SortOrder();
    if (a.loadOrder != b.loadOrder) return a.loadOrder < b.loadOrder;
    return a.index < b.index;
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (auto& e : found) out.push_back(e.canvas);
  return out;
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
  SceneObject& o = canvas.Object();
  float sw = static_cast<float>(_screen.Width()), sh = static_cast<float>(_screen.Height());
  float scale = 1;
  if (auto* scaler = o.GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scale = scaler->ComputeScale(sw, sh);
  // Written as a negation so that NaN also falls back to 1; the size below divides by the scale.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  canvas.SetScaleFactor(scale);
  RectTransform& t = o.Transform();
  // A 1920x1080 screen at scale 1.5 gives a canvas of 1280x720 units, whose rectangle starts at
  // (-640, -360) around the centred pivot.
  Vector2 size{sw / scale, sh / scale};
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0.5f, 0.5f};
  t.sizeDelta = size;
  t.anchoredPosition = {sw / 2, sh / 2};
  t.localScale = {scale, scale, 1};
  t.localRotation = 0;
  t.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
  // World space is screen pixels, so the canvas ignores the transforms of any parents.
  t.parentToWorld = Affine2{};
  t.anchorReference = {0, 0};
  t.localToWorld = Affine2::TRS({sw / 2, sh / 2}, 0, {scale, scale});
  // Fonts are handed out before the layout because preferred sizes are measured with them. Doing
  // so on each pass reaches labels added since the last one, and a label that already has this
  // font keeps its layout.
  if (_font) {
    std::function<void(SceneObject&)> give = [&](SceneObject& n) {
      for (auto& c : n.Components())
        if (auto* t = Detail::ComponentAs<Text>(c.get())) t->SetFontMetrics(_font);
      for (auto& child : n.Children()) give(*child);
    };
    give(o);
  }
  Layout::Run(o, false);
}

void UiSystem::LayoutNow() {
  for (Canvas* c : CanvasesInDrawOrder()) LayoutCanvas(*c);
}

// ---- drawing ----

void UiSystem::BuildDrawList(DrawList& out) const {
  out.Clear();
  out.width = _screen.Width();
  out.height = _screen.Height();
  // World y runs up from the bottom and the draw list's y runs down from the top: on a screen 1080
  // high, world y 100 becomes 980.
  const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(_screen.Height())};
  const Rect full{0, 0, static_cast<float>(_screen.Width()), static_cast<float>(_screen.Height())};
  // Alpha and clip are passed by value, so what an object changes reaches its descendants but not
  // its siblings.
  std::function<void(SceneObject&, float, bool, Rect, float)> draw = [&](SceneObject& o, float alpha, bool clipped,
                                                                         Rect clip, float pixelsPerUnit) {
    if (o.IsDestroyed() || !o.ActiveSelf()) return;
    // Groups are gathered before anything is drawn, so a group fades its object's graphics
    // whatever the component order. Nested groups multiply: 0.5 within 0.5 draws at 0.25.
    for (auto& c : o.Components()) {
      if (c->IsDestroyed()) continue;
      if (auto* cv = Detail::ComponentAs<Canvas>(c.get()); cv && !cv->Enabled()) return;
      if (auto* g = Detail::ComponentAs<PanelGroup>(c.get()); g && g->Enabled()) alpha *= g->Alpha();
    }
    if (alpha <= 0) return;
    GraphicContext ctx{flip * o.Transform().localToWorld, alpha, _font, _sprites, pixelsPerUnit};
    bool masks = false;
    for (auto& c : o.Components()) {
      if (c->IsDestroyed() || !c->Enabled()) continue;
      if (auto* g = Detail::ComponentAs<Graphic>(c.get())) g->Populate(out, ctx);
      if (Detail::ComponentAs<RectMask>(c.get())) masks = true;
    }
    // The clip is set after the object's own graphics, so a mask cuts its children and not itself.
    // Nested masks can only narrow the area.
    Rect childClip = clip;
    if (masks) {
      Rect mine = ScreenBounds(ctx.toScreen, o.Transform().rect);
      childClip = clipped ? Intersect(clip, mine) : mine;
      out.SetClip(true, childClip);
    }
    for (auto& child : o.Children()) draw(*child, alpha, clipped || masks, childClip, pixelsPerUnit);
    // Puts back the clip this object was given, or later siblings would be cut by its mask.
    if (masks) out.SetClip(clipped, clip);
  };
  for (Canvas* c : CanvasesInDrawOrder()) {
    if (!c->Enabled()) continue;
    draw(c->Object(), 1, false, full, c->ScaleFactor());
  }
}

// Replaces the stored list and marks the runtime dirty only when the new one differs. The flag
// kept here also drives the wake query, so one unchanged frame lets the UI go idle.
void UiSystem::DrawStep() {
  DrawList next;
  next.vertices.reserve(_drawList.vertices.size());
  next.glyphs.reserve(_drawList.glyphs.size());
  BuildDrawList(next);
  _changedLastFrame = !(next == _drawList);
  if (_changedLastFrame) {
    _drawList = std::move(next);
    _runtime.MarkDirty();
  }
}

// ---- hit testing ----

SceneObject* UiSystem::Raycast(Vector2 position) const {
  SceneObject* hit = nullptr;
  // Children draw over their parents and later siblings over earlier ones: test in reverse.
  std::function<bool(SceneObject&)> test = [&](SceneObject& o) -> bool {
    if (o.IsDestroyed() || !o.ActiveSelf()) return false;
    bool masked = false;
    for (auto& c : o.Components()) {
      if (c->IsDestroyed()) continue;
      if (auto* cv = Detail::ComponentAs<Canvas>(c.get()); cv && !cv->Enabled()) return false;
      // A group that lets taps through removes its whole subtree from the test. Alpha plays no
      // part here, so a fully faded panel still takes taps unless its group says otherwise.
      if (auto* g = Detail::ComponentAs<PanelGroup>(c.get()); g && g->Enabled() && !g->BlocksTaps()) return false;
      if (c->Enabled() && Detail::ComponentAs<RectMask>(c.get())) masked = true;
    }
    bool inside = LocalContains(o, position);
    // Children may stick out of their parent, so they are tested even when the point misses it;
    // only a mask confines them to its rectangle.
    if (!masked || inside) {
      for (size_t i = o.ChildCount(); i-- > 0;)
        if (test(o.Child(i))) return true;
    }
    if (!inside) return false;
    for (auto& c : o.Components())
      if (!c->IsDestroyed() && c->Enabled())
        if (auto* g = Detail::ComponentAs<Graphic>(c.get()); g && g->raycastTarget) {
          hit = &o;
          return true;
        }
    return false;
  };
  auto canvases = CanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (!(*it)->Enabled()) continue;
    if (test((*it)->Object())) return hit;
  }
  return nullptr;
}

// ---- input ----

void UiSystem::PointerDown(Vector2 p, int id) { _queue.push_back({Input::Type::DOWN, id, p, {}, {}, Key::RETURN}); }
// DispatchInput reads the key of KEY entries only, so the RETURN in pointer, wheel and text
// entries presses nothing.
void UiSystem::PointerMove(Vector2 p, int id) { _queue.push_back({Input::Type::MOVE, id, p, {}, {}, Key::RETURN}); }
void UiSystem::PointerUp(Vector2 p, int id) { _queue.push_back({Input::Type::UP, id, p, {}, {}, Key::RETURN}); }
void UiSystem::Wheel(Vector2 p, Vector2 d) { _queue.push_back({Input::Type::WHEEL, 0, p, d, {}, Key::RETURN}); }
void UiSystem::TextInput(std::string utf8) {
  _queue.push_back({Input::Type::TEXT, 0, {}, {}, std::move(utf8), Key::RETURN});
}
void UiSystem::KeyPress(Key key) { _queue.push_back({Input::Type::KEY, 0, {}, {}, {}, key}); }

// Uses find because indexing the map would add a state for an unknown pointer.
bool UiSystem::IsPointerDragging(int id) const {
  auto it = _pointers.find(id);
  return it != _pointers.end() && it->second.data.dragging;
}
bool UiSystem::IsPointerDown(int id) const {
  auto it = _pointers.find(id);
  return it != _pointers.end() && it->second.down;
}

// The remembered object and the field's own flag must agree, so a destroyed field, or one that has
// dropped its focus itself, counts as none.
InputField* UiSystem::FocusedInputField() const {
  SceneObject* o = _focus.Get();
  if (!o) return nullptr;
  auto* f = o->GetComponent<InputField>();
  return f && f->IsFocused() ? f : nullptr;
}

// The old field is told before the new one, and the focus has already moved when the new field
// hears of it. Setting the same field again calls nothing.
void UiSystem::SetFocus(InputField* field) {
  InputField* current = FocusedInputField();
  if (current == field) return;
  if (current) current->SetFocused(false);
  _focus.Set(field ? &field->Object() : nullptr);
  if (field) field->SetFocused(true);
}

void UiSystem::DispatchInput() {
  // Handlers may queue more input; take only what is there now.
  std::deque<Input> batch;
  batch.swap(_queue);
  if (!batch.empty()) _runtime.MarkDirty();
  for (const Input& in : batch) {
    switch (in.type) {
      case Input::Type::DOWN: HandleDown(in); break;
      case Input::Type::MOVE: HandleMove(in); break;
      case Input::Type::UP: HandleUp(in); break;
      case Input::Type::WHEEL: HandleWheel(in); break;
      case Input::Type::TEXT: {
        // Listeners get a copy: they can take the text by setting handled, but changes to the copy
        // do not reach the field.
        KeyboardInput offered{in.text, std::nullopt};
        KeyboardInputReceived.Raise(offered);
        if (offered.handled) break;
        if (InputField* f = FocusedInputField()) f->InsertText(in.text);
        break;
      }
      case Input::Type::KEY: {
        KeyboardInput offered{{}, in.key};
        KeyboardInputReceived.Raise(offered);
        if (offered.handled) break;
        if (InputField* f = FocusedInputField()) {
          // Return and Escape both just end the focus; a grave key reaches listeners and has no
          // effect on the field.
          if (in.key == Key::BACKSPACE) f->Backspace();
          else if (in.key == Key::RETURN || in.key == Key::ESCAPE) SetFocus(nullptr);
        }
        break;
      }
    }
  }
}

void UiSystem::HandleDown(const Input& in) {
  PointerState& s = _pointers[in.pointerId];
  if (s.down) HandleUp({Input::Type::UP, in.pointerId, s.last, {}, {}, Key::RETURN});
  s = PointerState{};
  s.down = true;
  s.last = in.position;
  PointerEventData& e = s.data;
  e.pointerId = in.pointerId;
  e.position = e.pressPosition = in.position;
  e.eligibleForClick = true;
  SceneObject* hit = Raycast(in.position);
  e.pointerEnter = hit;
  SceneObject* fieldOwner = nullptr;
  auto* field = FindHandler<InputField>(hit, &fieldOwner);
  // Comes before the check for a hit, so a press on empty space also takes the focus from the
  // current field.
  SetFocus(field && field->IsInteractable() ? field : nullptr);
  if (!hit) return;
  // Each role is looked up on its own and may land on a different ancestor: for a button in a
  // scroll view, press and click can go to the button and drag to the view.
  s.press.Set(HandlerObject<IPointerDownHandler>(hit));
  s.click.Set(HandlerObject<IPointerClickHandler>(hit));
  s.drag.Set(HandlerObject<IDragHandler>(hit));
  e.pointerPress = s.press.Get() ? s.press.Get() : s.click.Get();
  e.pointerDrag = s.drag.Get();
  Deliver<IPointerDownHandler>(s.press.Get(), [&](auto& h) { h.OnPointerDown(e); });
  Deliver<IInitializePotentialDragHandler>(s.drag.Get(), [&](auto& h) { h.OnInitializePotentialDrag(e); });
}

void UiSystem::HandleMove(const Input& in) {
  auto it = _pointers.find(in.pointerId);
  // Without a press there is no state to update, so plain hovering sends no events.
  if (it == _pointers.end() || !it->second.down) return;
  PointerState& s = it->second;
  PointerEventData& e = s.data;
  e.delta = in.position - s.last;
  e.position = in.position;
  s.last = in.position;
  // Measured from the press and not from the last move, so small steps add up: with a threshold of
  // 10, three steps of 4 in one direction start the drag at 12. That same move sends both the
  // begin and the first drag event.
  if (!e.dragging && s.drag.Get() && (in.position - e.pressPosition).Magnitude() >= dragThreshold) {
    e.dragging = true;
    // A drag taken by another object (a scroll view around a button) ends the press: no click.
    SceneObject* dragObj = s.drag.Get();
    if (dragObj != s.press.Get() && dragObj != s.click.Get()) {
      Deliver<IPointerUpHandler>(s.press.Get(), [&](auto& h) { h.OnPointerUp(e); });
      s.press.Set(nullptr);
      s.click.Set(nullptr);
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
    }
    Deliver<IBeginDragHandler>(s.drag.Get(), [&](auto& h) { h.OnBeginDrag(e); });
  }
  if (e.dragging) Deliver<IDragHandler>(s.drag.Get(), [&](auto& h) { h.OnDrag(e); });
}

void UiSystem::HandleUp(const Input& in) {
  auto it = _pointers.find(in.pointerId);
  if (it == _pointers.end() || !it->second.down) return;
  // A release somewhere new is first played as a move, so a drag gets its last step and a quick
  // swipe without moves in between can still become a drag.
  if (in.position != it->second.last) HandleMove({Input::Type::MOVE, in.pointerId, in.position, {}, {}, Key::RETURN});
  PointerState& s = it->second;
  PointerEventData& e = s.data;
  e.position = in.position;
  e.delta = {0, 0};
  SceneObject* hit = Raycast(in.position);
  e.pointerEnter = hit;
  Deliver<IPointerUpHandler>(s.press.Get(), [&](auto& h) { h.OnPointerUp(e); });
  // Read after the pointer-up event, so an object destroyed by that handler gets no click. The
  // release must also resolve to the object that took the press's click; letting go elsewhere
  // cancels it.
  SceneObject* clickObj = s.click.Get();
  if (e.eligibleForClick && clickObj && HandlerObject<IPointerClickHandler>(hit) == clickObj)
    Deliver<IPointerClickHandler>(clickObj, [&](auto& h) { h.OnPointerClick(e); });
  if (e.dragging) Deliver<IEndDragHandler>(s.drag.Get(), [&](auto& h) { h.OnEndDrag(e); });
  // Erased last because the event data lives in this entry; during the callbacks above the pointer
  // still reports as down.
  _pointers.erase(in.pointerId);
}

// Uses fresh event data and no pointer state, so scrolling works without a press and goes to the
// nearest scroll handler at or above the hit object.
void UiSystem::HandleWheel(const Input& in) {
  PointerEventData e;
  e.position = in.position;
  e.scrollDelta = in.delta;
  SceneObject* hit = Raycast(in.position);
  e.pointerEnter = hit;
  Deliver<IScrollHandler>(hit, [&](auto& h) { h.OnScroll(e); });
}

}  // namespace Engine::UI
