/*
 * Checks the values, names and texts exposed by Defines and Settings, both from C++ and through
 * the Defines singleton as QML sees it. entityToString is driven through a table of type, plural
 * and capital flags; numbers outside the known kinds give an undefined text that keeps the number.
 * The enum tests need the enums registered with the meta-object system, because QMetaEnum reads
 * their keys at run time. The two QML tests each compile a small component from inline source and
 * read its properties back.
 */
#include "core/defines.h"
#include "core/settings.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class TestDefines : public QObject
{
    Q_OBJECT

private slots:
    void entityToString_data();
    void entityToString();
    void enumValues();
    void deviceCatalogue();
    void qmlSingleton();
    void installerCodeFollowsTheSetting();
};

void TestDefines::entityToString_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("plural");
    QTest::addColumn<bool>("firstCapital");
    QTest::addColumn<QString>("expected");

    QTest::newRow("device") << int(Defines::DEVICE) << false << true << "Device";
    QTest::newRow("devices") << int(Defines::DEVICE) << true << true << "Devices";
    QTest::newRow("device lower") << int(Defines::DEVICE) << false << false << "device";
    QTest::newRow("virtual module lower") << int(Defines::VIRTUAL_MODULE) << false << false << "virtual module";
    QTest::newRow("virtual modules") << int(Defines::VIRTUAL_MODULE) << true << true << "Virtual modules";
    QTest::newRow("facility") << int(Defines::FACILITY) << false << true << "Installation";
    QTest::newRow("facilities") << int(Defines::FACILITY) << true << true << "Installations";
    QTest::newRow("composite plural") << int(Defines::COMPOSITE_DEVICE) << true << true << "Composite";
    // Types with no name, here 0 and below 10 and -1, print the number after the undefined text,
    // capitalised like any other name.
    QTest::newRow("none") << 0 << false << true << "Undefined entity type: 0";
    QTest::newRow("ten") << 10 << true << true << "Undefined entity type: 10";
    QTest::newRow("none lower") << 0 << false << false << "undefined entity type: 0";
    QTest::newRow("negative") << -1 << false << true << "Undefined entity type: -1";
}

void TestDefines::entityToString()
{
    QFETCH(int, type);
    QFETCH(bool, plural);
    QFETCH(bool, firstCapital);
    QFETCH(QString, expected);
    QCOMPARE(Defines::entityToString(type, plural, firstCapital), expected);
}

void TestDefines::enumValues()
{
    QCOMPARE(int(Defines::UNKNOWN), -1);
    QCOMPARE(static_cast<Defines::ConnectionType>(0), Defines::SERIAL);
    QCOMPARE(int(Defines::COMPOSITE_DEVICE), 9);
    QCOMPARE(int(Defines::Engineer), 3);
    QCOMPARE(int(Defines::EnableAuxPs), 8192);
    QCOMPARE(int(Defines::Image), 13);
    // Kind names are available at run time (log lines print them).
    QCOMPARE(QMetaEnum::fromType<Defines::EntityType>().valueToKey(Defines::VIRTUAL_MODULE), "VIRTUAL_MODULE");
}

void TestDefines::deviceCatalogue()
{
    // DeviceType values that must each have a key; the loop adds the whole range from 64 to 102.
    QList<int> codes{ 2, 3, 4, 5, 8, 10, 56, 57, 109, 110, 65534 };
    for (int code = 64; code <= 102; ++code)
        codes.append(code);
    const QMetaEnum meta = QMetaEnum::fromType<Defines::DeviceType>();
    // 11 listed codes plus 39 in the range make 50, so 53 keys are expected; two of the three
    // extra keys are checked by name below.
    QCOMPARE(meta.keyCount(), codes.size() + 3);
    for (int code : std::as_const(codes))
        QVERIFY2(meta.valueToKey(code), qPrintable(QString::number(code)));
    QCOMPARE(meta.keyToValue("DEV_TYPE_ALL"), 55);
    QCOMPARE(meta.keyToValue("DEV_TYPE_UNKNOWN"), 65532);
}

// The singleton is registered when the application object exists, with no call from main.
void TestDefines::qmlSingleton()
{
    // Nothing registers the singleton here, so the Defines 1.0 import only works if the
    // registration has already happened.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Covers an int constant, values from several enums including the nested DynamicForm, string
    // constants, and calls to entityToString with one and with three arguments.
    component.setData("import QtQml 2.15\n"
                      "import Defines 1.0\n"
                      "QtObject {\n"
                      "  property int port: Defines.DefaultTcpPort\n"
                      "  property int device: Defines.DEVICE\n"
                      "  property int unknown: Defines.UNKNOWN\n"
                      "  property int label: Defines.DynamicForm.Label\n"
                      "  property int image: Defines.Image\n"
                      "  property string version: Defines.SW_VERSION\n"
                      "  property string both: Defines.IN_OUT_TYPE\n"
                      "  property int offset: Defines.DEVICE_ID_OFFSET\n"
                      "  property string one: Defines.entityToString(Defines.ZONE)\n"
                      "  property string three: Defines.entityToString(5, true, false)\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // create returns null when the source fails to compile, and the component's error text
    // explains why.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("port").toInt(), 6000);
    QCOMPARE(object->property("device").toInt(), 1);
    QCOMPARE(object->property("unknown").toInt(), -1);
    QCOMPARE(object->property("label").toInt(), 1);
    QCOMPARE(object->property("image").toInt(), 13);
    QCOMPARE(object->property("version").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(object->property("both").toString(), QStringLiteral("in&out"));
    QCOMPARE(object->property("offset").toInt(), 1);
    // With one argument the result is the capitalised singular name.
    QCOMPARE(object->property("one").toString(), QStringLiteral("Zone"));
    // Type 5 with plural true and capital false gives the lower-case plural, matching the virtual
    // module rows of the table test.
    QCOMPARE(object->property("three").toString(), QStringLiteral("virtual modules"));
}

void TestDefines::installerCodeFollowsTheSetting()
{
    // A screen that shows the proposed code sees a changed setting without reopening.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "import Defines 1.0\n"
                      "QtObject { property int code: Defines.DefaultInstallerPsw }\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    Settings *settings = Settings::instance();
    // The current value is saved so it can be restored at the end, leaving the same setting for
    // later tests.
    const int before = settings->installerPsw();
    QCOMPARE(object->property("code").toInt(), before);
    // setVal takes the value as text. The QML binding must report the new number without the
    // component being recreated, so the property has to raise a change notification.
    QVERIFY(settings->setVal(Settings::InstallerPswKey, QStringLiteral("4321")));
    QCOMPARE(object->property("code").toInt(), 4321);
    // Restores the saved value and checks that the binding follows it back.
    QVERIFY(settings->setVal(Settings::InstallerPswKey, QString::number(before)));
    QCOMPARE(object->property("code").toInt(), before);
}

QTEST_GUILESS_MAIN(TestDefines)
#include "tst_defines.moc"
