#pragma once
// A standard stream that is a Windows console, as a device for QTextStream:
// the text goes through the platform layer, which hands the console the
// UTF-8 text itself (plateforme::ecrireFlux).

#include "plateforme/Terminal.h"

#include <QIODevice>

#include <cstdio>

namespace zintara::cli {

class SortieConsole : public QIODevice {
public:
    explicit SortieConsole(std::FILE* flux) : m_flux(flux) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* octets, qint64 taille) override
    {
        return plateforme::ecrireFlux(m_flux, octets, std::size_t(taille)) ? taille : -1;
    }

private:
    std::FILE* m_flux;
};

} // namespace zintara::cli
