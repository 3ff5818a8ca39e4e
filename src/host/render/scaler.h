// The picture on its way to the window: enlarged pixel by pixel to the first integer
// multiple at or past the window's size, then smoothly down to it. Pixels stay square
// and crisp; only their edges are shared between neighbours. A part of the picture can
// be redrawn alone, so a frame in which a few figures move costs a few small rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "host/render/picture_rect.h"

namespace render {

class Scaler {
  public:
    // Maps a picture of the source size onto the destination rectangle.
    void configure(int source_width, int source_height, Rect destination);
    int source_width() const { return source_width_; }
    int source_height() const { return source_height_; }
    Rect destination() const { return destination_; }

    // Draws every output pixel that reads the source rectangle (x, y, width, height) of
    // the picture, smoothing across its edges included, into the output, `pitch` pixels
    // to a row, whose origin is the window's; returns the part of the output it covers.
    Rect draw(const uint32_t* picture, Rect source, uint32_t* output, int pitch) const;

  private:
    struct Tap {
        int first, second; // source pixels
        int weight;        // of the second, 0 to 256
    };
    // The taps of one direction, and for each source pixel s the first output pixel
    // that reads s or a later one, and the first that reads only later ones.
    struct Axis {
        std::vector<Tap> taps;
        std::vector<int> reaching, past;
        void build(int source, int destination);
        // The output pixels [first, last] that read any source pixel in [from, to).
        void span(int from, int to, int& first, int& last) const;
    };

    int source_width_ = 0, source_height_ = 0;
    Rect destination_{0, 0, 0, 0};
    Axis columns_, rows_;
    bool columns_pure_ = false;          // no output column mixes two source columns
    int column_factor_ = 1;              // with whole columns, output columns a source one
    mutable std::vector<uint32_t> line_; // a row of source pixels blended with the next
};

} // namespace render
