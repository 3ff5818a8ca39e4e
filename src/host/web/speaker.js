// The sound worklet: plays the samples the game's synthesiser sends, in order, each one
// once. When none are left it plays silence and counts the gap; it tells the page how
// many samples it has played, so the page knows what is still queued, and how loud the
// loudest was.
'use strict';

class Speaker extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = []; // Float32Arrays, oldest first
    this.offset = 0;  // into the oldest
    this.played = 0;
    this.underruns = 0;
    this.peak = 0;
    this.lastReport = 0;
    this.port.onmessage = (event) => this.blocks.push(event.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0;
    while (filled < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const count = Math.min(out.length - filled, block.length - this.offset);
      out.set(block.subarray(this.offset, this.offset + count), filled);
      for (let i = filled; i < filled + count; i++) this.peak = Math.max(this.peak, Math.abs(out[i]));
      filled += count;
      this.offset += count;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    if (filled < out.length) {
      out.fill(0, filled);
      if (this.played > 0) this.underruns += out.length - filled;
    }
    this.played += filled;
    // About every 50 ms: the page reckons what was played since by the context's clock.
    if (currentFrame - this.lastReport >= 2400) {
      this.lastReport = currentFrame;
      this.port.postMessage({ played: this.played, frame: currentFrame + out.length,
        underruns: this.underruns, peak: this.peak });
    }
    return true;
  }
}

registerProcessor('speaker', Speaker);
