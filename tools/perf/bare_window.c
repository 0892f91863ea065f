// The least a desktop program does before its first frame: an SDL window with SDL's software
// renderer, cleared to a colour and presented; then it waits to be closed. The yardstick of
// tools/perf/measure.py start.
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    // The window's pixels go to X straight: without this SDL would put an OpenGL renderer
    // between the software renderer and the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 1000, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 250, 240, 220, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT) break;
    SDL_Quit();
    return 0;
}
