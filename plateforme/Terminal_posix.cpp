#include "Terminal.h"

#include <csignal>
#include <unistd.h>

namespace zintara::plateforme {

namespace {

std::atomic<bool>* drapeau = nullptr;
std::atomic<bool>* zone = nullptr;
int code = 130;

extern "C" void surSigint(int)
{
    if (!zone->load())
        _exit(code);
    drapeau->store(true);
}

} // namespace

void preparerConsole() {}

bool estTerminal(std::FILE* flux) { return isatty(fileno(flux)) != 0; }

bool consoleAPart(std::FILE*) { return false; }

bool ecrireFlux(std::FILE* flux, const char* octets, std::size_t taille)
{
    return std::fwrite(octets, 1, taille, flux) == taille && std::fflush(flux) == 0;
}

void intercepterInterruption(std::atomic<bool>& interruption, std::atomic<bool>& zoneSurveillee, int codeSortie)
{
    drapeau = &interruption;
    zone = &zoneSurveillee;
    code = codeSortie;
    struct sigaction action {};
    action.sa_handler = surSigint;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace zintara::plateforme
