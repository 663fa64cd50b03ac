/* step_trace - runs a program one instruction at a time under ptrace and
 * writes to OUT the address of every instruction it executes, in hex, one a
 * line, each the first time it runs: the program's code in the order it
 * first runs, on this processor (its own forms of the string functions, the
 * vDSO's set-up that valgrind never shows). With -w it lets the program go
 * on by itself once it has made its first write of 100 bytes or more to
 * standard output (its first frame): stepping is slow. bench/startup_order.sh
 * drives it on a pty and looks the addresses up in the program's symbols.
 * x86-64 Linux.
 *
 * Build:  gcc -O2 -o step_trace bench/step_trace.c
 * Usage:  step_trace [-w] OUT -- PROGRAM [ARGS...]
 */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

/* A set of addresses: open addressing, grown at half full. */
static uint64_t *slots;
static size_t capacity = 1 << 16, used;

static int Insert(uint64_t address) {
    if (2 * (used + 1) > capacity) {
        uint64_t *old = slots;
        size_t oldCapacity = capacity;
        capacity *= 2;
        slots = calloc(capacity, sizeof *slots);
        if (!slots) exit(3);
        used = 0;
        for (size_t i = 0; i < oldCapacity; ++i)
            if (old[i]) Insert(old[i]);
        free(old);
    }
    size_t i = (size_t)(address * 0x9E3779B97F4A7C15u) & (capacity - 1);
    while (slots[i]) {
        if (slots[i] == address) return 0;
        i = (i + 1) & (capacity - 1);
    }
    slots[i] = address;
    ++used;
    return 1;
}

int main(int argc, char **argv) {
    const int untilFrame = argc > 1 && strcmp(argv[1], "-w") == 0;
    argv += untilFrame;
    argc -= untilFrame;
    if (argc < 4 || strcmp(argv[2], "--") != 0) {
        fprintf(stderr, "usage: step_trace [-w] OUT -- PROGRAM [ARGS...]\n");
        return 2;
    }
    FILE *out = fopen(argv[1], "w");
    if (!out) {
        perror(argv[1]);
        return 2;
    }
    slots = calloc(capacity, sizeof *slots);
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, 0, 0);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0); /* stopped at the exec */
    int deliver = 0;
    for (;;) {
        struct user_regs_struct registers;
        if (ptrace(PTRACE_GETREGS, child, 0, &registers) != 0) break;
        if (Insert(registers.rip)) fprintf(out, "%llx\n", (unsigned long long)registers.rip);
        if (untilFrame && registers.rax == SYS_write && registers.rdi == 1 && registers.rdx >= 100) {
            errno = 0;
            const long text = ptrace(PTRACE_PEEKTEXT, child, (void *)registers.rip, 0);
            if (errno == 0 && (text & 0xffff) == 0x050f) { /* syscall */
                ptrace(PTRACE_DETACH, child, 0, 0);
                waitpid(child, &status, 0);
                break;
            }
        }
        if (ptrace(PTRACE_SINGLESTEP, child, 0, (void *)(intptr_t)deliver) != 0) break;
        if (waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
        deliver = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
    }
    fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
