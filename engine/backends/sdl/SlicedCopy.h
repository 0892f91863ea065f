#pragma once

#include <SDL.h>

namespace engine {

// A long rounded rectangle drawn from a shorter copy of itself. Along an axis that is cut, a
// run of the copy's pixels on the straight part of its edges, where every column (or row)
// looks the same, is copied again and again to make up the `cut` pixels; where both axes are
// cut, an opaque inside is filled with its colour. Every piece is a one-to-one copy, so the
// picture is the copy's, pixel for pixel; a panel the size of the board costs the software
// renderer a fill and thin edge strips instead of a blended copy of every one of its pixels,
// and its texture stays small.
struct SliceAxis {
    int cut = 0;  // pixels taken out of the copy; 0: the axis is copied whole
    int at = 0;   // the first pixel of the repeated run, from the texture's edge
    int run = 0;  // pixels in the run
};

// How to cut one axis of a shape `size` pixels long that starts `start` pixels into its
// texture and whose rounded or outlined ends reach `ends` pixels in from either side; nothing
// is cut when too little would be gained.
SliceAxis PlanSlice(float size, float start, float ends);

// Copies `texture` (`width` x `height` pixels, blending) with its top left corner at `origin`,
// sliced along `x` and `y`; an opaque `centre` fills the middle where both are cut. Every
// piece is clipped to `bounds` (the target, or its clip) here.
void DrawSliced(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, SDL_Point origin, SliceAxis x,
                SliceAxis y, SDL_Color centre, const SDL_Rect& bounds);

}  // namespace engine
