// What the page keeps of the player's tracks in the browser's storage (localStorage), so a
// reload, a tab the browser evicted or a crash loses nothing: the editor's track as it is
// drawn, and the tracks the player kept under a name. Only text goes in and out: what is read
// back is checked by tracks.js before use, as any file would be.
//
// A browser may refuse storage (private browsing, cookies blocked: reaching localStorage at
// all may throw) or run out of it; the page then goes on with what it has in memory, and says
// once, in one line, that what is drawn is not kept.
'use strict';
window.driveTrackStore = (function() {
  var editorKey = 'drive.editorTrack';
  var ownKey = 'drive.ownTracks';
  var storage = null;
  var memory = {};  // what could not be written, so this page still sees it
  var problem = '';
  var listeners = { problem: null, ownChanged: null };

  var refused = 'This browser does not let the page keep your tracks (private browsing, or ' +
                'site data blocked): what you draw is lost when the page closes.';
  var full = 'The browser\'s storage for this page is full: your latest changes to the ' +
             'tracks are not kept.';

  function tell(words) {
    if (problem === words) return;
    problem = words;
    if (listeners.problem) listeners.problem(words);
  }

  try {
    storage = window.localStorage;
    storage.getItem(editorKey);  // some browsers refuse only here
  } catch (e) {
    storage = null;
    tell(refused);
  }

  function isFull(error) {
    // The name browsers give it today, and the codes older ones used.
    return error && (error.name === 'QuotaExceededError' || error.code === 22 ||
                     error.code === 1014 || error.name === 'NS_ERROR_DOM_QUOTA_REACHED');
  }

  function read(key) {
    if (Object.prototype.hasOwnProperty.call(memory, key)) return memory[key];
    if (!storage) return null;
    try {
      return storage.getItem(key);
    } catch (e) {
      tell(refused);
      return null;
    }
  }

  function write(key, value) {
    if (storage) {
      try {
        if (value === null) storage.removeItem(key); else storage.setItem(key, value);
        delete memory[key];
        if (problem === full) tell('');
        return;
      } catch (e) {
        tell(isFull(e) ? full : refused);
      }
    }
    memory[key] = value;
  }

  // Another tab of the page changed the player's tracks.
  window.addEventListener('storage', function(event) {
    if (event.key === ownKey && listeners.ownChanged) listeners.ownChanged();
  });

  // The list of kept tracks as stored: an array of texts, or null with what is wrong.
  function ownTexts() {
    var stored = read(ownKey);
    if (stored === null) return { texts: [] };
    var texts;
    try {
      texts = JSON.parse(stored);
    } catch (e) {
      texts = null;
    }
    if (!Array.isArray(texts)) return { texts: [], damaged: true };
    return { texts: texts };
  }

  return {
    // The line to show about storage ('' when all is kept), now and whenever it changes.
    onProblem: function(callback) {
      listeners.problem = callback;
      if (problem) callback(problem);
    },
    onOwnChanged: function(callback) { listeners.ownChanged = callback; },
    editorTrack: function() { return read(editorKey); },
    keepEditorTrack: function(text) {
      if (read(editorKey) !== text) write(editorKey, text);
    },
    dropEditorTrack: function() { write(editorKey, null); },
    // { texts: [...], damaged } where damaged says the list itself could not be read; the
    // caller checks each text.
    ownTracks: ownTexts,
    keepOwnTracks: function(texts) { write(ownKey, JSON.stringify(texts)); }
  };
})();
