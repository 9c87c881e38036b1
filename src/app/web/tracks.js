// The page's tracks: a chooser of the built-in tracks and the player's own with pictures of
// their shapes, an editor of the 16x16 grid whose check speaks the program's words, files
// loaded and saved, and links that carry a track in their fragment (#track=...). Reading,
// checking and links are the program's own (web_tracks.cpp); switching tracks starts a new
// drive in the running game. The editor's track and the player's own tracks are kept in the
// browser (track_store.js) and checked like any file when they are read back.
'use strict';
window.driveTracks = (function() {
  var size = 16;
  var tileKinds = '-|rlRL';
  var startMarks = { '^': '|', 'v': '|', '>': '-', '<': '-' };
  // Edges a tile joins, north first; a start mark joins as its straight.
  var joins = { '-': 'EW', '|': 'NS', 'r': 'NE', 'l': 'NW', 'R': 'SE', 'L': 'SW' };
  var palette = [
    { tile: '-', label: '\u2500', title: 'straight, west to east (-)' },
    { tile: '|', label: '\u2502', title: 'straight, south to north (|)' },
    { tile: 'r', label: '\u2514', title: 'corner joining north and east (r)' },
    { tile: 'l', label: '\u2518', title: 'corner joining north and west (l)' },
    { tile: 'R', label: '\u250c', title: 'corner joining south and east (R)' },
    { tile: 'L', label: '\u2510', title: 'corner joining south and west (L)' },
    { tile: '^', label: '\u2191', title: 'the start, driven north (^)' },
    { tile: 'v', label: '\u2193', title: 'the start, driven south (v)' },
    { tile: '>', label: '\u2192', title: 'the start, driven east (>)' },
    { tile: '<', label: '\u2190', title: 'the start, driven west (<)' },
    { tile: '.', label: 'Eraser', title: 'an empty tile (.)' }
  ];

  var byId = function(id) { return document.getElementById(id); };
  var rows = emptyRows();
  var name = '';
  var brush = '-';
  var fault = null;  // { row, column, words } of the editor's track, or null when sound
  var ready = false;
  var store = window.driveTrackStore;
  var keeping = false;  // the editor's track goes to the store as it changes
  var builtIns = [];

  function emptyRows() {
    var result = [];
    for (var row = 0; row < size; ++row) result.push('.'.repeat(size).split(''));
    return result;
  }

  // --- the program's functions, text passed as UTF-8 bytes through the heap

  // Past 64 KB the program refuses a file by its size alone: one byte more says so, and the
  // game's heap never holds more.
  var largestText = 64 * 1024 + 1;

  function call(name, text) {
    var bytes = typeof text === 'string' ? new TextEncoder().encode(text) : text;
    if (bytes.length > largestText) bytes = bytes.subarray(0, largestText);
    var result = Module.withBytes(bytes, Module['_' + name]);
    if (result === null) throw new Error('no memory for the track\'s text');
    return result;
  }
  var text = function(result) { return Module.UTF8ToString(result); };

  // { line, column, words } or null for a sound track.
  function check(source) {
    var answer = text(call('webTrackCheck', source));
    if (!answer) return null;
    var parts = answer.split('\t');
    return { line: +parts[0], column: +parts[1], words: parts.slice(2).join('\t') };
  }

  // --- the editor's track as a file: the name, then the 16 rows from the north

  function header() { return name ? '# name: ' + name + '\n' : ''; }
  function textOf(trackName, map) {
    return (trackName ? '# name: ' + trackName + '\n' : '') +
           map.map(function(row) { return row.join(''); }).join('\n') + '\n';
  }
  function fileText() { return textOf(name, rows); }
  var cleanName = function(words) { return words.replace(/[\u0000-\u001f\u007f]/g, '').trim(); };

  // A track file's text as far as it can be read: comments skipped, the first 16 other lines,
  // unknown characters left empty. The program's check says what is wrong.
  function parseText(source) {
    var lines = source.replace(/^\ufeff/, '').split(/\r?\n/);
    var map = [];
    var found = '';
    lines.forEach(function(line) {
      var named = /^#\s*name:\s*(.*?)\s*$/.exec(line);
      if (named && !map.length && !found) found = cleanName(named[1]);
      if (line[0] === '#' || map.length === size) return;
      var row = [];
      for (var column = 0; column < size; ++column) {
        var c = line[column] || '.';
        row.push(tileKinds.indexOf(c) >= 0 || startMarks[c] ? c : '.');
      }
      map.push(row);
    });
    while (map.length < size) map.push('.'.repeat(size).split(''));
    return { name: found, rows: map };
  }
  // The text the editor would hold for a file: what tells two tracks apart.
  function editorText(source) {
    var track = parseText(source);
    return textOf(track.name, track.rows);
  }

  // Into the editor. What the player drew there and kept nowhere else can be brought back.
  function loadText(source, quietly) {
    var before = fileText();
    var track = parseText(source);
    name = track.name;
    rows = track.rows;
    byId('track-name').value = name;
    refresh();
    if (!quietly && before !== fileText()) offerBack(before);
  }

  // --- pictures

  // Draws a track's tiles (16 strings or arrays, north first) into a canvas context, each
  // road tile as its centre line; marks the faulty tile.
  function drawTrack(context, map, pixels, marked) {
    var tile = pixels / size;
    context.fillStyle = '#00004c';
    context.fillRect(0, 0, pixels, pixels);
    context.lineCap = 'round';
    for (var row = 0; row < size; ++row) {
      for (var column = 0; column < size; ++column) {
        var c = map[row][column];
        var kind = startMarks[c] || c;
        var edges = joins[kind];
        if (!edges) continue;
        var x = column * tile, y = row * tile, h = tile / 2;
        context.strokeStyle = '#ffff00';
        context.lineWidth = Math.max(1.5, tile / 4);
        context.beginPath();
        if (kind === '-') { context.moveTo(x, y + h); context.lineTo(x + tile, y + h); }
        else if (kind === '|') { context.moveTo(x + h, y); context.lineTo(x + h, y + tile); }
        else {
          // A quarter circle about the corner between the two edges it joins.
          var cx = edges.indexOf('E') >= 0 ? x + tile : x;
          var cy = edges.indexOf('N') >= 0 ? y : y + tile;
          var from = { 'NE': 0.5, 'NW': 0, 'SE': 1, 'SW': 1.5 }[edges] * Math.PI;
          context.arc(cx, cy, h, from, from + Math.PI / 2);
        }
        context.stroke();
        if (startMarks[c]) {
          var angle = { '^': -Math.PI / 2, 'v': Math.PI / 2, '>': 0, '<': Math.PI }[c];
          context.save();
          context.translate(x + h, y + h);
          context.rotate(angle);
          context.fillStyle = '#00ff00';
          context.beginPath();
          context.moveTo(h * 0.8, 0);
          context.lineTo(-h * 0.6, h * 0.6);
          context.lineTo(-h * 0.6, -h * 0.6);
          context.fill();
          context.restore();
        }
      }
    }
    if (marked) {
      context.strokeStyle = '#ff3030';
      context.lineWidth = 3;
      context.strokeRect(marked.column * tile + 1.5, marked.row * tile + 1.5, tile - 3, tile - 3);
    }
  }

  function drawGrid() {
    var canvas = byId('track-grid');
    var context = canvas.getContext('2d');
    var marked = fault && fault.row >= 0 ? fault : null;
    drawTrack(context, rows, canvas.width, marked);
    var tile = canvas.width / size;
    context.strokeStyle = 'rgba(255, 255, 255, 0.12)';
    context.lineWidth = 1;
    for (var i = 1; i < size; ++i) {
      context.beginPath();
      context.moveTo(i * tile + 0.5, 0); context.lineTo(i * tile + 0.5, canvas.width);
      context.moveTo(0, i * tile + 0.5); context.lineTo(canvas.width, i * tile + 0.5);
      context.stroke();
    }
  }

  // --- the check as you draw

  function refresh() {
    var found = ready ? check(fileText()) : null;
    var headerLines = header() ? 1 : 0;
    fault = found ? { row: found.line ? found.line - headerLines - 1 : -1,
                      column: found.column - 1, words: found.words } : null;
    var status = byId('track-check');
    status.textContent = !ready ? 'The game is loading\u2026' :
        fault ? fault.words : 'Sound: one closed loop through the start.';
    status.className = fault ? 'fault' : 'sound';
    byId('track-drive').disabled = !ready || !!fault;
    byId('track-copy').disabled = !ready || !!fault;
    byId('track-keep').disabled = !ready || !!fault;
    drawGrid();
    if (keeping) store.keepEditorTrack(fileText());
  }

  function put(row, column) {
    var tile = brush;
    if (startMarks[tile]) {
      // One start: the old one becomes its straight.
      rows.forEach(function(line) {
        line.forEach(function(c, i) { if (startMarks[c]) line[i] = startMarks[c]; });
      });
    }
    if (rows[row][column] === tile) return;
    rows[row][column] = tile;
    refresh();
  }

  // --- driving and links

  // Starts a new drive on the editor's track; the address then holds its link, so a reload
  // (or "Drive again") drives it once more.
  function driveEditorTrack() {
    var source = fileText();
    var started = performance.now();
    if (!call('webTrackDrive', source)) return false;
    driveTracks.lastSwitchMilliseconds = performance.now() - started;
    history.replaceState(null, '', '#track=' + text(call('webTrackLink', source)));
    byId('track-link').value = location.href;
    showPanel(false);
    return true;
  }

  function copyLink() {
    var value = text(call('webTrackLink', fileText()));
    if (!value) return;
    var link = location.href.replace(/#.*$/, '') + '#track=' + value;
    var field = byId('track-link');
    field.value = link;
    field.select();
    var said = byId('track-copied');
    var say = function(words) { said.textContent = words; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function() { say('Copied.'); },
                                               function() { say('Copy it from the field.'); });
    } else {
      say('Copy it from the field.');
    }
  }

  // A link's track: on opening the page, driven once the start question is answered (or a
  // notice of what is wrong, and the built-in track); a link pasted over the page's own
  // while driving switches to its track.
  function openLink(atStart) {
    var match = /^#track=(.*)$/.exec(location.hash);
    if (!match) return;
    var answer = text(call('webTrackFromLink', match[1]));
    var body = answer.slice(2);
    if (answer[0] === '1') {
      loadText(body);
      driveEditorTrack();
    } else {
      Module.page.notify('This link\'s track cannot be driven: ' + body + '.' +
                         (atStart ? '\nThe drive takes the built-in track instead.' : ''),
                         'Track link');
    }
  }

  function saveFile() {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([fileText()], { type: 'text/plain' }));
    link.download = (name || 'track').replace(/[^\w.-]+/g, '-') + '.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  }

  function loadFile(file) {
    var reader = new FileReader();
    reader.onload = function() {
      var bytes = new Uint8Array(reader.result);
      var found = check(bytes);
      loadText(new TextDecoder().decode(bytes.subarray(0, largestText)));
      if (found) {
        byId('track-check').textContent = file.name + ': ' + found.words;
        byId('track-check').className = 'fault';
      }
    };
    reader.readAsArrayBuffer(file);
  }

  // --- the chooser

  function builtInTracks() {
    var tracks = [];
    for (var i = 0, count = Module._webBuiltInTrackCount(); i < count; ++i) {
      var answer = Module.UTF8ToString(Module._webBuiltInTrack(i));
      var id = answer.slice(0, answer.indexOf('\n'));
      var file = answer.slice(id.length + 1);
      var lines = file.split('\n');
      var title = /^# name: (.*)$/m.exec(file);
      var about = /^# about: (.*)$/m.exec(file);
      tracks.push({ id: id, file: file, name: title ? title[1] : id, about: about ? about[1] : '',
                    map: lines.filter(function(line) { return line && line[0] !== '#'; }) });
    }
    return tracks;
  }

  // A button that drives the track, with its picture and its name.
  function choiceButton(track) {
    var button = document.createElement('button');
    button.className = 'track-choice';
    var picture = document.createElement('canvas');
    picture.width = picture.height = 80;
    drawTrack(picture.getContext('2d'), track.map, 80, null);
    var label = document.createElement('span');
    label.textContent = track.name;
    button.appendChild(picture);
    button.appendChild(label);
    button.addEventListener('click', function() {
      loadText(track.file);
      driveEditorTrack();
    });
    return button;
  }

  function buildChooser(tracks) {
    var list = byId('track-list');
    tracks.forEach(function(track) {
      var button = choiceButton(track);
      button.dataset.track = track.id;
      button.title = track.about;
      list.appendChild(button);
    });
  }

  // --- the player's own tracks, kept in the browser under their names

  // A line under the editor about what was kept, dropped or replaced, with a button that
  // undoes it where it can be undone.
  function say(words, undoLabel, undo) {
    var line = byId('track-kept');
    line.textContent = words;
    if (!undo) return;
    var button = document.createElement('button');
    button.textContent = undoLabel;
    button.addEventListener('click', function() {
      line.textContent = '';
      undo();
    });
    line.appendChild(button);
  }

  // The kept tracks that can be driven, by name; what cannot is dropped from the store with
  // a line (a damaged entry, or one this page does not know).
  function ownTracks() {
    var stored = store.ownTracks();
    var tracks = [];
    var dropped = stored.damaged ? 1 : 0;
    stored.texts.forEach(function(file) {
      var named = typeof file === 'string' && /^# name: (.+)$/m.exec(file);
      if (!named || check(file) || tracks.some(function(t) { return t.name === named[1]; })) {
        ++dropped;
        return;
      }
      tracks.push({ name: named[1], file: file, map: parseText(file).rows });
    });
    if (dropped) {
      store.keepOwnTracks(tracks.map(function(track) { return track.file; }));
      say(stored.damaged ? 'Your kept tracks could not be read and were dropped.' :
          dropped + (dropped === 1 ? ' kept track' : ' kept tracks') +
          ' could not be read and ' + (dropped === 1 ? 'was' : 'were') + ' dropped.');
    }
    return tracks;
  }

  function keepOwn(files) {
    store.keepOwnTracks(files);
    showOwnTracks();
  }

  function showOwnTracks() {
    var list = byId('track-list');
    [].slice.call(list.querySelectorAll('.track-own')).forEach(function(old) { old.remove(); });
    ownTracks().forEach(function(track) {
      var box = document.createElement('div');
      box.className = 'track-own';
      box.dataset.own = track.name;
      var remove = document.createElement('button');
      remove.className = 'track-delete';
      remove.textContent = 'Delete';
      remove.setAttribute('aria-label', 'Delete ' + track.name);
      remove.addEventListener('click', function() {
        var others = ownTracks().filter(function(t) { return t.name !== track.name; });
        keepOwn(others.map(function(t) { return t.file; }));
        say('Deleted \u201c' + track.name + '\u201d.', 'Undo', function() {
          keepOwn(ownTracks().map(function(t) { return t.file; }).concat([track.file]));
        });
      });
      box.appendChild(choiceButton(track));
      box.appendChild(remove);
      list.appendChild(box);
    });
  }

  // The editor's track among the player's own, under its name (one of the same name is
  // replaced).
  function keepEditorTrack() {
    if (fault) return;
    if (!name) {
      say('Give the track a name to keep it.');
      byId('track-name').focus();
      return;
    }
    var file = fileText();
    var tracks = ownTracks();
    var replaced = tracks.some(function(t) { return t.name === name; });
    keepOwn(tracks.filter(function(t) { return t.name !== name; })
                  .map(function(t) { return t.file; }).concat([file]));
    say((replaced ? 'Replaced \u201c' : 'Kept \u201c') + name + '\u201d in your tracks.');
  }

  // The editor's track is about to be replaced: a track the player drew and kept nowhere
  // else (not one of the built-in or kept tracks, nor an empty grid) can be brought back.
  function offerBack(before) {
    var known = builtIns.concat(ownTracks()).some(function(track) {
      return editorText(track.file) === before;
    });
    if (known || before === textOf('', emptyRows())) return;
    say('The track you were drawing was replaced.', 'Bring it back', function() {
      loadText(before);
    });
  }

  // --- the editor's controls

  function buildEditor() {
    var tools = byId('track-palette');
    palette.forEach(function(entry) {
      var button = document.createElement('button');
      button.textContent = entry.label;
      button.title = entry.title;
      button.dataset.tile = entry.tile;
      button.setAttribute('aria-pressed', String(entry.tile === brush));
      button.addEventListener('click', function() {
        brush = entry.tile;
        [].forEach.call(tools.children, function(other) {
          other.setAttribute('aria-pressed', String(other === button));
        });
      });
      tools.appendChild(button);
    });

    // A click or a touch puts a tile; dragging paints.
    var grid = byId('track-grid');
    var painting = false;
    var paint = function(event) {
      var box = grid.getBoundingClientRect();
      var column = Math.floor((event.clientX - box.left) / box.width * size);
      var row = Math.floor((event.clientY - box.top) / box.height * size);
      if (row >= 0 && row < size && column >= 0 && column < size) put(row, column);
    };
    grid.addEventListener('pointerdown', function(event) {
      painting = true;
      grid.setPointerCapture(event.pointerId);
      paint(event);
      event.preventDefault();
    });
    grid.addEventListener('pointermove', function(event) { if (painting) paint(event); });
    var stop = function() { painting = false; };
    grid.addEventListener('pointerup', stop);
    grid.addEventListener('pointercancel', stop);

    byId('track-name').addEventListener('input', function(event) {
      name = cleanName(event.target.value);
      refresh();
    });
    byId('track-drive').addEventListener('click', driveEditorTrack);
    byId('track-copy').addEventListener('click', copyLink);
    byId('track-save').addEventListener('click', saveFile);
    byId('track-keep').addEventListener('click', keepEditorTrack);
    byId('track-clear').addEventListener('click', function() { loadText(textOf('', emptyRows())); });
    byId('track-load').addEventListener('change', function(event) {
      if (event.target.files[0]) loadFile(event.target.files[0]);
      event.target.value = '';
    });
  }

  // The section under the game: chooser, editor, link; hidden until the game's code runs.
  var markup =
    '<h2>Tracks <button id="tracks-close">Close</button></h2>' +
    '<div id="track-list" class="track-list"></div>' +
    '<div class="track-editor">' +
    '  <canvas id="track-grid" width="384" height="384" aria-label="the track\'s 16 by 16 tiles, north up"></canvas>' +
    '  <div class="track-side">' +
    '    <div id="track-palette" class="track-palette" role="toolbar" aria-label="tiles"></div>' +
    '    <label>Name <input id="track-name" maxlength="60" spellcheck="false"></label>' +
    '    <p id="track-check" role="status"></p>' +
    '    <div class="track-buttons">' +
    '      <button id="track-drive">Drive this track</button>' +
    '      <button id="track-keep">Keep in my tracks</button>' +
    '      <button id="track-copy">Copy link</button>' +
    '      <button id="track-save">Save file</button>' +
    '      <label class="track-file">Load file<input id="track-load" type="file" accept=".txt,text/plain"></label>' +
    '      <button id="track-clear">Clear</button>' +
    '    </div>' +
    '    <input id="track-link" readonly aria-label="the link to this track"><span id="track-copied"></span>' +
    '    <p id="track-kept" role="status"></p>' +
    '    <p id="track-storage" role="status"></p>' +
    '  </div>' +
    '</div>';
  // Opens or closes the panel; while it is open no touch control holds a key.
  function showPanel(open) {
    var section = byId('tracks');
    if (!section || section.classList.contains('open') === open) return;
    if (open && Module.page.release) Module.page.release();
    section.classList.toggle('open', open);
  }

  var built = false;
  function build() {
    if (built) return;
    built = true;
    var section = document.createElement('section');
    section.id = 'tracks';
    section.hidden = true;
    section.innerHTML = markup;
    // Below the game's own part of the page, which keeps its layout.
    var main = document.querySelector('main');
    document.body.insertBefore(section, main ? main.nextSibling : null);
    buildEditor();
    refresh();
  }
  document.addEventListener('DOMContentLoaded', build);
  // Keys typed into the name are the field's, not the game's: kept from the game's listener,
  // which comes later on the same window.
  ['keydown', 'keyup'].forEach(function(type) {
    window.addEventListener(type, function(event) {
      if (event.target && event.target.id === 'track-name') event.stopImmediatePropagation();
    }, true);
  });

  return {
    // Called by the page once the game's code runs, before the start question.
    ready: function() {
      build();
      ready = true;
      var tracks = builtIns = builtInTracks();
      buildChooser(tracks);
      showOwnTracks();
      store.onOwnChanged(showOwnTracks);
      store.onProblem(function(words) { byId('track-storage').textContent = words; });
      byId('tracks').hidden = false;
      var button = document.createElement('button');
      button.id = 'tracks-button';
      button.textContent = 'Tracks';
      button.addEventListener('click', function() { showPanel(true); });
      var toolbar = byId('toolbar');
      if (toolbar) toolbar.appendChild(button);
      byId('tracks-close').addEventListener('click', function() { showPanel(false); });
      window.addEventListener('hashchange', function() { openLink(false); });
      // The editor's track as the player left it, whether or not it can be driven yet; what
      // is not an editor's track (damaged, or from elsewhere) is dropped.
      var kept = store.editorTrack();
      var editorFile = /^(# name: [^\u0000-\u001f\u007f]+\n)?([-|rlRL^v<>.]{16}\n){16}$/;
      if (kept !== null && !(kept.length <= largestText && editorFile.test(kept))) {
        store.dropEditorTrack();
        say('The track kept from your last visit could not be read and was dropped.');
        kept = null;
      }
      if (kept !== null) {
        loadText(kept, true);
      } else if (tracks.length) {
        loadText(tracks[0].file, true);  // the track the drive takes without a link
      }
      keeping = true;
      if (/^#track=/.test(location.hash)) openLink(true);
      refresh();
    },
    // The editor's track as a file, as "Save file" writes it.
    fileText: function() { return fileText(); },
    lastSwitchMilliseconds: null
  };
})();
