#include "Impression.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdint>

namespace zintara {

namespace {

// The bulletin, in tenths of a millimetre from the top-left corner of the
// sheet. Rows are 5 mm apart, grids 15.2 mm apart; the names stand 1 mm above
// the crosses of their row.
constexpr int xNumeros = 60, yNumeros = 295;
constexpr int xEquipe1 = 110, xEquipe2 = 395, yEquipes = 325;
constexpr int yCroix = 335;
constexpr int pasLigne = 50, pasGrille = 152;
constexpr std::array<int, NbSignes> xCroix{651, 690, 728}; // "1", "N", "2"
constexpr int grillesParBulletin = 6;
constexpr int longueurNom = 16;

QString cheminPdf;

// Draws at the top-left corner of the text, as the layout places it.
class SurfacePeintre : public SurfaceImpression {
public:
    SurfacePeintre(QPainter& peintre, QPrinter& imprimante)
        : m_peintre(peintre), m_imprimante(imprimante)
    {
    }
    void ecrire(int x, int y, const QString& texte) override
    {
        m_peintre.drawText(QRectF(x, y, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                           texte);
    }
    bool nouvellePage() override { return m_imprimante.newPage(); }

private:
    QPainter& m_peintre;
    QPrinter& m_imprimante;
};

QString nomImprimante(const QPrinter& imprimante)
{
    if (imprimante.outputFormat() == QPrinter::PdfFormat)
        return QFileInfo(imprimante.outputFileName()).fileName();
    return imprimante.printerName();
}

// A resolution the printer offers: 600 pixels per inch when it can, which
// places a cross within 0.05 mm; Qt would otherwise pick 1200.
int resolutionPour(const QPrinter& imprimante)
{
    const QList<int> offertes = imprimante.supportedResolutions();
    if (offertes.isEmpty() || offertes.contains(600))
        return 600;
    return *std::max_element(offertes.begin(), offertes.end());
}

} // namespace

int dixiemesVersPixels(int dixiemes, int resolution, int margePixels)
{
    // pixels = resolution × (dixiemes / 10) / 25.4 − marge
    //        = (resolution × dixiemes − 254 × marge) / 254
    const std::int64_t n = std::int64_t(resolution) * dixiemes - std::int64_t(254) * margePixels;
    constexpr std::int64_t d = 254;
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    if (r < 0) { // floor division
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return int(q);
}

QString nomImprime(const QString& nom)
{
    qsizetype fin = 0;
    for (int n = 0; n < longueurNom && fin < nom.size(); ++n)
        fin += (nom.at(fin).isHighSurrogate() && fin + 1 < nom.size()
                && nom.at(fin + 1).isLowSurrogate())
                   ? 2
                   : 1;
    return nom.left(fin);
}

bool imprimerBulletins(const TIntegerList& jeu, const ChoixImpression& choix,
                       const MesuresImprimante& m, SurfaceImpression& surface)
{
    const int premier = std::max(choix.premier, 0);
    const int dernier = std::min(choix.dernier, jeu.Count() - 1);
    auto ecrire = [&](int x, int y, const QString& texte) {
        if (texte.isEmpty())
            return;
        surface.ecrire(dixiemesVersPixels(x + choix.decalX, m.resolutionX, m.margeX),
                       dixiemesVersPixels(y + choix.decalY, m.resolutionY, m.margeY), texte);
    };
    const QString croix = QStringLiteral("X");

    // Numbers refer to positions in the whole list, not in the printed range.
    int a = premier + 1;
    int s = 0;
    for (int j = premier; j <= dernier; ++j) {
        if (s == 0) {
            if (choix.numeros) {
                const int b = std::min(a + grillesParBulletin - 1, dernier + 1);
                ecrire(xNumeros, yNumeros, QStringLiteral("%1-%2").arg(a).arg(b));
            }
            if (choix.noms) {
                for (int i = 0; i < NbMatchs; ++i) {
                    const int y = yEquipes + pasLigne * i;
                    ecrire(xEquipe1, y, nomImprime(choix.equipes[std::size_t(2 * i)]));
                    ecrire(xEquipe2, y, nomImprime(choix.equipes[std::size_t(2 * i + 1)]));
                }
            }
        }
        const auto code = CodeBulletin(jeu[j]);
        for (int i = 0; i < NbMatchs; ++i)
            ecrire(xCroix[std::size_t(signeDe(code, i))] + pasGrille * s, yCroix + pasLigne * i,
                   croix);
        if (++s == grillesParBulletin) {
            s = 0;
            a += grillesParBulletin;
            // A sheet is fed only for a bulletin that will hold something.
            if (j != dernier && !surface.nouvellePage())
                return false;
        }
    }
    return true;
}

MesuresImprimante mesuresDe(const QPrinter& imprimante)
{
    MesuresImprimante m;
    m.resolutionX = imprimante.logicalDpiX();
    m.resolutionY = imprimante.logicalDpiY();
    if (!imprimante.fullPage()) {
        const QPoint coin = imprimante.pageRect(QPrinter::DevicePixel).topLeft().toPoint()
                            - imprimante.paperRect(QPrinter::DevicePixel).topLeft().toPoint();
        m.margeX = coin.x();
        m.margeY = coin.y();
    }
    return m;
}

QString imprimerSur(QPrinter& imprimante, const TIntegerList& jeu, const ChoixImpression& choix)
{
    const MesuresImprimante mesures = mesuresDe(imprimante);
    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return QStringLiteral("L'impression sur « %1 » n'a pas pu commencer : l'imprimante a "
                              "refusé le document.")
            .arg(nomImprimante(imprimante));
    QFont police = peintre.font();
    police.setBold(true);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    SurfacePeintre surface(peintre, imprimante);
    const bool complet = imprimerBulletins(jeu, choix, mesures, surface);
    if (!complet)
        imprimante.abort();
    const bool fini = peintre.end();
    if (!complet || !fini)
        return QStringLiteral("L'impression sur « %1 » a échoué : l'imprimante a refusé une page "
                              "du document.")
            .arg(nomImprimante(imprimante));
    return {};
}

QString imprimerJeu(const TIntegerList& jeu, const ChoixImpression& choix)
{
    if (!cheminPdf.isEmpty()) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(cheminPdf);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setFullPage(true);
        pdf.setDocName(QStringLiteral("Zintara - bulletins"));
        return imprimerSur(pdf, jeu, choix);
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QStringLiteral("Aucune imprimante par défaut n'est installée : les bulletins ne "
                              "peuvent pas être imprimés.");
    QPrinter imprimante(info, QPrinter::HighResolution);
    imprimante.setResolution(resolutionPour(imprimante));
    // The drawing origin is the corner of the printable area; mesuresDe()
    // takes that margin back off every position.
    imprimante.setFullPage(false);
    imprimante.setPageMargins(imprimante.pageLayout().minimumMargins(),
                              imprimante.pageLayout().units());
    imprimante.setDocName(QStringLiteral("Zintara - bulletins"));
    return imprimerSur(imprimante, jeu, choix);
}

void imprimerVersPdf(const QString& chemin) { cheminPdf = chemin; }

} // namespace zintara
