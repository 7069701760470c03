#include "ProgressionTerminal.h"

#include "plateforme/Terminal.h"

namespace zintara::cli {

namespace {
constexpr int LargeurBarre = 40;
}

ProgressionTerminal::ProgressionTerminal(std::FILE* flux, bool dessiner, const std::atomic<bool>& drapeau)
    : m_flux(flux), m_dessiner(dessiner), m_drapeau(drapeau)
{
}

ProgressionTerminal::~ProgressionTerminal()
{
    effacerBarre();
}

void ProgressionTerminal::ecrire(const std::string& texte)
{
    plateforme::ecrireFlux(m_flux, texte.data(), texte.size());
}

void ProgressionTerminal::effacerBarre()
{
    if (m_barreAffichee) {
        ecrire("\r\033[K");
        m_barreAffichee = false;
    }
}

void ProgressionTerminal::etape(int, EtatEtape etat, const std::string& texte)
{
    if (!m_dessiner || etat != EtatEtape::EnCours)
        return;
    effacerBarre();
    ecrire(texte + '\n');
    m_pourMille = -1;
}

void ProgressionTerminal::maximum(int max)
{
    m_maximum = max;
    m_pourMille = -1;
}

void ProgressionTerminal::position(int pos)
{
    if (!m_dessiner || m_maximum <= 0)
        return;
    const int pourMille = int(1000LL * std::min(pos, m_maximum) / m_maximum);
    if (pourMille == m_pourMille)
        return; // redraw only when the bar moves: positions come often
    m_pourMille = pourMille;
    const int pleins = pourMille * LargeurBarre / 1000;
    char barre[LargeurBarre + 1];
    for (int i = 0; i < LargeurBarre; ++i)
        barre[i] = i < pleins ? '#' : '.';
    barre[LargeurBarre] = '\0';
    char ligne[LargeurBarre + 64];
    std::snprintf(ligne, sizeof ligne, "\r[%s] %3d,%d %%  (Ctrl-C pour interrompre)", barre, pourMille / 10,
                  pourMille % 10);
    ecrire(ligne);
    m_barreAffichee = true;
}

} // namespace zintara::cli
