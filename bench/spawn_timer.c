// Times whole runs of short programs: each round starts every command once,
// one after the other (interleaved, so that all see the same machine; each
// round starts one command later, so that none always follows the same), with
// standard output and error on /dev/null, and measures the wall time from
// posix_spawn to its end and the child's CPU time and peak memory.
//
//   spawn_timer ROUNDS COMMAND... [:: COMMAND...]...
//
// prints one line per command: its median wall time (ms), median CPU time
// (ms), median peak memory (KiB) and the command itself.
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static int Compare(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double Median(double* values, int count) {
  qsort(values, count, sizeof *values, Compare);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: spawn_timer ROUNDS COMMAND... [:: COMMAND...]...\n");
    return 2;
  }
  const int rounds = atoi(argv[1]);
  // The commands: argv split at "::", each ended by a null pointer.
  char** commands[32];
  int count = 0;
  commands[count++] = &argv[2];
  for (int i = 2; i < argc; ++i)
    if (strcmp(argv[i], "::") == 0 && count < 32) {
      argv[i] = NULL;
      commands[count++] = &argv[i + 1];
    }
  double* wall = calloc((size_t)count * rounds, sizeof *wall);
  double* cpu = calloc((size_t)count * rounds, sizeof *cpu);
  double* memory = calloc((size_t)count * rounds, sizeof *memory);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < count; ++turn) {
      const int c = (round + turn) % count;
      const double start = Now();
      pid_t pid;
      if (posix_spawnp(&pid, commands[c][0], &actions, NULL, commands[c], environ) != 0) {
        fprintf(stderr, "spawn_timer: cannot start %s\n", commands[c][0]);
        return 1;
      }
      int status;
      struct rusage usage;
      wait4(pid, &status, 0, &usage);
      wall[c * rounds + round] = Now() - start;
      cpu[c * rounds + round] = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
      memory[c * rounds + round] = (double)usage.ru_maxrss;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "spawn_timer: %s ended with status %d\n", commands[c][0], status);
        return 1;
      }
    }
  }
  for (int c = 0; c < count; ++c) {
    printf("%.3f %.3f %.0f", Median(wall + c * rounds, rounds), Median(cpu + c * rounds, rounds),
           Median(memory + c * rounds, rounds));
    for (char** word = commands[c]; *word != NULL; ++word) printf(" %s", *word);
    printf("\n");
  }
  return 0;
}
