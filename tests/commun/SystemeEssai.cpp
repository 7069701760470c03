/*
 * Handles files by their raw byte names on either system, leaving the conversion between bytes and
 * paths to chemin() and octetsDe(), which each system's own source defines. Creating a file throws
 * on failure, while removing and querying report nothing.
 */
#include "SystemeEssai.h"

#include "plateforme/Fichiers.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zintara::essai {

// Implemented per system: the path of a raw name.
std::filesystem::path chemin(const QByteArray& nom);
QByteArray octetsDe(const std::filesystem::path& chemin);

QByteArray octets(const QTemporaryDir& d, const char* nom)
{
    return octetsDe(std::filesystem::path(QFile::encodeName(d.path()).toStdString()) / chemin(nom));
}

void creerFichier(const QByteArray& nom, const QByteArray& contenu)
{
    std::ofstream f(chemin(nom), std::ios::binary | std::ios::trunc);
    f.write(contenu.constData(), contenu.size());
    if (!f)
        throw std::runtime_error("cannot create " + nom.toStdString());
}

// The file is first emptied, then extended by resizing, so no data is written for its length.
void creerFichierCreux(const QByteArray& nom, qint64 taille)
{
    creerFichier(nom, {});
    std::filesystem::resize_file(chemin(nom), std::uintmax_t(taille));
}

void supprimer(const QByteArray& nom)
{
    std::error_code ec;
    std::filesystem::remove(chemin(nom), ec);
}

bool existe(const QByteArray& nom)
{
    std::error_code ec;
    return std::filesystem::exists(chemin(nom), ec);
}

QByteArrayList nomsDuDossier(const QTemporaryDir& d)
{
    QByteArrayList noms;
    for (const auto& e : std::filesystem::directory_iterator(chemin(QFile::encodeName(d.path()))))
        noms << octetsDe(e.path().filename());
    // Directory iteration has no defined order; sorting lets a test compare the whole list.
    std::sort(noms.begin(), noms.end());
    return noms;
}

std::uint64_t numero(const QByteArray& nom)
{
    plateforme::Identite id;
    // 0 stands for a failed lookup.
    return plateforme::identiteDe(nom.toStdString(), id) == 0 ? id.index : 0;
}

bool estLien(const QByteArray& nom)
{
    std::error_code ec;
    // symlink_status() looks at the link itself, so a link whose target is missing still counts.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(chemin(nom), ec));
}

} // namespace zintara::essai
