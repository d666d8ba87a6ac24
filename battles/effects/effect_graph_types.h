#pragma once
// Registers the effect graph type, its node families and its node types by class name.
namespace Engine::Data { class TypeRegistry; }

namespace Vardune::RuneCards {

void RegisterEffectGraphTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::RuneCards
