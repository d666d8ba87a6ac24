#pragma once
// Controls: a button that raises OnClick, and a one-line text input field. Both take input only
// while they and every panel group above them are interactable.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

namespace Engine::UI {

class Text;

// True unless a panel group on the object or above it is not interactable.
bool GroupsAllowInteraction(const SceneObject& object);

class Button : public Component, public IPointerClickHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool IsInteractable() const;
  void OnPointerClick(PointerEventData& eventData) override;
  Event<> OnClick;

 private:
  bool _interactable = true;
};

// Takes typed text while focused (a tap on it focuses it, a tap elsewhere ends the focus).
class InputField : public Component, public IPointerClickHandler {
 public:
  ComponentRef<Text> textComponent;  // shows the value
  ComponentRef<Text> placeholder;    // shown while the value is empty
  int characterLimit = 0;         // 0: no limit; counts code points

  const std::string& GetText() const { return _text; }
  // Raises ValueChanged when the value changes.
  void SetText(std::string text);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool IsInteractable() const;
  bool IsFocused() const { return _focused; }

  // Called by the UI for the focused field.
  void SetFocused(bool focused);
  void InsertText(const std::string& utf8);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData&) override {}
  void LateUpdate() override { Refresh(); }
  void Start() override { Refresh(); }

  Event<const std::string&> ValueChanged;
  Event<const std::string&> EndEdit;

 private:
  void Refresh();
  std::string _text;
  bool _interactable = true;
  bool _focused = false;
};

}  // namespace Engine::UI
