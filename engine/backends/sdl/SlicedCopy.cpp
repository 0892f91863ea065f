#include "engine/backends/sdl/SlicedCopy.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr int kRun = 128;   // pixels of straight edge repeated at a time
constexpr int kLeast = 32;  // fewer pixels cut are not worth the extra pieces

// A stretch of the texture (`from`, `length`) copied to `to`; `middle` marks the repeats.
struct Span {
    int from = 0, length = 0, to = 0;
    bool middle = false;
};

// The pieces of one axis, in order: the start, the repeats of the run, the end.
std::vector<Span> Spans(int length, int origin, SliceAxis axis) {
    if (axis.cut <= 0) return {{0, length, origin, false}};
    std::vector<Span> spans{{0, axis.at, origin, false}};
    const int middle = axis.run + axis.cut;
    for (int done = 0; done < middle; done += axis.run)
        spans.push_back({axis.at, std::min(axis.run, middle - done), origin + axis.at + done, true});
    const int end = axis.at + axis.run;
    spans.push_back({end, length - end, origin + end + axis.cut, false});
    return spans;
}

// Clips `span` to [low, high), moving its source along.
bool Clip(Span& s, int low, int high) {
    const int start = std::max(s.to, low), end = std::min(s.to + s.length, high);
    if (end <= start) return false;
    s.from += start - s.to;
    s.length = end - start;
    s.to = start;
    return true;
}
}  // namespace

SliceAxis PlanSlice(float size, float start, float ends) {
    if (!(size > 0) || !(ends >= 0) || !std::isfinite(start) || !(size < 1e6f)) return {};
    // One pixel clear of where the ends meet the straight edge, on either side of the run.
    const int at = static_cast<int>(std::ceil(start + ends)) + 1;
    const float copy = static_cast<float>(at + kRun + 1) + ends - start;
    const float cut = std::floor(size - copy);
    if (!(cut >= kLeast)) return {};
    return {static_cast<int>(cut), at, kRun};
}

void DrawSliced(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, SDL_Point origin, SliceAxis x,
                SliceAxis y, SDL_Color centre, const SDL_Rect& bounds) {
    const bool filled = x.cut > 0 && y.cut > 0 && centre.a == 255;
    if (filled) {
        // An opaque inside replaces what is under it: a fill without blending.
        const SDL_Rect inside{origin.x + x.at, origin.y + y.at, x.run + x.cut, y.run + y.cut};
        SDL_Rect clipped;
        if (SDL_IntersectRect(&inside, &bounds, &clipped)) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, centre.r, centre.g, centre.b, centre.a);
            SDL_RenderFillRect(renderer, &clipped);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
    }
    const std::vector<Span> columns = Spans(width, origin.x, x), rows = Spans(height, origin.y, y);
    for (Span row : rows) {
        if (!Clip(row, bounds.y, bounds.y + bounds.h)) continue;
        for (Span column : columns) {
            if ((filled && row.middle && column.middle) || !Clip(column, bounds.x, bounds.x + bounds.w)) continue;
            const SDL_Rect from{column.from, row.from, column.length, row.length};
            const SDL_Rect to{column.to, row.to, column.length, row.length};
            SDL_RenderCopy(renderer, texture, &from, &to);
        }
    }
}

}  // namespace engine
