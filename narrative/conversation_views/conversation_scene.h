#pragma once
// The conversation screen as a scene: a backdrop, the column of messages over it in a scroll
// area that catches the player's taps, and the conversation engine's bindings.
#include <string>

#include "engine/core/runtime.h"
#include "narrative/conversations/conversation_installer.h"

namespace Vardune::Conversations::UI {

// Registers the scene under sceneName; each load builds a fresh screen.
void RegisterConversationScene(Engine::Runtime& runtime, const std::string& sceneName,
                               Installers::ConversationInstaller installer = {});

}  // namespace Vardune::Conversations::UI
