// The engine's sound on the browser's audio thread: the synthesiser (sound.wasm, handed over
// as bytes) renders each quantum towards the latest targets the game posted from its tick.
'use strict';

class DriveEngine extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.wasm);
    this.synth = new WebAssembly.Instance(module, {}).exports;
    if (this.synth._initialize) this.synth._initialize();
    this.targets = [0, 0, 0, 0, 0];
    this.port.onmessage = (event) => { this.targets = event.data; };
  }

  process(inputs, outputs) {
    const channels = outputs[0];
    const count = channels[0].length;
    const t = this.targets;
    const at = this.synth.soundRender(t[0], t[1], t[2], t[3], t[4], count);
    const samples = new Int16Array(this.synth.memory.buffer, at, count);
    const first = channels[0];
    for (let i = 0; i < count; ++i) first[i] = samples[i] / 32768;
    for (let c = 1; c < channels.length; ++c) channels[c].set(first);
    return true;
  }
}

registerProcessor('drive-engine', DriveEngine);
