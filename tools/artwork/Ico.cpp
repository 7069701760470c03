#include "Ico.h"

#include <QBuffer>

#include <stdexcept>

namespace artwork {

namespace {

void u16(QByteArray &o, quint32 v)
{
    o.append(char(v & 0xFF));
    o.append(char((v >> 8) & 0xFF));
}

void u32(QByteArray &o, quint32 v)
{
    u16(o, v & 0xFFFF);
    u16(o, v >> 16);
}

QByteArray png(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG"))
        throw std::runtime_error("encodage PNG impossible");
    return octets;
}

// A bottom-up 32-bit bitmap followed by its 1-bit mask; the header gives twice
// the height, the way icons count the colour rows and the mask rows together.
QByteArray bitmap(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int n = image.width();
    const int ligneMasque = ((n + 31) / 32) * 4;
    QByteArray o;
    u32(o, 40);
    u32(o, quint32(n));
    u32(o, quint32(2 * n));
    u16(o, 1);                // planes
    u16(o, 32);               // bits per pixel
    u32(o, 0);                // no compression
    u32(o, quint32(n * n * 4 + ligneMasque * n));
    u32(o, 0);
    u32(o, 0);
    u32(o, 0);
    u32(o, 0);
    for (int y = n - 1; y >= 0; --y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < n; ++x) {
            const QRgb c = ligne[x];
            o.append(char(qBlue(c)));
            o.append(char(qGreen(c)));
            o.append(char(qRed(c)));
            o.append(char(qAlpha(c)));
        }
    }
    // The alpha channel decides; a clear mask lets it.
    o.append(QByteArray(ligneMasque * n, '\0'));
    return o;
}

} // namespace

QByteArray fichierIco(const QList<QImage> &images)
{
    if (images.isEmpty() || images.size() > 0xFFFF)
        throw std::invalid_argument("une icône tient de 1 à 65535 images");
    QList<QByteArray> donnees;
    for (const QImage &image : images) {
        if (image.isNull() || image.width() != image.height() || image.width() > 256)
            throw std::invalid_argument("une image d'icône est carrée, de 1 à 256 pixels");
        donnees.append(image.width() == 256 ? png(image) : bitmap(image));
    }
    QByteArray o;
    u16(o, 0);
    u16(o, 1); // an icon, not a cursor
    u16(o, quint32(images.size()));
    quint32 position = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int n = images.at(i).width();
        o.append(char(n == 256 ? 0 : n)); // 0 stands for 256
        o.append(char(n == 256 ? 0 : n));
        o.append('\0'); // no palette
        o.append('\0');
        u16(o, 1);
        u16(o, 32);
        u32(o, quint32(donnees.at(i).size()));
        u32(o, position);
        position += quint32(donnees.at(i).size());
    }
    for (const QByteArray &d : donnees)
        o.append(d);
    return o;
}

} // namespace artwork
