/*
 * Scales a picture to a destination rectangle as if it were first enlarged by a whole factor and
 * then sampled linearly, so that only output pixels on the border of two source pixels are
 * blended. configure works out, for each output column and row, which source pixels it reads and
 * with what weight; draw then only follows these tables. So configure must run before draw, and
 * again whenever the picture's size or the destination changes. draw limits its work to the output
 * that a source rectangle touches and reports that area to the caller.
 */
#include "host/sdl/scaler.h"

#include <algorithm>
#include <cmath>

namespace sdlhost {

namespace {

// Blends two pixels, weight being b's share in 256ths. Red and blue are computed in one
// multiplication, as the empty byte between them takes the carry; keep and take add up to 256, so
// the sum fits 32 bits. Black and FFFFFFh at weight 128 give 7F7F7Fh. The weight must not exceed
// 256, or keep would wrap around.
inline uint32_t mix(uint32_t a, uint32_t b, int weight) {
    if (weight == 0) return a;
    uint32_t keep = uint32_t(256 - weight), take = uint32_t(weight);
    uint32_t red_blue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * take) >> 8) & 0xFF00FF;
    uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * take) >> 8) & 0x00FF00;
    return red_blue | green;
}

} // namespace

// Maps each output pixel back to one or two source pixels. With source 2, factor 3 and destination
// 5, the enlarged width is 6: output pixel 1 falls at 1.3, between two copies of source 0, and is
// pure; pixel 2 falls at 2.5, between copies of 0 and 1, and gets weight 128.
std::vector<Scaler::Tap> Scaler::taps(int source, int destination) {
    std::vector<Tap> result(size_t(std::max(destination, 0)));
    int factor = integer_factor(source, destination);
    int enlarged = source * factor;
    for (int u = 0; u < destination; u++) {
        // The centre of output pixel u, in pixels of the enlarged picture.
        double p = (u + 0.5) * enlarged / destination - 0.5;
        // The first and last centres can fall outside the enlarged picture when the destination is
        // larger than it; the clamp keeps both neighbours inside.
        p = std::clamp(p, 0.0, double(enlarged - 1));
        int low = int(std::floor(p));
        int high = std::min(low + 1, enlarged - 1);
        Tap tap{low / factor, high / factor, 0};
        if (tap.first != tap.second) tap.weight = int(std::lround((p - low) * 256));
        // A distance such as 0.999 rounds to 256, which is wholly the second pixel. Turning it
        // into a pure tap keeps weights within 0 to 255 and lets draw take weight 0 as "one source
        // only".
        if (tap.weight == 256) tap = {tap.second, tap.second, 0};
        // The second pixel has no share now, so a change in it must not cause a redraw.
        if (tap.weight == 0) tap.second = tap.first;
        result[size_t(u)] = tap;
    }
    return result;
}

void Scaler::configure(int source_width, int source_height, Rect destination) {
    // Called with the same sizes, this costs nothing, as the tables depend on them alone.
    if (source_width == source_width_ && source_height == source_height_ &&
        destination == destination_) {
        return;
    }
    source_width_ = source_width;
    source_height_ = source_height;
    destination_ = destination;
    columns_ = taps(source_width, destination.width);
    rows_ = taps(source_height, destination.height);
    columns_pure_ = true;
    column_sources_.clear();
    for (const Tap& tap : columns_) {
        // One blended column is enough to send draw down its slower path.
        columns_pure_ = columns_pure_ && tap.weight == 0;
        column_sources_.push_back(tap.first);
    }
}

// The output pixels [first, last] that read any source pixel in [from, to); the taps
// rise with the output pixel.
void Scaler::span(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
    // Both searches need first and second never to fall along the table. For second values 0, 0,
    // 1, 1, 1 and source pixel 1 alone, this finds output pixel 2.
    auto begin = std::partition_point(taps.begin(), taps.end(),
                                      [&](const Tap& t) { return t.second < from; });
    auto end = std::partition_point(begin, taps.end(), [&](const Tap& t) { return t.first < to; });
    first = int(begin - taps.begin());
    // When no output pixel reads the range, last comes out as first - 1, which draw tests for.
    last = int(end - taps.begin()) - 1;
}

// The pitch counts pixels, not bytes. The changed map has one byte for each picture pixel, in the
// same layout; a null map draws everything in the area.
Rect Scaler::draw(const uint32_t* picture, Rect source, uint32_t* output, int pitch,
                  const uint8_t* changed) const {
    int first_column, last_column, first_row, last_row;
    span(columns_, source.x, source.x + source.width, first_column, last_column);
    span(rows_, source.y, source.y + source.height, first_row, last_row);
    if (last_column < first_column || last_row < first_row) return {0, 0, 0, 0};
    for (int v = first_row; v <= last_row; v++) {
        const Tap& row = rows_[size_t(v)];
        size_t upper_at = size_t(row.first) * size_t(source_width_);
        size_t lower_at = size_t(row.second) * size_t(source_width_);
        const uint32_t* upper = picture + upper_at;
        const uint32_t* lower = picture + lower_at;
        // An output pixel whose source pixels all stayed is left as it is.
        auto stays = [&](int first, int second) {
            return changed && !changed[upper_at + size_t(first)] &&
                   !changed[upper_at + size_t(second)] && !changed[lower_at + size_t(first)] &&
                   !changed[lower_at + size_t(second)];
        };
        // Taken before v skips the repeated rows, so it points at the first row of the group.
        uint32_t* out = output + size_t(destination_.y + v) * size_t(pitch) + destination_.x;
        // The enlarged picture repeats a row: so does the output, each pixel found once
        // and stored in all of them.
        int repeats = 1;
        while (row.weight == 0 && v + repeats <= last_row &&
               rows_[size_t(v + repeats)].weight == 0 &&
               rows_[size_t(v + repeats)].first == row.first) {
            repeats++;
        }
        // The loop's own step adds the last one: a group of 3 from row 0 leaves v at 2, and the
        // next pass starts at 3.
        v += repeats - 1;
        if (columns_pure_) {
            // Whole columns: each output pixel reads one source column.
            const int* source_column = &column_sources_[size_t(first_column)];
            for (int u = first_column; u <= last_column; u++, source_column++) {
                int c = *source_column;
                if (stays(c, c)) continue;
                uint32_t pixel = row.weight == 0 ? upper[c] : mix(upper[c], lower[c], row.weight);
                for (int r = 0; r < repeats; r++)
                    out[size_t(r) * size_t(pitch) + size_t(u)] = pixel;
            }
            continue;
        }
        const Tap* column = &columns_[size_t(first_column)];
        for (int u = first_column; u <= last_column; u++, column++) {
            if (stays(column->first, column->second)) continue;
            uint32_t pixel = mix(upper[column->first], upper[column->second], column->weight);
            // A pure row has the same source row above and below, so one blend across is enough.
            if (row.weight != 0) {
                uint32_t bottom = mix(lower[column->first], lower[column->second], column->weight);
                pixel = mix(pixel, bottom, row.weight);
            }
            for (int r = 0; r < repeats; r++) out[size_t(r) * size_t(pitch) + size_t(u)] = pixel;
        }
    }
    // Ends are inclusive, hence the + 1. The area also covers pixels that were left as they were.
    return {destination_.x + first_column, destination_.y + first_row,
            last_column - first_column + 1, last_row - first_row + 1};
}

} // namespace sdlhost
