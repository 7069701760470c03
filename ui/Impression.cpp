#include "Impression.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "EtatFile.h"
#include "FichierUtilisateur.h"

#include "plateforme/Emplacements.h"

namespace zintara {

namespace {

// The slips' font: `police` (the painter's own) in bold, in the family the
// system names for them, else the toolkit's own sans-serif.
void policeDesBulletins(QPainter& peintre, QFont police)
{
    if (const std::string famille = plateforme::familleDesBulletins(); !famille.empty())
        police.setFamily(QString::fromStdString(famille));
    police.setBold(true);
    peintre.setFont(police);
}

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
// Where each name's room ends: half a millimetre before the next name, and
// before the box "1" of the first grid, whose ink a reader could take for a
// mark.
constexpr int finEquipe1 = xEquipe2 - 5;
constexpr int finEquipe2 = xCroix[0] - 5;
// A name is made no smaller than this share of the printing font before it
// is cut.
constexpr double reductionMax = 0.7;
// A box of the bulletin around the cross of its outcome, from the corner
// where the cross is printed: the bold "X" of a printer's usual font, about
// 2.4 by 2.6 mm, sits in its middle. Boxes are narrower than the 3.8 mm
// between two of them, so a cross half a box off shows beside its box.
constexpr int caseGauche = -4, caseHaut = 2, caseLargeur = 32, caseHauteur = 36;
// The bulletin as the preview draws it: the boxes' outline and fill, the
// grids' frame.
const QColor encreCases(214, 96, 96);
const QColor fondCases(253, 236, 236);

QString cheminPdf;

// Where a text's ink or advance ends, from its origin, in device pixels.
double finTexte(const QFontMetricsF& mesures, const QString& texte)
{
    return std::max(mesures.horizontalAdvance(texte), mesures.boundingRect(texte).right());
}

// `texte` without its last character (a surrogate pair counts as one).
QString sansDernier(const QString& texte)
{
    qsizetype n = texte.size() - 1;
    if (n > 0 && texte.at(n).isLowSurrogate() && texte.at(n - 1).isHighSurrogate())
        --n;
    return texte.left(std::max<qsizetype>(n, 0));
}

// Draws at the top-left corner of the text, as the layout places it, and
// tells the caller after each page. Without a printer (a preview of one
// page) there is no next page to start.
class SurfacePeintre : public SurfaceImpression {
public:
    SurfacePeintre(QPainter& peintre, QPrinter* imprimante, const SuiviImpression& suivi, int pages)
        : m_peintre(peintre), m_imprimante(imprimante), m_suivi(suivi), m_pages(pages)
    {
    }
    void ecrire(int x, int y, const QString& texte) override
    {
        m_peintre.drawText(QRectF(x, y, 0, 0),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                           texte);
    }
    void ecrireDansLargeur(int x, int y, const QString& texte, int largeurMax) override
    {
        const QFont normale = m_peintre.font();
        QFont police = normale;
        const double taille = normale.pointSizeF() > 0 ? normale.pointSizeF() : 0;
        QString ajuste = texte;
        // Smaller by quarter points first, down to the smallest readable size;
        // then shorter.
        for (double t = taille; t > 0; t -= 0.25) {
            police.setPointSizeF(std::max(t, taille * reductionMax));
            if (finTexte(QFontMetricsF(police, m_peintre.device()), ajuste) <= largeurMax
                || t <= taille * reductionMax)
                break;
        }
        const QFontMetricsF mesures(police, m_peintre.device());
        while (!ajuste.isEmpty() && finTexte(mesures, ajuste) > largeurMax)
            ajuste = sansDernier(ajuste);
        m_peintre.setFont(police);
        ecrire(x, y, ajuste);
        m_peintre.setFont(normale);
    }
    bool nouvellePage() override
    {
        ++m_faites;
        if (m_suivi && !m_suivi(m_faites, m_pages)) {
            annulee = true;
            return false;
        }
        return m_imprimante && m_imprimante->newPage();
    }
    bool annulee = false;

private:
    QPainter& m_peintre;
    QPrinter* m_imprimante;
    const SuiviImpression& m_suivi;
    int m_pages;
    int m_faites = 0;
};

// The print system's options that Qt hands over with a queue's job, as
// name, value pairs: the key under which Qt's print engine keeps them.
constexpr auto optionsDuTravail = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString nomImprimante(const QPrinter& imprimante)
{
    if (imprimante.outputFormat() == QPrinter::PdfFormat)
        return QFileInfo(imprimante.outputFileName()).fileName();
    return imprimante.printerName();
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
    auto ecrireNom = [&](int x, int fin, int y, const QString& texte) {
        if (texte.isEmpty())
            return;
        const int px = dixiemesVersPixels(x + choix.decalX, m.resolutionX, m.margeX);
        surface.ecrireDansLargeur(px, dixiemesVersPixels(y + choix.decalY, m.resolutionY, m.margeY),
                                  texte,
                                  dixiemesVersPixels(fin + choix.decalX, m.resolutionX, m.margeX) - px);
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
                    ecrireNom(xEquipe1, finEquipe1, y, nomImprime(choix.equipes[std::size_t(2 * i)]));
                    ecrireNom(xEquipe2, finEquipe2, y,
                              nomImprime(choix.equipes[std::size_t(2 * i + 1)]));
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

QRect caseBulletin(int grille, int match, int signe, int resolution)
{
    const int x = xCroix[std::size_t(std::clamp(signe, 0, 2))] + pasGrille * grille + caseGauche;
    const int y = yCroix + pasLigne * match + caseHaut;
    const int gauche = dixiemesVersPixels(x, resolution, 0);
    const int haut = dixiemesVersPixels(y, resolution, 0);
    return QRect(QPoint(gauche, haut), QPoint(dixiemesVersPixels(x + caseLargeur, resolution, 0) - 1,
                                              dixiemesVersPixels(y + caseHauteur, resolution, 0) - 1));
}

namespace {

// The blank bulletin under the preview: each grid framed, with the signs
// over its columns and its 39 boxes; the paper does not move with the
// offsets, only the print does.
void dessinerBulletin(QPainter& peintre, int resolution)
{
    const int unMm = std::max(1, dixiemesVersPixels(10, resolution, 0));
    QFont petite = peintre.font();
    petite.setBold(false);
    petite.setPointSizeF(5);
    peintre.setFont(petite);
    for (int g = 0; g < grillesParBulletin; ++g) {
        const QRect premiere = caseBulletin(g, 0, 0, resolution);
        const QRect derniere = caseBulletin(g, NbMatchs - 1, 2, resolution);
        peintre.setPen(QPen(encreCases, 1));
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRect(premiere.united(derniere).adjusted(-unMm / 2, -3 * unMm, unMm / 2, unMm / 2));
        static const char* const signes[] = {"1", "N", "2"};
        for (int o = 0; o < NbSignes; ++o) {
            const QRect c = caseBulletin(g, 0, o, resolution);
            peintre.drawText(QRect(c.left(), c.top() - 3 * unMm, c.width(), 3 * unMm), Qt::AlignCenter,
                             QLatin1String(signes[o]));
        }
        peintre.setBrush(fondCases);
        for (int i = 0; i < NbMatchs; ++i)
            for (int o = 0; o < NbSignes; ++o)
                peintre.drawRect(caseBulletin(g, i, o, resolution));
    }
}

} // namespace

QImage apercuPage(const TIntegerList& jeu, const ChoixImpression& choix, int page, int resolution, bool bulletin)
{
    const QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    QImage image(qRound(mm.width() / 25.4 * resolution), qRound(mm.height() / 25.4 * resolution),
                 QImage::Format_RGB32);
    // Point sizes become the same share of the sheet as on paper.
    image.setDotsPerMeterX(qRound(resolution / 0.0254));
    image.setDotsPerMeterY(qRound(resolution / 0.0254));
    image.fill(Qt::white);
    // The page alone: the same layout from its first ticket on draws it as
    // the whole printing does (numbers count in the whole list).
    ChoixImpression c = choix;
    c.premier = std::max(choix.premier, 0) + grillesParBulletin * page;
    c.dernier = std::min({c.premier + grillesParBulletin - 1, choix.dernier, jeu.Count() - 1});
    if (page < 0 || c.premier > c.dernier)
        return image;
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    const QFont normale = peintre.font();
    if (bulletin)
        dessinerBulletin(peintre, resolution);
    policeDesBulletins(peintre, normale);
    peintre.setPen(Qt::black);
    SurfacePeintre surface(peintre, nullptr, {}, 1);
    imprimerBulletins(jeu, c, {resolution, resolution, 0, 0}, surface);
    return image;
}

int pagesPour(int grilles)
{
    return grilles <= 0 ? 0 : (grilles + grillesParBulletin - 1) / grillesParBulletin;
}

QString resolutionDeLaFile(const QPrinter& imprimante)
{
    const QStringList options = imprimante.printEngine()->property(optionsDuTravail).toStringList();
    for (qsizetype k = 0; k + 1 < options.size(); k += 2)
        if (options[k] == u"Resolution")
            return options[k + 1];
    return {};
}

void preparerFile(QPrinter& imprimante)
{
    imprimante.setResolution(600);
    // The layout is 600 ppi whatever the queue; the queue itself renders at
    // its own setting, whose default may be far coarser (a queue rendering at
    // 300 dpi moves every cross by up to a 600 ppi pixel). It is asked for
    // 600 dpi, or the nearest it offers above.
    if (const QString choix = choixResolution(imprimante.printerName(), 600); !choix.isEmpty()) {
        QStringList options = imprimante.printEngine()->property(optionsDuTravail).toStringList();
        bool trouvee = false;
        for (qsizetype k = 0; k + 1 < options.size(); k += 2)
            if (options[k] == u"Resolution") {
                options[k + 1] = choix;
                trouvee = true;
            }
        if (!trouvee)
            options << QStringLiteral("Resolution") << choix;
        imprimante.printEngine()->setProperty(optionsDuTravail, options);
    }
    // The drawing origin is the corner of the printable area; mesuresDe()
    // takes that margin back off every position.
    imprimante.setFullPage(false);
    imprimante.setPageMargins(imprimante.pageLayout().minimumMargins(),
                              imprimante.pageLayout().units());
    imprimante.setDocName(QStringLiteral("Zintara - bulletins"));
}

void preparerPdf(QPrinter& pdf, const QString& chemin)
{
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(chemin);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setFullPage(true);
    pdf.setDocName(QStringLiteral("Zintara - bulletins"));
}

QString imprimerSur(QPrinter& imprimante, const TIntegerList& jeu, const ChoixImpression& choix,
                    const SuiviImpression& suivi)
{
    const MesuresImprimante mesures = mesuresDe(imprimante);
    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return QStringLiteral("L'impression sur « %1 » n'a pas pu commencer : l'imprimante a "
                              "refusé le document.")
            .arg(nomImprimante(imprimante));
    policeDesBulletins(peintre, peintre.font());
    peintre.setPen(Qt::black);
    const int premier = std::max(choix.premier, 0);
    const int dernier = std::min(choix.dernier, jeu.Count() - 1);
    SurfacePeintre surface(peintre, &imprimante, suivi, pagesPour(dernier - premier + 1));
    const bool complet = imprimerBulletins(jeu, choix, mesures, surface);
    if (!complet)
        imprimante.abort();
    const bool fini = peintre.end();
    if (surface.annulee)
        return {};
    if (!complet || !fini)
        return QStringLiteral("L'impression sur « %1 » a échoué : l'imprimante a refusé une page "
                              "du document.")
            .arg(nomImprimante(imprimante));
    return {};
}

QString imprimerSurFile(const QPrinterInfo& file, const TIntegerList& jeu, const ChoixImpression& choix,
                        const SuiviImpression& suivi)
{
    if (const QString refus = refusDeFile(file.printerName()); !refus.isEmpty())
        return refus;
    QPrinter imprimante(file, QPrinter::HighResolution);
    preparerFile(imprimante);
    bool annulee = false;
    const SuiviImpression suiviNote = [&](int faites, int total) {
        annulee = suivi && !suivi(faites, total);
        return !annulee;
    };
    const QString erreur = imprimerSur(imprimante, jeu, choix, suiviNote);
    if (!erreur.isEmpty() || annulee)
        return erreur;
    return refusDernierEnvoi(file.printerName());
}

QString enregistrerPdf(const QString& chemin, const TIntegerList& jeu, const ChoixImpression& choix,
                       const SuiviImpression& suivi)
{
    const QTemporaryDir brouillon;
    if (!brouillon.isValid())
        return QStringLiteral("Impossible d'enregistrer « %1 » : aucun dossier temporaire n'est "
                              "disponible.")
            .arg(QFileInfo(chemin).fileName());
    const QString provisoire = brouillon.filePath(QFileInfo(chemin).fileName());
    bool annulee = false;
    const SuiviImpression suiviNote = [&](int faites, int total) {
        annulee = suivi && !suivi(faites, total);
        return !annulee;
    };
    {
        QPrinter pdf(QPrinter::HighResolution);
        preparerPdf(pdf, provisoire);
        const QString erreur = imprimerSur(pdf, jeu, choix, suiviNote);
        if (!erreur.isEmpty() || annulee)
            return erreur;
    }
    try {
        enregistrerFichier(chemin, lireFichier(provisoire));
    } catch (const ErreurFichier& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

Imprimantes imprimantesInstallees()
{
    if (!cheminPdf.isEmpty()) {
        const QString nom = QFileInfo(cheminPdf).fileName();
        return {{nom}, nom};
    }
    Imprimantes i;
    i.noms = QPrinterInfo::availablePrinterNames();
    i.parDefaut = QPrinterInfo::defaultPrinterName();
    if (!i.noms.contains(i.parDefaut))
        i.parDefaut = i.noms.value(0);
    return i;
}

QString imprimerJeu(const TIntegerList& jeu, const ChoixImpression& choix, const QString& imprimante,
                    const SuiviImpression& suivi)
{
    if (!cheminPdf.isEmpty())
        return enregistrerPdf(cheminPdf, jeu, choix, suivi);
    const QPrinterInfo info =
        imprimante.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(imprimante);
    if (info.isNull())
        return imprimante.isEmpty()
                   ? QStringLiteral("Aucune imprimante par défaut n'est installée : les bulletins ne "
                                    "peuvent pas être imprimés.")
                   : QStringLiteral("L'imprimante « %1 » n'est plus installée : les bulletins ne "
                                    "peuvent pas y être imprimés.")
                         .arg(imprimante);
    return imprimerSurFile(info, jeu, choix, suivi);
}

void imprimerVersPdf(const QString& chemin) { cheminPdf = chemin; }

} // namespace zintara
