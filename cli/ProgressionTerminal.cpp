#include "ProgressionTerminal.h"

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

void ProgressionTerminal::effacerBarre()
{
    if (m_barreAffichee) {
        std::fputs("\r\033[K", m_flux);
        std::fflush(m_flux);
        m_barreAffichee = false;
    }
}

void ProgressionTerminal::etape(int, EtatEtape etat, const std::string& texte)
{
    if (!m_dessiner || etat != EtatEtape::EnCours)
        return;
    effacerBarre();
    std::fprintf(m_flux, "%s\n", texte.c_str());
    std::fflush(m_flux);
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
    std::fprintf(m_flux, "\r[%s] %3d,%d %%  (Ctrl-C pour interrompre)", barre, pourMille / 10, pourMille % 10);
    std::fflush(m_flux);
    m_barreAffichee = true;
}

} // namespace zintara::cli
