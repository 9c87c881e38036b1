// The page's side of the sound: the audio context and its worklet, started by the player's
// first click, touch or key (the browser lets sound start only from one; answering the start
// question counts), the game's targets passed on from each tick, the sound button, and
// silence while the tab is hidden or the page frozen.
//
// The button says what the sound does: "on" only while the context runs. A context that does
// not run (no audio device, the browser's refusal, a phone call taking the sound, a start
// that fails or a resume that never settles) makes it say "unavailable", and the next click,
// touch or key tries again.
'use strict';
(function() {
  var context = null;
  var engine = null;
  var loading = false;
  var latest = [0, 0, 0, 0, 0];
  var button = document.getElementById('sound');
  var frozen = false;
  var muted = false;
  // Whether a start was tried and is over: then a context that does not run is said.
  var settled = false;
  var failed = false;
  var attempt = 0;
  // How long a start or a resume may take before the sound counts as unavailable.
  var patience = 1500;

  var supported = !!(window.AudioContext && window.AudioWorkletNode);

  function wanted() { return !document.hidden && !frozen; }

  function running() {
    return !!(context && engine && context.state === 'running');
  }

  // Told every tick and on every change of the context; the button is touched only when its
  // words change, since any change to the page makes the browser work out its style again.
  var shown = null;
  function showState() {
    if (!button) return;
    var words;
    if (muted) {
      words = 'Sound: off';
    } else if (running()) {
      words = 'Sound: on';
    } else if (!supported || failed || (context && context.state === 'interrupted') ||
               (settled && wanted() && !loading)) {
      words = 'Sound: unavailable';
    } else {
      return;  // starting, or paused with the page: the last words stand
    }
    if (words === shown) return;
    shown = words;
    button.textContent = words;
    button.setAttribute('aria-pressed', muted ? 'true' : 'false');
  }

  // A start or a resume is given `patience` to run; then the button says how it went.
  function settleLater() {
    var mine = ++attempt;
    settled = false;
    setTimeout(function() {
      if (mine !== attempt) return;
      settled = true;
      showState();
    }, patience);
  }

  function load() {
    loading = true;
    var loadingContext = context;
    Promise.all([
      fetch('sound.wasm').then(function(reply) {
        if (!reply.ok) throw new Error('sound.wasm: ' + reply.status);
        return reply.arrayBuffer();
      }),
      context.audioWorklet.addModule('sound_worklet.js')
    ]).then(function(loaded) {
      loading = false;
      if (loadingContext !== context) return;
      engine = new AudioWorkletNode(context, 'drive-engine', {
        numberOfInputs: 0, outputChannelCount: [1], processorOptions: { wasm: loaded[0] } });
      // Whoever listens to the sound (Module.sound.listen) hears it on its way out.
      var way = Module.sound.listen ? Module.sound.listen(context, engine) : engine;
      way.connect(context.destination);
      params = order.map(function(i) { return engine.parameters.get(names[i]); });
      setTargets(latest);
      if (!wanted()) context.suspend().catch(function() {});
      showState();
    }).catch(function(error) {
      // The game plays on silent; the next click, touch or key tries again.
      loading = false;
      failed = true;
      console.warn('drive: no sound: ' + error);
      showState();
    });
  }

  function resume() {
    var resuming;
    try {
      resuming = context.resume();
    } catch (e) {
      return;
    }
    if (resuming && resuming.then) resuming.then(showState, showState);
  }

  // From every click, touch and key: starts the sound, or tries again where it does not run.
  // A press of the button while it says "unavailable" is such a try and mutes nothing (its
  // click comes after the press has started the sound).
  var retryPress = false;
  function start(event) {
    if (event.target === button && (event.type === 'pointerdown' || event.type === 'keydown')) {
      retryPress = shown === 'Sound: unavailable';
    }
    if (!supported) {
      showState();
      return;
    }
    if (context && context.state === 'closed') {
      context = null;
      engine = null;
      params = null;
    }
    if (!context) {
      try {
        context = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
      } catch (e) {
        failed = true;
        showState();
        return;
      }
      context.onstatechange = showState;
    } else if (running() || !wanted()) {
      showState();
      return;
    }
    failed = false;
    if (!engine && !loading) load();
    if (context.state !== 'running') resume();
    settleLater();
    showState();
  }
  ['pointerdown', 'keydown', 'touchend', 'click'].forEach(function(type) {
    document.addEventListener(type, start, true);
  });

  // Silent while the page is hidden or frozen; back when it shows again (the browser lets a
  // page that had the player's gesture resume without another).
  function follow() {
    if (!context) return;
    if (wanted()) {
      resume();
      settleLater();
    } else {
      attempt++;
      context.suspend().catch(function() {});
    }
  }
  document.addEventListener('visibilitychange', follow);
  document.addEventListener('freeze', function() { frozen = true; follow(); });
  document.addEventListener('resume', function() { frozen = false; follow(); });
  window.addEventListener('pageshow', function(event) {
    if (event.persisted) {
      frozen = false;
      follow();
    }
  });

  if (button) {
    button.addEventListener('click', function() {
      // Where the sound does not run, the click tries again (start, above) and mutes nothing.
      if (!retryPress && Module._webSoundToggleMute) {
        muted = Module._webSoundToggleMute() !== 0;
        showState();
      }
      retryPress = false;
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
    targets: function(pitch, loudness, knockSerial, knockLevel, audible, isMuted) {
      latest = [pitch, loudness, knockSerial, knockLevel, audible];
      if (params) setTargets(latest);
      if (!!isMuted !== muted) {
        muted = !!isMuted;
        showState();
      }
    },
    // For the page's tests: the context's state, or 'none'.
    state: function() { return context ? context.state : 'none'; },
    // listen(context, engine): set by whoever wants to hear the sound, before it starts;
    // takes the engine's node and returns the node the sound leaves the page from (the
    // destination is connected to it).
    listen: null
  };
})();
