// The page's own part: its dialogs, the End button and Escape, the check that the browser has
// WebGL 2, the service worker, and the game's code (drive.js) loaded once all is ready.
// Module.page is how the game speaks to the page (web_page.js); the touch controls are
// touch_controls.js's.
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
  // Laid out for touch (touch_layout.js, touch_controls.js).
  var touch = function() { return document.documentElement.classList.contains('touch'); };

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
        return touch() ? document.documentElement : byId('canvas');
      },
      // A phone in fullscreen turns to landscape, where the browser lets the page say so.
      fullscreenEntered: function() {
        if (!touch() || !screen.orientation || !screen.orientation.lock) return;
        try {
          screen.orientation.lock('landscape').catch(function() {});
        } catch (e) {}
      },
      ended: function() {
        byId('canvas').hidden = true;
        byId('ended').hidden = false;
        byId('again').focus();
      }
    },
    // The track chooser and editor (tracks.js) start once the game's code runs.
    onRuntimeInitialized: function() {
      if (window.driveTracks) driveTracks.ready();
    },
    onAbort: function() { fail('The game stopped with an error.'); }
  };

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
