#pragma once
// A picture of the program's resources read in the format it is stored in.

#include <QImage>
#include <QString>

namespace balance::ui {

// The picture at path in format ("bmp", "png"). The format is named, not
// guessed: guessing asks every installed image plugin (JPEG, GIF, ...) and
// loads each into the program for it.
QImage ReadPicture(const QString& path, const char* format);

} // namespace balance::ui
