/*
 * Tests Settings, which holds the settings form as a JSON document, reads and writes settings.conf
 * in the working directory encoded with Tools::encrypt (plain JSON is accepted too), and hands the
 * cloud password to a SecretStore instead of the file. init() makes a fresh temporary directory
 * current for each test, so every Settings object sees only the file that test writes.
 * FakeSecretStore answers on the next event-loop turn from a FakeKeychain that several Settings
 * objects can share, so a second object can check what the first one saved. Saved files are
 * cross-checked against an independent reader and writer, and further tests cover damaged input,
 * whole-file replacement and translated labels.
 */
#include "core/defines.h"
#include "core/languagemgr.h"
#include "core/secretstore.h"
#include "core/settings.h"
#include "core/tools.h"

#include "independentscrambler.h"
#include "testtranslations.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

namespace {

// The test data folder, passed both to the translation registration and to the independent reader
// and writer.
const QString DataDir = QStringLiteral(VYR_TEST_DATA_DIR);
// Used as a pattern against log lines: the warning given when the keychain cannot keep the cloud
// password.
const QString NotStoredWarning = QStringLiteral("cloud password is kept for this session only");

// What a keychain service holds, shared by the stores of several Settings objects.
struct FakeKeychain
{
    // Keyed by the SecretStore key; an empty secret is never stored, because write() removes the
    // entry instead.
    QHash<QString, QString> entries;
    // When false, a read answers with an empty secret and failure, and a write changes nothing but
    // still reports failure.
    bool available = true;
};

// Answers asynchronously, like the real keychain.
class FakeSecretStore : public SecretStore
{
public:
    // The keychain is not owned and must outlive every store made from it.
    explicit FakeSecretStore(FakeKeychain *keychain)
        : SecretStore(QStringLiteral("test"))
        , kc(keychain)
    {
    }

    void read(const QString &key) override
    {
        // singleShot(0) delays the answer to the next event-loop turn, so Settings only ever sees
        // a result after its call has returned; tests wait for it with QTRY or qWait.
        QTimer::singleShot(0, this, [this, key] {
            emit readFinished(key, kc->available ? kc->entries.value(key) : QString(), kc->available);
        });
    }

    void write(const QString &key, const QString &secret) override
    {
        QTimer::singleShot(0, this, [this, key, secret] {
            if (kc->available) {
                // An empty secret deletes the entry, which is how a cleared password leaves the
                // keychain.
                if (secret.isEmpty())
                    kc->entries.remove(key);
                else
                    kc->entries.insert(key, secret);
            }
            emit writeFinished(key, kc->available);
        });
    }

private:
    FakeKeychain *kc;
};

// Counts (and swallows) the log lines that match a pattern while it lives.
class WarningCounter
{
public:
    // The state is static because a message handler is a plain function pointer, so only one
    // counter should be alive at a time; the handler it replaces is kept and restored.
    explicit WarningCounter(const QString &pattern)
    {
        regex = QRegularExpression(pattern);
        matched = 0;
        previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    // Puts back the handler that was in place before, which ends the count.
    ~WarningCounter() { qInstallMessageHandler(previous); }
    int count() const { return matched; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Matching lines are counted and not passed on, so neither the log nor QTest's own handler
        // sees them; every other line goes to the previous handler.
        if (regex.match(message).hasMatch())
            ++matched;
        else if (previous)
            previous(type, context, message);
    }
    static inline QRegularExpression regex;
    static inline int matched = 0;
    static inline QtMessageHandler previous = nullptr;
};

std::unique_ptr<Settings> makeSettings(FakeKeychain *kc)
{
    // Each call makes a new store on the same keychain, so several Settings objects in one test
    // share their secrets the way separate runs of the program would.
    return std::make_unique<Settings>(new FakeSecretStore(kc));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readRaw(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty instead of failing the test here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The saved file as the independent reader sees it.
QJsonObject independentlyRead(const QString &path)
{
    QByteArray plain;
    QString error;
    // The decoding is done by separate test code, not by Settings or Tools, so a format change
    // made on only one side shows up here.
    if (!independentUnscramble(DataDir, path, &plain, &error)) {
        qWarning() << "independent reader failed:" << error;
        // An empty object marks failure; callers check isEmpty() or expect a key to be missing.
        return {};
    }
    return QJsonDocument::fromJson(plain).object();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults_data();
    void defaults();
    void setValSaveAndReload();
    void setValRefused_data();
    void setValRefused();
    void plainJsonFile_data();
    void plainJsonFile();
    void unknownKeyDropped();
    void damagedFileKeepsDefaults_data();
    void damagedFileKeepsDefaults();
    void resetDefaults();
    void savedFileReadByIndependentReader();
    void fileFromIndependentWriter();
    void valuesAreNeverExpanded_data();
    void valuesAreNeverExpanded();
    void templateTakesAnyTranslatedText();
    void settingsProperty();
    void saveReplacesTheFileWhole();
    void saveFailureReported();

    void cloudPasswordGoesToKeychain();
    void cloudPasswordWithoutKeychain();
    void legacyPasswordLeavesTheFile();
    void editBeforeKeychainAnswers();
    void resetDefaultsClearsKeychain();
    void realKeychainAnswersInTime();

    void installerPsw_data();
    void installerPsw();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString previousDir;
    // The file Settings reads and writes, inside the current temporary directory.
    QString file() const { return dir->filePath(QStringLiteral("settings.conf")); }
};

void TestSettings::init()
{
    previousDir = QDir::currentPath();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Settings works on settings.conf in the current directory, so each test switches into its own
    // empty directory before any Settings is built.
    QVERIFY(QDir::setCurrent(dir->path()));
}

void TestSettings::cleanup()
{
    // The working directory is restored before the temporary one is deleted.
    QDir::setCurrent(previousDir);
    dir.reset();
}

void TestSettings::defaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pixelSize") << "pixelSize" << "16";
    QTest::newRow("accent") << "accent" << "#004a43";
    QTest::newRow("selectionColor") << "selectionColor" << "#48d5c7";
    // Every value is text, including numbers and flags.
    QTest::newRow("language") << "language" << "0";
    QTest::newRow("locale: none stored, the system's") << "locale" << "";
    QTest::newRow("avatarPath") << "avatarPath" << "";
    QTest::newRow("rememberMenu") << "rememberMenu" << "true";
    QTest::newRow("ignoreSwConstraint") << "ignoreSwConstraint" << "false";
    QTest::newRow("selectAvatar caption") << "selectAvatar" << "Select image";
    QTest::newRow("cloudPsw") << "cloudPsw" << "";
    QTest::newRow("installer code") << "defaultInstallerPsw" << "8052";
    // Section keys and unknown keys both read as empty; setValRefused shows they cannot be set.
    QTest::newRow("section key") << "developers" << "";
    QTest::newRow("unknown key") << "nosuchkey" << "";
}

void TestSettings::defaults()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // No file exists, so getVal answers from the built-in defaults.
    QCOMPARE(s->getVal(key), expected);
    // load() returns false when there is no file.
    QVERIFY(!s->load());
    QVERIFY(!QFile::exists(file())); // loading never writes
}

void TestSettings::setValSaveAndReload()
{
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    QSignalSpy spy(s.get(), &Settings::settingsChanged);
    QVERIFY(s->setVal(QStringLiteral("pixelSize"), QStringLiteral("18")));
    QVERIFY(s->setVal(QStringLiteral("theme"), QStringLiteral("0"))); // unchanged still signals
    QCOMPARE(spy.count(), 2);
    // Each signal carries the key and its new value as text.
    QCOMPARE(spy.at(0), (QVariantList{QStringLiteral("pixelSize"), QStringLiteral("18")}));
    QVERIFY(!QFile::exists(file())); // setVal does not save
    QVERIFY(s->save());

    // A second object on the same directory and keychain reads the saved file while it is built,
    // so getVal shows the saved value before load() is called.
    auto again = makeSettings(&kc);
    QCOMPARE(again->getVal(QStringLiteral("pixelSize")), QStringLiteral("18"));
    QVERIFY(again->load());
}

void TestSettings::setValRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("section key") << "developers";
    QTest::newRow("label section key") << "tabletModeLabel";
    QTest::newRow("unknown key") << "nosuchkey";
    QTest::newRow("empty key") << "";
}

void TestSettings::setValRefused()
{
    QFETCH(QString, key);
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // The whole form text is compared, so a refused setVal must leave even section entries
    // untouched.
    const QString before = s->getSettings();
    QSignalSpy spy(s.get(), &Settings::settingsChanged);
    QVERIFY(!s->setVal(key, QStringLiteral("x")));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s->getVal(key), QString());
    QCOMPARE(s->getSettings(), before);
}

void TestSettings::plainJsonFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Plain JSON, not passed through Tools::encrypt, is read as well.
    QTest::newRow("text") << QByteArray(R"({"theme":"1"})") << "theme" << "1";
    // Numbers and booleans in the file come back as their text.
    QTest::newRow("number becomes text") << QByteArray(R"({"theme":2})") << "theme" << "2";
    QTest::newRow("boolean becomes text") << QByteArray(R"({"tabletMode":true})") << "tabletMode" << "true";
    // A value under a section key is dropped, while the rest of the file still loads.
    QTest::newRow("section key ignored") << QByteArray(R"({"developers":"x","theme":"1"})") << "theme" << "1";
}

void TestSettings::plainJsonFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QVERIFY(writeFile(file(), content));
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    QCOMPARE(s->getVal(key), expected);
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("16"));
    QCOMPARE(s->getVal(QStringLiteral("developers")), QString());
}

void TestSettings::unknownKeyDropped()
{
    QVERIFY(writeFile(file(), R"({"theme":"2","oldKey":"x","pixelSize":"20"})"));
    // A key the form lacks is named in a "missing key" warning and dropped; declaring the warning
    // also fails the test if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missing key.*oldKey")));
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    QCOMPARE(s->getVal(QStringLiteral("theme")), QStringLiteral("2"));
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("20"));
    QCOMPARE(s->getVal(QStringLiteral("oldKey")), QString());
}

void TestSettings::damagedFileKeepsDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // A valid encoded file to damage in the rows below.
    const QByteArray good = Tools::encrypt(R"({"pixelSize":"20"})");
    QByteArray flipped = good;
    // XOR with 0x40 flips one bit of byte 15; the whole file must then be rejected, not partly
    // read.
    flipped[15] = char(flipped.at(15) ^ 0x40);
    QTest::newRow("flipped byte") << flipped;
    // The encoded file minus its last 12 bytes.
    QTest::newRow("truncated") << good.left(good.size() - 12);
    QTest::newRow("short text") << QByteArray("hello");
    QTest::newRow("not a form object") << QByteArray("[1,2,3]");
    QByteArray noise(300, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) & 0xFF);
    QTest::newRow("noise") << noise;
}

void TestSettings::damagedFileKeepsDefaults()
{
    QFETCH(QByteArray, content);
    QVERIFY(writeFile(file(), content));
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // Every damaged form makes load() return false and leaves the defaults in place.
    QVERIFY(!s->load());
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("16"));
    QCOMPARE(readRaw(file()), content); // the damaged file is left for the user to inspect
}

void TestSettings::resetDefaults()
{
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    s->setVal(QStringLiteral("pixelSize"), QStringLiteral("20"));
    QVERIFY(s->save());
    // readFile() is static and reads the file on disk, apart from the object's own state.
    QCOMPARE(Settings::readFile().getValue(QStringLiteral("pixelSize")).toString(), QStringLiteral("20"));

    QSignalSpy spy(s.get(), &Settings::settingsChanged);
    // Resets to the defaults and saves them: the file shows 16 afterwards without a save() call.
    s->resetDefaults();
    QCOMPARE(spy.count(), 1);
    // An empty key and value in the signal mean the whole form changed.
    QCOMPARE(spy.at(0), (QVariantList{QString(), QString()}));
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("16"));
    QCOMPARE(Settings::readFile().getValue(QStringLiteral("pixelSize")).toString(), QStringLiteral("16"));
}

void TestSettings::savedFileReadByIndependentReader()
{
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    s->setVal(QStringLiteral("pixelSize"), QStringLiteral("18"));
    // Backslashes and brackets must survive the JSON escaping unchanged.
    s->setVal(QStringLiteral("avatarPath"), QStringLiteral("C:\\img\\me [1].png"));
    QVERIFY(s->save());

    const QJsonObject saved = independentlyRead(file());
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved.value(QStringLiteral("pixelSize")).toString(), QStringLiteral("18"));
    QCOMPARE(saved.value(QStringLiteral("avatarPath")).toString(), QStringLiteral("C:\\img\\me [1].png"));
    // Section keys are written with empty strings, so the file holds every form key.
    for (const char *sectionKey : {"developers", "tabletModeLabel", "developerModeLabel", "unclosedSessionLabel"}) {
        QVERIFY2(saved.contains(QLatin1String(sectionKey)), sectionKey);
        QCOMPARE(saved.value(QLatin1String(sectionKey)), QJsonValue(QString()));
    }
    // Every stored value is a JSON string, even numbers and flags.
    for (auto it = saved.begin(); it != saved.end(); ++it)
        QVERIFY2(it.value().isString(), qPrintable(it.key()));
    QCOMPARE(saved.value(QStringLiteral("defaultInstallerPsw")).toString(), QStringLiteral("8052"));
    // 24 keys in all, section keys included; adding or removing a form entry changes this count.
    QCOMPARE(saved.size(), 24);
}

void TestSettings::fileFromIndependentWriter()
{
    QString error;
    // A file from the independent writer, not from Tools, must load in Settings, so both sides
    // keep to one format.
    QVERIFY2(independentScramble(DataDir, R"({"theme":"2","pixelSize":"22","locale":"es_ES"})", file(), 11, &error),
             qPrintable(error));
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    QVERIFY(s->load());
    QCOMPARE(s->getVal(QStringLiteral("theme")), QStringLiteral("2"));
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("22"));
    // The locale is checked in the file itself through readFile(), not through the object.
    QCOMPARE(Settings::readFile().getValue(QStringLiteral("locale")).toString(), QStringLiteral("es_ES"));
}

void TestSettings::valuesAreNeverExpanded_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("brackets in a name") << "Hall [B]";
    QTest::newRow("quotes") << "Room \"A\"";
    QTest::newRow("trailing backslash") << "C:\\dir\\";
    QTest::newRow("array text") << "[1]";
    QTest::newRow("object-like text") << "{x}";
    QTest::newRow("quoted array text") << "[\"a\", \"b\"]";
    QTest::newRow("object text") << "{\"k\":1}";
}

void TestSettings::valuesAreNeverExpanded()
{
    QFETCH(QString, value);
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // Each value looks like JSON or a placeholder, and must be stored as text, not parsed into the
    // form.
    QVERIFY(s->setVal(QStringLiteral("unclosedSession"), value));
    QCOMPARE(s->getVal(QStringLiteral("unclosedSession")), value);
    QCOMPARE(s->getVal(QStringLiteral("accent")), QStringLiteral("#004a43"));
    // The form is still a JSON array, so the value did not break its structure.
    QVERIFY(QJsonDocument::fromJson(s->getSettings().toUtf8()).isArray());
    QVERIFY(s->save());

    // The text also survives a save and a reload by a new object.
    auto again = makeSettings(&kc);
    QCOMPARE(again->getVal(QStringLiteral("unclosedSession")), value);
    QCOMPARE(again->getVal(QStringLiteral("accent")), QStringLiteral("#004a43"));
}

void TestSettings::templateTakesAnyTranslatedText()
{
    QString error;
    QVERIFY2(registerTestTranslations(DataDir, &error), qPrintable(error));
    // The form's labels are fixed when the object is built, so French is active just for the
    // construction and dropped right after.
    QVERIFY(LanguageMgr::instance()->setLanguage(QStringLiteral("fr_FR"), false, false));
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // "none" has no file: the load fails with this warning and the source texts come back.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to load translation file")));
    LanguageMgr::instance()->setLanguage(QStringLiteral("none"), false, false);

    // Labels with quotes, a backslash, brackets and placeholder-like text stay as they are.
    const QJsonArray form = QJsonDocument::fromJson(s->getSettings().toUtf8()).array();
    // 19 top-level entries; entry 3 carries the Display label and entry 5 holds the theme list.
    QCOMPARE(form.size(), 19);
    QCOMPARE(form.at(3).toObject().value(QStringLiteral("label")).toString(),
             QStringLiteral("Affichage \"écran\" \\ [%1] {%2}"));
    const QJsonArray themes = form.at(5).toObject().value(QStringLiteral("content")).toArray().at(0).toObject().value(
        QStringLiteral("list")).toArray();
    QCOMPARE(themes.at(0).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Clair \"%3\""));
    QCOMPARE(themes.at(2).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("System"));
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("16"));
    // Translated labels did not leak into the values: they keep their defaults.
    QCOMPARE(s->getVal(QStringLiteral("unclosedSession")), QString());
    QVERIFY(s->setVal(QStringLiteral("theme"), QStringLiteral("1")));
    // A form with translated labels still takes values and saves.
    QVERIFY(s->save());
}

void TestSettings::settingsProperty()
{
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // The settings property gives the same form text as getSettings(), as the comparisons below
    // rely on.
    const QString before = s->property("settings").toString();
    QSignalSpy spy(s.get(), &Settings::settingsChanged);

    // Text that is no form changes nothing.
    for (const QString &bad : {QStringLiteral("not json"), QStringLiteral("[{\"label\":"), QStringLiteral("{}")}) {
        // Each bad text logs "not a settings form"; setProperty still returns true because the
        // property exists, but the form is kept.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a settings form")));
        QVERIFY(s->setProperty("settings", bad));
        QCOMPARE(s->getSettings(), before);
        QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("16"));
    }
    // Writing back the unchanged text is not announced either.
    s->setProperty("settings", before);
    QCOMPARE(spy.count(), 0);

    // A changed form replaces the document, is announced once, and is not saved.
    QJsonArray form = QJsonDocument::fromJson(before.toUtf8()).array();
    // Entry 8 is the font section; its first item holds pixelSize, changed here to 24.
    QJsonObject fontSection = form.at(8).toObject();
    QJsonArray content = fontSection.value(QStringLiteral("content")).toArray();
    QJsonObject fontItem = content.at(0).toObject();
    fontItem.insert(QStringLiteral("value"), QStringLiteral("24"));
    content.replace(0, fontItem);
    fontSection.insert(QStringLiteral("content"), content);
    form.replace(8, fontSection);
    // The property takes the whole form as compact JSON text.
    s->setProperty("settings", QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{QString(), QString()}));
    QCOMPARE(s->getVal(QStringLiteral("pixelSize")), QStringLiteral("24"));
    // Only the form in memory changed; no file is written.
    QVERIFY(!QFile::exists(file()));
}

void TestSettings::saveReplacesTheFileWhole()
{
    // The old file is never written into: a second name for it still shows the old
    // content after a save, so a crash during the save cannot leave a partial file.
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    s->setVal(QStringLiteral("pixelSize"), QStringLiteral("18"));
    QVERIFY(s->save());
    const QByteArray first = readRaw(file());
    const QString twin = dir->filePath(QStringLiteral("twin.conf"));
    // A hard link is a second name for the same data; writing into the old file would change what
    // twin shows, while replacing the file leaves twin on the old bytes.
    QCOMPARE(::link(QFile::encodeName(file()).constData(), QFile::encodeName(twin).constData()), 0);

    s->setVal(QStringLiteral("pixelSize"), QStringLiteral("22"));
    QVERIFY(s->save());
    QCOMPARE(readRaw(twin), first);
    QCOMPARE(Settings::readFile().getValue(QStringLiteral("pixelSize")).toString(), QStringLiteral("22"));
    // Only settings.conf and twin.conf remain.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

void TestSettings::saveFailureReported()
{
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // The working directory disappears under the object.
    QDir::setCurrent(previousDir);
    // Deletes the temporary directory and its contents, so the save has no place to write.
    QVERIFY(dir->remove());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to save file")));
    QVERIFY(!s->save());
}

void TestSettings::cloudPasswordGoesToKeychain()
{
    // Quotes and brackets check that the secret passes through the form and the keychain
    // unchanged.
    const QString secret = QStringLiteral("p@ss \"[1]\"");
    FakeKeychain kc;
    {
        auto s = makeSettings(&kc);
        QVERIFY(s->setVal(Settings::CloudPswKey, secret));
        // Readable at once, before the keychain has answered.
        QCOMPARE(s->getVal(Settings::CloudPswKey), secret);
        QVERIFY(s->save());
        // The keychain write is asynchronous, so the test polls until the fake holds it.
        QTRY_COMPARE(kc.entries.value(Settings::CloudPswKey), secret);
    }
    // The first object is gone; neither decoder may find the password in its file, where the key
    // is kept with an empty value.
    const QByteArray plain = Tools::decrypt(readRaw(file()));
    QVERIFY(!plain.contains("p@ss"));
    QCOMPARE(independentlyRead(file()).value(Settings::CloudPswKey), QJsonValue(QString()));

    auto s = makeSettings(&kc);
    QSignalSpy spy(s.get(), &Settings::settingsChanged);
    // A new object learns the password only when the keychain read answers, and announces it with
    // a single key and value signal.
    QTRY_COMPARE(s->getVal(Settings::CloudPswKey), secret);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{Settings::CloudPswKey, secret}));
    // The form shows it, as the settings screen needs it.
    QVERIFY(s->getSettings().contains(QStringLiteral("p@ss")));
}

void TestSettings::cloudPasswordWithoutKeychain()
{
    FakeKeychain kc;
    kc.available = false;
    {
        // Counts the not-stored warning across both saves.
        WarningCounter notStored(NotStoredWarning);
        auto s = makeSettings(&kc);
        // Lets the failed keychain read answer before the password is set.
        QTest::qWait(1);
        QVERIFY(s->setVal(Settings::CloudPswKey, QStringLiteral("session")));
        QVERIFY(s->save());
        QVERIFY(s->setVal(Settings::CloudPswKey, QStringLiteral("session2")));
        QVERIFY(s->save());
        // Lets the failed keychain writes answer.
        QTest::qWait(1);
        QCOMPARE(s->getVal(Settings::CloudPswKey), QStringLiteral("session2"));
        QVERIFY(s->load()); // a reload keeps the session's password
        QCOMPARE(s->getVal(Settings::CloudPswKey), QStringLiteral("session2"));
        QCOMPARE(notStored.count(), 1); // said once, not on every save
    }
    // Without a keychain the password lives in memory only: neither the file nor the keychain
    // holds it.
    QVERIFY(!Tools::decrypt(readRaw(file())).contains("session"));
    QVERIFY(kc.entries.isEmpty());

    // Without a password there is nothing to warn about.
    WarningCounter quiet(NotStoredWarning);
    auto s = makeSettings(&kc);
    // Lets the failed read answer first, so the save below sees the final state.
    QTest::qWait(1);
    QCOMPARE(s->getVal(Settings::CloudPswKey), QString());
    QVERIFY(s->save());
    QCOMPARE(quiet.count(), 0);
}

void TestSettings::legacyPasswordLeavesTheFile()
{
    // A plain file that holds the password in the clear.
    QVERIFY(writeFile(file(), R"({"cloudPsw":"old secret","cloudUser":"me","theme":"1"})"));
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // The password from the file is usable at once.
    QCOMPARE(s->getVal(Settings::CloudPswKey), QStringLiteral("old secret"));
    QCOMPARE(s->getVal(QStringLiteral("cloudUser")), QStringLiteral("me"));
    // After loading, the password must be gone from the file while theme survives.
    QVERIFY(!Tools::decrypt(readRaw(file())).contains("old secret"));
    QCOMPARE(Settings::readFile().getValue(QStringLiteral("theme")).toString(), QStringLiteral("1"));
    // The password reaches the keychain asynchronously.
    QTRY_COMPARE(kc.entries.value(Settings::CloudPswKey), QStringLiteral("old secret"));
    QCOMPARE(s->getVal(Settings::CloudPswKey), QStringLiteral("old secret"));
}

void TestSettings::editBeforeKeychainAnswers()
{
    FakeKeychain kc;
    kc.entries.insert(Settings::CloudPswKey, QStringLiteral("stored"));
    auto s = makeSettings(&kc);
    // Typed while the read of "stored" is still queued.
    QVERIFY(s->setVal(Settings::CloudPswKey, QStringLiteral("typed")));
    // The late keychain answer comes here and must not overwrite the typed value.
    QTest::qWait(1);
    QCOMPARE(s->getVal(Settings::CloudPswKey), QStringLiteral("typed"));
    QVERIFY(s->save());
    // The save carries the typed password to the keychain.
    QTRY_COMPARE(kc.entries.value(Settings::CloudPswKey), QStringLiteral("typed"));
}

void TestSettings::resetDefaultsClearsKeychain()
{
    FakeKeychain kc;
    kc.entries.insert(Settings::CloudPswKey, QStringLiteral("stored"));
    auto s = makeSettings(&kc);
    // Waits until the stored password has been read in.
    QTRY_COMPARE(s->getVal(Settings::CloudPswKey), QStringLiteral("stored"));
    s->resetDefaults();
    QCOMPARE(s->getVal(Settings::CloudPswKey), QString());
    // The reset must clear the keychain; in the fake, only an empty write removes an entry.
    QTRY_VERIFY(!kc.entries.contains(Settings::CloudPswKey));

    // Reset before the keychain has answered: the stored password must not come back.
    kc.entries.insert(Settings::CloudPswKey, QStringLiteral("stored"));
    auto early = makeSettings(&kc);
    // Reset at once, while the read of "stored" is still queued.
    early->resetDefaults();
    // Lets the queued read and the reset's write both answer.
    QTest::qWait(5);
    QCOMPARE(early->getVal(Settings::CloudPswKey), QString());
    QVERIFY(!kc.entries.contains(Settings::CloudPswKey));
}

void TestSettings::realKeychainAnswersInTime()
{
    // Whatever this machine has (usually no keychain service), the answer comes, bounded.
    SecretStore store(QStringLiteral("vyr-test"));
    // One second, well inside the five-second wait below.
    store.setTimeout(1000);
    QSignalSpy spy(&store, &SecretStore::readFinished);
    // Static because the lambda, which captures nothing, must convert to a plain handler function.
    static QStringList keychainLines;
    keychainLines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { keychainLines << text; });
    store.read(QStringLiteral("absent"));
    // Whether the service answers or the time-out fires, one readFinished must arrive within five
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    qInstallMessageHandler(previous);
    // Argument 1 of readFinished is the secret, which is empty for an absent key.
    QCOMPARE(spy.at(0).at(1).toString(), QString());
    // A machine without a keychain is an ordinary one: nothing is logged about it.
    QVERIFY2(keychainLines.filter(QStringLiteral("keychain")).isEmpty(), qPrintable(keychainLines.join(QLatin1Char('\n'))));
    QTest::qWait(1100); // a time-out after the answer must not answer twice
    QCOMPARE(spy.count(), 1);
}

void TestSettings::installerPsw_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // Stored text and the number installerPsw() must give; in these rows only four-digit text is
    // taken, the rest fall back to 8052.
    QTest::newRow("default") << "8052" << 8052;
    QTest::newRow("changed") << "1234" << 1234;
    QTest::newRow("leading zeros") << "0042" << 42;
    QTest::newRow("letters fall back") << "12a4" << 8052;
    QTest::newRow("five digits fall back") << "12345" << 8052;
    QTest::newRow("empty falls back") << "" << 8052;
    QTest::newRow("negative falls back") << "-1" << 8052;
}

void TestSettings::installerPsw()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    FakeKeychain kc;
    auto s = makeSettings(&kc);
    // Before any change the factory value is given.
    QCOMPARE(s->installerPsw(), Settings::FactoryInstallerPsw);
    QVERIFY(s->setVal(Settings::InstallerPswKey, stored));
    QCOMPARE(s->installerPsw(), expected);
    // Defines reads the process-wide settings, here fresh in an empty working directory:
    // a change there reaches it and is announced to the screens.
    Settings *shared = Settings::instance();
    QCOMPARE(Defines::DefaultInstallerPsw(), Settings::FactoryInstallerPsw);
    Defines defines;
    // Defines passes changes of the shared setting on as its own signal.
    QSignalSpy announced(&defines, &Defines::defaultInstallerPswChanged);
    // A change on the shared object moves Defines' static value and its signal at once.
    QVERIFY(shared->setVal(Settings::InstallerPswKey, stored));
    QCOMPARE(Defines::DefaultInstallerPsw(), expected);
    QCOMPARE(announced.count(), 1);
    // Restores the factory value, because the shared instance outlives this test row.
    QVERIFY(shared->setVal(Settings::InstallerPswKey, QString::number(Settings::FactoryInstallerPsw)));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
