// zintara-cabinet SORTIE FICHIER...
// Packs the files, in the order given, into a cabinet; each member is named
// by its file's name without folder.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "EcrireCabinet.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "Usage : zintara-cabinet SORTIE FICHIER...\n";
        return 2;
    }
    const std::string sortie = argv[1];
    std::vector<zintara::MembreCabinet> membres;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        std::ifstream in(arg, std::ios::binary);
        if (!in) {
            std::cerr << "Fichier illisible : " << arg << '\n';
            return 1;
        }
        zintara::MembreCabinet m;
        m.nom = arg.substr(arg.find_last_of('/') + 1);
        m.octets.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            std::cerr << "Fichier illisible : " << arg << '\n';
            return 1;
        }
        membres.push_back(std::move(m));
    }
    try {
        zintara::ecrireCabinet(sortie, membres);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
