// A set of held keys, indexed by virtual-key code like the key table the game reads.
#pragma once

#include <bitset>

#include "scene/scene_state.h"

using KeySet = std::bitset<keyTableSize>;
