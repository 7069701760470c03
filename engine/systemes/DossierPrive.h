#pragma once
// The private temporary folder of one run of the program.

#include <string>

namespace zintara {

// Created readable by the user only in the system's temporary folder
// (plateforme::creerDossierPrive), so other users of the machine can neither
// read nor plant files in it. Removed with all its
// content when the object is destroyed.
class DossierPrive {
public:
    // Throws std::runtime_error (French message) when the folder cannot be made.
    DossierPrive();
    ~DossierPrive();
    DossierPrive(const DossierPrive&) = delete;
    DossierPrive& operator=(const DossierPrive&) = delete;

    // Absolute path ending with a separator.
    const std::string& chemin() const { return m_chemin; }

private:
    std::string m_chemin;
};

} // namespace zintara
