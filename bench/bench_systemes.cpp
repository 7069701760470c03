// Loading the largest stored system end to end: extraction of 13T00D12 from
// Zintara.dat into a private temporary folder, reading and decoding its 59049
// records into the ticket list.
//
// bench_systemes [ARCHIVE] [REPETITIONS]   (default: Zintara.dat beside the program)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "systemes/DossierPrive.h"
#include "systemes/Systemes.h"

using namespace zintara;

int main(int argc, char** argv)
{
    std::string archive = argc > 1 ? argv[1]
                                   : (std::filesystem::canonical("/proc/self/exe").parent_path() / NomArchiveSystemes)
                                         .string();
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    TPronostics p{};
    p.fill(csLogique); // 13 triples
    DossierPrive temp;
    ProgressionMuette prog;
    std::vector<double> durees;
    int tickets = 0;
    try {
        for (int i = 0; i < repetitions; ++i) {
            TIntegerList jeu;
            const auto debut = std::chrono::steady_clock::now();
            executerSysteme(p, 12, archive, temp.chemin(), jeu, prog);
            const auto fin = std::chrono::steady_clock::now();
            durees.push_back(std::chrono::duration<double, std::milli>(fin - debut).count());
            tickets = jeu.Count();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::sort(durees.begin(), durees.end());
    std::printf("13T00D12 : %d bulletins, %d essais, min %.2f ms, médiane %.2f ms, max %.2f ms\n", tickets,
                repetitions, durees.front(), durees[durees.size() / 2], durees.back());
    return 0;
}
