/*
 * Gives a strict less-than order for two names, fit for sorting. The user's locale does the
 * comparing when it has real collation rules; otherwise a hand-written comparison folds ASCII
 * case. Locale and choice are worked out once, on the first call, so a later change of locale has
 * no effect.
 */
#include "screens/widgets/display_name_order.h"

#include <algorithm>
#include <exception>
#include <locale>

namespace Vardune::UI {

bool DisplayNameBefore(const std::string& a, const std::string& b) {
  static const std::locale userLocale = [] {
    try {
      // Throws when the system does not support the locale; the classic one is then used, and its
      // name "C" leads to the plain branch below.
      return std::locale("");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  static const bool plain = [] {
    std::string name = userLocale.name();
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
  }();
  if (!plain) {
    const auto& collate = std::use_facet<std::collate<char>>(userLocale);
    return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
  }
  // Bytes above 127 pass through unchanged, and being unsigned they sort after all ASCII letters.
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
    return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
  });
  // "anna" and "Anna" are neither less nor greater once folded, so a < b decides and "Anna" (65)
  // precedes "anna" (97). Equal strings give false, as a sort requires.
  return less || (!greater && a < b);
}

}  // namespace Vardune::UI
