#include "app/input/key_sources.h"

#include <algorithm>
#include <iterator>

namespace {

bool keyboardKeys[keyTableSize] = {};
KeySet padKeys;

void mergeKey(std::size_t key) {
    keyStates[key] = keyboardKeys[key] || padKeys[key];
}

}  // namespace

void setKeyboardKey(std::uintptr_t key, bool down) {
    if (key < static_cast<std::uintptr_t>(keyTableSize)) {
        keyboardKeys[key] = down;
        mergeKey(key);
    }
}

void setPadKeys(const KeySet& held) {
    // Only the keys the pads take up or let go of are touched.
    const KeySet changed = held ^ padKeys;
    padKeys = held;
    for (std::size_t key = 0; key < changed.size(); ++key) {
        if (changed[key]) {
            mergeKey(key);
        }
    }
}

void resetKeySources() {
    std::fill(std::begin(keyboardKeys), std::end(keyboardKeys), false);
    padKeys.reset();
    std::fill(std::begin(keyStates), std::end(keyStates), false);
}
