// Recorded drives in the page: "Save this drive" once a drive has ended, and watching a
// recording chosen with the button or dropped onto the page. The game checks a chosen file
// before anything changes (a bad one is named with its byte); a good one is watched from a
// fresh start of the page, where the game plays it instead of the keys.
'use strict';
(function() {
  var waitingKey = 'drive.recordingToWatch';
  var page = Module.page;
  var watched = null;  // the bytes of the recording being watched, if one is

  // A copy of the recording of the drive, read from the game's memory.
  function driveBytes() {
    return Module.bytesAt(Module._webRecordingData(), Module._webRecordingSize());
  }

  // Hands the bytes to the game; true when they are a recording it can play. Else refusal
  // says why.
  var refusal = '';
  function useRecording(bytes, play) {
    var used = Module.withBytes(bytes, function(pointer, length) {
      return Module._webChosenRecordingUse(pointer, length, play ? 1 : 0);
    });
    if (used === 1) return true;
    refusal = used === null ? 'there is no memory for it'
                            : Module.UTF8ToString(Module._webChosenRecordingError());
    return false;
  }

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function watch(file) {
    if (!file) return;
    if (!Module._webChosenRecordingUse) {
      page.notify('The game is still loading; try again in a moment.', 'Watch a recording');
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      if (!useRecording(bytes, false)) {
        page.notify(file.name + ' cannot be watched: ' + refusal + '.',
                    'Watch a recording');
        return;
      }
      try {
        sessionStorage.setItem(waitingKey, toBase64(bytes));
      } catch (e) {
        page.notify(file.name + ' is too long to watch in this page.', 'Watch a recording');
        return;
      }
      location.reload();
    });
  }

  function save() {
    var bytes = watched || driveBytes();
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'drive-' + new Date().toISOString().slice(0, 19).replace(/[:T]/g, '-') +
                    '.drv';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  }

  // The two buttons, in the panel shown when the drive has ended.
  var ended = document.getElementById('ended');
  var saveButton = document.createElement('button');
  saveButton.id = 'save-drive';
  saveButton.textContent = 'Save this drive';
  saveButton.addEventListener('click', save);
  var chooser = document.createElement('input');
  chooser.type = 'file';
  chooser.accept = '.drv';
  chooser.hidden = true;
  chooser.addEventListener('change', function() { watch(chooser.files[0]); });
  var watchButton = document.createElement('button');
  watchButton.id = 'watch-recording';
  watchButton.textContent = 'Watch a recording\u2026';
  watchButton.addEventListener('click', function() { chooser.click(); });
  if (ended) (ended.querySelector('.buttons') || ended).append(saveButton, watchButton, chooser);

  var shown = page.ended;
  page.ended = function(exitCode) {
    shown(exitCode);
    saveButton.hidden = !watched && Module._webRecordingSize() === 0;
  };

  document.addEventListener('dragover', function(event) { event.preventDefault(); });
  document.addEventListener('drop', function(event) {
    event.preventDefault();
    watch(event.dataTransfer && event.dataTransfer.files[0]);
  });

  // A recording chosen before this start of the page is played from the first frame.
  var waiting = sessionStorage.getItem(waitingKey);
  if (waiting) {
    sessionStorage.removeItem(waitingKey);
    var play = function() {
      var bytes = fromBase64(waiting);
      if (useRecording(bytes, true)) {
        watched = bytes;
        var ticks = Module._webChosenRecordingCutAfter();
        if (ticks >= 0) {
          page.notify('This recording is cut short: it stops after ' +
                      Math.round(ticks * 0.015) + ' seconds of driving, before the drive ' +
                      'ended, so only that much can be watched.', 'Watch a recording');
        }
      } else {
        page.notify('The recording cannot be watched: ' + refusal + '.',
                    'Watch a recording');
      }
    };
    // The game may have started already (the drive itself waits for the start question).
    if (Module.calledRun) {
      play();
    } else {
      var ready = Module.onRuntimeInitialized;
      Module.onRuntimeInitialized = function() {
        if (ready) ready();
        play();
      };
    }
  }

  // For the page's tests: the recording "Save this drive" would save.
  window.driveRecordings = {
    savedBytes: function() { return Array.from(watched || driveBytes()); },
    watching: function() { return watched !== null; }
  };
})();
