/*
 * Sets the format from a ".png" or ".svg" suffix; any other path is left to detection.
 */
#include "app/resourceimages.h"

#include <QImageReader>

void presetResourceImageFormat(QImageReader &reader, const QString &path)
{
    const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        return;
    reader.setFormat(suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
}
