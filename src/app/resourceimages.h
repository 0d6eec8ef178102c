#ifndef VYR_APP_RESOURCEIMAGES_H
#define VYR_APP_RESOURCEIMAGES_H

#include <QString>

class QImageReader;

// The program's own images are PNG or SVG files named by their format. A reader told the format
// reads them at once; left to guess, it first loads every image plug-in installed (GIF, ICO,
// JPEG...) to ask each one, which costs start-up time for nothing.
void presetResourceImageFormat(QImageReader &reader, const QString &path);

#endif
