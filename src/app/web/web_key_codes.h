// Browser key codes (KeyboardEvent.code, the physical key) as Windows virtual-key codes.
#pragma once

// The virtual-key code of `code`, or 0 for a key the program has no code for (or null).
int virtualKeyForCode(const char* code);

// The keys the game reads (arrows, F1 to F4, F12): the page keeps them from the browser.
// Every other key is left to the browser.
bool isGameKey(int virtualKey);
