#include "Session.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

#include "Dossiers.h"
#include "TfrmInfos.h"
#include "TfrmMain.h"

namespace zintara {

SessionZintara::SessionZintara(const QString& cheminReglages)
    : m_main(std::make_unique<TfrmMain>(cheminReglages)),
      m_infos(std::make_unique<TfrmInfos>(m_main->IniReglages())),
      m_infos2(std::make_unique<TfrmInfos2>(m_main->IniReglages()))
{
    m_main->attacherInfos(m_infos.get(), m_infos2.get());
}

SessionZintara::~SessionZintara()
{
    m_main->attacherInfos(nullptr, nullptr);
    m_infos2.reset();
    m_infos.reset();
    m_main.reset();
}

QString enregistrerCaptures(SessionZintara& session, const QString& dossier)
{
    if (!QDir().mkpath(dossier))
        return QStringLiteral("Impossible de créer le dossier « %1 ».").arg(dossier);
    const QDir d(dossier);
    TfrmMain& main = session.principale();
    const int pageAvant = main.pageCourante();
    const char* noms[5] = {"pronostics", "conditions", "reduire", "gains", "apropos"};
    auto sauver = [&](QWidget* w, const QString& nom) -> QString {
        const QString chemin = d.filePath(nom + QStringLiteral(".png"));
        if (!w->grab().save(chemin, "PNG"))
            return QStringLiteral("Impossible d'écrire la capture « %1 ».").arg(chemin);
        return {};
    };
    for (int i = 0; i < 5; ++i) {
        main.afficherPage(i);
        const QString e = sauver(&main, QStringLiteral("page-%1").arg(QLatin1String(noms[i])));
        if (!e.isEmpty())
            return e;
    }
    main.afficherPage(pageAvant);
    QString e = sauver(&session.infos(), QStringLiteral("infos"));
    if (e.isEmpty())
        e = sauver(&session.infos2(), QStringLiteral("rappel"));
    return e;
}

int lancerZintara(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zintara !"));
    const OptionsProgramme options = lireOptions(QApplication::arguments());
    if (!options.erreur.isEmpty()) {
        QTextStream(stderr) << options.erreur << '\n';
        return 2;
    }
    SessionZintara session(options.reglages);
    if (!options.captures.isEmpty()) {
        const QString e = enregistrerCaptures(session, options.captures);
        if (!e.isEmpty()) {
            QTextStream(stderr) << e << '\n';
            return 1;
        }
        return 0;
    }
    session.principale().show();
    return app.exec();
}

} // namespace zintara
