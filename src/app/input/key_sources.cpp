#include "app/input/key_sources.h"

#include <algorithm>
#include <iterator>

namespace {

bool keyboardKeys[keyTableSize] = {};
KeySet padKeys;
KeySet touchKeys;
KeySet cameraPressKeys;

void mergeKey(std::size_t key) {
    keyStates[key] = keyboardKeys[key] || padKeys[key] || touchKeys[key] || cameraPressKeys[key];
}

// Only the keys a source takes up or lets go of are touched.
void replaceKeys(KeySet& source, const KeySet& held) {
    const KeySet changed = held ^ source;
    source = held;
    for (std::size_t key = 0; key < changed.size(); ++key) {
        if (changed[key]) {
            mergeKey(key);
        }
    }
}

}  // namespace

void setKeyboardKey(std::uintptr_t key, bool down) {
    if (key < static_cast<std::uintptr_t>(keyTableSize)) {
        keyboardKeys[key] = down;
        mergeKey(key);
    }
}

void setPadKeys(const KeySet& held) {
    replaceKeys(padKeys, held);
}

void setTouchKeys(const KeySet& held) {
    replaceKeys(touchKeys, held);
}

void setCameraPressKeys(const KeySet& held) {
    replaceKeys(cameraPressKeys, held);
}

void resetKeySources() {
    std::fill(std::begin(keyboardKeys), std::end(keyboardKeys), false);
    padKeys.reset();
    touchKeys.reset();
    cameraPressKeys.reset();
    std::fill(std::begin(keyStates), std::end(keyStates), false);
}
