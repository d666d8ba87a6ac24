/*
 * Decides whether a control may take input and carries taps and edits on to events. Changes to the
 * field's value funnel through SetText, which applies the limit, stores the value, refreshes both
 * labels and raises ValueChanged. EndEdit is separate and follows the loss of focus.
 */
#include "engine/ui/controls.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Engine::UI {

namespace {
// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as one.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

bool GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (auto* g : o->GetComponents<PanelGroup>())
      if (g->Enabled() && !g->Interactable()) return false;
  return true;
}

bool Button::IsInteractable() const { return _interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Object()); }

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) OnClick.Raise();
}

bool InputField::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Object());
}

void InputField::SetText(std::string text) {
  if (characterLimit > 0) {
    // Cut at the limit, on a code-point boundary.
    size_t n = 0, i = 0;
    // Stops at the lead byte of the first code point over the limit: with limit 2, "aéb" stops at
    // i = 3.
    for (; i < text.size(); ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        if (n == static_cast<size_t>(characterLimit)) break;
        ++n;
      }
    }
    text.resize(i);
  }
  // Compared after the cut, so input that differs only past the limit raises nothing.
  if (text == _text) return;
  _text = std::move(text);
  Refresh();
  ValueChanged.Raise(_text);
}

void InputField::SetFocused(bool focused) {
  // Makes EndEdit fire once per focus, even if Submit is followed by another SetFocused(false).
  if (focused == _focused) return;
  _focused = focused;
  if (!focused) EndEdit.Raise(_text);
}

void InputField::InsertText(const std::string& utf8) {
  if (!IsInteractable()) return;
  std::string add;
  for (char ch : utf8)
    if (ch != '\n' && ch != '\r') add += ch;  // one line only
  if (characterLimit > 0 && CodePoints(_text) >= static_cast<size_t>(characterLimit)) return;
  SetText(_text + add);
}

void InputField::Backspace() {
  if (!IsInteractable() || _text.empty()) return;
  std::string t = _text;
  // Walks back to the lead byte so that a whole code point goes.
  size_t i = t.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
  t.resize(i);
  SetText(std::move(t));
}

void InputField::Submit() { SetFocused(false); }

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->SetText(_text);
  if (Text* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

}  // namespace Engine::UI
