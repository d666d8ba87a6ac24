#pragma once
// The one game-root service whose real code comes with the screen framework: the stack of open
// screens. It enters the world installer now with a do-nothing stand-in, so the binding order is
// complete and the screen code only swaps its implementation in.
namespace Vardune::UI {

class IScreenStack {
 public:
  virtual ~IScreenStack() = default;
};
class NullScreenStack final : public IScreenStack {};

}  // namespace Vardune::UI
