/*
 * Forwards the sound device's calls to functions that the page must have put on Module.
 */
#include "host/web/sound.h"

#include <emscripten.h>

namespace webhost {

namespace {

EM_JS(double, worklet_queued, (), { return Module.soundQueued(); });

// HEAPF32 is indexed in floats, so byte address 4096 becomes 1024; subarray copies nothing, so the
// page sees live wasm memory.
EM_JS(void, play_samples, (const float* samples, size_t count),
      { Module.playSamples(HEAPF32.subarray(samples >> 2, (samples >> 2) + count)); });

EM_JS(void, sound_steered, (double ratio, double queued), { Module.soundSteered(ratio, queued); });

} // namespace

double Sound::queued_samples() {
    return worklet_queued();
}

void Sound::send(const float* samples, size_t count) {
    play_samples(samples, count);
}

void Sound::steered(const audio::Steering& steering) {
    sound_steered(steering.ratio, steering.queued);
}

} // namespace webhost
