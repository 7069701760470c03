#pragma once
// The console and Ctrl-C, as each system offers them.

#include <atomic>
#include <cstdio>

namespace zintara::plateforme {

// Makes the standard streams carry the program's bytes unchanged (Windows:
// binary mode, so a CR LF is not doubled, and the console told the texts are
// UTF-8). Call once at the start of a console program.
void preparerConsole();

// True when `flux` is a terminal or a console window.
bool estTerminal(std::FILE* flux);

// True when text for `flux` must go through ecrireFlux() to show right: a
// Windows console, whose C runtime would re-encode UTF-8 byte by byte.
// Never on POSIX.
bool consoleAPart(std::FILE* flux);

// Writes UTF-8 text to a standard stream and flushes it: to a Windows
// console as the text itself, elsewhere as the bytes. False on a failure.
bool ecrireFlux(std::FILE* flux, const char* octets, std::size_t taille);

// Ctrl-C: while `zoneSurveillee` is true (a cancellable run or a file write),
// only sets `interruption`, which the run polls to stop cleanly; otherwise
// nothing is being written and the process ends at once with `codeSortie`.
// Both flags must outlive the process.
void intercepterInterruption(std::atomic<bool>& interruption, std::atomic<bool>& zoneSurveillee, int codeSortie);

} // namespace zintara::plateforme
