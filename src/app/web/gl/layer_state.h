// What the layer's parts read of each other's state when they draw: the matrices, the
// current colour and texture coordinate, and whether texturing is on.
#pragma once

namespace webgl {

// Projection times model-view, column-major, as the vertex shader takes it.
void currentTransform(float out[16]);

const unsigned char* currentColour();  // red, green, blue, alpha, 0 to 255
const float* currentTexCoord();        // s, t
bool insideBlock();                    // between glBegin and glEnd

bool texturing();

}  // namespace webgl
