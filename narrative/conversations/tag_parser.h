#pragma once
// Text tags: a name between two at-signs, replaced before a text is shown by the running
// conversation's local tag, else the global tag, else a tag computed from the player, else
// the bare name.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/di/deps.h"
#include "world/content/i_world.h"
#include "world/state/state_variable.h"

namespace Vardune::Conversations::TagSystem {

class DynamicTagResolver : public ITagResolver {
 public:
  using Dependencies = Engine::Deps<IWorld&>;

  static constexpr const char* PLAYER_NAME_TAG = "PLAYER_NAME";
  static constexpr const char* EQUIPPED_WEAPON_TAG = "EQUIPPED_WEAPON";
  static constexpr const char* EQUIPPED_ARMOR_TAG = "EQUIPPED_ARMOR";
  static constexpr const char* EQUIPPED_ALLY_TAG = "EQUIPPED_ALLY";
  static constexpr const char* CURRENT_CURRENCY_TAG = "CURRENT_CURRENCY";
  // For authoring tools; the game does not read it.
  static constexpr std::array<const char*, 5> AVAILABLE_TAGS{PLAYER_NAME_TAG, EQUIPPED_WEAPON_TAG,
                                                             EQUIPPED_ARMOR_TAG, EQUIPPED_ALLY_TAG,
                                                             CURRENT_CURRENCY_TAG};

  explicit DynamicTagResolver(IWorld& world) : _world(world) {}
  bool TryResolveTag(const std::string& tag, std::string& value) const override;

 private:
  IWorld& _world;
};

class TagParser {
 public:
  using Dependencies = Engine::Deps<GameState::GlobalStateDirectory&, DynamicTagResolver&>;
  // An at-sign, a greedy run of one or more non-white-space characters, an at-sign.
  static constexpr const char* PATTERN = "@(\\S+)@";

  TagParser(GameState::GlobalStateDirectory& globalState, DynamicTagResolver& dynamicTags);

  // Replaces any earlier local provider.
  void RegisterLocalStateProvider(ITagResolver& resolver) { _localStateProvider = &resolver; }
  // Clears the local provider only when it is this resolver.
  void UnregisterLocalStateProvider(const ITagResolver& resolver);
  const ITagResolver* LocalStateProvider() const { return _localStateProvider; }

  // One left-to-right pass; replacement values are not parsed again.
  std::string Parse(std::string_view text) const;

 private:
  std::string HandleMatch(const std::string& tag) const;

  std::function<std::string(const std::string&)> _matchHandler;
  ITagResolver* _localStateProvider = nullptr;
  ITagResolver& _globalStateProvider;
  ITagResolver& _dynamicTagResolver;
};

}  // namespace Vardune::Conversations::TagSystem
