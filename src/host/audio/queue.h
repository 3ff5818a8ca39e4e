// The speaker on a sound device that plays what it is sent, the same for every real-time
// host. Everything happens on the program's thread: tone changes are stamped in PIT clocks,
// rendered up to the present virtual time and sent to the device. The rate control keeps
// what the device has queued at its target by resampling the stream, and asks the pacing of
// virtual time for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/audio/rate.h"
#include "host/audio/stream.h"
#include "pc/pit.h"

namespace audio {

// What the rate control saw at one look, for a host's figures.
struct Steering {
    double seconds;  // of wall time since the first look
    double queued;   // samples the device still had
    double level;    // the queue smoothed, in samples
    double ratio;    // at which the stream is pulled
    double speed;    // of virtual time against the wall clock
    bool dry;        // the device had run dry and silence filled it again
    uint64_t pulled; // samples pulled from the stream so far
};

// A host's sound device: a sound card's queue, a page's audio worklet.
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // The samples the device still has to play; below 0 while it cannot play yet (a page
    // before its first click).
    virtual double queued_samples() = 0;
    // Samples between -1 and 1, played after those already sent.
    virtual void send(const float* samples, size_t count) = 0;
    virtual void steered(const Steering&) {}
    // Drops what is queued and not played yet and says how many samples that was; none for
    // a device that cannot.
    virtual std::optional<size_t> clear() { return std::nullopt; }
};

class SoundQueue {
  public:
    // What stays queued ahead of a device when virtual and wall time are level. No device
    // means silence.
    SoundQueue(SoundDevice* device, double queue_milliseconds);

    void tone(const pc::SpeakerEvent& event);
    // Renders everything up to this clock and sends it. The stream starts here once the
    // device can play, with the tone that sounds then.
    void update(uint64_t clock);
    // With virtual and wall time level, `seconds` after the last time: looks at what is
    // queued and steers the rate by it. After a stall that let the device run dry, silence
    // fills the queue up again, and the sound goes on from where it stopped.
    void settle(double seconds);
    // How fast virtual time should run against the wall clock for the device.
    double speed() const { return running_ ? control_.speed() : 1; }
    // What has sounded up to this clock goes out, then the filters' ring.
    void play_out(uint64_t clock);

    // The loudness, 0 to 1, reached by a short ramp so that a change never clicks.
    void set_volume(double volume);
    double volume() const { return volume_; }

    // The program stands still: on a device that can drop its queue, what is queued and not
    // played yet is sent again fading out, and nothing more goes out until the thaw, which
    // fades the sound in again from the same moment of the stream.
    void freeze();
    void thaw();

  private:
    void send(size_t samples, bool silence);
    void keep(const float* samples, size_t count);

    SoundDevice* device_;
    bool running_ = false;
    uint64_t last_clock_ = 0;
    pc::SpeakerEvent last_{0, 0}; // what sounds now, for a stream that starts late
    SpeakerStream stream_;
    RateControl control_;
    std::vector<float> samples_;
    double seconds_ = 0;
    double volume_ = 1;
    double gain_ = 1; // applied to the next sample, ramping towards volume_
    bool frozen_ = false;
    bool cleared_ = false;      // the device dropped its queue at the freeze
    std::vector<float> recent_; // the newest samples sent, a ring, for a fade on freezing
    size_t recent_end_ = 0;     // where the next sample sent goes in the ring
};

} // namespace audio
