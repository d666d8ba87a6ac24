#pragma once
// The spinner settings as the rings draw them. The rings belong to the shared widget kit, which
// knows no spinner: they get this plain picture of the settings instead.
#include "battles/spinners/spinner.h"
#include "engine/di/container.h"
#include "screens/widgets/spinner_ring_view.h"

namespace Vardune::Spinners::UI {

SpinnerRingStyle RingStyleOf(const Spinner::Settings& settings);

// Binds the rings' style, made on first use from the Spinner::Settings this context resolves
// (an empty style when there are none).
void BindSpinnerRingStyle(Engine::DiContainer& container);

}  // namespace Vardune::Spinners::UI
