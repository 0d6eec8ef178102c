#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/defines.h"
#include "core/json.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "installationfixture.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

namespace {

// Texts a JSON writer must escape or pass through exactly.
const QStringList oddTexts{
    QStringLiteral("tab\t, line\n, return\r, feed\f, back\b, bell\a, \x1f and del \x7f"),
    QStringLiteral("\"quoted\" \\ back\\slash / slash"),
    QString::fromUtf8("Clínica · Ñandú · 日本 · \u2028 · 😀"),
    QString(QChar(0xd800)) + QStringLiteral("lone") + QChar(0xdc00) + QChar(0xdbff),
    QString(QChar(0)) + QStringLiteral("nul"),
    QString(),
};

void addOddElements()
{
    EntityManager* store = EntityManager::instance();
    ManeuverManager* rules = ManeuverManager::instance();
    int n = 10;
    for (const QString& text : oddTexts) {
        store->addEntity(new Area(n, text, 3), false);
        store->addEntity(new Zone(n, text, n, 0, 0), false);
        store->addEntity(new Device(1, n, 9, text, n, int(0x80000005), 0, {12, n}, {80, 2}), false);
        store->addEntity(new VModule(n, text, 0x7fffffff), false);
        store->addEntity(new Group(n, text, Defines::AREA, {QStringLiteral("3,%1").arg(n)}, 0), false);
        rules->addManeuver(new Maneuver(n, 0, text, n, 1));
        ++n;
    }
    store->getFacility()->setDescription(oddTexts.at(0));
    // Causes and effects on every kind of address, each member name in its place among the
    // record's own names; an empty event list and a command above the int range.
    const QList<int> kinds{Defines::DEVICE, Defines::ZONE,  Defines::AREA,  Defines::GROUP,
                           Defines::VIRTUAL_MODULE, Defines::LOOP, Defines::PANEL, Defines::NONE};
    int id = 20;
    for (int kind : kinds) {
        rules->addCause(new Cause(id, 10, kind == Defines::NONE ? QList<int>() : QList<int>{1, 2, 3},
                                  {kind, 0, 1, id}, id % 3, kind == Defines::PANEL ? -1 : 0));
        rules->addEffect(new Effect(id, 11, {kind, 0, 1, id}, int(0xfedcba98), id));
        ++id;
    }
}

// The save time is the one part of two writes that may differ.
QByteArray withoutDate(QByteArray text)
{
    static const QRegularExpression date(QStringLiteral("\"date\":\"[^\"]*\""));
    return QString::fromUtf8(text).replace(date, QStringLiteral("\"date\":\"\"")).toUtf8();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestProjectSave : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { InstallationFixture::reset(); }

    // The save writes its text without building the document tree; its file must still be
    // the tree's compact text, byte for byte.
    void savedBytesAreTheDocumentTreesText_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("small installation") << "fixture";
        QTest::newRow("odd strings and every address kind") << "odd";
        QTest::newRow("several panels sharing numbers") << "panels";
        QTest::newRow("no maneuvers") << "no rules";
        QTest::newRow("empty kinds") << "empty kinds";
        QTest::newRow("facility without panels") << "facility only";
        QTest::newRow("empty store") << "empty";
    }

    void savedBytesAreTheDocumentTreesText()
    {
        QFETCH(QString, setup);
        EntityManager* store = EntityManager::instance();
        ManeuverManager* rules = ManeuverManager::instance();
        InstallationFixture::reset();
        if (setup == "fixture" || setup == "odd" || setup == "panels" || setup == "no rules")
            InstallationFixture::build();
        if (setup == "odd")
            addOddElements();
        if (setup == "panels") {
            store->addEntity(new Panel(5, QStringLiteral("Sixth"), 1), false);
            store->addEntity(new Device(0, 0, 2, QStringLiteral("panel 5"), 1, 1, 5, {0, 0}, {0, 0}), false);
            store->addEntity(new Zone(1, QStringLiteral("zone of 5"), 0, 1, 5), false);
        }
        if (setup == "no rules")
            rules->clear();
        if (setup == "empty kinds" || setup == "facility only")
            store->addEntity(new Facility(0, QStringLiteral("Site")), false);
        if (setup == "empty kinds") {
            store->addEntity(new Panel(0, QStringLiteral("Panel 1"), 1), false);
            rules->addManeuver(new Maneuver(0, 0, QStringLiteral("alone"), 0, 0));
        }

        const QByteArray tree = withoutDate(QJsonDocument(ProjectFile::buildDocument()).toJson(QJsonDocument::Compact));
        if (setup == "odd") {
            for (const char* part : {"\\u0000nul", "\\ud800lone", "\"dev\":[1,20]", "\"cmd\":-19088744", "\"evt\":[]"})
                QVERIFY2(tree.contains(part), part);
        }
        QCOMPARE(withoutDate(ProjectFile::documentText(ProjectFile::takeContents())), tree);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.ktc"));
        EntityBuilder builder;
        QSignalSpy finished(&builder, &EntityBuilder::finished);
        QVERIFY(builder.toFile(path, false));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).value<EntityBuilder::Status>(), EntityBuilder::Ok);
        QCOMPARE(withoutDate(readAll(path)), tree);
    }
};

QTEST_GUILESS_MAIN(TestProjectSave)
#include "tst_projectsave.moc"
