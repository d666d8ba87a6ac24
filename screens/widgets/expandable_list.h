#pragma once
// An accordion list: one row per element, and one detail panel that opens under the pressed
// row (pressing the open row closes it). Rows are made once from a template and reused.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::UI {

// One row of an expandable list.
class ExpandableListElementView : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _elementTitleText;

  Engine::Event<ExpandableListElementView&> Pressed;

  template <class T>
  void SetElement(int elementIndex, std::string elementTitle, const T& element) {
    SetElement(elementIndex, std::move(elementTitle), std::any(element));
  }
  // Stores the index, shows the title and activates the row. A row of a richer kind overrides
  // this and reads its element with std::any_cast.
  virtual void SetElement(int elementIndex, std::string elementTitle, const std::any& element);
  int GetElementIndex() const { return _elementIndex; }

  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 protected:
  int _elementIndex = -1;
};

// The panel that opens under a row and shows the element's details.
template <class T>
class ExpandableListElementDetailView : public Engine::Component {
 public:
  // Editor-set: the panel's own sizes, and the layout inside it whose sizes it grows to.
  Engine::ComponentRef<Engine::UI::LayoutElement> _layoutElement;
  Engine::ComponentRef<Engine::UI::LayoutGroup> _layoutSource;
  float _inOutDuration = 0.15f;

  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
    _tweens = &tweens;
    _audioManager = audioManager;
    _audioManifest = audioManifest;
  }

  void DisplayDetails(ExpandableListElementView& row, const T& element, bool showImmediate);
  void Hide();
  const std::optional<T>& CurrentElement() const { return _currentElement; }

 protected:
  virtual void UpdateDetailsDisplay(const T& element) = 0;

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  std::optional<T> _currentElement;

 private:
  void Play(const Audio::AudioClipReference& clip) {
    if (_audioManager) _audioManager->PlayOneShot(clip, 1);
  }
  // A height tween still running (a close, or an open) would fight the new one, and a close's
  // completion would switch the reopened panel off.
  void StopHeightTweens(Engine::UI::LayoutElement& element) {
    if (_tweens) _tweens->KillTarget(&element);
  }

  Engine::TweenManager* _tweens = nullptr;
};

template <class T, class TDetailView>
class ExpandableList : public Engine::Component {
 public:
  // Editor-set. The template's root carries an ExpandableListElementView.
  Engine::Prefab _elementViewTemplate;
  Engine::ComponentRef<TDetailView> _detailView;
  Engine::SceneObject* _elementParent = nullptr;
  bool _selectFirstEntryOnLoad = false;

  void Inject(Engine::DiContainer& container) { _container = &container; }

  void SetElements(std::vector<T> elements);
  void SelectElement(int index, bool selectImmediate);
  const std::vector<ExpandableListElementView*>& ElementViews() const { return _elementViews; }

 protected:
  virtual std::string GetElementTitle(const T& element, int elementIndex) = 0;
  void OnDestroy() override { _rowSubscriptions.clear(); }

  std::vector<ExpandableListElementView*> _elementViews;
  std::vector<T> _elements;

 private:
  void OnRowPressed(ExpandableListElementView& row) { Open(row, false); }
  void Open(ExpandableListElementView& row, bool immediate) {
    int index = row.GetElementIndex();
    auto* detail = _detailView.Get();
    if (!detail || index < 0 || index >= static_cast<int>(_elements.size())) return;
    detail->DisplayDetails(row, _elements[static_cast<size_t>(index)], immediate);
  }

  Engine::DiContainer* _container = nullptr;
  std::vector<Engine::Subscription> _rowSubscriptions;
};

template <class T>
void ExpandableListElementDetailView<T>::DisplayDetails(ExpandableListElementView& row, const T& element,
                                                        bool showImmediate) {
  if (_currentElement && *_currentElement == element) {
    if (_audioManifest) Play(_audioManifest->slideOut);
    _currentElement.reset();
    Hide();
    return;
  }
  if (_audioManifest) Play(_audioManifest->slideIn);
  _currentElement = element;
  UpdateDetailsDisplay(element);
  Engine::SceneObject& panel = Object();
  if (!panel.ActiveSelf()) panel.SetActive(true);
  int rowIndex = row.Object().SiblingIndex();
  panel.SetSiblingIndex(panel.SiblingIndex() > rowIndex ? rowIndex + 1 : rowIndex);

  auto* sizes = _layoutElement.Get();
  auto* source = _layoutSource.Get();
  if (!sizes || !source || !_tweens) return;
  StopHeightTweens(*sizes);
  Engine::UI::Layout::ForceRebuildLayoutImmediate(panel);
  if (showImmediate) {
    // A panel closed before sits at height 0: shown at once, it takes its full size at once.
    sizes->preferredHeight = source->PreferredHeight();
    sizes->minHeight = source->MinHeight();
    return;
  }
  Engine::UI::DOPreferredHeight(*_tweens, *sizes, source->PreferredHeight(), _inOutDuration)
      .From(0)
      .SetEase(Engine::Ease::IN_OUT_EXPO);
  Engine::UI::DOMinHeight(*_tweens, *sizes, source->MinHeight(), _inOutDuration)
      .From(0)
      .SetEase(Engine::Ease::IN_OUT_EXPO);
}

template <class T>
void ExpandableListElementDetailView<T>::Hide() {
  auto* element = _layoutElement.Get();
  if (!element || !_layoutSource || !_tweens) {
    Object().SetActive(false);
    return;
  }
  StopHeightTweens(*element);
  Engine::UI::Layout::ForceRebuildLayoutImmediate(Object());
  Engine::UI::DOPreferredHeight(*_tweens, *element, 0, _inOutDuration);
  auto gone = DestroyedFlag();
  Engine::UI::DOMinHeight(*_tweens, *element, 0, _inOutDuration).OnComplete([this, gone] {
    if (!*gone) Object().SetActive(false);
  });
}

template <class T, class TDetailView>
void ExpandableList<T, TDetailView>::SetElements(std::vector<T> elements) {
  _elements = std::move(elements);
  for (size_t i = 0; i < _elements.size(); ++i) {
    if (i >= _elementViews.size()) {
      if (!_container || !_elementParent || !_elementViewTemplate) return;
      Engine::SceneObject& o = _container->InstantiatePrefab(_elementViewTemplate, *_elementParent);
      auto* view = o.GetComponent<ExpandableListElementView>();
      if (!view) return;
      _elementViews.push_back(view);
      _rowSubscriptions.push_back(
          view->Pressed.Subscribe([this](ExpandableListElementView& row) { OnRowPressed(row); }));
    }
    int index = static_cast<int>(i);
    _elementViews[i]->SetElement(index, GetElementTitle(_elements[i], index), _elements[i]);
  }
  // Surplus rows wait for a longer list.
  for (size_t i = _elements.size(); i < _elementViews.size(); ++i) _elementViews[i]->Object().SetActive(false);
  if (_selectFirstEntryOnLoad && !_elements.empty() && !_elementViews.empty()) OnRowPressed(*_elementViews.front());
}

template <class T, class TDetailView>
void ExpandableList<T, TDetailView>::SelectElement(int index, bool selectImmediate) {
  if (index < 0 || index >= static_cast<int>(_elementViews.size())) return;
  Open(*_elementViews[static_cast<size_t>(index)], selectImmediate);
}

}  // namespace Vardune::UI
