/*
 * Gives types readable names for messages and answers lookups in the converter registry. The
 * template Register calls Claim before it stores a converter, then adds a reference adapter when
 * the type calls for one. The two Find methods hand out those adapters as pointers the registry
 * still owns.
 */
#include "engine/config/converter_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace Engine::Config {

namespace {

std::string Demangled(const char* mangled) {
  int status = 0;
  // With no buffer passed in, the demangler allocates one with malloc, so the text is copied
  // before the free below. On failure the mangled name is used: "i" becomes "int", but an
  // unreadable name stays as it is.
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return name;
}

}  // namespace

std::string TypeName(const std::type_info& type) { return Demangled(type.name()); }
std::string TypeName(std::type_index type) { return Demangled(type.name()); }

// Only checks and reports; it reserves nothing, so Register must store the converter itself
// afterwards.
bool ConverterRegistry::Claim(std::type_index type, const std::type_info& info, std::string* error) {
  if (!_converters.count(type)) return true;
  std::string message = "A converter for type '" + TypeName(info) + "' is already registered.";
  Log::Error(message);
  if (error) *error = message;
  return false;
}

const Detail::ReferenceCodec* ConverterRegistry::FindReference(std::type_index target) const {
  auto it = _references.find(target);
  return it == _references.end() ? nullptr : it->second.get();
}

const Detail::ReferenceListCodec* ConverterRegistry::FindReferenceList(std::type_index target) const {
  auto it = _referenceLists.find(target);
  return it == _referenceLists.end() ? nullptr : it->second.get();
}

}  // namespace Engine::Config
