/*
 * Swaps names between at-signs for their values. Parse finds each tag and passes the bare name to
 * HandleMatch, which tries the resolvers in turn and stops at the first that returns true. The
 * dynamic resolver reads the player and the loadout from the world on each call, so its answers
 * follow the current state.
 */
#include "narrative/conversations/tag_parser.h"

#include "world/content/character.h"
#include "world/inventory/loadout.h"

namespace Vardune::Conversations::TagSystem {

namespace {

// The white space of the pattern's \S (ASCII, as the pattern engine sees bytes).
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Writes the value only on success. Character is the one type asked for Name(); a new type used
// here must offer DisplayName().
template <class T>
bool DisplayNameOf(IWorld& world, const Engine::AssetReference& reference, std::string& value) {
  if (!reference.RuntimeKeyIsValid()) return false;
  T* object = world.GetWorldObject<T>(reference, true);
  if (!object) return false;
  if constexpr (std::is_same_v<T, Character>) {
    value = object->Name();
  } else {
    value = object->DisplayName();
  }
  return true;
}

}  // namespace

bool DynamicTagResolver::TryResolveTag(const std::string& tag, std::string& value) const {
  value.clear();
  PlayerCharacter* player = _world.GetPlayerCharacter();
  if (!player) return false;
  if (tag == PLAYER_NAME_TAG) {
    value = player->Name();
    return true;
  }
  if (tag == CURRENT_CURRENCY_TAG) {
    value = std::to_string(player->Currency());
    return true;
  }
  // May be null, which is why each equipment tag tests it before reading a slot; the tag then
  // counts as unresolved.
  Inventory::Loadout* loadout = player->Loadout();
  bool found = false;
  if (tag == EQUIPPED_WEAPON_TAG) {
    found = loadout && DisplayNameOf<Weapon>(_world, loadout->weapon, value);
  } else if (tag == EQUIPPED_ARMOR_TAG) {
    found = loadout && DisplayNameOf<Armor>(_world, loadout->armor, value);
  } else if (tag == EQUIPPED_ALLY_TAG) {
    found = loadout && DisplayNameOf<Character>(_world, loadout->ally, value);
  }
  if (!found) value.clear();
  return found;
}

TagParser::TagParser(GameState::GlobalStateDirectory& globalState, DynamicTagResolver& dynamicTags)
    : _globalStateProvider(globalState), _dynamicTagResolver(dynamicTags) {
  // The lambda holds this parser's address, so a copy of the parser would still call HandleMatch
  // on the one it was copied from.
  _matchHandler = [this](const std::string& tag) { return HandleMatch(tag); };
}

void TagParser::UnregisterLocalStateProvider(const ITagResolver& resolver) {
  // Comparing addresses lets a late call from an older provider leave a newer one in place.
  if (_localStateProvider == &resolver) _localStateProvider = nullptr;
}

std::string TagParser::Parse(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  size_t copiedUpTo = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '@') {
      ++i;
      continue;
    }
    // The run of non-space characters after the at-sign; greedy matching takes the last
    // at-sign inside it that leaves at least one character between the two.
    size_t runEnd = i + 1;
    while (runEnd < text.size() && !IsSpace(text[runEnd])) ++runEnd;
    size_t close = std::string_view::npos;
    // Searches backwards for the last at-sign. In "@a@b@" it closes at index 4 and the tag is
    // "a@b"; in "@@" the bound i + 2 stops the loop at once, so an empty tag is left as plain
    // text.
    for (size_t k = runEnd; k > i + 2; --k) {
      if (text[k - 1] == '@') {
        close = k - 1;
        break;
      }
    }
    if (close == std::string_view::npos) {
      ++i;
      continue;
    }
    // For "Hi @A@!" this copies "Hi ", the next line adds the value, and copying resumes at index
    // 6 with "!".
    out.append(text.substr(copiedUpTo, i - copiedUpTo));
    out.append(_matchHandler(std::string(text.substr(i + 1, close - i - 1))));
    i = close + 1;
    copiedUpTo = i;
  }
  out.append(text.substr(copiedUpTo));
  return out;
}

std::string TagParser::HandleMatch(const std::string& tag) const {
  std::string value;
  if (_localStateProvider && _localStateProvider->TryResolveTag(tag, value)) return value;
  if (_globalStateProvider.TryResolveTag(tag, value)) return value;
  if (_dynamicTagResolver.TryResolveTag(tag, value)) return value;
  return tag;
}

}  // namespace Vardune::Conversations::TagSystem
