// A read of the installation in slices starts over when the store or the rule tables change
// between two slices, and ends once.
#include <QTest>

#include <functional>

#include "docfixture.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "facility/slicedread.h"
#include "maneuvers/maneuvermanager.h"

using Change = std::function<void()>;
// Change holds one edit of the store or rule tables as a std::function, and declaring it a
// metatype lets QTest::addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(Change)

class TestSlicedRead : public QObject
{
    Q_OBJECT

private slots:
    // Each row edits or clears the store, so every test starts again from the small installation.
    void init() { docfixture::smallInstallation(); }
    void cleanupTestCase() { docfixture::clearAll(); }

    void changeBetweenSlicesStartsOver_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("element edited") << Change([] {
            EntityManager::instance()->getEntity("1,0,0,1")->setDescription("edited");
        });
        QTest::newRow("element removed") << Change([] {
            EntityManager *store = EntityManager::instance();
            store->removeEntity(store->getEntity("1,0,0,1"), false, false);
        });
        QTest::newRow("store cleared") << Change([] { EntityManager::instance()->clear(); });
        QTest::newRow("rules cleared") << Change([] { ManeuverManager::instance()->clear(); });
    }
    void changeBetweenSlicesStartsOver()
    {
        QFETCH(Change, change);
        int begins = 0;
        int steps = 0;
        int ends = 0;
        bool mayEnd = false;
        SlicedRead read;
        // The begin callback runs inside start(). The step callback asks for another slice while
        // it returns true, and it keeps doing so until mayEnd is set, so the read cannot end
        // before change() has run.
        read.start([&] { ++begins; }, [&] { ++steps; return !mayEnd; }, [&] { ++ends; });
        QCOMPARE(begins, 1);
        // QTRY_VERIFY spins the event loop, and the slices run from it: at least one slice is done
        // before the change.
        QTRY_VERIFY(steps > 0);
        change();
        mayEnd = true;
        QTRY_COMPARE(ends, 1);
        // The change forced exactly one restart: begin ran a second time, while end still ran only
        // once.
        QCOMPARE(begins, 2);
    }

    void readWithoutChangeBeginsOnce()
    {
        int begins = 0;
        int left = 3;
        int ends = 0;
        SlicedRead read;
        // left goes 3→2→1→0, and the step that reaches 0 returns false, so the read ends after
        // three steps.
        read.start([&] { ++begins; }, [&] { return --left > 0; }, [&] { ++ends; });
        QTRY_COMPARE(ends, 1);
        QCOMPARE(begins, 1);
        QCOMPARE(left, 0);
    }
};

QTEST_GUILESS_MAIN(TestSlicedRead)
#include "tst_slicedread.moc"
