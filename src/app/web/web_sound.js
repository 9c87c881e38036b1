// The game's sound targets, handed to the page from each tick (sound_page.js passes them on
// to its AudioWorklet).
mergeInto(LibraryManager.library, {
    webPageSoundTargets: function(pitch, loudness, knockSerial, knockLevel, audible, muted) {
        if (Module.sound)
            Module.sound.targets(pitch, loudness, knockSerial, knockLevel, audible, muted);
    }
});
