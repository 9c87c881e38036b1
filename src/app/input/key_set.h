// A set of held keys, indexed by virtual-key code like the key table the game reads.
#pragma once

#include <bitset>

#include "common/key_table.h"

using KeySet = std::bitset<keyTableSize>;
