/*
 * Serves the program's own icons, recoloured, to QML. TintedIcons::url turns a resource source and
 * a colour into an image address whose id is eight hex digits of the colour, a slash and the
 * resource path. The engine passes that id to TintedIconProvider::requestImage, which checks it
 * again, reads the resource at the requested size and tints it. An engine gets the provider when
 * it creates the TintedIcons singleton.
 */
#include "app/tintedicons.h"

#include "app/resourceimages.h"

#include <QDebug>
#include <QDir>
#include <QImageReader>
#include <QQmlEngine>
#include <QUrl>

namespace {

const QString ProviderPrefix = QStringLiteral("image://") + TintedIconProvider::Id + QLatin1Char('/');
const QString ResourceRoot = QStringLiteral(":/");
const QString ResourceScheme = QStringLiteral("qrc");

// A path inside the resources, relative to their root: no way up, nothing to tidy.
bool isPlainResourcePath(const QString &path)
{
    // Refuses paths cleanPath would change ("a//b.svg", "a/./b.svg", "a/b/") and any way up:
    // "a/b.svg" passes, "a/../b.svg" does not.
    return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'))
        && QDir::cleanPath(path) == path && !path.startsWith(QLatin1String("..")) && !path.contains(QLatin1String("/.."));
}

// "qrc:/a/b.svg", "qrc:///a/b.svg" and ":/a/b.svg" all name "a/b.svg"; anything else is no resource.
QString resourcePathOf(const QString &source)
{
    QString path;
    if (source.startsWith(ResourceRoot)) {
        path = source.mid(ResourceRoot.size());
    } else {
        const QUrl url(source);
        if (url.scheme() != ResourceScheme || !url.host().isEmpty() || url.hasQuery() || url.hasFragment())
            return {};
        path = url.path();
    }
    // Extra leading slashes are dropped, so ":///a.svg" also gives "a.svg".
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return isPlainResourcePath(path) ? path : QString();
}

// The size Qt Quick's own image loading gives a source size: a missing side keeps the
// image's proportions, two sides fit the image inside them.
QSize scaledSize(const QSize &natural, const QSize &requested)
{
    // An unknown or empty natural size comes back unchanged, and the caller then does not scale.
    if (natural.isEmpty())
        return natural;
    const int width = requested.width();
    const int height = requested.height();
    if (width > 0 && height > 0)
        return natural.scaled(requested, Qt::KeepAspectRatio);
    // For a 48x24 image: width 16 alone gives 16x8, 16x16 gives 16x8, neither gives 48x24; qMax
    // keeps a thin image from rounding a side to 0.
    if (width > 0)
        return QSize(width, qMax(1, qRound(double(width) * natural.height() / natural.width())));
    if (height > 0)
        return QSize(qMax(1, qRound(double(height) * natural.width() / natural.height())), height);
    return natural;
}

// The shape keeps its coverage; its colours move towards the tint by the tint's own alpha (an
// opaque tint replaces them). Works on premultiplied pixels, as the window draws them.
void tint(QImage &image, const QColor &color)
{
    const int keep = 255 - color.alpha();
    const int alpha = color.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int coverage = qAlpha(pixel);
            const auto mix = [&](int premultiplied, int tintChannel) {
                // With an opaque tint keep is 0, so a channel becomes the tint times the coverage:
                // tint 255 at coverage 128 gives (255*128+127)/255 = 128.
                return (premultiplied * keep + tintChannel * alpha * coverage / 255 + 127) / 255;
            };
            line[x] = qRgba(mix(qRed(pixel), color.red()), mix(qGreen(pixel), color.green()),
                            mix(qBlue(pixel), color.blue()), coverage);
        }
    }
}

} // namespace

TintedIconProvider::TintedIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage TintedIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    bool isColour = false;
    // Only an id whose first slash is at index 8 carries a colour: "ff000000/icons/a.svg" gives
    // 0xff000000, which QColor::fromRgba reads as opaque black.
    const QRgb rgba = slash == 8 ? id.left(slash).toUInt(&isColour, 16) : 0;
    const QString path = slash > 0 ? id.mid(slash + 1) : QString();
    // Any image address in QML reaches the provider, not only those that url() made, so the id is
    // checked again.
    if (!isColour || !isPlainResourcePath(path)) {
        qWarning() << "icon refused, not one of the program's icons:" << id;
        return {};
    }

    QImageReader reader(ResourceRoot + path);
    presetResourceImageFormat(reader, path);
    const QSize natural = reader.size();
    const QSize wanted = scaledSize(natural, requestedSize);
    if (wanted.isValid() && wanted != natural)
        reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning() << "icon could not be read:" << path << reader.errorString();
        return {};
    }
    // tint() treats each pixel as premultiplied ARGB, so the image is converted first.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    tint(image, QColor::fromRgba(rgba));
    if (size)
        *size = image.size();
    return image;
}

QString TintedIcons::url(const QString &source, const QColor &color) const
{
    if (source.isEmpty())
        return {};
    const QString path = resourcePathOf(source);
    if (path.isEmpty()) {
        qWarning() << "icon refused, not one of the program's icons:" << source;
        return {};
    }
    // Opaque red gives the prefix, then "ffff0000/", then the path; zero padding keeps the colour
    // at the eight digits that requestImage expects.
    return ProviderPrefix + QStringLiteral("%1/").arg(color.rgba(), 8, 16, QLatin1Char('0')) + path;
}

void TintedIcons::installProvider(QQmlEngine *engine)
{
    // A second singleton creation on the same engine adds no second provider; the engine owns the
    // one it is given.
    if (engine && !engine->imageProvider(TintedIconProvider::Id))
        engine->addImageProvider(TintedIconProvider::Id, new TintedIconProvider);
}

void TintedIcons::registerQmlType()
{
    qmlRegisterSingletonType<TintedIcons>("TintedIcons", 1, 0, "TintedIcons", [](QQmlEngine *engine, QJSEngine *) {
        installProvider(engine);
        return new TintedIcons;
    });
}
