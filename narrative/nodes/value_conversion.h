#pragma once
// General value conversion of what a port delivers into the type a reader asks for. Nothing
// here fails: a missing or unconvertible value gives false, 0, 0.0 or the empty text.
#include <cstdint>
#include <string>

#include "engine/graph/port_value.h"

namespace Vardune::Utilties::Nodes::ValueConversion {

// Nearest integer, halves to the even neighbour; NaN and infinities give 0 and finite values
// beyond the 32-bit range saturate, so no cast is ever undefined.
int32_t RoundToInt(double value);

bool ToBool(const Engine::Graph::PortValue& value);
int32_t ToInt(const Engine::Graph::PortValue& value);
float ToFloat(const Engine::Graph::PortValue& value);
std::string ToText(const Engine::Graph::PortValue& value);

}  // namespace Vardune::Utilties::Nodes::ValueConversion
