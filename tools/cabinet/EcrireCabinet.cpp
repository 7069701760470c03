#include "EcrireCabinet.h"

#include <memory>
#include <stdexcept>

#include <libgcab.h>

namespace zintara {

namespace {

template <typename T>
struct LibereGObject {
    void operator()(T* p) const { g_object_unref(p); }
};
template <typename T>
using Ref = std::unique_ptr<T, LibereGObject<T>>;

[[noreturn]] void echec(const std::string& chemin, GError* erreur)
{
    std::string message = "Impossible d'écrire l'archive " + chemin;
    if (erreur) {
        message += std::string(" : ") + erreur->message;
        g_error_free(erreur);
    }
    throw std::runtime_error(message);
}

} // namespace

void ecrireCabinet(const std::string& chemin, const std::vector<MembreCabinet>& membres)
{
    Ref<GCabCabinet> cabinet(gcab_cabinet_new());
    GDateTime* date = g_date_time_new_utc(2000, 1, 1, 0, 0, 0);
    GError* erreur = nullptr;

    Ref<GCabFolder> dossier(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    for (const MembreCabinet& m : membres) {
        GBytes* octets = g_bytes_new(m.octets.data(), m.octets.size());
        Ref<GCabFile> fichier(gcab_file_new_with_bytes(m.nom.c_str(), octets));
        g_bytes_unref(octets);
        gcab_file_set_date_time(fichier.get(), date);
        if (!gcab_folder_add_file(dossier.get(), fichier.get(), FALSE, nullptr, &erreur)) {
            g_date_time_unref(date);
            echec(chemin, erreur);
        }
    }
    g_date_time_unref(date);
    if (!gcab_cabinet_add_folder(cabinet.get(), dossier.get(), &erreur))
        echec(chemin, erreur);

    // g_file_replace writes beside the target and renames on close; a close
    // through a cancelled GCancellable drops the new bytes, so a failed write
    // leaves the previous archive as it was.
    Ref<GFile> fichier(g_file_new_for_path(chemin.c_str()));
    Ref<GFileOutputStream> sortie(g_file_replace(fichier.get(), nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, &erreur));
    if (!sortie)
        echec(chemin, erreur);
    if (!gcab_cabinet_write_simple(cabinet.get(), G_OUTPUT_STREAM(sortie.get()), nullptr, nullptr, nullptr,
                                   &erreur)) {
        Ref<GCancellable> abandon(g_cancellable_new());
        g_cancellable_cancel(abandon.get());
        g_output_stream_close(G_OUTPUT_STREAM(sortie.get()), abandon.get(), nullptr);
        echec(chemin, erreur);
    }
    if (!g_output_stream_close(G_OUTPUT_STREAM(sortie.get()), nullptr, &erreur))
        echec(chemin, erreur);
}

} // namespace zintara
