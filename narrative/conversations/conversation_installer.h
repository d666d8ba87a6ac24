#pragma once
// The conversation scene's bindings: one interpreter, created as the scene's context starts,
// and the handler of each conversation node type.
#include "engine/data/describe.h"
#include "engine/di/container.h"
#include "world/content/world_object.h"

namespace Vardune::Conversations::Installers {

class ConversationInstaller {
 public:
  void InstallBindings(Engine::DiContainer& container) const;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_attributeTestTutorial", _attributeTestTutorial); }

  TutorialReference _attributeTestTutorial;  // set from the game's editor-set values
};

}  // namespace Vardune::Conversations::Installers
