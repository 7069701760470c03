#include "TCABFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <strings.h>

#include <mspack.h>

#include "SystemeCab.h"
#include "plateforme/Fichiers.h"

namespace zintara {

namespace {

// libmspack reports bare codes; the user needs to know what is wrong with
// which file.
std::string texteErreurCab(int code)
{
    switch (code) {
    case MSPACK_ERR_OPEN:
        return "ouverture impossible";
    case MSPACK_ERR_READ:
        return "lecture impossible (archive tronquée ?)";
    case MSPACK_ERR_WRITE:
        return "écriture impossible (disque plein ?)";
    case MSPACK_ERR_SEEK:
        return "positionnement impossible (archive tronquée ?)";
    case MSPACK_ERR_NOMEMORY:
        return "mémoire insuffisante";
    case MSPACK_ERR_SIGNATURE:
        return "ce n'est pas une archive cabinet";
    case MSPACK_ERR_DATAFORMAT:
        return "archive endommagée (format des données incorrect)";
    case MSPACK_ERR_CHECKSUM:
        return "archive endommagée (somme de contrôle incorrecte)";
    case MSPACK_ERR_DECRUNCH:
        return "archive endommagée (décompression impossible)";
    default:
        return "erreur " + std::to_string(code) + " de l'extraction";
    }
}

bool nomSimple(const std::string& nom)
{
    return !nom.empty() && nom != "." && nom != ".."
        && nom.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The decoders take Quantum windows of 2^10 to 2^21 bytes and LZX windows of
// 2^15 to 2^21. The library works a window's size out before it checks it
// (undefined behaviour for the largest fields) and then reports a refused
// window as a lack of memory: such a folder is refused here, in words.
std::string defautCompression(unsigned type)
{
    const unsigned methode = MSCABD_COMP_METHOD(type);
    const unsigned fenetre = MSCABD_COMP_LEVEL(type);
    switch (methode) {
    case MSCAB_COMP_NONE:
    case MSCAB_COMP_MSZIP:
        return {};
    case MSCAB_COMP_QUANTUM:
        if (fenetre >= 10 && fenetre <= 21)
            return {};
        return "compression Quantum à une fenêtre de 2^" + std::to_string(fenetre) + " octets";
    case MSCAB_COMP_LZX:
        if (fenetre >= 15 && fenetre <= 21)
            return {};
        return "compression LZX à une fenêtre de 2^" + std::to_string(fenetre) + " octets";
    default:
        return "méthode de compression " + std::to_string(methode) + " inconnue";
    }
}

struct FermeDecompresseur {
    void operator()(mscab_decompressor* d) const { mspack_destroy_cab_decompressor(d); }
};

} // namespace

bool TCABFile::echec(std::string message)
{
    m_erreur = std::move(message);
    return false;
}

namespace {

// The library's own words, in English, only as a detail after ours.
std::string avecDetail(std::string message, const SystemeCab& systeme)
{
    std::string detail = systeme.messages();
    while (!detail.empty() && detail.back() == '\n')
        detail.pop_back();
    if (!detail.empty())
        message += " (détail : " + detail + ")";
    return message;
}

} // namespace

bool TCABFile::Extract(const std::string& nom)
{
    m_fichier.clear();
    m_erreur.clear();

    if (!nomSimple(nom))
        return echec("Nom de membre invalide : « " + nom + " »");
    // Opening a FIFO would wait for a writer forever: anything but a regular
    // file is refused before it is opened (a name that cannot be looked up
    // is left to the opening, which says why).
    plateforme::Etat etat;
    if (plateforme::etatDe(CABFile, etat) == 0) {
        if (etat.genre == plateforme::Genre::Dossier)
            return echec("Archive " + CABFile + " : c'est un dossier");
        if (etat.genre != plateforme::Genre::Ordinaire)
            return echec("Archive " + CABFile + " : ce n'est pas un fichier ordinaire (tube, périphérique ou prise)");
    }
    {
        std::ifstream essai(CABFile, std::ios::binary);
        if (!essai)
            return echec("Archive introuvable ou illisible : " + CABFile);
    }
    std::string dossier = TargetPath.empty() ? std::string("./") : TargetPath;
    if (!plateforme::estSeparateur(dossier.back()))
        dossier += '/';

    SystemeCab systeme(TailleMax);
    std::unique_ptr<mscab_decompressor, FermeDecompresseur> d(mspack_create_cab_decompressor(systeme.systeme()));
    if (!d)
        return echec("Extraction impossible : bibliothèque cabinet indisponible");

    mscabd_cabinet* cab = d->open(d.get(), CABFile.c_str());
    if (!cab)
        return echec(avecDetail("Archive " + CABFile + " : " + texteErreurCab(d->last_error(d.get())), systeme));
    auto fermeCab = [&] { d->close(d.get(), cab); };

    mscabd_file* membre = nullptr;
    for (mscabd_file* f = cab->files; f; f = f->next) {
        if (strcasecmp(f->filename, nom.c_str()) == 0) {
            membre = f;
            break;
        }
    }
    if (!membre) {
        fermeCab();
        return echec(avecDetail("Le membre « " + nom + " » est absent de l'archive " + CABFile, systeme));
    }
    if (membre->length > TailleMax) {
        // The member belongs to the cabinet: read it before closing.
        const std::string annonce = std::to_string(membre->length);
        fermeCab();
        return echec("Le membre « " + nom + " » de l'archive " + CABFile + " annonce " + annonce
                     + " octets, plus que les " + std::to_string(TailleMax) + " attendus : archive endommagée");
    }

    if (const std::string defaut = defautCompression(membre->folder->comp_type); !defaut.empty()) {
        fermeCab();
        return echec("Le membre « " + nom + " » de l'archive " + CABFile + " : " + defaut
                     + ", illisible : archive endommagée");
    }

    // A unique name in the target folder: rename() below is then atomic and
    // an earlier file of the final name stays intact until the very end.
    std::string temporaire;
    const int fd = plateforme::creerFichierUnique(dossier + "." + nom + ".", temporaire, plateforme::Droits::Prives);
    if (fd < 0) {
        fermeCab();
        return echec("Impossible de créer un fichier dans le dossier " + dossier);
    }
    plateforme::fermer(fd);

    int code = d->extract(d.get(), membre, temporaire.c_str());
    fermeCab();
    if (code != MSPACK_ERR_OK) {
        plateforme::supprimer(temporaire);
        if (systeme.plafondAtteint())
            return echec("Extraction de « " + nom + " » depuis " + CABFile + " : le membre dépasse les "
                         + std::to_string(TailleMax) + " octets attendus (archive endommagée)");
        return echec(avecDetail("Extraction de « " + nom + " » depuis " + CABFile + " : " + texteErreurCab(code),
                                systeme));
    }
    const std::string final = dossier + nom;
    if (plateforme::remplacer(temporaire, final) != 0) {
        plateforme::supprimer(temporaire);
        return echec("Impossible d'écrire le fichier " + final);
    }
    m_fichier = final;
    return true;
}

} // namespace zintara
