// The report of the largest installation the store accepts holds every element: each one's
// description is found in the text read back from the PDF.
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/defines.h"
#include "facility/pdfmgr.h"
#include "largestinstallation.h"
#include "pdftext.h"

namespace {

// "kind number", as each description of the generator begins.
QSet<QString> expectedElements()
{
    QSet<QString> all;
    const auto add = [&all](const QString &kind, int n) { all << QStringLiteral("%1 %2").arg(kind).arg(n); };
    add(QStringLiteral("F"), 0);
    for (int p = 0; p < Defines::MAX_PANELS; ++p) {
        add(QStringLiteral("P"), p);
        for (int z = 0; z < Defines::MAX_ZONES; ++z)
            add(QStringLiteral("Z%1").arg(p), z);
        for (int l = 0; l < Defines::MAX_LOOPS; ++l) {
            for (int a = 0; a < Defines::MAX_DEVICES; ++a)
                add(QStringLiteral("D%1.%2").arg(p).arg(l), a);
        }
    }
    for (int a = 0; a < Defines::MAX_AREAS; ++a)
        add(QStringLiteral("A"), a);
    for (int g = 0; g < Defines::MAX_GROUPS; ++g)
        add(QStringLiteral("G"), g);
    for (int v = 0; v < Defines::MAX_VMODULES; ++v)
        add(QStringLiteral("V"), v);
    for (int m = 0; m < Defines::MAX_MANEUVERS; ++m)
        add(QStringLiteral("M"), m);
    return all;
}

// The beginnings of descriptions found in the text; a description wrapped in its cell is
// read back with a line break for a space.
QSet<QString> foundElements(const QString &text)
{
    static const QRegularExpression begins(QStringLiteral("(?<![\\w.])(D\\d+\\.\\d+|Z\\d+|[FPAGVM])\\s+(\\d+)\\s"));
    QSet<QString> found;
    for (auto it = begins.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    return found;
}

} // namespace

class TestLargestReport : public QObject
{
    Q_OBJECT

private slots:
    void reportHoldsEveryElement()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(LargestInstallation::build());
        const QString path = dir.filePath("largest.pdf");
        PdfMgr mgr;
        QSignalSpy finished(&mgr, &PdfMgr::finished);
        QVERIFY(mgr.generate(path, true));
        QVERIFY(finished.wait(900000));
        QCOMPARE(finished.at(0).at(0).value<PdfMgr::Status>(), PdfMgr::Ok);

        const QString text = pdftext::readFlowing(path, 600000);
        QVERIFY(!text.isEmpty());
        for (const char *section : {"Panel information", "Loops information", "Zones information", "Groups information",
                                    "Virtual modules information", "Maneuvers information"})
            QVERIFY2(text.contains(QLatin1String(section)), section);
        QSet<QString> missing = expectedElements();
        missing.subtract(foundElements(text));
        QStringList some = missing.values().mid(0, 20);
        some.sort();
        QCOMPARE(some, QStringList());
    }
};

QTEST_MAIN(TestLargestReport)
#include "tst_largestreport.moc"
