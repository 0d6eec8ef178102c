// The icon widget's images: the program's own icons, drawn at the asked size in a colour,
// and nothing else.
#include "app/tintedicons.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

namespace {

// Resource paths without the ":/" prefix, one vector and one raster icon, so each test covers both
// formats.
const QString Svg = QStringLiteral("resources/icons/menus/menu.svg");
const QString Png = QStringLiteral("resources/icons/menus/close.png");

// Builds the provider id "<colour>/<path>", with the colour's ARGB value as eight zero-padded hex
// digits. For example, QColor(0, 0, 255, 128) gives "800000ff/" followed by the path.
QString idOf(const QColor &color, const QString &path)
{
    return QStringLiteral("%1/").arg(color.rgba(), 8, 16, QLatin1Char('0')) + path;
}

// The untinted reference, read from resources at the same size in the same premultiplied format,
// so that pixel values compare directly.
QImage plain(const QString &path, const QSize &size)
{
    QImageReader reader(QStringLiteral(":/") + path);
    reader.setScaledSize(size);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestTintedIcons : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheShapeInTheColour_data();
    void drawsTheShapeInTheColour();
    void sizeFollowsTheRequest_data();
    void sizeFollowsTheRequest();
    void refusesWhatIsNotAnIcon_data();
    void refusesWhatIsNotAnIcon();
    void addressOnlyForTheProgramsIcons_data();
    void addressOnlyForTheProgramsIcons();
};

void TestTintedIcons::drawsTheShapeInTheColour_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("color");
    for (const QString &path : {Svg, Png}) {
        const QByteArray kind = path.endsWith(QLatin1String("svg")) ? "svg " : "png ";
        QTest::newRow(kind + "opaque red") << path << QColor(Qt::red);
        QTest::newRow(kind + "light grey") << path << QColor(QStringLiteral("#ebebeb"));
        QTest::newRow(kind + "half-transparent blue") << path << QColor(0, 0, 255, 128);
        QTest::newRow(kind + "transparent") << path << QColor(Qt::transparent);
    }
}

// The shape keeps its coverage; each colour moves to the tint by the tint's alpha, as the
// colour overlay the window used to draw did.
void TestTintedIcons::drawsTheShapeInTheColour()
{
    QFETCH(QString, path);
    QFETCH(QColor, color);
    TintedIconProvider provider;
    QSize size;
    // A width of 32 and a height of 0 asks for width only; the out-parameter must then hold the
    // size of the returned image.
    const QImage image = provider.requestImage(idOf(color, path), &size, QSize(32, 0));
    QVERIFY(!image.isNull());
    QCOMPARE(size, image.size());
    const QImage source = plain(path, image.size());
    QCOMPARE(source.size(), image.size());

    const double keep = 1.0 - color.alphaF();
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb got = image.pixel(x, y);
            const QRgb was = source.pixel(x, y);
            const int a = qAlpha(was);
            QCOMPARE(qAlpha(got), a);
            covered += a > 0;
            // Values are premultiplied. Colour channels mix the source and the tint by the tint's
            // alpha, and the tint is scaled by the source's coverage a. Example: a source of
            // (10,10,10,255) under QColor(0,0,255,128) has keep ≈ 0.498, giving blue 10·0.498 +
            // 255·0.502 ≈ 133 and red ≈ 5. A pixel with a = 0 stays 0.
            const int expected[] = {qRound(qRed(was) * keep + color.red() * color.alphaF() * a / 255.0),
                                    qRound(qGreen(was) * keep + color.green() * color.alphaF() * a / 255.0),
                                    qRound(qBlue(was) * keep + color.blue() * color.alphaF() * a / 255.0)};
            const int actual[] = {qRed(got), qGreen(got), qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                // One step of difference per channel is allowed for rounding.
                if (qAbs(actual[c] - expected[c]) > 1)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 channel %3: %4, expected %5")
                                         .arg(x).arg(y).arg(c).arg(actual[c]).arg(expected[c])));
            }
        }
    }
    // Keeps the test from passing on an image with no covered pixel.
    QVERIFY2(covered > 0, "the icon has no shape to colour");
}

void TestTintedIcons::sizeFollowsTheRequest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected");
    const QSize svg = QImageReader(QStringLiteral(":/") + Svg).size();
    const QSize png = QImageReader(QStringLiteral(":/") + Png).size();
    QVERIFY(svg.isValid() && png.isValid());
    // Expectations come from the natural size. For instance, a 24 by 12 source asked for a width
    // of 48 gives 48 by 24.
    QTest::newRow("svg, width only") << Svg << QSize(48, 0) << QSize(48, qRound(48.0 * svg.height() / svg.width()));
    QTest::newRow("svg, height only") << Svg << QSize(-1, 20) << QSize(qRound(20.0 * svg.width() / svg.height()), 20);
    // When both sides are given the image is fitted inside them; a square source asked for 40 by
    // 10 gives 10 by 10.
    QTest::newRow("svg, both, fitted") << Svg << QSize(40, 10) << svg.scaled(40, 10, Qt::KeepAspectRatio);
    // Both an invalid QSize and 0 by 0 mean the natural size.
    QTest::newRow("svg, nothing asked") << Svg << QSize() << svg;
    QTest::newRow("png, width only") << Png << QSize(12, 0) << QSize(12, qRound(12.0 * png.height() / png.width()));
    QTest::newRow("png, nothing asked") << Png << QSize(0, 0) << png;
}

void TestTintedIcons::sizeFollowsTheRequest()
{
    QFETCH(QString, path);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    TintedIconProvider provider;
    QSize size;
    const QImage image = provider.requestImage(idOf(Qt::black, path), &size, requested);
    QCOMPARE(image.size(), expected);
    QCOMPARE(size, expected);
}

void TestTintedIcons::refusesWhatIsNotAnIcon_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("no colour") << Svg;
    QTest::newRow("colour not hexadecimal") << QStringLiteral("ff00zz00/") + Svg;
    QTest::newRow("colour too short") << QStringLiteral("ff0000/") + Svg;
    QTest::newRow("colour only") << QStringLiteral("ff000000");
    QTest::newRow("empty") << QString();
    // A ".." is refused even when it resolves back inside resources.
    QTest::newRow("way up") << QStringLiteral("ff000000/resources/../resources/icons/menus/menu.svg");
    QTest::newRow("way up first") << QStringLiteral("ff000000/../etc/passwd");
    // The double slash after the colour leaves an absolute path.
    QTest::newRow("absolute path") << QStringLiteral("ff000000//etc/passwd");
    QTest::newRow("back slash") << QStringLiteral("ff000000/resources\\icons\\menus\\menu.svg");
    QTest::newRow("no such icon") << QStringLiteral("ff000000/resources/icons/menus/nothing.svg");
    // An existing resource that is not an image is refused as well.
    QTest::newRow("not an image") << QStringLiteral("ff000000/sources/licenses.js");
}

void TestTintedIcons::refusesWhatIsNotAnIcon()
{
    QFETCH(QString, id);
    TintedIconProvider provider;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^icon ")));
    // A refused id must return a null image and leave the size untouched, and it must log the
    // expected warning starting with "icon ".
    QSize size(-7, -7);
    QVERIFY(provider.requestImage(id, &size, QSize(24, 0)).isNull());
    QCOMPARE(size, QSize(-7, -7));
}

void TestTintedIcons::addressOnlyForTheProgramsIcons_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    const QString red = QStringLiteral("image://tintedicon/ffff0000/") + Svg;
    QTest::newRow("qrc:/") << QStringLiteral("qrc:/") + Svg << red;
    QTest::newRow("qrc:///") << QStringLiteral("qrc:///") + Svg << red;
    QTest::newRow(":/") << QStringLiteral(":/") + Svg << red;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("plain path") << QStringLiteral("/etc/passwd") << QString();
    QTest::newRow("relative") << QStringLiteral("icons/menu.svg") << QString();
    QTest::newRow("web") << QStringLiteral("https://example.org/a.svg") << QString();
    QTest::newRow("qrc way up") << QStringLiteral("qrc:/resources/../../etc/passwd") << QString();
    QTest::newRow("qrc with host") << QStringLiteral("qrc://host/") + Svg << QString();
    // An address that is already a tinted-icon URL is not wrapped again.
    QTest::newRow("another provider") << QStringLiteral("image://tintedicon/ff000000/") + Svg << QString();
}

void TestTintedIcons::addressOnlyForTheProgramsIcons()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    // An empty source gives an empty result without a warning; every other refusal logs "icon
    // refused".
    if (expected.isEmpty() && !source.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^icon refused")));
    QCOMPARE(TintedIcons().url(source, Qt::red), expected);
}

QTEST_MAIN(TestTintedIcons)

#include "tst_tintedicons.moc"
