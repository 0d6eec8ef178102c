// The built program, started as a user would: offscreen, each run in its own working
// folder and TMPDIR (the single-instance key file lives there).
#include "core/tools.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QDeadlineTimer>
#include <QFile>

#include <csignal>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <memory>

namespace {

const QByteArray WindowShown = "main window shown";
const QByteArray AnotherInstance = "another instance is running";
constexpr int StartTimeoutMs = 60000;

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsAndEndsOnSigterm();
    void sigtermWithNothingUnsavedClosesTheSession();
    void firstStartPrintsNoWarning();
    void secondCopyWarnsWhileFirstRunsOn();
    void startsAfterAKilledRun();

private:
    std::unique_ptr<QProcess> start();
    // Everything read while waiting is appended to `log` when given.
    static bool waitForOutput(QProcess *process, const QByteArray &line, QByteArray *log = nullptr);
    static void terminate(QProcess *process, int signalNumber = SIGTERM);
    int attachments() const;
    QJsonObject storedSettings() const;
    void storeSettings(const QJsonObject &values) const;

    std::unique_ptr<QTemporaryDir> dir;
};

void TestProgramStart::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

std::unique_ptr<QProcess> TestProgramStart::start()
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString runtime = dir->filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(dir->path());
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(VYR_PROGRAM), QStringList());
    return process;
}

bool TestProgramStart::waitForOutput(QProcess *process, const QByteArray &line, QByteArray *log)
{
    QByteArray seen;
    QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired() && process->state() != QProcess::NotRunning) {
        process->waitForReadyRead(200);
        const QByteArray read = process->readAll();
        seen += read;
        if (log)
            *log += read;
        if (seen.contains(line))
            return true;
    }
    qWarning() << "output so far:" << seen;
    return false;
}

void TestProgramStart::terminate(QProcess *process, int signalNumber)
{
    ::kill(pid_t(process->processId()), signalNumber);
    QVERIFY(process->waitForFinished(StartTimeoutMs));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
}

// Processes attached to the program's segment in this run's TMPDIR; -1 when none exists.
int TestProgramStart::attachments() const
{
    const QStringList keyFiles = QDir(dir->path()).entryList({QStringLiteral("qipc_sharedmemory_*")}, QDir::Files);
    if (keyFiles.size() != 1)
        return -1;
    const key_t key = ::ftok(QFile::encodeName(dir->filePath(keyFiles.first())).constData(), 'Q');
    const int id = ::shmget(key, 0, 0400);
    struct shmid_ds status = {};
    if (id < 0 || ::shmctl(id, IPC_STAT, &status) != 0)
        return -1;
    return int(status.shm_nattch);
}

void TestProgramStart::startsAndEndsOnSigterm()
{
    auto program = start();
    QVERIFY(waitForOutput(program.get(), WindowShown));
    terminate(program.get());
}

QJsonObject TestProgramStart::storedSettings() const
{
    QFile file(dir->filePath(QStringLiteral("settings.conf")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(Tools::decrypt(file.readAll())).object();
}

void TestProgramStart::storeSettings(const QJsonObject &values) const
{
    QFile file(dir->filePath(QStringLiteral("settings.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Tools::encrypt(QJsonDocument(values).toJson(QJsonDocument::Compact)));
}

// A run left with a session (its start offers the file again); ended by SIGTERM with nothing
// unsaved, it ends like a close, and the next start offers nothing.
void TestProgramStart::sigtermWithNothingUnsavedClosesTheSession()
{
    const QString left = QUrl::fromLocalFile(dir->filePath(QStringLiteral("left.ktc"))).toString();
    storeSettings({{QStringLiteral("locale"), QStringLiteral("en_US")}, {QStringLiteral("unclosedSession"), left}});
    QCOMPARE(storedSettings().value(QStringLiteral("unclosedSession")).toString(), left);

    auto program = start();
    QVERIFY(waitForOutput(program.get(), WindowShown));
    terminate(program.get());
    const QJsonObject stored = storedSettings();
    QVERIFY(stored.contains(QStringLiteral("unclosedSession")));
    QCOMPARE(stored.value(QStringLiteral("unclosedSession")).toString(), QString());
}

// A first start (no settings file, so no stored language) prints no warning and no debug
// line, and reports its window once.
void TestProgramStart::firstStartPrintsNoWarning()
{
    qputenv("QT_MESSAGE_PATTERN", "%{type}: %{message}");
    auto program = start();
    qunsetenv("QT_MESSAGE_PATTERN");
    QByteArray output;
    QVERIFY(waitForOutput(program.get(), WindowShown, &output));
    // The splash screen closes a second after the window shows; the run goes on past it.
    QTest::qWait(1500);
    terminate(program.get());
    output += program->readAll();
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        QVERIFY2(!line.startsWith("warning:") && !line.startsWith("critical:") && !line.startsWith("debug:"),
                 line.constData());
    }
    QCOMPARE(output.count(WindowShown), 1);
}

void TestProgramStart::secondCopyWarnsWhileFirstRunsOn()
{
    auto first = start();
    QVERIFY(waitForOutput(first.get(), WindowShown));

    auto second = start();
    QVERIFY(waitForOutput(second.get(), AnotherInstance));
    // Answering the warning (here by the signal, which counts as OK) ends the copy with 0.
    terminate(second.get());
    QCOMPARE(first->state(), QProcess::Running);
    terminate(first.get(), SIGINT);
}

void TestProgramStart::startsAfterAKilledRun()
{
    auto killed = start();
    QVERIFY(waitForOutput(killed.get(), WindowShown));
    killed->kill();
    QVERIFY(killed->waitForFinished(StartTimeoutMs));
    // On a loaded machine the kernel may drop a killed process's attachment a moment after
    // its parent sees it end; the program must then find a segment nobody uses.
    QTRY_VERIFY_WITH_TIMEOUT(attachments() == 0, StartTimeoutMs);

    auto next = start();
    QVERIFY(waitForOutput(next.get(), WindowShown));
    terminate(next.get());
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
