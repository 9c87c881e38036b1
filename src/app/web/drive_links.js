// Drive links in the page: "Share this drive" once a drive has ended puts its link (the whole
// recording in the fragment, #drive=...) in a field, selected, copies it where the browser
// allows and offers the phone's share sheet; a page opened on a drive link asks the start
// question as always, then plays the drive by itself and says at its end whether it was the
// same drive to the last tick. A broken link is named with its character and the page drives
// as usual. Reading, checking and making links are the program's own (web_drive_links.cpp).
'use strict';
(function() {
  var page = Module.page;
  var byId = function(id) { return document.getElementById(id); };
  var prefix = '#drive=';
  var watchedLink = null;  // the link being watched, if one is
  var verdict = null;

  // The program's answer "1\n..." or "0\n...", for the bytes given (the drive played when none).
  function linkOf(bytes) {
    var answer = bytes ? Module.withBytes(bytes, Module._webDriveLinkOf)
                       : Module._webDriveLinkOf(0, 0);
    if (answer === null) return { ok: false, text: 'there is no memory for the drive' };
    answer = Module.UTF8ToString(answer);
    return { ok: answer[0] === '1', text: answer.slice(2) };
  }

  function address() { return location.href.replace(/#.*$/, ''); }

  // --- sharing

  var panel = document.createElement('div');
  panel.id = 'drive-share';
  panel.hidden = true;
  panel.innerHTML = '<input id="drive-link" readonly aria-label="the link to this drive">' +
                    '<span id="drive-link-said" role="status"></span>';

  function share() {
    var link = watchedLink;
    var refusal = null;
    if (!link) {
      var watched = window.driveRecordings && driveRecordings.watching();
      var answer = linkOf(watched ? new Uint8Array(driveRecordings.savedBytes()) : null);
      if (answer.ok) link = address() + prefix + answer.text;
      else refusal = answer.text.replace('share the file instead', 'save it with "Save this drive"');
    }
    var field = byId('drive-link');
    var said = byId('drive-link-said');
    panel.hidden = false;
    field.hidden = !link;
    if (!link) {
      said.textContent = 'No link for this drive: ' + refusal + '.';
      return;
    }
    field.value = link;
    field.focus();
    field.select();
    var say = function(words) { said.textContent = words; };
    say('Copy it from the field.');
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function() { say('Copied.'); }, function() {});
    }
    // A phone's share sheet, where there is one.
    if (navigator.share && document.documentElement.classList.contains('touch')) {
      navigator.share({ title: 'A drive', url: link }).catch(function() {});
    }
  }

  var ended = byId('ended');
  var shareButton = document.createElement('button');
  shareButton.id = 'share-drive';
  shareButton.textContent = 'Share this drive';
  shareButton.addEventListener('click', share);
  if (ended) {
    var buttons = ended.querySelector('.buttons') || ended;
    var save = byId('save-drive');
    buttons.insertBefore(shareButton, save ? save.nextSibling : null);
    ended.appendChild(panel);
  }
  var shown = page.ended;
  page.ended = function(exitCode) {
    shown(exitCode);
    var watching = window.driveRecordings && driveRecordings.watching();
    shareButton.hidden = !watchedLink && !watching && Module._webRecordingSize() === 0;
  };

  // --- watching

  function sayVerdict() {
    var answer = Module.UTF8ToString(Module._webReplayVerdict());
    if (!answer) return false;
    var parts = answer.split('\t');
    verdict = parts[0] === 'same'
        ? 'The same drive: ' + parts[1] + ' ticks, ' + parts[2] + ' states checked, final state ' +
          parts[3] + '.'
        : 'A different drive: the state after tick ' + parts[1] +
          ' differs from the one the link holds.';
    page.notify(verdict, 'Drive link');
    return true;
  }

  function watch() {
    var value = location.hash.slice(prefix.length);
    var used = Module.withBytes(new TextEncoder().encode(value), function(pointer, length) {
      return Module._webChosenDriveLinkUse(pointer, length, 1);
    });
    if (used !== 1) {
      var error = used === null ? 'there is no memory for it'
                                : Module.UTF8ToString(Module._webChosenRecordingError());
      // The character counted in the whole address, as it stands in the address bar.
      var place = /^character (\d+): /.exec(error);
      if (place) {
        var at = location.href.indexOf(prefix) + prefix.length + Number(place[1]);
        error = 'character ' + at + ' of the link: ' + error.slice(place[0].length);
      }
      page.notify('This drive link cannot be watched: ' + error + '.\n' +
                  'The drive is an ordinary one instead.', 'Drive link');
      return;
    }
    watchedLink = location.href;
    var timer = setInterval(function() { if (sayVerdict()) clearInterval(timer); }, 200);
  }

  if (location.hash.indexOf(prefix) === 0) {
    // The game may have started already (the drive itself waits for the start question).
    if (Module.calledRun) {
      watch();
    } else {
      var ready = Module.onRuntimeInitialized;
      Module.onRuntimeInitialized = function() {
        if (ready) ready();
        watch();
      };
    }
  }
  // A drive link pasted over the page's address is watched from a fresh start of the page.
  window.addEventListener('hashchange', function() {
    if (location.hash.indexOf(prefix) === 0 && location.href !== watchedLink) location.reload();
  });

  // For the page's tests.
  window.driveLinks = {
    watching: function() { return watchedLink !== null; },
    verdict: function() { return verdict; },
    link: function() { return byId('drive-link').value; }
  };
})();
