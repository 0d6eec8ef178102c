#ifndef VYR_APP_TINTEDICONS_H
#define VYR_APP_TINTEDICONS_H

#include <QColor>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

// Draws one of the program's own icons (an SVG or PNG from the resources) at the size asked
// for, with its shape painted in a colour: what the icon widget shows. Painting here keeps
// the window free of an offscreen layer and a shader per icon, and identical icons share
// one cached image.
class TintedIconProvider : public QQuickImageProvider
{
public:
    static inline const QString Id = QStringLiteral("tintedicon");

    TintedIconProvider();

    // id: "<AARRGGBB>/<resource path>", as TintedIcons::url builds it. Anything else, or a
    // path that leaves the resources, gives a null image.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// The icon widget's way to its images. QML reaches it as the singleton TintedIcons; each
// engine that uses it gets the image provider then, so every engine that shows icons has it.
class TintedIcons : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The provider's address of an icon ("qrc:/..." or ":/...") in a colour; empty for an
    // empty source and for anything that is not one of the program's resources.
    Q_INVOKABLE QString url(const QString &source, const QColor &color) const;

    static void registerQmlType();

private:
    static void installProvider(QQmlEngine *engine);
};

#endif
