// What the layer's parts read of each other's state when they draw (the matrices, the
// current colour and texture coordinate, whether texturing is on) and what they let go of.
#pragma once

namespace webgl {

// Projection times model-view, column-major, as the vertex shader takes it.
void currentTransform(float out[16]);

const unsigned char* currentColour();  // red, green, blue, alpha, 0 to 255
const float* currentTexCoord();        // s, t
bool insideBlock();                    // between glBegin and glEnd

bool texturing();

// What forgetObjects (renderer.h) has each part let go of: the buffers of the kept array
// ranges, with their copies (so the next draw fills them again), and the immediate blocks'.
void forgetKeptArrays();
void forgetImmediateBuffer();

}  // namespace webgl
