// The least a program can do to show a window: SDL, a window of the game's default size, a
// renderer made as the game makes its own, one cleared frame presented. The start-up budget
// compares the game with it.
//
//   bench_bare_window           prints "first frame presented at S" (monotonic seconds), quits
//   bench_bare_window --memory  draws a few frames, then prints "private bytes N", quits

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "PrivateMemory.h"

int main(int argc, char** argv) {
  const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                  : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
    return 1;
  }
  const int frames = memory ? 30 : 1;
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (i == 0 && !memory) {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("first frame presented at %.6f\n", std::chrono::duration<double>(now).count());
      std::fflush(stdout);
    }
  }
  if (memory) {
    std::printf("private bytes %llu\n", static_cast<unsigned long long>(bench::privateMemoryBytes()));
    std::fflush(stdout);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
