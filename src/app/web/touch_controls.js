// The touch controls: the buttons that steer, accelerate and ease off while a finger holds
// them, and Camera; and the layout for touch (touch_layout.js) on a desktop once it sees a
// touch. The game hears the controls through webTouchHolds and webTouchNextCamera
// (web_touch.cpp).
'use strict';
(function() {
  var byId = function(id) { return document.getElementById(id); };
  var page = Module.page;
  // The drive runs while its canvas shows.
  var driving = function() { return !byId('canvas').hidden; };
  var touch = function() { return document.documentElement.classList.contains('touch'); };

  // Each finger is followed by its pointer id from the control it went down on; sliding onto
  // another control that holds a key moves its hold there. The game gets the set of controls
  // held whenever it changes.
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

  // The tracks panel covers the controls while it is open, and a drive that has ended holds
  // nothing; the game hears what is held from its start.
  page.release = releaseAll;
  var ended = page.ended;
  page.ended = function(exitCode) {
    releaseAll();
    ended(exitCode);
  };
  var ready = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function() {
    sendHolds();
    if (ready) ready();
  };

  // The first touch on a desktop brings the controls, once the tap it belongs to is over
  // (the layout changes under it).
  function placeToolbar() {
    byId('controls-left').querySelector('.top').appendChild(byId('toolbar'));
  }
  function touchSeen() {
    if (touch()) return;
    document.documentElement.classList.add('touch');
    placeToolbar();
  }
  if (touch()) placeToolbar();
  window.addEventListener('pointerup', function(event) {
    if (event.pointerType === 'touch' && !touch()) setTimeout(touchSeen, 400);
  });
})();
