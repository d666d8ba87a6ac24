/*
 * Fills a reusable list row and reports its press by handing itself to the subscribers, which can
 * read back the stored index.
 */
#include "screens/widgets/expandable_list.h"

namespace Vardune::UI {

void ExpandableListElementView::SetElement(int elementIndex, std::string elementTitle, const std::any&) {
  _elementIndex = elementIndex;
  if (auto* title = _elementTitleText.Get()) title->SetText(std::move(elementTitle));
  // A reused row may have been switched off as surplus when the list was shorter.
  if (!Object().ActiveSelf()) Object().SetActive(true);
}

void ExpandableListElementView::OnPointerClick(Engine::UI::PointerEventData&) { Pressed.Raise(*this); }

}  // namespace Vardune::UI
