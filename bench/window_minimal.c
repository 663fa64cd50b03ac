/* SDL's minimal window program, the floor that bench/window_vs_sdl.sh
   measures the window program against: a window of the same size, one black
   frame, then it waits for events until it is closed, as the program waits
   for a key.
     window_minimal surface   the frame through the window's own pixels, the
                              way the program draws (and with its one hint)
     window_minimal renderer  the frame through SDL's renderer, the way most
                              SDL programs draw */
#include <SDL2/SDL.h>
#include <string.h>

int main(int argc, char** argv) {
  const int renderer = argc > 1 && strcmp(argv[1], "renderer") == 0;
  if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == NULL) return 1;
  if (renderer) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
    if (r == NULL) return 1;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == NULL) return 1;
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
  }
  for (SDL_Event event; SDL_WaitEvent(&event);)
    if (event.type == SDL_QUIT) break;
  SDL_Quit();
  return 0;
}
