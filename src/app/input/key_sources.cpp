/*
 * Keeps each key source's holds in inputState and rewrites a key table entry as the OR of all four
 * sources whenever a source changes that key.
 */
#include "app/input/key_sources.h"

#include "app/input/input_state.h"

namespace {

void mergeKey(std::size_t key) {
    const InputState& in = inputState;
    keyStates[key] =
        in.keyboardKeys[key] || in.padKeys[key] || in.touchKeys[key] || in.cameraPressKeys[key];
}

// Only the keys a source takes up or lets go of are touched.
void replaceKeys(KeySet& source, const KeySet& held) {
    // The XOR gives only the keys whose hold changed: pads holding Up, then Up and Left, leave
    // just Left to merge.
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
        inputState.keyboardKeys[key] = down;
        mergeKey(key);
    }
}

void setPadKeys(const KeySet& held) {
    replaceKeys(inputState.padKeys, held);
}

void setTouchKeys(const KeySet& held) {
    replaceKeys(inputState.touchKeys, held);
}

void setCameraPressKeys(const KeySet& held) {
    replaceKeys(inputState.cameraPressKeys, held);
}
