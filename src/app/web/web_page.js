// The page services the web platform calls from C++. The page itself (index.html) draws the
// dialogs and panels through Module.page; these functions only cross the language boundary.
mergeInto(LibraryManager.library, {
  // A yes/no question; the answer (IDYES 6 or IDNO 7) comes back through
  // webDialogAnswered(question, answer), called from the button's click.
  webPageAsk: function(question, text, title) {
    Module.page.ask(UTF8ToString(text), UTF8ToString(title), function(yes) {
      Module['_webDialogAnswered'](question, yes ? 6 : 7);
    });
  },

  webPageNotify: function(text, title) {
    Module.page.notify(UTF8ToString(text), UTF8ToString(title));
  },

  // Asks for the canvas (with the touch controls, the whole page: Module.page says which) to
  // fill the screen; must run inside the click that answered Yes. The outcome comes back
  // through webFullscreenSettled(granted).
  webPageRequestFullscreen: function() {
    var settle = function(granted) {
      if (granted && Module.page.fullscreenEntered) Module.page.fullscreenEntered();
      Module['_webFullscreenSettled'](granted ? 1 : 0);
    };
    var canvas = Module.canvas;
    var target = Module.page.fullscreenTarget ? Module.page.fullscreenTarget() : canvas;
    canvas.hidden = false;
    try {
      if (!document.fullscreenEnabled || !target.requestFullscreen) {
        setTimeout(function() { settle(false); }, 0);
        return;
      }
      target.requestFullscreen({navigationUI: 'hide'}).then(
          function() { settle(document.fullscreenElement === target); },
          function() { settle(false); });
    } catch (e) {
      setTimeout(function() { settle(false); }, 0);
    }
  },

  webPageInFullscreen: function() {
    var target = Module.page.fullscreenTarget ? Module.page.fullscreenTarget() : Module.canvas;
    return document.fullscreenElement === target ? 1 : 0;
  },

  webPageExitFullscreen: function() {
    if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function() {});
    }
  },

  webPageShowCursor: function(show) {
    Module.canvas.style.cursor = show ? '' : 'none';
  },

  webPageShowCanvas: function(show) {
    Module.canvas.hidden = !show;
  },

  // A WebGL 2 context on the canvas, made current, for the program's GL layer (app/web/gl),
  // which draws through whichever context is current. The page may have made the context
  // already, to see that the browser has WebGL 2 (with the same attributes, from
  // Module.contextAttributes): the canvas then hands over that one. Returns its handle, 0 on
  // failure.
  webPageCreateContext__deps: ['$Browser', '$GL'],
  webPageCreateContext: function(depthBits) {
    var attributes = Object.assign({}, Module.contextAttributes || {},
                                   { majorVersion: 2, minorVersion: 0, depth: depthBits > 0,
                                     stencil: false });
    var context = Browser.createContext(Module.canvas, true, true, attributes);
    return context && GL.currentContext ? GL.currentContext.handle : 0;
  },

  webPageDriveEnded: function(exitCode) {
    Module.page.ended(exitCode);
  },

  // Hands each frame's time (milliseconds) to whoever watches the page's pace.
  webPageFrameDrawn: function(milliseconds) {
    if (Module.onFrame) Module.onFrame(milliseconds);
  }
});
