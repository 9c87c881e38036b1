// The page's life on a phone. The browser may take the game's WebGL context away (short of
// memory, a GPU reset, a long while in the background) and give it back later: the game
// pauses itself meanwhile and sets its drawing up again when it is back (web_activation.cpp);
// here the page asks for it back and, when it has not come back within 5 seconds of the page
// showing, says so with a button to reload. And whatever may keep the page from hearing a key
// or a finger come up (the focus gone, the page frozen or put away in the back-forward cache)
// lets go of everything held.
'use strict';
(function() {
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  if (!canvas || !stage) return;
  var patience = 5000;
  var lost = false;
  var timer = null;

  var notice = document.createElement('div');
  notice.id = 'context-lost';
  notice.className = 'panel';
  notice.setAttribute('role', 'alertdialog');
  notice.setAttribute('aria-labelledby', 'context-lost-title');
  notice.hidden = true;
  var title = document.createElement('h2');
  title.id = 'context-lost-title';
  title.textContent = 'The picture has stopped';
  var text = document.createElement('p');
  text.textContent = 'The browser took the game\u2019s graphics away and has not given them ' +
                     'back. Reload the page to drive again.';
  var buttons = document.createElement('div');
  buttons.className = 'buttons';
  var reload = document.createElement('button');
  reload.id = 'context-reload';
  reload.textContent = 'Reload';
  reload.addEventListener('click', function() { location.reload(); });
  buttons.appendChild(reload);
  notice.append(title, text, buttons);
  stage.appendChild(notice);

  function show() {
    timer = null;
    notice.hidden = false;
    reload.focus();
  }

  // The wait counts while the page shows: a phone may keep a background page's context away
  // until the page is looked at again.
  function wait() {
    clearTimeout(timer);
    timer = lost && !document.hidden && notice.hidden ? setTimeout(show, patience) : null;
  }

  canvas.addEventListener('webglcontextlost', function(event) {
    event.preventDefault();  // or the browser never gives it back
    lost = true;
    wait();
  });
  canvas.addEventListener('webglcontextrestored', function() {
    lost = false;
    wait();
    notice.hidden = true;
  });
  document.addEventListener('visibilitychange', wait);

  function letGo() {
    if (Module.page && Module.page.release) Module.page.release();
    if (Module.calledRun && Module._webReleaseKeys) Module._webReleaseKeys();
  }
  window.addEventListener('blur', letGo);
  window.addEventListener('pagehide', letGo);
  document.addEventListener('freeze', letGo);
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) letGo();
  });
})();
