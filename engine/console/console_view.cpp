/*
 * Shows the console on a canvas and passes typed keys to it. Awake finds the console on the same
 * object, builds the canvas once and subscribes to keys and messages. Key handling changes the
 * console or the input line, and Refresh then reads the console's state back and compares it with
 * what was last drawn, so window and prompt follow changes made elsewhere too. Where console or UI
 * is missing nothing is built, and the null canvas and line make the other methods return early.
 */
#include "engine/console/console_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Engine::Console {

namespace {
constexpr float FONT_SIZE = 18;
const Color PANEL_COLOR{0.03f, 0.04f, 0.06f, 0.9f};
const Color LINE_COLOR{0.12f, 0.14f, 0.18f, 1};
const Color TEXT_COLOR{0.85f, 0.95f, 0.85f, 1};
const Color HINT_COLOR{0.55f, 0.6f, 0.55f, 1};
const char* const LINE_HINT = "Command (Escape closes)";

// Anchors are fractions of the parent. The inset counts once for each side, so {16, 12} gives a
// sizeDelta of {-32, -24}.
SceneObject& Spanning(SceneObject& parent, std::string name, Vector2 min, Vector2 max, Vector2 inset = {}) {
  SceneObject& o = parent.CreateChild(std::move(name));
  RectTransform& t = o.Transform();
  t.anchorMin = min;
  t.anchorMax = max;
  t.anchoredPosition = {0, 0};
  t.sizeDelta = {-2 * inset.x, -2 * inset.y};
  return o;
}

UI::Text& Label(SceneObject& o, Color color, VerticalAlignment vertical) {
  auto& text = o.AddComponent<UI::Text>();
  text.SetFontSize(FONT_SIZE);
  text.SetColor(color);
  text.SetAlignment(HorizontalAlignment::LEFT, vertical);
  text.SetWrap(true);
  text.raycastTarget = false;
  return text;
}

UI::Image& Backing(SceneObject& o, Color color) {
  auto& image = o.AddComponent<UI::Image>();
  image.SetColor(color);
  image.raycastTarget = false;
  return image;
}

// The main window's share of the screen for each size.
void PlaceWindow(RectTransform& t, ConsoleWindowSize size) {
  // The top right corner stays fixed and the lower left one moves: HALF covers y from 0.5 to 1,
  // the upper half, and SPLIT_RIGHT covers x from 0.5 to 1 at full height.
  switch (size) {
    case ConsoleWindowSize::FULL: t.anchorMin = {0, 0}; break;
    case ConsoleWindowSize::HALF: t.anchorMin = {0, 0.5f}; break;
    case ConsoleWindowSize::SPLIT_RIGHT: t.anchorMin = {0.5f, 0}; break;
  }
  t.anchorMax = {1, 1};
}
}  // namespace

void ConsoleView::Inject(UI::UiSystem* ui) { _ui = ui; }

// Inject has to come before this, since a view without a UI here builds nothing and subscribes to
// nothing.
void ConsoleView::Awake() {
  _console = GetComponent<DeveloperConsole>();
  if (!_console || !_ui) return;
  Build();
  _keys = _ui->KeyboardInputReceived.Subscribe([this](UI::KeyboardInput& input) { OnKeyboard(input); });
  // The handler just sets a flag, so a burst of messages costs one rebuild of the text at the next
  // Refresh.
  _consoleEvents += _console->MessageWritten.Subscribe([this](const std::string&) { _messagesChanged = true; });
  Refresh();
}

// Both handlers capture this, so the subscriptions must not outlive the view.
void ConsoleView::OnDestroy() {
  _keys = {};
  _consoleEvents.Clear();
}

void ConsoleView::Build() {
  SceneObject& root = Object().CreateChild("Canvas");
  root.Transform().Stretch();
  _canvas = &root.AddComponent<UI::Canvas>();
  _canvas->SetSortOrder(SORT_ORDER);
  auto& scaler = root.AddComponent<UI::CanvasScaler>();
  scaler.screenMatchMode = UI::CanvasScaler::ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
  scaler.matchWidthOrHeight = 0.5f;

  _window = &Spanning(root, "Window", {0, 0}, {1, 1});
  Backing(*_window, PANEL_COLOR);
  _window->AddComponent<UI::RectMask>();
  // Aligned to the top, so a buffer longer than the window shows its beginning.
  _windowText = &Label(Spanning(*_window, "Text", {0, 0}, {1, 1}, {16, 12}), TEXT_COLOR, VerticalAlignment::TOP);

  _inputPanel = &Spanning(root, "Input", {0, 0}, {1, 0.32f});
  Backing(*_inputPanel, PANEL_COLOR);
  _inputPanel->AddComponent<UI::RectMask>();
  // Aligned to the bottom, so the newest message stays in view when wrapped lines need more room
  // than the panel has.
  _messages = &Label(Spanning(*_inputPanel, "Messages", {0, 0.24f}, {1, 1}, {16, 8}), TEXT_COLOR, VerticalAlignment::BOTTOM);
  SceneObject& line = Spanning(*_inputPanel, "Line", {0, 0}, {1, 0.24f}, {8, 6});
  Backing(line, LINE_COLOR);
  _line = &line.AddComponent<UI::InputField>();
  _line->textComponent = &Label(Spanning(line, "Text", {0, 0}, {1, 1}, {10, 0}), TEXT_COLOR, VerticalAlignment::MIDDLE);
  _placeholder = &Label(Spanning(line, "Placeholder", {0, 0}, {1, 1}, {10, 0}), HINT_COLOR, VerticalAlignment::MIDDLE);
  _line->placeholder = _placeholder;
  // The same limit of 4096 that Submit checks.
  _line->characterLimit = static_cast<int>(DeveloperConsole::MAX_LINE);
  _inputPanel->SetActive(false);
}

// The flag is set before Refresh, which otherwise skips the messages and may leave the canvas
// disabled. Focus comes last, once the panel is active.
void ConsoleView::Open() {
  if (!_line || _open) return;
  _open = true;
  _inputPanel->SetActive(true);
  _messagesChanged = true;
  Refresh();
  _ui->SetFocus(_line);
}

// Focus is released only if the line holds it, so another field keeps its own. Text not yet
// submitted stays in the line for the next Open.
void ConsoleView::Close() {
  if (!_line || !_open) return;
  _open = false;
  if (_ui->FocusedInputField() == _line) _ui->SetFocus(nullptr);
  _inputPanel->SetActive(false);
  Refresh();
}

void ConsoleView::OnKeyboard(UI::KeyboardInput& input) {
  if (!_line) return;
  if (input.key == UI::Key::GRAVE) {
    if (_open) Close();
    else Open();
    input.handled = true;
    return;
  }
  if (_open) {
    // Everything typed goes to the line, whatever has the focus.
    input.handled = true;
    if (input.key == UI::Key::RETURN) {
      // The text is taken out and the line cleared before Submit, so a command that runs finds the
      // line already empty.
      std::string line = _line->GetText();
      _line->SetText({});
      // An empty line is dropped unless a prompt is waiting, because empty text is a valid answer
      // to a text prompt.
      if (!line.empty() || _console->ActivePrompt()) _console->Submit(line);
      Refresh();
    } else if (input.key == UI::Key::BACKSPACE) {
      _line->Backspace();
    } else if (input.key == UI::Key::ESCAPE) {
      Close();
    } else if (!input.text.empty()) {
      // The key that opens the line types its character too.
      std::string typed;
      for (char c : input.text)
        if (c != '`') typed += c;
      if (!typed.empty()) _line->InsertText(typed);
    }
    return;
  }
  // With a text field in focus the key stays unhandled and remains with that field.
  if (_ui->FocusedInputField()) return;
  if (!input.text.empty() && _console->PressKey(input.text)) input.handled = true;
  // A dump has no toggle of its own: Escape takes it away.
  if (input.key == UI::Key::ESCAPE && _console->Window().visible) {
    _console->HideWindow();
    input.handled = true;
  }
}

void ConsoleView::LateUpdate() { Refresh(); }

void ConsoleView::Refresh() {
  if (!_canvas) return;
  const ConsoleWindow& window = _console->Window();
  bool showWindow = window.visible;
  if (_canvas->Enabled() != (showWindow || _open)) _canvas->SetEnabled(showWindow || _open);
  if (_window->ActiveSelf() != showWindow) _window->SetActive(showWindow);
  if (showWindow) {
    PlaceWindow(_window->Transform(), window.size);
    const ConsoleBuffer* buffer = _console->FindBuffer(window.buffer);
    // A missing buffer counts as version 0. The remembered version starts at UINT64_MAX, so the
    // first comparison differs and the text gets set.
    uint64_t version = buffer ? buffer->version : 0;
    if (window.buffer != _shownBuffer || version != _shownVersion) {
      _shownBuffer = window.buffer;
      _shownVersion = version;
      _windowText->SetText(buffer ? buffer->text : std::string());
    }
  }
  if (!_open) return;
  if (_messagesChanged) {
    _messagesChanged = false;
    const auto& all = _console->Messages();
    std::string text;
    // With 12 messages this starts at index 4 and shows 4 to 11. The size test keeps the unsigned
    // subtraction from wrapping when there are fewer than 8.
    size_t from = all.size() > SHOWN_MESSAGES ? all.size() - SHOWN_MESSAGES : 0;
    for (size_t i = from; i < all.size(); ++i) {
      if (!text.empty()) text += '\n';
      text += all[i];
    }
    _messages->SetText(std::move(text));
  }
  // The active prompt's text takes the place of the hint inside the empty line.
  std::string prompt = _console->ActivePrompt().value_or(LINE_HINT);
  if (prompt != _shownPrompt) {
    _shownPrompt = prompt;
    _placeholder->SetText(prompt);
  }
}

}  // namespace Engine::Console
