// The engine's sound on the browser's audio thread: the synthesiser (sound.wasm, handed over
// as bytes) renders each quantum towards the latest targets the game set from its tick. The
// targets are the node's parameters, one value a quantum: small whole numbers, which the
// parameters' single precision holds exactly.
'use strict';

const targetNames = ['pitch', 'loudness', 'knockSerial', 'knockLevel', 'audible'];

class DriveEngine extends AudioWorkletProcessor {
  static get parameterDescriptors() {
    return targetNames.map((name) => ({ name, defaultValue: 0, automationRate: 'k-rate' }));
  }

  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.wasm);
    this.synth = new WebAssembly.Instance(module, {}).exports;
    if (this.synth._initialize) this.synth._initialize();
  }

  process(inputs, outputs, parameters) {
    const channels = outputs[0];
    const count = channels[0].length;
    const at = this.synth.soundRender(parameters.pitch[0], parameters.loudness[0],
                                      parameters.knockSerial[0], parameters.knockLevel[0],
                                      parameters.audible[0], count);
    const samples = new Int16Array(this.synth.memory.buffer, at, count);
    const first = channels[0];
    for (let i = 0; i < count; ++i) first[i] = samples[i] / 32768;
    for (let c = 1; c < channels.length; ++c) channels[c].set(first);
    return true;
  }
}

registerProcessor('drive-engine', DriveEngine);
