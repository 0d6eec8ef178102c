// Every named panel fault at every step of a transfer: what the screens hear, in order,
// and that nothing is left behind (model, commands, runner).
#include "fakepanel_fixture.h"
#include "eventwait.h"

#include "comm/command.h"
#include "comm/commandprocessor.h"
#include "maneuvers/maneuvermanager.h"
#include "managers/panelconnectionmgr.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstTransferFaults : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetModel(); }

    void faultAtEachStep_data();
    void faultAtEachStep();
    void installerCodeNeverInClear();
};

namespace {

// The answer time-out of every command, and the bound of every wait: far beyond what a
// loopback answer takes on a loaded machine, so no answer races a timer. A fault that leaves
// a command unanswered runs its time-out out at once, once the link has handled what the
// panel sent instead (see unanswered()).
constexpr int AnswerBound = 60000;

enum class Operation { Download, Upload, Firmware };

struct StepCase
{
    const char* name;
    Operation operation;
    const char* cmd; // the request that meets the fault
    int n;
    QStringList before; // what the screens hear before the fault
};

QStringList faultEvents(const QString& step, FakePanel::Fault fault)
{
    const bool access = step == QLatin1String("access");
    const bool size = step == QLatin1String("size query");
    // A command time-out closes the link: the transfer ends as a link loss, then the
    // discarded runner reports its time-out.
    const QStringList timeout = access ? QStringList{ "finished:4", "disconnected", "error:6" }
                                : size ? QStringList{ "finished:4", "disconnected", "size:2", "finished:2" }
                                       : QStringList{ "finished:4", "disconnected", "finished:2" };
    switch (fault) {
    case FakePanel::Drop:
        return size ? QStringList{ "size:4", "finished:4", "disconnected" } : QStringList{ "finished:4", "disconnected" };
    case FakePanel::Nack:
        // The refused command ends its batch at once; the link then reports the refusal as
        // an unexpected answer.
        return access ? QStringList{ "error:6", "error:6" }
               : size ? QStringList{ "size:6", "finished:6", "error:6" }
                      : QStringList{ "finished:6", "error:6" };
    case FakePanel::MissingPartial:
        return { "finished:7", "error:6" };
    case FakePanel::BadCrc:
    case FakePanel::NoAnswer:
        return timeout;
    case FakePanel::NotJson:
        return QStringList{ "error:6" } + timeout; // the link reports the unreadable reply
    case FakePanel::LowLevel:
        return { "error:3" };
    case FakePanel::WrongVersion:
        return { "size:0", "finished:5" };
    default:
        return {};
    }
}

bool leavesUnanswered(FakePanel::Fault fault)
{
    return fault == FakePanel::BadCrc || fault == FakePanel::NotJson || fault == FakePanel::NoAnswer;
}

// The transfer's command that carries the n-th awaited request of cmd, still waiting for its
// answer, once the link has handled what the panel sent in its place (an unreadable reply
// reported, a damaged frame dropped); null until then.
Command* unanswered(TransferRig& rig, const QString& cmd, int n, FakePanel::Fault fault)
{
    QList<QJsonObject> requests;
    for (const QJsonObject& request : rig.panel.requestsOf(cmd)) {
        if (!request.value(QStringLiteral("flags")).toString().contains(QLatin1Char('S')))
            requests << request;
    }
    if (requests.size() < n)
        return nullptr;
    if (fault == FakePanel::NotJson && !rig.events->events().contains(QStringLiteral("error:6")))
        return nullptr;
    const QJsonObject slip = rig.manager->getStatus().value(QStringLiteral("slip")).toObject();
    if (fault == FakePanel::BadCrc && slip.value(QStringLiteral("errors")).toInt() < 1)
        return nullptr;
    CommandProcessor* runner = rig.manager->runner();
    if (!runner)
        return nullptr;
    const int seq = requests.at(n - 1).value(QStringLiteral("seq")).toInt();
    for (Command* candidate : runner->getCommands()) {
        if (candidate && candidate->getSeq() == seq && candidate->getState() == Command::SEQ_ASSIGNED
            && candidate->getRequest().object().value(QStringLiteral("cmd")).toString() == cmd)
            return candidate;
    }
    return nullptr;
}

} // namespace

void TstTransferFaults::faultAtEachStep_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("expected");
    const QList<StepCase> steps{
        { "access", Operation::Download, "level_get", 1, {} },
        { "size query", Operation::Upload, "sys_info", 1, { "accessGranted" } },
        { "download", Operation::Download, "get_entity", 2, { "accessGranted", "size:0" } },
        { "upload", Operation::Upload, "set_entity", 1, { "accessGranted", "size:0" } },
        { "firmware", Operation::Firmware, "wr_flash", 2, { "accessGranted" } },
    };
    const QList<FakePanel::Fault> faults{ FakePanel::Drop, FakePanel::Nack, FakePanel::BadCrc, FakePanel::NotJson,
                                          FakePanel::NoAnswer };
    for (const StepCase& step : steps) {
        QList<FakePanel::Fault> cases = faults;
        if (QLatin1String(step.name) == QLatin1String("access"))
            cases << FakePanel::LowLevel;
        if (QLatin1String(step.name) == QLatin1String("size query"))
            cases << FakePanel::WrongVersion;
        if (QLatin1String(step.name) == QLatin1String("download"))
            cases << FakePanel::MissingPartial;
        for (FakePanel::Fault fault : cases) {
            const QString name = QString::fromLatin1(QMetaEnum::fromType<FakePanel::Fault>().valueToKey(fault));
            QTest::addRow("%s: %s", step.name, qPrintable(name))
                << int(step.operation) << QString::fromLatin1(step.cmd) << step.n << int(fault)
                << step.before + faultEvents(QString::fromLatin1(step.name), fault);
        }
    }
}

void TstTransferFaults::faultAtEachStep()
{
    QFETCH(int, operation);
    QFETCH(QString, cmd);
    QFETCH(int, n);
    QFETCH(int, fault);
    QFETCH(QStringList, expected);

    buildSmallInstallation();
    ManeuverManager::instance()->renumberManeuvers(); // the one change an upload makes
    const QString model = transferableDocument();
    QTemporaryDir dir;
    const QString firmware = dir.filePath(QStringLiteral("fw.bin"));
    {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(600, 'f'));
    }

    TransferRig rig(AnswerBound);
    rig.panel.failAt(cmd, n, static_cast<FakePanel::Fault>(fault));
    QVERIFY(rig.connect());
    rig.events->clear();
    const int alive = Command::aliveCount();
    switch (static_cast<Operation>(operation)) {
    case Operation::Download:
        rig.manager->downloadAll();
        break;
    case Operation::Upload:
        rig.manager->uploadAll();
        break;
    case Operation::Firmware:
        rig.manager->uploadFlash(QUrl::fromLocalFile(firmware), 0x1000, false);
        break;
    }
    if (leavesUnanswered(static_cast<FakePanel::Fault>(fault))) {
        Command* waiting = nullptr;
        QVERIFY2(waitUntil([&] { return (waiting = unanswered(rig, cmd, n, static_cast<FakePanel::Fault>(fault))); },
                           AnswerBound),
                 qPrintable(rig.events->events().join(", ")));
        waiting->timeoutSlot(); // its answer time-out runs out now
    }
    QVERIFY2(waitUntil([&] { return rig.events->events().size() >= expected.size(); }, AnswerBound),
             qPrintable(rig.events->events().join(", ")));
    rig.events->settle(300);
    QVERIFY2(rig.events->events() == expected, qPrintable(rig.events->events().join(", ")));
    // Only a fault after the panel was cleared leaves it holding part of the configuration.
    const bool cleared = static_cast<Operation>(operation) == Operation::Upload && cmd == QLatin1String("set_entity");
    QCOMPARE(!rig.manager->failedUploadNote().isEmpty(), cleared);

    QCOMPARE(transferableDocument(), model);
    if (static_cast<FakePanel::Fault>(fault) == FakePanel::LowLevel) {
        // The refused code keeps its emptied runner until the link closes.
        QVERIFY(rig.manager->runner() != nullptr);
        rig.manager->close();
    }
    QVERIFY(rig.manager->runner() == nullptr);
    flushDeletions();
    QCOMPARE(Command::aliveCount(), alive);
}

void TstTransferFaults::installerCodeNeverInClear()
{
    LogCapture capture;
    TransferRig rig(AnswerBound);
    rig.panel.level = 0;
    rig.panel.code = 4711;
    rig.panel.loops = 0;
    rig.manager->setPassword(QStringLiteral("4711"));
    QVERIFY(rig.connect());
    rig.manager->downloadAll();
    QVERIFY(rig.events->waitFor(QStringLiteral("finished:0"), AnswerBound));
    QCOMPARE(rig.panel.requestsOf(QStringLiteral("user_try")).first().value("psw").toInt(), 4711);
    // The project file keeps the code: it is the block's format.
    QCOMPARE(rig.manager->getPanelComms(0).value("userPsw").toString(), QStringLiteral("4711"));

    const QStringList seen = capture.lines() + rig.events->logs + rig.events->frames;
    QVERIFY(!rig.events->frames.filter("user_try").isEmpty());
    const QRegularExpression clear(QStringLiteral("psw\\W{0,4}\\d"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : seen) {
        QVERIFY2(!clear.match(line).hasMatch(), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("4711")), qPrintable(line));
    }
}

QTEST_MAIN(TstTransferFaults)
#include "tst_transferfaults.moc"
