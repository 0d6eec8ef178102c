// The window's network flag: its platform back-end loads only once the window is drawn, then
// reports the platform's reachability as before.
#include "app/onlinenetwork.h"

#include <QNetworkInformation>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class TestOnlineNetwork : public QObject
{
    Q_OBJECT

private slots:
    void backendWaitsForTheFirstFrame();
};

void TestOnlineNetwork::backendWaitsForTheFirstFrame()
{
    QVERIFY(!QNetworkInformation::instance());
    QQuickWindow window;
    window.resize(200, 100);
    OnlineNetwork early;
    QCoreApplication::processEvents();
    QVERIFY2(!QNetworkInformation::instance(), "loaded before the window was drawn");
    QVERIFY(!early.online());

    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.show();
    QVERIFY(swapped.wait());
    QTRY_VERIFY(QNetworkInformation::instance());
    const bool reachable = QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Online;
    QTRY_COMPARE(early.online(), reachable);

    // Made after the back-end is there: it reads it at once.
    OnlineNetwork late;
    QCOMPARE(late.online(), reachable);
}

QTEST_MAIN(TestOnlineNetwork)

#include "tst_onlinenetwork.moc"
