#pragma once
// The Windows icon file (.ico): several sizes of one picture in one file, the
// form Explorer, the taskbar and the resource compiler take.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace artwork {

// The bytes of an .ico holding each image (square, 1 to 256 pixels wide, in
// the given order). Sizes under 256 are stored as 32-bit bitmaps, which every
// Windows reads; the 256 one as PNG, as Windows itself stores it. Throws
// std::invalid_argument for an image that cannot go in an icon.
QByteArray fichierIco(const QList<QImage> &images);

} // namespace artwork
