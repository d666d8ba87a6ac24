#pragma once
// The developer console inside the game window, a component beside the console:
// - the key left of 1 (GRAVE) opens and closes an input line under the latest messages; a
//   typed line runs on Return, Escape closes it;
// - while the line is closed, a typed key that a command is bound to runs that command, unless
//   a text field has the focus;
// - the console's main window (the buffer shown) is drawn whenever it is visible; Escape hides
//   it while the line is closed and no text field has the focus.
// Everything is drawn on a canvas of its own above every screen; it lets taps through.
#include <cstdint>
#include <string>

#include "engine/console/developer_console.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {
class Canvas;
class InputField;
class Text;
}  // namespace Engine::UI

namespace Engine::Console {

class ConsoleView : public Component {
 public:
  static constexpr int SORT_ORDER = 30000;
  static constexpr size_t SHOWN_MESSAGES = 8;

  // Without a UI (a test without one) the view shows nothing and takes no keys.
  void Inject(UI::UiSystem* ui);

  bool IsOpen() const { return _open; }
  void Open();
  void Close();

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void OnKeyboard(UI::KeyboardInput& input);
  void Refresh();

  UI::UiSystem* _ui = nullptr;
  DeveloperConsole* _console = nullptr;
  Subscription _keys;
  bool _open = false;
  UI::Canvas* _canvas = nullptr;
  SceneObject* _window = nullptr;
  UI::Text* _windowText = nullptr;
  SceneObject* _inputPanel = nullptr;
  UI::Text* _messages = nullptr;
  UI::InputField* _line = nullptr;
  UI::Text* _placeholder = nullptr;
  // What is drawn, so that an unchanged console marks nothing to redraw.
  std::string _shownBuffer;
  uint64_t _shownVersion = UINT64_MAX;
  std::string _shownPrompt = "\n";
  bool _messagesChanged = true;
  SubscriptionSet _consoleEvents;
};

}  // namespace Engine::Console
