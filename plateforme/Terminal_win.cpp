#include "Terminal.h"

#include "Windows.h"

#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace zintara::plateforme {

namespace {

std::atomic<bool>* drapeau = nullptr;
std::atomic<bool>* zone = nullptr;
int code = 130;
UINT pageAvant = 0;

void rendrePageConsole() { SetConsoleOutputCP(pageAvant); }

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI surControle(DWORD evenement)
{
    if (evenement != CTRL_C_EVENT && evenement != CTRL_BREAK_EVENT)
        return FALSE;
    if (!zone->load())
        _exit(code);
    drapeau->store(true);
    return TRUE;
}

} // namespace

void preparerConsole()
{
    // Text mode would turn each LF into CR LF (and double the CR LF the
    // program writes itself) and stop reading at byte 0x1A.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The texts are UTF-8; a console shows them so only when told. The
    // console's own page comes back at the end, for the programs run after.
    // The progress bar redraws its line with terminal sequences, which a
    // console reads only when asked to (Windows 10 and later).
    const HANDLE erreurs = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(erreurs, &mode))
        SetConsoleMode(erreurs, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    pageAvant = GetConsoleOutputCP();
    if (pageAvant != 0 && pageAvant != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(rendrePageConsole);
}

bool estTerminal(std::FILE* flux)
{
    // _isatty() also says yes for NUL and printers: only a console has a mode.
    DWORD mode = 0;
    return GetConsoleMode(HANDLE(_get_osfhandle(_fileno(flux))), &mode) != 0;
}

void intercepterInterruption(std::atomic<bool>& interruption, std::atomic<bool>& zoneSurveillee, int codeSortie)
{
    drapeau = &interruption;
    zone = &zoneSurveillee;
    code = codeSortie;
    SetConsoleCtrlHandler(surControle, TRUE);
}

} // namespace zintara::plateforme
