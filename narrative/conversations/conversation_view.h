#pragma once
// What node handlers ask of the conversation screen: message views to fill and a column to
// place them in. The conversation screen implements these; tests record them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/rect_transform.h"
#include "narrative/conversations/dialogue_nodes.h"

namespace Vardune::Conversations::UI {

class IStatementView {
 public:
  virtual ~IStatementView() = default;
  // Types the tag-expanded message; with a tap required, calls onComplete after the tap that
  // follows the typing, else right after the typing.
  virtual void DisplayStatement(const std::string& message, const AtlasedSpriteReference& speakerIcon,
                                bool finishImmediately, bool requireTapToContinue, std::function<void()> onComplete,
                                const std::string& speakerName, bool triggerAudio) = 0;
  virtual Engine::RectTransform& ViewRect() = 0;
};

class IPromptView {
 public:
  virtual ~IPromptView() = default;
  // Shows the first count payloads; the callback gets the chosen response ID.
  virtual void DisplayResponses(const std::vector<ResponseViewPayload>& payloads, int count,
                                std::function<void(int32_t)> onResponseSelected) = 0;
  virtual void Hide() = 0;
  virtual Engine::RectTransform& ViewRect() = 0;
};

class IConversationView {
 public:
  virtual ~IConversationView() = default;
  // A new statement bubble for the speaker at the end of the column.
  virtual IStatementView& GetStatementView(Nodes::StatementNode::Speaker speaker) = 0;
  // The one prompt view.
  virtual IPromptView& GetPromptView() = 0;
  // Puts the view at the end of the column and scrolls to it.
  virtual void InsertViewInColumn(Engine::RectTransform& view) = 0;
  // Moves the view to the front of the column and lays the column out again.
  virtual void AppendViewInColumn(Engine::RectTransform& view) = 0;
  // Whether any view was asked for yet: the screen shows itself only once one was.
  virtual bool HasRequestedView() const { return true; }
};

}  // namespace Vardune::Conversations::UI
