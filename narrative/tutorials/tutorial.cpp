/*
 * Registers by name the types tutorial content is built from, with Page entered as a kind, being
 * the base the two page types share.
 */
#include "narrative/tutorials/tutorial.h"

#include "narrative/tutorials/open_tutorial_node.h"

namespace Vardune::Tutorials {

void RegisterTutorialTypes(Engine::Data::TypeRegistry& registry) {
  registry.Register<Tutorial>("Tutorial");
  registry.RegisterKind<Page>("Page");
  registry.Register<ImagePage>("ImagePage");
  registry.Register<VideoPage>("VideoPage");
  registry.Register<Nodes::OpenTutorialNode>("OpenTutorialNode");
}

}  // namespace Vardune::Tutorials
