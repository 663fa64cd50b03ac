/* Preloaded into a window program by bench/window_vs_sdl.sh: each frame it
   sends to the display (SDL_UpdateWindowSurface, SDL_UpdateWindowSurfaceRects,
   SDL_RenderPresent) appends a line to the file $VOLTAQ_FRAME_CLOCK: the
   milliseconds since $VOLTAQ_START_NS (CLOCK_REALTIME in nanoseconds, set by
   the bench's launcher just before it starts the program) and since the
   epoch; the first line also has the peak resident memory so far (VmHWM,
   KiB) and the processor time so far (user and system, every thread, the
   launcher's own since the exec included: milliseconds). The same few
   instructions in every program measured, after the frame has been handed to
   SDL. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static void Note(void) {
  static int fd = -2;
  static long long start = 0;
  if (fd == -2) {
    const char* path = getenv("VOLTAQ_FRAME_CLOCK");
    const char* from = getenv("VOLTAQ_START_NS");
    fd = path != NULL ? open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
    start = from != NULL ? atoll(from) : 0;
  }
  if (fd < 0) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const long long epoch = now.tv_sec * 1000000000LL + now.tv_nsec, ns = epoch - start;
  static int frames = 0;
  long peak = 0;
  double cpu = 0;
  if (frames++ == 0) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    FILE* status = fopen("/proc/self/status", "r");
    char text[256];
    while (status != NULL && fgets(text, sizeof text, status) != NULL)
      if (sscanf(text, "VmHWM: %ld", &peak) == 1) break;
    if (status != NULL) fclose(status);
  }
  char line[96];
  const int length = snprintf(line, sizeof line, "%lld.%03lld %lld.%03lld %ld %.3f\n", ns / 1000000,
                              ns / 1000 % 1000, epoch / 1000000, epoch / 1000 % 1000, peak, cpu);
  if (write(fd, line, (size_t)length) < 0) return;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (real == NULL) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const int result = real(window);
  Note();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  if (real == NULL) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const int result = real(window, rects, count);
  Note();
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (real == NULL) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  Note();
}
