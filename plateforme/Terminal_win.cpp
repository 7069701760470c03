#include "Terminal.h"

#include "Windows.h"

#include <algorithm>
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
    if (pageAvant != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) && pageAvant != 0)
        std::atexit(rendrePageConsole);
}

bool estTerminal(std::FILE* flux)
{
    // _isatty() also says yes for NUL and printers: only a console has a mode.
    DWORD mode = 0;
    return GetConsoleMode(HANDLE(_get_osfhandle(_fileno(flux))), &mode) != 0;
}

bool consoleAPart(std::FILE* flux) { return estTerminal(flux); }

bool ecrireFlux(std::FILE* flux, const char* octets, std::size_t taille)
{
    if (std::fflush(flux) != 0)
        return false;
    if (!estTerminal(flux))
        return std::fwrite(octets, 1, taille, flux) == taille && std::fflush(flux) == 0;
    // Straight to the console, whose page is UTF-8 (preparerConsole): the
    // C runtime's own console path converts each byte on its own.
    const HANDLE console = HANDLE(_get_osfhandle(_fileno(flux)));
    while (taille > 0) {
        DWORD ecrits = 0;
        if (!WriteFile(console, octets, DWORD(std::min<std::size_t>(taille, 1u << 16)), &ecrits, nullptr) || ecrits == 0)
            return false;
        octets += ecrits;
        taille -= ecrits;
    }
    return true;
}

void intercepterInterruption(std::atomic<bool>& interruption, std::atomic<bool>& zoneSurveillee, int codeSortie)
{
    drapeau = &interruption;
    zone = &zoneSurveillee;
    code = codeSortie;
    SetConsoleCtrlHandler(surControle, TRUE);
}

} // namespace zintara::plateforme
