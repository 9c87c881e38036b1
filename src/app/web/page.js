// The page's own part: its dialogs, the touch controls, the End and Camera buttons, the check
// that the browser has WebGL 2, the service worker, and the game's code (drive.js) loaded once
// all is ready. Module.page is how the game speaks to the page (web_page.js).
'use strict';
(function() {
  var byId = function(id) { return document.getElementById(id); };
  var dialogs = [];

  // One dialog at a time; the rest wait their turn.
  function showNextDialog() {
    var next = dialogs[0];
    var box = byId('dialog');
    if (!next) { box.hidden = true; return; }
    byId('dialog-title').textContent = next.title;
    byId('dialog-text').textContent = next.text;
    var buttons = byId('dialog-buttons');
    buttons.textContent = '';
    next.buttons.forEach(function(button) {
      var element = document.createElement('button');
      element.textContent = button.label;
      element.addEventListener('click', function() {
        dialogs.shift();
        showNextDialog();
        button.action();
      });
      if (button.escape) element.dataset.escape = '';
      buttons.appendChild(element);
    });
    box.hidden = false;
    buttons.firstChild.focus();
  }

  function addDialog(dialog) {
    dialogs.push(dialog);
    if (dialogs.length === 1) showNextDialog();
  }

  function fail(text) {
    byId('failure-text').textContent = text;
    byId('failure').hidden = false;
  }

  // The drive runs while its canvas shows.
  var driving = function() { return !byId('canvas').hidden; };
  var touch = document.documentElement.classList.contains('touch');

  window.Module = {
    canvas: byId('canvas'),
    // The game's context: 8-bit RGB, a depth buffer, nothing else (web_page.js adds the
    // version and the depth and stencil the program asks for). Desynchronized: the browser
    // may show each frame as soon as it is drawn instead of in step with the rest of the
    // page, which spares a slow phone's main thread part of every frame (a browser that
    // does not know the hint ignores it).
    contextAttributes: { alpha: false, depth: true, stencil: false, antialias: false,
                         premultipliedAlpha: true, preserveDrawingBuffer: false,
                         desynchronized: true },
    page: {
      ask: function(text, title, answer) {
        addDialog({ text: text, title: title, buttons: [
          { label: 'Yes', action: function() { answer(true); } },
          { label: 'No', action: function() { answer(false); } } ] });
      },
      notify: function(text, title) {
        addDialog({ text: text, title: title, buttons: [{ label: 'OK', action: function() {} }] });
      },
      // With touch controls the whole page goes fullscreen, or they would be left behind.
      fullscreenTarget: function() {
        return touch ? document.documentElement : byId('canvas');
      },
      // A phone in fullscreen turns to landscape, where the browser lets the page say so.
      fullscreenEntered: function() {
        if (!touch || !screen.orientation || !screen.orientation.lock) return;
        try {
          screen.orientation.lock('landscape').catch(function() {});
        } catch (e) {}
      },
      // Lets go of every touch control (the tracks panel covers them while it is open).
      release: function() { releaseAll(); },
      ended: function() {
        releaseAll();
        byId('canvas').hidden = true;
        byId('ended').hidden = false;
        byId('again').focus();
      }
    },
    // The track chooser and editor (tracks.js) start once the game's code runs.
    onRuntimeInitialized: function() {
      sendHolds();
      if (window.driveTracks) driveTracks.ready();
    },
    onAbort: function() { fail('The game stopped with an error.'); }
  };

  // The touch controls. Each finger is followed by its pointer id from the control it went
  // down on; sliding onto another control that holds a key moves its hold there. The game
  // gets the set of controls held whenever it changes.
  var fingers = new Map();
  var holds = [].slice.call(document.querySelectorAll('.controls .hold'));

  function sendHolds() {
    var mask = 0;
    fingers.forEach(function(control) { mask |= Number(control.dataset.hold); });
    holds.forEach(function(control) {
      control.classList.toggle('held', (mask & Number(control.dataset.hold)) !== 0);
    });
    if (Module.calledRun) Module._webTouchHolds(mask);
  }

  function releaseAll() {
    fingers.clear();
    sendHolds();
  }

  function lift(event) {
    if (fingers.delete(event.pointerId)) sendHolds();
  }

  holds.forEach(function(control) {
    control.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      try { control.setPointerCapture(event.pointerId); } catch (e) {}
      fingers.set(event.pointerId, control);
      sendHolds();
    });
    control.addEventListener('lostpointercapture', lift);
  });
  document.addEventListener('pointermove', function(event) {
    var from = fingers.get(event.pointerId);
    if (!from) return;
    var under = document.elementFromPoint(event.clientX, event.clientY);
    var to = under && under.closest('.controls .hold');
    if (to && to !== from) {
      fingers.set(event.pointerId, to);
      sendHolds();
    }
  });
  document.addEventListener('pointerup', lift);
  document.addEventListener('pointercancel', lift);
  // Whatever takes the fingers away from the game lets go of everything they held.
  window.addEventListener('blur', releaseAll);
  window.addEventListener('pagehide', releaseAll);
  window.addEventListener('orientationchange', releaseAll);
  if (screen.orientation) screen.orientation.addEventListener('change', releaseAll);
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) releaseAll();
  });
  // A touch that starts on a control is the page's own: saying so at once keeps the browser
  // from holding back the game's timer while it waits to see whether the touch scrolls.
  document.addEventListener('touchstart', function(event) {
    if (event.target.closest('.controls .hold, #next-camera')) event.preventDefault();
  }, { passive: false });
  // A long press would bring up the browser's menu over the controls.
  document.addEventListener('contextmenu', function(event) {
    if (event.target.closest('.controls')) event.preventDefault();
  });

  var camera = byId('next-camera');
  var nextCamera = function() { if (driving()) Module._webTouchNextCamera(); };
  camera.addEventListener('pointerdown', function(event) {
    event.preventDefault();
    nextCamera();
  });
  // From the keyboard (a click with no pointer behind it).
  camera.addEventListener('click', function(event) { if (event.detail === 0) nextCamera(); });

  // A stray touch or key must not end a drive: End and Escape ask first, and Escape again
  // answers Keep driving.
  function askToEnd() {
    if (!driving() || dialogs.length) return;
    addDialog({ title: 'End the drive?', text: 'The drive ends here.', buttons: [
      { label: 'End the drive', action: function() { if (driving()) Module._webEndDrive(); } },
      { label: 'Keep driving', action: function() {}, escape: true } ] });
  }
  byId('end-drive').addEventListener('click', askToEnd);
  window.addEventListener('keydown', function(event) {
    if (event.code !== 'Escape' || event.repeat) return;
    var tracks = byId('tracks');
    if (tracks && tracks.classList.contains('open')) {
      byId('tracks-close').click();  // the panel over the game closes first
      return;
    }
    var keep = byId('dialog').hidden ? null : byId('dialog-buttons').querySelector('[data-escape]');
    if (keep) {
      keep.click();
    } else {
      askToEnd();
    }
  });

  // The first touch on a desktop brings the controls, once the tap it belongs to is over
  // (the layout changes under it).
  function placeToolbar() {
    byId('controls-left').querySelector('.top').appendChild(byId('toolbar'));
  }
  function touchSeen() {
    if (touch) return;
    touch = true;
    document.documentElement.classList.add('touch');
    placeToolbar();
  }
  if (touch) placeToolbar();
  window.addEventListener('pointerup', function(event) {
    if (event.pointerType === 'touch' && !touch) setTimeout(touchSeen, 400);
  });

  byId('again').addEventListener('click', function() { location.reload(); });

  // Made on the game's canvas with the game's attributes, the context is not made twice:
  // the program takes this one over.
  var canvas = byId('canvas');
  if (!canvas.getContext || !canvas.getContext('webgl2', Module.contextAttributes)) {
    fail('This browser has no WebGL 2, which the game needs to draw. ' +
         'Try a current browser with hardware acceleration switched on.');
    return;
  }
  // Kept for the next visit, which then starts without the network (sw.js).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').catch(function() {});
    });
  }

  var script = document.createElement('script');
  script.src = 'drive.js';
  script.onerror = function() { fail('The game could not be loaded.'); };
  document.body.appendChild(script);
})();
