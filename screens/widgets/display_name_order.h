#pragma once
// The order lists of named things are shown in to the player.
#include <string>

namespace Vardune::UI {

// Names in the player's own alphabetical order. Under the plain C locales (which compare
// character codes and so put every capital before every small letter) letters are compared
// without case first, and case only breaks ties.
bool DisplayNameBefore(const std::string& a, const std::string& b);

}  // namespace Vardune::UI
