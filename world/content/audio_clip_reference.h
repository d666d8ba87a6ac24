#pragma once
// The typed reference to a sound clip: an engine AudioClip asset, so content checking knows a
// sound reference must name one. Two references name the same track when their run-time keys
// are equal.
#include "engine/assets/audio_clip.h"
#include "world/content/world_object.h"

namespace Vardune::Audio {

using AudioClipReference = TypedReference<Engine::AudioClip>;

}  // namespace Vardune::Audio
