// Turns a bitmap resource into an RGBA texture.
#pragma once

// Defines the image of texture table slot `slot` from bitmap resource `resourceId` (low 16
// bits used): the bitmap's rows bottom first, black made transparent, everything else opaque.
// A bitmap wider than high is placed at the top of a square texture whose lower rows stay
// clear. Returns false, defining nothing, when the resource is missing, is not 24 bits per
// pixel with unpadded rows a multiple of 4 bytes long, or the slot is not in the table.
bool loadBitmapTexture(int resourceId, int slot);
