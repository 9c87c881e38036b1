/*
 * Holds the program's one InputState; resetInput clears it and keyStates.
 */
#include "app/input/input_state.h"

#include <algorithm>
#include <iterator>

InputState inputState;

void resetInput() {
    inputState = InputState{};
    std::fill(std::begin(keyStates), std::end(keyStates), false);
}
