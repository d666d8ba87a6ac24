#pragma once
// Registers the generic node types by their class names so content graphs can name them.
namespace Engine::Data { class TypeRegistry; }

namespace Vardune::Utilties::Nodes {

void RegisterNodeTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Utilties::Nodes
