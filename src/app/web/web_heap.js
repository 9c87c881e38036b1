// The page's side of the bridge for bytes, part of drive.js (linked with --post-js): the page
// hands the game bytes in memory the module allocates, and reads the game's bytes from the
// heap where the game says they are. A pointer and a length each way, never a call a byte.

// Copies `bytes` (a Uint8Array) into memory the module allocates, with a zero after them (for
// the game's text), and hands use(pointer, length) the copy, freed once it returns. Returns
// what use returned, or null when the module has no memory for the bytes.
Module['withBytes'] = function(bytes, use) {
  var pointer = _malloc(bytes.length + 1);
  if (!pointer) return null;
  try {
    HEAPU8.set(bytes, pointer);
    HEAPU8[pointer + bytes.length] = 0;
    return use(pointer, bytes.length);
  } finally {
    _free(pointer);
  }
};

// A copy of the `length` bytes the game keeps at `pointer`: the page's to keep, whatever the
// game does with its own afterwards.
Module['bytesAt'] = function(pointer, length) {
  return HEAPU8.slice(pointer, pointer + length);
};
