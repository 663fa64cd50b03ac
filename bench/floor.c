/* floor - the least a full-screen terminal program can cost: a static C
 * program that writes one 2,000-byte frame to its terminal in one write and
 * exits. bench/terminal_vs_dialog.sh runs it in the same rounds as the
 * program and dialog, so that what every process pays to start and to draw
 * is seen apart from what each program adds.
 *
 * Build: gcc -O2 -static -o floor bench/floor.c
 */
#include <string.h>
#include <unistd.h>

enum { kFrameBytes = 2000 };

int main(void) {
    static char frame[kFrameBytes];
    /* Clear, then rows of text, each placed with its own cursor address, as
     * a painted page is. */
    static const char clear[] = "\033[H\033[2J";
    size_t at = sizeof clear - 1;
    memcpy(frame, clear, at);
    for (int row = 1; at < kFrameBytes; ++row) {
        char line[96];
        size_t length = 0;
        line[length++] = '\033';
        line[length++] = '[';
        if (row >= 10) line[length++] = (char)('0' + row / 10);
        line[length++] = (char)('0' + row % 10);
        memcpy(line + length, ";1H", 3);
        length += 3;
        for (int column = 0; column < 72; ++column) line[length++] = (char)('a' + (row + column) % 26);
        if (length > kFrameBytes - at) length = kFrameBytes - at;
        memcpy(frame + at, line, length);
        at += length;
    }
    ssize_t written = 0;
    while (written < kFrameBytes) {
        const ssize_t got = write(STDOUT_FILENO, frame + written, (size_t)(kFrameBytes - written));
        if (got <= 0) return 1;
        written += got;
    }
    return 0;
}
