#include "RegistreSaison.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

#include <cmath>

#include "ChoixFichier.h"
#include "FichierUtilisateur.h"
#include "PageGains.h"
#include "TfrmMain.h"
#include "formats/ErreurFormat.h"

namespace zintara {

QString cheminRegistre()
{
    QString d = qEnvironmentVariable("ZINTARA_DONNEES");
    if (d.isEmpty())
        d = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::cleanPath(d) + QStringLiteral("/registre.csv");
}

std::vector<Manche> lireRegistreSaison(const QString& chemin)
{
    if (!QFileInfo::exists(chemin))
        return {};
    const QByteArray octets = lireFichier(chemin);
    try {
        return lireRegistre(std::string_view(octets.constData(), std::size_t(octets.size())));
    } catch (const ErreurFormat& e) {
        throw erreurFichier(QStringLiteral("Registre illisible"), chemin, QString::fromUtf8(e.what()));
    }
}

void enregistrerRegistreSaison(const QString& chemin, const std::vector<Manche>& manches)
{
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier))
        throw erreurFichier(QStringLiteral("Impossible de créer le dossier"), dossier,
                            QStringLiteral("dossier du registre"));
    enregistrerFichier(chemin, QByteArray::fromStdString(ecrireRegistre(manches)));
}

Manche mancheDuCalcul(TfrmMain& main, const PageGains& page)
{
    Manche m;
    const auto& calcul = page.dernierCalcul();
    if (!calcul)
        return m;
    m.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    QString nom = main.property("nomPronostics").toString();
    if (nom.isEmpty()) {
        const QString a = main.LabelsEquipes()[0]->text(), b = main.LabelsEquipes()[1]->text();
        nom = a.isEmpty() && b.isEmpty() ? QStringLiteral("Pronostic") : a + QStringLiteral(" – ") + b;
    }
    m.nom = nomPourRegistre(nom.toStdString());
    m.grilles = calcul->grilles;
    for (std::size_t k = 0; k < 4; ++k)
        m.rangs[k] = calcul->gains.nombres[k];
    m.gainsCentimes = std::llround(calcul->gains.total * 100.0);
    m.resultat.clear();
    for (int c : calcul->codes)
        m.resultat += c >= 0 && c <= 3 ? "1N2G"[c] : '?';
    m.pronostics = main.pronostics();
    return m;
}

} // namespace zintara
