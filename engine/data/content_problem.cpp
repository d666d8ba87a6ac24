#include "engine/data/content_problem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Data {

std::string AppendPointer(std::string_view pointer, std::string_view key) {
  std::string out(pointer);
  out.reserve(pointer.size() + key.size() + 1);
  out += '/';
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string TypeDisplayName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  if (text == "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >") return "std::string";
  return text;
}

}  // namespace Engine::Data
