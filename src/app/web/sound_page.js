// The page's side of the sound: the audio context and its worklet, started by the player's
// first click, touch or key (the browser lets sound start only from one; answering the start
// question counts), the game's targets passed on from each tick, the sound button, and
// silence while the tab is hidden.
'use strict';
(function() {
  var context = null;
  var engine = null;
  var latest = [0, 0, 0, 0, 0];
  var button = document.getElementById('sound');
  var starting = false;

  function start() {
    if (starting || !window.AudioContext || !window.AudioWorkletNode) return;
    starting = true;
    try {
      context = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      return;
    }
    Promise.all([
      fetch('sound.wasm').then(function(reply) {
        if (!reply.ok) throw new Error('sound.wasm: ' + reply.status);
        return reply.arrayBuffer();
      }),
      context.audioWorklet.addModule('sound_worklet.js')
    ]).then(function(loaded) {
      engine = new AudioWorkletNode(context, 'drive-engine', {
        numberOfInputs: 0, outputChannelCount: [1], processorOptions: { wasm: loaded[0] } });
      // The tap the page's tests listen on; it passes the sound through unchanged.
      Module.soundTap = context.createAnalyser();
      Module.soundTap.fftSize = 2048;
      engine.connect(Module.soundTap);
      Module.soundTap.connect(context.destination);
      params = order.map(function(i) { return engine.parameters.get(names[i]); });
      setTargets(latest);
      if (document.hidden) context.suspend();
    }).catch(function(error) {
      // The game plays on silent.
      console.warn('drive: no sound: ' + error);
    });
  }
  ['pointerdown', 'keydown', 'touchend', 'click'].forEach(function(type) {
    document.addEventListener(type, start, true);
  });

  document.addEventListener('visibilitychange', function() {
    if (!context) return;
    if (document.hidden) context.suspend(); else context.resume();
  });

  // Told every tick; the button is touched only when it changes, since any change to the
  // page makes the browser work out its style again before the next frame.
  var shown = null;
  function showMuted(muted) {
    muted = !!muted;
    if (!button || muted === shown) return;
    shown = muted;
    button.textContent = muted ? 'Sound: off' : 'Sound: on';
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
  }

  if (button) {
    button.addEventListener('click', function() {
      if (Module._webSoundToggleMute) showMuted(Module._webSoundToggleMute() !== 0);
      button.blur();  // the keys go on driving the game
    });
  }

  // Each value goes to its parameter of the worklet, which takes it from its next quantum:
  // far cheaper for the page than a message a tick. The knock's level goes before its serial,
  // so that a knock never starts with the last one's level.
  var order = [3, 0, 1, 4, 2];
  var names = ['pitch', 'loudness', 'knockSerial', 'knockLevel', 'audible'];
  var params = null;  // the worklet's parameters, in that order
  function setTargets(targets) {
    for (var i = 0; i < order.length; ++i) params[i].value = targets[order[i]];
  }

  Module.sound = {
    // The targets of the game's latest tick: pitch, loudness, knock serial, knock level,
    // audible; and whether the player muted the sound.
    targets: function(pitch, loudness, knockSerial, knockLevel, audible, muted) {
      latest = [pitch, loudness, knockSerial, knockLevel, audible];
      if (params) setTargets(latest);
      showMuted(muted);
    }
  };
})();
