#pragma once
// Pieces shared by the command files: argument parsing, the common checks of
// input and output files, and the wrapper that turns failures into exit code 2.

#include "Commandes.h"
#include "Pronostics.h"
#include "TIntegerList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>
#include <string>

namespace zintara::cli {

QString Q(const std::string& s);

// A bad command line; the message names the command and the fault.
struct ErreurArguments {
    QString message;
};

struct Analyse {
    QStringList positionnels;
    QHash<QString, QString> options;
    bool aide = false;

    std::optional<QString> option(const QString& nom) const
    {
        const auto it = options.constFind(nom);
        return it == options.cend() ? std::nullopt : std::optional<QString>(*it);
    }
};

// Options are "--nom VALEUR" or "--nom=VALEUR"; every option of `connues`
// takes a value. "--help" and "-h" ask for the command's help.
Analyse analyser(const QStringList& arguments, const QStringList& connues);
void exigerPositionnels(const Analyse& a, qsizetype nombre);
// The --garantie option, required, between min and max.
int garantieDe(const Analyse& a, int min, int max);

// "(7,5 €)": a ticket costs 0.50 euro.
QString cout(qsizetype nombre);
QString pluriel(qsizetype n, const char* mot);

// Writes the tickets unless the run was interrupted in the meantime.
int enregistrer(const QString& chemin, const TIntegerList& grilles, Contexte& ctx);
// Where a command's summary goes once its tickets are written to `sortie`:
// the standard error when the tickets themselves went to the standard
// output, so that what the output holds reads back as a ticket file.
QTextStream& fluxResume(Contexte& ctx, const QString& sortie);
// Conditions that keep no base ticket: nothing is written, the player is told.
int rienAJouer(Contexte& ctx, const std::optional<QString>& conditions);
// The forecast of a file; a match with nothing played is refused with the
// file's name.
TPronostics pronosticsComplets(const QString& chemin);

using Corps = std::function<int(const Analyse&)>;

// Parses, shows the help when asked, and turns every failure into exit code 2
// with one message.
int lancer(const char* commande, const char* aide, const QStringList& arguments, const QStringList& options,
           Contexte& ctx, const Corps& corps);

} // namespace zintara::cli
