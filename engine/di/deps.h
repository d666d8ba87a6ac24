#pragma once
namespace Engine {
// A service lists its constructor's parameter types for the container:
//   using Dependencies = Engine::Deps<IWorld&, Settings&, IAssetLoader*>;
// T& is required, T* optional (none when unbound), std::shared_ptr<T> shared, std::vector<T*> every binding.
template <class... T>
struct Deps {};
}  // namespace Engine
