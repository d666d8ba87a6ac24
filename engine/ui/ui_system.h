#pragma once
// The UI of a running game: finds the canvases of the loaded scenes, lays them out, turns
// pointer, wheel, text and key input into events for components, and builds the frame's draw
// list. Install binds it in the project context and hooks it into the frame:
//   pointer dispatch -> (routines, tweens, loads, LateUpdate) -> layout -> draw list.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/screen.h"

namespace Engine {
class IFontMetrics;
class ISpriteProvider;
class Runtime;
class SceneObject;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class InputField;

// GRAVE is the key left of 1, whatever the layout prints on it.
enum class Key { BACKSPACE, RETURN, ESCAPE, GRAVE };

// Typed text or a key press, offered to listeners before the focused input field gets it.
struct KeyboardInput {
  std::string text;         // typed text; empty for a key press
  std::optional<Key> key;   // the key pressed; none for typed text
  bool handled = false;     // a listener took it: the field does not get it
};

class UiSystem {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Makes the UI, binds it in the project context and adds its frame steps.
  static UiSystem& Install(Runtime& runtime);

  Screen& GetScreen() { return _screen; }
  const Screen& GetScreen() const { return _screen; }
  void SetFontMetrics(const IFontMetrics* metrics) { _font = metrics; }
  const IFontMetrics* FontMetrics() const { return _font; }
  // Where labels find their inline sprites (<sprite name="...">); none draws no sprites.
  void SetSpriteProvider(ISpriteProvider* sprites) { _sprites = sprites; }
  // Pixels a pointer moves before a press becomes a drag.
  float dragThreshold = 10;

  // Input in world space (pixels from the bottom-left corner); handled at the frame's pointer step.
  void PointerDown(Vector2 position, int pointerId = 0);
  void PointerMove(Vector2 position, int pointerId = 0);
  void PointerUp(Vector2 position, int pointerId = 0);
  void Wheel(Vector2 position, Vector2 delta);
  void TextInput(std::string utf8);
  void KeyPress(Key key);
  void DispatchInput();
  // Raised for each typed text and key press, in the pointer dispatch step.
  Event<KeyboardInput&> KeyboardInputReceived;

  // Root canvases, bottom first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  // The topmost object whose graphic takes taps at position, or null.
  SceneObject* Raycast(Vector2 position) const;
  bool IsPointerDragging(int pointerId = 0) const;
  bool IsPointerDown(int pointerId = 0) const;
  InputField* FocusedInputField() const;
  void SetFocus(InputField* field);

  void LayoutNow();
  void BuildDrawList(DrawList& out) const;
  // The list the last draw step built.
  const DrawList& CurrentDrawList() const { return _drawList; }
  // The draw step: builds the list and marks the runtime dirty when it changed.
  void DrawStep();

 private:
  struct Ref {
    SceneObject* object = nullptr;
    std::shared_ptr<const bool> gone;
    SceneObject* Get() const { return object && gone && !*gone ? object : nullptr; }
    void Set(SceneObject* o);
  };
  struct PointerState {
    bool down = false;
    Vector2 last;
    Ref press, click, drag;
    PointerEventData data;
  };
  struct Input {
    enum class Type { DOWN, MOVE, UP, WHEEL, TEXT, KEY } type;
    int pointerId = 0;
    Vector2 position, delta;
    std::string text;
    Key key = Key::RETURN;
  };
  void HandleDown(const Input& in);
  void HandleMove(const Input& in);
  void HandleUp(const Input& in);
  void HandleWheel(const Input& in);
  void LayoutCanvas(Canvas& canvas);

  Runtime& _runtime;
  Screen _screen;
  const IFontMetrics* _font = nullptr;
  ISpriteProvider* _sprites = nullptr;
  std::deque<Input> _queue;
  std::map<int, PointerState> _pointers;
  Ref _focus;
  DrawList _drawList;
  bool _changedLastFrame = true;
};

// The centre of an object's rectangle in world space, as of the last layout.
Vector2 WorldCenter(const SceneObject& object);

}  // namespace Engine::UI
