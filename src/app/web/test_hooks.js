// In the site of the page's tests and benches only (DRIVE_WEB_TEST_HOOKS): an analyser on the
// sound's way out, Module.soundTap, which the tests listen on; it passes the sound through
// unchanged.
'use strict';
Module.sound.listen = function(context, engine) {
  var tap = context.createAnalyser();
  tap.fftSize = 2048;
  engine.connect(tap);
  Module.soundTap = tap;
  return tap;
};
