#pragma once
// Registers the content record types by their type names ("Location", "Weapon", ...) so that
// content files can name them.
namespace Engine::Data { class TypeRegistry; }

namespace Vardune {

// Left empty until the type registry exists; see content_types.cpp.
void RegisterContentTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune
