#pragma once
// Registers the conversation graph kind and its node types, and the generic node types, so
// content graphs can name them.
namespace Engine::Data { class TypeRegistry; }

namespace Vardune::Conversations {

void RegisterConversationTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Conversations
