/* Starts a program with $VOLTAQ_START_NS set to the time (CLOCK_REALTIME,
   nanoseconds) just before the exec, for bench/window_frame_clock.c to
   measure from.
   Usage: window_start PROGRAM [ARGUMENT...] */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: window_start PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char start[32];
  snprintf(start, sizeof start, "%lld", now.tv_sec * 1000000000LL + now.tv_nsec);
  setenv("VOLTAQ_START_NS", start, 1);
  execvp(argv[1], argv + 1);
  perror(argv[1]);
  return 127;
}
