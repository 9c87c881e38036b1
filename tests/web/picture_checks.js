// The checks the web tests make on the game's pictures, shared with the desktop programs'
// end-to-end tests: the scene checks (tests/e2e/scene_checks.sh: floor, walls, car, exhaust,
// minimap, each camera's view) and the minimap's tiles against a track file
// (tests/e2e/minimap_tiles.py). Every picture is the 800x600 drawing buffer as PNG.
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

const e2e = path.join(__dirname, '..', 'e2e');

// Runs one of the shared scene checks (scene_check, scene_check_moved BEFORE AFTER, ...) on
// screenshots; true when it passes. What it says goes to the test's output.
function sceneCheck(name, ...images) {
  try {
    const output = execFileSync('bash', ['-c', `source "$0"; ${name} "$@"`,
                                         path.join(e2e, 'scene_checks.sh'), ...images],
                                { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    process.stdout.write(output);
    return true;
  } catch (error) {
    process.stdout.write(`  (${name}: ${String(error.stderr || error.message).trim()})\n`);
    return false;
  }
}

// Whether the picture's minimap shows the track of TRACK_FILE tile by tile; `how` is
// '--scaled' for a picture shown smaller and scaled back up, '--marker' to let the car's mark
// stand for the wall line it hides. Returns { shown, said }.
function minimapShows(image, trackFile, how) {
  try {
    const said = execFileSync('python3', [path.join(e2e, 'minimap_tiles.py'), image, trackFile,
                                          ...(how ? [how] : [])],
                              { encoding: 'utf8', stdio: 'pipe' });
    return { shown: true, said };
  } catch (error) {
    // 2: a file it cannot read, which is neither answer.
    if (error.status === 2) throw new Error(String(error.stderr).trim());
    return { shown: false, said: String(error.stderr || error.message) };
  }
}

module.exports = { sceneCheck, minimapShows };
