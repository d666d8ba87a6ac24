#pragma once
// The typed reference to a sound clip. Two references name the same track when their run-time
// keys are equal.
#include "world/content/world_object.h"

namespace Vardune::Audio {

class AudioClip;
using AudioClipReference = TypedReference<AudioClip>;

}  // namespace Vardune::Audio
