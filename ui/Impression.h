#pragma once
// Printing the final tickets onto the pre-printed bulletins: six tickets side
// by side on each bulletin, one bulletin per page, a cross "X" in the box of
// each match's outcome and, on request, the team names and the numbers of the
// tickets the bulletin holds.
//
// The layout works in tenths of a millimetre from the top-left corner of the
// sheet and is turned into device pixels only at the end, so it runs the same
// on a printer, into a PDF or into a recording surface in the tests.

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "Pronostics.h"
#include "TIntegerList.h"

class QImage;
class QPainter;
class QPrinter;
class QPrinterInfo;

namespace zintara {

// What to print, as the print dialog left it.
struct ChoixImpression {
    int premier = 0;  // list index of the first ticket printed
    int dernier = -1; // list index of the last one, inclusive
    bool noms = false;
    bool numeros = false;
    // The 26 team names: match i has 2i (home) and 2i + 1 (away). Cut to
    // their first 16 characters when printed.
    std::array<QString, 2 * NbMatchs> equipes{};
    // The user's offsets, in tenths of a millimetre (right and down).
    int decalX = 0;
    int decalY = 0;
};

// What the layout needs of the device: its resolution in pixels per inch and
// the unprintable margin at the left and at the top, in device pixels (the
// origin of the drawing surface is the corner of the printable area).
struct MesuresImprimante {
    int resolutionX = 600;
    int resolutionY = 600;
    int margeX = 0;
    int margeY = 0;
};

// Where the layout draws. Positions are device pixels of the top-left corner
// of the text.
class SurfaceImpression {
public:
    virtual ~SurfaceImpression() = default;
    virtual void ecrire(int x, int y, const QString& texte) = 0;
    // A text that must end within `largeurMax` pixels of x: a surface that
    // measures its text makes it smaller, then cuts it, so that it does.
    virtual void ecrireDansLargeur(int x, int y, const QString& texte, int largeurMax)
    {
        (void)largeurMax;
        ecrire(x, y, texte);
    }
    // Starts the next sheet; false when the device refuses it.
    virtual bool nouvellePage() = 0;
};

// Pixel of a sheet coordinate given in tenths of a millimetre: the device
// pixel nearest to (dixiemes / 10 mm − margin) at `resolution` pixels per inch,
// ties to even. The sum is computed exactly (as a fraction of 254), so a
// position never drifts by a pixel because of floating-point rounding.
int dixiemesVersPixels(int dixiemes, int resolution, int margePixels);

// A team name as printed: its first 16 characters, never a broken one.
QString nomImprime(const QString& nom);

// Lays out tickets choix.premier..choix.dernier of `jeu` (kept within the
// list) onto `surface`: a new sheet after every sixth ticket, except after
// the last. Returns false when the surface refused a new sheet; what was
// drawn before stays drawn.
bool imprimerBulletins(const TIntegerList& jeu, const ChoixImpression& choix,
                       const MesuresImprimante& mesures, SurfaceImpression& surface);

// The resolution and printable-area corner of a configured printer (or PDF
// printer).
MesuresImprimante mesuresDe(const QPrinter& imprimante);

// Sets a print queue up for the bulletins: laid out at 600 pixels per inch,
// whatever the queue lists as supported (a queue may list only 72 while
// printing far finer); the queue asked to render at 600 dpi (or the nearest
// finer setting it has); the drawing origin at the corner of its printable
// area.
void preparerFile(QPrinter& imprimante);

// The resolution setting preparerFile() asked of the queue ("600dpi"), as
// the printer will hand it over with the job; empty when none.
QString resolutionDeLaFile(const QPrinter& imprimante);

// Sets a PDF printer up: A4, 600 pixels per inch, the whole sheet drawable.
void preparerPdf(QPrinter& pdf, const QString& chemin);

// Told after each printed page with the pages done and the pages in all;
// returning false stops the document, which is then thrown away.
using SuiviImpression = std::function<bool(int faites, int total)>;

// Page `page` (0-based) of the printing as an A4 sheet at `resolution`
// pixels per inch, for a preview: the bulletin itself drawn from the layout
// (its six grids and their boxes, where the sheet has them), then the print
// over it, offsets applied, so that a misalignment shows as crosses beside
// their boxes. A page beyond the last is a blank sheet. Without `bulletin`,
// the print alone on white paper.
QImage apercuPage(const TIntegerList& jeu, const ChoixImpression& choix, int page, int resolution,
                  bool bulletin = true);

// The box of outcome `signe` (0 "1", 1 "N", 2 "2") of match `match` in grid
// `grille` of the bulletin, in pixels at `resolution` pixels per inch from
// the corner of the sheet: where a cross printed with no offset lands.
QRect caseBulletin(int grille, int match, int signe, int resolution);

// Pages a printing of `grilles` tickets takes: one bulletin of six per page.
int pagesPour(int grilles);

// Prints onto `imprimante` as one document, in its default font made bold.
// Returns an empty string on success or when `suivi` stopped it, otherwise a
// French message naming the printer and the fault.
QString imprimerSur(QPrinter& imprimante, const TIntegerList& jeu, const ChoixImpression& choix,
                    const SuiviImpression& suivi = {});

// Prints onto a print queue. A queue that refuses jobs or is stopped is
// reported with the reason the print system gives, before anything is sent;
// a job the system refuses on submission is reported too.
QString imprimerSurFile(const QPrinterInfo& file, const TIntegerList& jeu, const ChoixImpression& choix,
                        const SuiviImpression& suivi = {});

// Saves the bulletins as a PDF file (A4, 600 pixels per inch, the whole
// sheet), as a printer with no unprintable margin would print them. The file
// is replaced only once the document is whole: a failure or a stop leaves the
// previous file as it was. Returns an empty string on success or stop,
// otherwise a French message naming the file.
QString enregistrerPdf(const QString& chemin, const TIntegerList& jeu, const ChoixImpression& choix,
                       const SuiviImpression& suivi = {});

// The printers the player can choose from, and the one chosen at first (the
// system's default, else the first one); none when no printer is installed.
struct Imprimantes {
    QStringList noms;
    QString parDefaut;
};
Imprimantes imprimantesInstallees();

// The printing of the program: onto the printer named `imprimante` (the
// system's default when empty), or into the PDF file chosen through the test
// seam. Same result as imprimerSur(); a missing printer is an error.
QString imprimerJeu(const TIntegerList& jeu, const ChoixImpression& choix, const QString& imprimante = {},
                    const SuiviImpression& suivi = {});

// ---- test seam ----
// A non-empty path sends every later imprimerJeu() into that PDF file
// (600 pixels per inch, no unprintable margin) instead of a print queue, and
// makes that file the one printer imprimantesInstallees() lists, under its
// file name; an empty path restores the printers.
void imprimerVersPdf(const QString& chemin);

} // namespace zintara
