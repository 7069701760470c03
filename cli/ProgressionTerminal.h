#pragma once
// Progress of a long run on the terminal, and its cancellation by Ctrl-C.

#include "Progression.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace zintara::cli {

// Draws the step texts and a progress bar on `flux` when `dessiner` is true
// (stderr is a terminal); silent otherwise. annulation() returns `drapeau`,
// which the SIGINT handler sets.
class ProgressionTerminal : public Progression {
public:
    ProgressionTerminal(std::FILE* flux, bool dessiner, const std::atomic<bool>& drapeau);
    ~ProgressionTerminal() override;

    void etape(int ligne, EtatEtape etat, const std::string& texte) override;
    void maximum(int max) override;
    void position(int pos) override;
    bool annulation() const override { return m_drapeau.load(std::memory_order_relaxed); }

private:
    void effacerBarre();
    // Through the platform layer: a Windows console gets the UTF-8 text.
    void ecrire(const std::string& texte);

    std::FILE* m_flux;
    bool m_dessiner;
    const std::atomic<bool>& m_drapeau;
    int m_maximum = 0;
    int m_pourMille = -1;
    bool m_barreAffichee = false;
};

} // namespace zintara::cli
