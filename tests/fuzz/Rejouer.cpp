// Replays the kept corpus of a harness when it is built without libFuzzer:
// every file given, or every file of every folder given, goes through
// LLVMFuzzerTestOneInput once. An empty corpus is a fault of the build.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Harnais.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> entrees(const fs::path& chemin)
{
    std::vector<fs::path> fichiers;
    if (fs::is_directory(chemin)) {
        for (const auto& e : fs::recursive_directory_iterator(chemin))
            if (e.is_regular_file())
                fichiers.push_back(e.path());
        std::sort(fichiers.begin(), fichiers.end());
    } else {
        fichiers.push_back(chemin);
    }
    return fichiers;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t nombre = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue; // libFuzzer options, meaningless here
        for (const fs::path& f : entrees(argv[i])) {
            std::ifstream in(f, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "Lecture impossible : %s\n", f.string().c_str());
                return 1;
            }
            const std::vector<std::uint8_t> o{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Named first, so that a crash points at its input.
            std::printf("%s\n", f.string().c_str());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(o.data(), o.size());
            ++nombre;
        }
    }
    std::printf("%zu entrées rejouées\n", nombre);
    return nombre > 0 ? 0 : 1;
}
