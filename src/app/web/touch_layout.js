// Runs before the page is laid out: a phone or a tablet (a coarse pointer first) lays out for
// touch from the start; a desktop does once a touch is seen (touch_controls.js).
'use strict';
if (window.matchMedia && matchMedia('(pointer: coarse)').matches) {
  document.documentElement.classList.add('touch');
}
