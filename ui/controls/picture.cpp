/*
 * Decodes one picture in the caller's format; a failed read gives a null QImage.
 */
#include "picture.h"

#include <QImageReader>

namespace balance::ui {

QImage ReadPicture(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace balance::ui
