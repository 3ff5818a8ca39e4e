/*
 * Scales a picture into its rectangle through tables worked out beforehand, one for columns and
 * one for rows, in which each output pixel has the one or two source pixels it reads and their
 * weight. configure builds the tables and must come before draw, which looks up the output pixels
 * a source rectangle touches and fills them row by row, first blending down and then across. Rows
 * that would come out the same are copied. Drawing uses a row buffer kept in the object, so one
 * scaler cannot draw on two threads at once.
 */
#include "host/render/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

// A blend of two pixels, `weight` of 256 from the second; the same on four at a time.
template <typename Pixel> inline Pixel blend(Pixel a, Pixel b, uint32_t weight) {
    // Red and blue share one multiplication: the weights add up to 256, so a channel's sum is at
    // most 255 * 256 = FF00h and cannot spill into the next. Results round down, 0 and 255 at
    // weight 128 giving 127, and the top byte comes out zero.
    uint32_t keep = 256 - weight;
    Pixel red_blue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    Pixel green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
    return red_blue | green;
}

inline uint32_t mix(uint32_t a, uint32_t b, int weight) {
    return weight == 0 ? a : blend(a, b, uint32_t(weight));
}

// Four pixels at a time through the vector unit, the rest one by one.
using Pixels4 = uint32_t __attribute__((vector_size(16)));

inline Pixels4 load4(const uint32_t* from) {
    Pixels4 v;
    // Copying through memcpy lets a group of four start at any pixel, not only at a 16-byte
    // boundary.
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void store4(uint32_t* to, Pixels4 v) {
    std::memcpy(to, &v, sizeof v);
}

// Two rows of `count` pixels blended into a third.
void blend_rows(const uint32_t* upper, const uint32_t* lower, int count, uint32_t weight,
                uint32_t* to) {
    int i = 0;
    for (; i + 4 <= count; i += 4)
        store4(to + i, blend(load4(upper + i), load4(lower + i), weight));
    for (; i < count; i++) to[i] = blend(upper[i], lower[i], weight);
}

// `count` pixels, each stored `factor` times over.
void widen(const uint32_t* from, int count, int factor, uint32_t* to) {
    int i = 0;
    switch (factor) {
    case 1: std::memcpy(to, from, size_t(count) * sizeof(uint32_t)); return;
    case 2:
        for (; i + 4 <= count; i += 4, to += 8) {
            Pixels4 v = load4(from + i);
            store4(to, __builtin_shufflevector(v, v, 0, 0, 1, 1));
            store4(to + 4, __builtin_shufflevector(v, v, 2, 2, 3, 3));
        }
        break;
    case 3:
        for (; i + 4 <= count; i += 4, to += 12) {
            Pixels4 v = load4(from + i);
            // Pixels a b c d become aaab bbcc cddd, three full vectors with no gap.
            store4(to, __builtin_shufflevector(v, v, 0, 0, 0, 1));
            store4(to + 4, __builtin_shufflevector(v, v, 1, 1, 2, 2));
            store4(to + 8, __builtin_shufflevector(v, v, 2, 3, 3, 3));
        }
        break;
    case 4:
        for (; i < count; i++, to += 4) store4(to, Pixels4{from[i], from[i], from[i], from[i]});
        return;
    default: break;
    }
    // Takes the up to three pixels left over by the vector loops, and the whole row for factors
    // above 4.
    for (; i < count; i++, to += factor) std::fill_n(to, factor, from[i]);
}

} // namespace

// For 320 to 800 the factor is 3 and the enlarged width 960. Output pixel 0 falls at 0.1, between
// enlarged pixels 0 and 1, both from source 0, so it needs no blend. Output pixel 2 falls at 2.5,
// between enlarged pixels 2 and 3, and takes sources 0 and 1 at weight 128.
void Scaler::Axis::build(int source, int destination) {
    taps.assign(size_t(std::max(destination, 0)), {0, 0, 0});
    int factor = integer_factor(source, destination);
    int enlarged = source * factor;
    for (int u = 0; u < destination; u++) {
        // The centre of output pixel u, in pixels of the enlarged picture.
        double p = (u + 0.5) * enlarged / destination - 0.5;
        // Matters when the factor has hit its limit of 16 and the enlarged picture is still
        // smaller than the destination: the outermost centres would then fall outside it.
        p = std::clamp(p, 0.0, double(enlarged - 1));
        int low = int(std::floor(p));
        int high = std::min(low + 1, enlarged - 1);
        Tap tap{low / factor, high / factor, 0};
        if (tap.first != tap.second) tap.weight = int(std::lround((p - low) * 256));
        // A weight rounded up to 256 means the second pixel alone. Folding both extremes into
        // weight 0 on a single pixel lets draw take its shortcuts and keeps span from counting a
        // pixel that adds nothing.
        if (tap.weight == 256) tap = {tap.second, tap.second, 0};
        if (tap.weight == 0) tap.second = tap.first;
        taps[size_t(u)] = tap;
    }
    // The taps rise with the output pixel.
    reaching.assign(size_t(std::max(source, 0)) + 1, 0);
    // The extra entry at `source` answers for a range that ends at the picture's edge. In the 320
    // to 800 case, reaching[1] is 2 and past[1] is 3, since output pixel 2 reads both source 0 and
    // source 1.
    past.assign(size_t(std::max(source, 0)) + 1, 0);
    for (int at = 0; at <= source; at++) {
        reaching[size_t(at)] =
            int(std::partition_point(taps.begin(), taps.end(),
                                     [&](const Tap& t) { return t.second < at; }) -
                taps.begin());
        past[size_t(at)] = int(std::partition_point(taps.begin(), taps.end(),
                                                    [&](const Tap& t) { return t.first < at; }) -
                               taps.begin());
    }
}

void Scaler::configure(int source_width, int source_height, Rect destination) {
    // Same sizes and place: the tables still hold, so calling this before every frame costs
    // little.
    if (source_width == source_width_ && source_height == source_height_ &&
        destination == destination_) {
        return;
    }
    source_width_ = source_width;
    source_height_ = source_height;
    destination_ = destination;
    columns_.build(source_width, destination.width);
    rows_.build(source_height, destination.height);
    // Whole columns come only from an enlargement that is the whole way.
    column_factor_ = std::max(destination.width / std::max(source_width, 1), 1);
    // 320 to 640 passes with factor 2; 320 to 800 fails, as 2 * 320 falls short. The weights are
    // checked too, because the factor here has no limit of 16 while the one behind the taps does.
    columns_pure_ = column_factor_ * source_width == destination.width &&
                    std::all_of(columns_.taps.begin(), columns_.taps.end(),
                                [](const Tap& tap) { return tap.weight == 0; });
    line_.assign(size_t(std::max(source_width, 0)), 0);
}

// Ends outside the picture are cut to it. When shrinking skips the source pixels asked for, last
// comes out below first, which draw takes as nothing to do.
void Scaler::Axis::span(int from, int to, int& first, int& last) const {
    int end = int(reaching.size()) - 1;
    first = reaching[size_t(std::clamp(from, 0, end))];
    last = past[size_t(std::clamp(to, 0, end))] - 1;
}

Rect Scaler::draw(const uint32_t* picture, Rect source, uint32_t* output, int pitch) const {
    int first_column, last_column, first_row, last_row;
    columns_.span(source.x, source.x + source.width, first_column, last_column);
    rows_.span(source.y, source.y + source.height, first_row, last_row);
    if (last_column < first_column || last_row < first_row) return {0, 0, 0, 0};
    // The source columns the output columns read.
    int first_source = columns_.taps[size_t(first_column)].first;
    // The taps rise, so the first column's first pixel and the last column's second bound
    // everything read; only that stretch is blended below.
    int count = columns_.taps[size_t(last_column)].second - first_source + 1;
    size_t width = size_t(last_column - first_column + 1);
    for (int v = first_row; v <= last_row; v++) {
        const Tap& row = rows_.taps[size_t(v)];
        const uint32_t* upper = picture + size_t(row.first) * size_t(source_width_);
        const uint32_t* lower = picture + size_t(row.second) * size_t(source_width_);
        uint32_t* out = output + size_t(destination_.y + v) * size_t(pitch) + destination_.x;
        // First down: the row of the enlarged picture, blended with the next where the
        // output row falls between two.
        const uint32_t* line = upper;
        if (row.weight != 0) {
            blend_rows(upper + first_source, lower + first_source, count, uint32_t(row.weight),
                       line_.data() + first_source);
            line = line_.data();
        }
        // Then across: whole columns repeat each pixel, others blend neighbours.
        if (columns_pure_) {
            // With whole columns the span starts at the first copy of first_source, so the
            // repeated pixels land exactly on the output columns.
            widen(line + first_source, count, column_factor_, out + first_column);
        } else {
            const Tap* column = &columns_.taps[size_t(first_column)];
            for (int u = first_column; u <= last_column; u++, column++)
                out[u] = mix(line[column->first], line[column->second], column->weight);
        }
        // The enlarged picture repeats a row: so does the output.
        while (row.weight == 0 && v + 1 <= last_row && rows_.taps[size_t(v + 1)].weight == 0 &&
               rows_.taps[size_t(v + 1)].first == row.first) {
            v++;
            out += pitch;
            std::memcpy(out + first_column, out - pitch + first_column, width * sizeof(uint32_t));
        }
    }
    return {destination_.x + first_column, destination_.y + first_row,
            last_column - first_column + 1, last_row - first_row + 1};
}

} // namespace render
