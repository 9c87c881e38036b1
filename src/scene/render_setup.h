// The OpenGL state set once the context exists, and the projection for a client size.
#pragma once

// Fixed state, vertical sync, the sprite texture and the random seed. Always true.
bool initRenderState();

// The same without the seed: what a new context needs (the page's, after the browser took
// its context away and gave it back), while the drive goes on with its random generator as it
// was. Always true.
bool restoreRenderState();

// Viewport over the whole client area (a height of 0 counts as 1) and a 45-degree perspective
// whose aspect stays that of the window as created, whatever the new size.
void resizeView(int width, int height);
