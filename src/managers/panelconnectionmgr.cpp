// The connection manager itself: properties, the transport and its forwarders, the runner
// bookkeeping shared by the transfer steps, console frames and the code texts.
#include "managers/panelconnectionmgr.h"

#include "comm/cloudapi.h"
#include "comm/cloudpanelconnection.h"
#include "comm/commandraw.h"
#include "comm/panelconnectionfactory.h"
#include "comm/secretmask.h"
#include "comm/serialpanelconnection.h"
#include "comm/serialportfinder.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "facility/projectfile.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruleplacement.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMetaEnum>

#include <charconv>

namespace {
// Answer timeout in ms forced on every command of a transfer step when above zero; zero leaves
// each command its own timeout. It is shared by all instances.
int testAnswerTimeout = 0;
}

// The password starts as the default installer code. The relays below use this object as context,
// so Qt drops them when it is destroyed.
PanelConnectionMgr::PanelConnectionMgr(QObject* parent)
    : QObject(parent)
    , password(QString::number(Defines::DefaultInstallerPsw()))
{
    connect(EntityManager::instance(), &EntityManager::log, this, &PanelConnectionMgr::forwardLog);
    connect(ManeuverManager::instance(), &ManeuverManager::log, this, &PanelConnectionMgr::forwardLog);
    // A save's own renumbering is no change of the installer's: what the file holds is the
    // installation as it then is. Every change made once the save took its copy is told.
    const auto forwardChange = [this] {
        // While a save copies the installation, the renumbering it causes is not announced as a
        // change.
        if (!ProjectFile::takingContents())
            emit dataChanged();
    };
    connect(EntityManager::instance(), &EntityManager::dataChanged, this, forwardChange);
    connect(ManeuverManager::instance(), &ManeuverManager::dataChanged, this, forwardChange);
    // Port searches answer later. Each find() returns a search number, and the latest one is kept
    // in portSearch.
    connect(SerialPortFinder::instance(), &SerialPortFinder::searchAnswered, this,
            [this](quint64 search, const QStringList& ports) {
                // Only the answer to the latest search asked here is passed on; portSearch is
                // cleared once it is answered.
                if (search != portSearch)
                    return;
                portSearch = 0;
                emit commPortsFound(ports);
            });
}

PanelConnectionMgr::~PanelConnectionMgr()
{
    // The link goes first, quietly: nobody listens for its last reports any more.
    if (connection) {
        connection->disconnect(this);
        delete connection;
        connection = nullptr;
    }
    // processor may already be null after releaseRunner(), and deleting null does nothing.
    delete processor;
    processor = nullptr;
}

void PanelConnectionMgr::setAnswerTimeoutForTesting(int ms)
{
    testAnswerTimeout = ms;
}

// Local wall-clock time as seconds since the epoch: 1000 UTC seconds at UTC+2 give 1000 + 7200 =
// 8200.
qint64 PanelConnectionMgr::localEpochSeconds()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

// --- properties -------------------------------------------------------------------------

QString PanelConnectionMgr::getCloudUrl() const
{
    return CloudApi::getHost();
}

PanelConnection::ConnectionStatus PanelConnectionMgr::getConnectionStatus() const
{
    // With no link, the status reads NOT_CONNECTED.
    return connection ? connection->getStatus() : PanelConnection::NOT_CONNECTED;
}

namespace {
// Shared setter body: stores the value and emits the given member signal only when the value
// differs, so setting the same value twice emits once.
template <typename T, typename Signal>
void assign(PanelConnectionMgr* self, T& field, const T& value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(self->*signal)();
}
} // namespace

void PanelConnectionMgr::setUrl(const QString& value) { assign(this, url, value, &PanelConnectionMgr::urlChanged); }
void PanelConnectionMgr::setPort(int value) { assign(this, port, value, &PanelConnectionMgr::portChanged); }
void PanelConnectionMgr::setSilent(bool value) { assign(this, silent, value, &PanelConnectionMgr::silentChanged); }
void PanelConnectionMgr::setFlush(bool value) { assign(this, flush, value, &PanelConnectionMgr::flushChanged); }
void PanelConnectionMgr::setPanelId(const QString& value) { assign(this, panelId, value, &PanelConnectionMgr::panelIdChanged); }
void PanelConnectionMgr::setUser(const QString& value) { assign(this, user, value, &PanelConnectionMgr::userChanged); }
void PanelConnectionMgr::setPassword(const QString& value) { assign(this, password, value, &PanelConnectionMgr::passwordChanged); }
void PanelConnectionMgr::setMaxSilent(int value) { assign(this, maxSilent, value, &PanelConnectionMgr::maxSilentChanged); }
void PanelConnectionMgr::setWindowSize(int value) { assign(this, windowSize, value, &PanelConnectionMgr::windowSizeChanged); }
void PanelConnectionMgr::setTimeout(int value) { assign(this, timeout, value, &PanelConnectionMgr::timeoutChanged); }
void PanelConnectionMgr::setSyncDateTime(bool value) { assign(this, syncDateTime, value, &PanelConnectionMgr::syncDateTimeChanged); }

// --- transport ----------------------------------------------------------------------------

void PanelConnectionMgr::setConnectionType(Defines::ConnectionType type)
{
    // Choosing the current type again keeps both the link and any running transfer.
    if (type == connectionType)
        return;
    // The runner was built on the link about to go: the transfer ends here, and nothing the
    // old runner still reports may reach the steps.
    if (processor) {
        // Whether a transfer was running must be read before releaseRunner() resets step to Idle.
        const bool running = transferRunning();
        releaseRunner(false);
        operation = Operation::None;
        if (running)
            emit finished(CommandProcessor::DISCONNECTED);
    }
    // The link goes only after its runner has been released, because the runner was built on this
    // link.
    if (connection) {
        connection->disconnect(this);
        delete connection;
        connection = nullptr;
    }

    // If no link can be made, the old one is already gone: connection stays null and
    // connectionType keeps its old value, so open() returns false until another type is chosen.
    PanelConnection* link = createPanelConnection(type);
    if (!link) {
        qWarning() << Q_FUNC_INFO << "no transport for connection type" << int(type);
        return;
    }
    installTransport(link);
    // connectionType changes only once a new link is installed.
    connectionType = type;
    emit connectionTypeChanged();
}

void PanelConnectionMgr::installTransport(PanelConnection* link)
{
    connection = link;
    connect(link, &PanelConnection::connected, this, &PanelConnectionMgr::connected);
    connect(link, &PanelConnection::disconnected, this, &PanelConnectionMgr::linkDisconnected);
    connect(link, &PanelConnection::errorComm, this, &PanelConnectionMgr::error);
    // The installer code travels in "user_try": frames reach screens and logs masked.
    connect(link, &PanelConnection::frameReceived, this,
            [this](const QByteArray& ba, int elapsed) { emit frameReceived(SecretMask::mask(ba), elapsed); });
    connect(link, &PanelConnection::frameBuilt, this,
            [this](const QByteArray& ba) { emit frameBuilt(SecretMask::mask(ba)); });
    // The status is logged by name and passed on as an int.
    connect(link, &PanelConnection::connectionStatusChanged, this, [this](PanelConnection::ConnectionStatus status) {
        qDebug() << Q_FUNC_INFO << "Connection status changed"
                << QMetaEnum::fromType<PanelConnection::ConnectionStatus>().valueToKey(status);
        emit connectionStatusChanged(int(status));
    });
}

void PanelConnectionMgr::linkDisconnected()
{
    // A link closed between transfers is the normal end of one: only a loss mid-transfer
    // is worth a warning.
    if (processor) {
        // A runner still running here is one that closed the link itself (an answer timed
        // out); it reports its own end afterwards, to the step that finds it discarded.
        const bool running = transferRunning();
        // The running flag is read before releaseRunner() resets step to Idle.
        if (running)
            qWarning() << "link lost during a transfer";
        // An upload's end is noted while processor still names the runner, before the release.
        if (step == Step::Upload)
            noteUploadEnd(processor, CommandProcessor::DISCONNECTED);
        // true cuts only progress and keeps the old runner's other signals connected, so its own
        // later end report still reaches a step.
        releaseRunner(true);
        operation = Operation::None;
        if (running)
            emit finished(CommandProcessor::DISCONNECTED);
    }
    // disconnected is emitted in every case, after finished when a transfer was cut off.
    emit disconnected();
}

void PanelConnectionMgr::forwardLog(const QString& line)
{
    emit log(SecretMask::mask(line));
}

bool PanelConnectionMgr::open()
{
    // Returns false only when no link is installed. The outcome of the open arrives later through
    // connected or error.
    if (!connection)
        return false;
    connection->open(url, port, user, password, panelId);
    return true;
}

void PanelConnectionMgr::close()
{
    if (connection)
        connection->close();
}

void PanelConnectionMgr::pause()
{
    // Without a runner there is nothing to pause or resume.
    if (processor)
        processor->pause();
}

void PanelConnectionMgr::resume()
{
    if (processor)
        processor->resume();
}

QStringList PanelConnectionMgr::searchCommPorts()
{
    // The port the link takes is one linkRefusal() found: the latest search's answer, not a
    // new listing on the window thread.
    return SerialPortFinder::instance()->lastFound();
}

void PanelConnectionMgr::findCommPorts()
{
    // The answer arrives through commPortsFound, from the handler set in the constructor.
    portSearch = SerialPortFinder::instance()->find();
}

QString PanelConnectionMgr::linkRefusal(int type) const
{
    // The form that chose the link has just searched the ports; listing them here would hold
    // the window for as long as the system takes.
    if (type == Defines::SERIAL && SerialPortFinder::instance()->lastFound().isEmpty())
        return tr("No panel was found on a USB port: connect the panel's USB cable, or choose another connection.");
    // An empty text means the link may be chosen.
    return QString();
}

QJsonObject PanelConnectionMgr::getPanelComms(int panel)
{
    // The panel number serves as both ends of the entity source.
    Entity* entity = EntityManager::instance()->getEntity(EntitySource(Defines::PANEL, panel, panel));
    if (!entity)
        return {};
    const Json json = entity->toJson();
    const QString text = json.getValue(QStringLiteral("slots.vyr")).toString();
    // A JSON text that is not an object, or that cannot be parsed, yields an empty object, as does
    // a missing panel.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

int PanelConnectionMgr::transferPanel() const
{
    return RulePlacement::rulesPanel();
}

// --- console -------------------------------------------------------------------------------

void PanelConnectionMgr::sendFrame(QString json)
{
    if (!connection)
        return;
    // The raw command has this manager as its parent, so one still awaiting an answer goes with
    // the manager.
    auto* cmd = new CommandRaw(json.toUtf8(), false, true, this);
    cmd->setTimeout(timeout);
    cmd->setSilent(silent);
    cmd->setFlush(flush);
    // sendCommand returns the length sent; zero means nothing went out.
    const int length = connection->sendCommand(cmd);
    // Nothing will ever complete a frame that was not sent or that awaits no answer.
    if (length == 0 || cmd->isSilent())
        cmd->deleteLater();
}

QJsonObject PanelConnectionMgr::getStatus()
{
    return connection ? connection->getStatistics() : QJsonObject();
}

void PanelConnectionMgr::deleteConnections()
{
    // Only a cloud link has connections to delete; any other transport ignores the call.
    if (auto* cloud = qobject_cast<CloudPanelConnection*>(connection))
        cloud->deleteConnections(url, port, user, password);
}

// --- texts --------------------------------------------------------------------------------

QString PanelConnectionMgr::errorToString(PanelConnection::ErrorComm error)
{
    switch (error) {
    case PanelConnection::ERROR_OPENING_PORT:
        return tr("error opening port");
    case PanelConnection::ERROR_TX:
        return tr("error sending data");
    case PanelConnection::ACCESS_NOT_GRANTED:
        return tr("access not granted");
    case PanelConnection::ALREADY_CONNECTED:
        return tr("already connected");
    case PanelConnection::DISCONNECTED:
        return tr("disconnected");
    case PanelConnection::ERROR_COMMAND:
        return tr("wrong answer format, sequence number or expected answer");
    default:
        // A code not listed above is shown with its number, not as an empty text.
        return tr("Unknown error code: %1").arg(int(error));
    }
}

QString PanelConnectionMgr::resultToString(CommandProcessor::Result result)
{
    switch (result) {
    case CommandProcessor::OK:
        return tr("ok");
    case CommandProcessor::NO_CONNECTION:
        return tr("no connection");
    case CommandProcessor::TIME_OUT:
        return tr("time out");
    case CommandProcessor::ALREADY_STARTED:
        return tr("already started");
    case CommandProcessor::DISCONNECTED:
        return tr("disconnected");
    case CommandProcessor::INCOMPATIBLE_VERSION:
        return tr("incompatible version.\nYou can skip this error by configuring the 'ignore SW control' in "
                  "settings > connections");
    case CommandProcessor::SOME_NACK:
        return tr("some commands were refused by the panel");
    case CommandProcessor::WRONG_ANSWER:
        return tr("the panel's answer does not match the request");
    case CommandProcessor::FILE_NOT_READABLE:
        return tr("the file cannot be read");
    case CommandProcessor::FILE_EMPTY:
        return tr("the file is empty");
    case CommandProcessor::ADDRESS_OUT_OF_RANGE:
        return tr("the file does not fit in the flash address range");
    case CommandProcessor::IMAGE_TOO_LARGE:
        // MaxImageSize >> 20 turns bytes into MiB: 16 MiB gives 16.
        return tr("the file is larger than the panel's flash (%1 MiB at most)").arg(FirmwareImage::MaxImageSize >> 20);
    case CommandProcessor::NO_FACILITY:
        return tr("there is no facility to upload: open or create one first.");
    case CommandProcessor::SEVERAL_PANELS:
        return tr("the facility holds several panels, and an upload carries the configuration of one panel; "
                  "nothing was sent.");
    case CommandProcessor::OTHER_PANEL_NAMED:
        return tr("a group or a rule names an element of a panel other than the one uploaded, and the panel would "
                  "take it as its own; nothing was sent.");
    case CommandProcessor::ANSWER_NOT_KEPT:
        return tr("the panel's configuration holds what an installation cannot keep.");
    case CommandProcessor::LOOPS_NOT_ON_PANEL:
        return tr("devices lie on loops the panel does not have; none of the configuration was sent.");
    case CommandProcessor::ABSENT_ELEMENT_NAMED:
        return tr("a rule names an element the installation does not hold or a loop the panel does not have, and "
                  "the panel would take it as one of its own; nothing was sent.");
    default:
        return tr("unknown result code: %1").arg(int(result));
    }
}

// --- runner bookkeeping --------------------------------------------------------------------

CommandProcessor* PanelConnectionMgr::newRunner()
{
    // Call only when no runner is held: processor is overwritten. The runner has no parent, so it
    // is deleted through releaseRunner() or the destructor.
    processor = new CommandProcessor(connection, true, nullptr);
    connect(processor, &CommandProcessor::progress, this, &PanelConnectionMgr::progress);
    // A new runner counts as not running until startStep() gives it work.
    step = Step::Idle;
    return processor;
}

void PanelConnectionMgr::releaseRunner(bool keepReports)
{
    if (!processor)
        return;
    CommandProcessor* old = processor;
    // processor is cleared first, so transferRunning() reads false from here on.
    processor = nullptr;
    step = Step::Idle;
    // progress is cut in every case, so a released runner never moves the progress display.
    disconnect(old, &CommandProcessor::progress, this, &PanelConnectionMgr::progress);
    if (!keepReports)
        old->disconnect(this);
    // deleteLater rather than delete, because the release can happen while the runner is sending
    // one of its own signals.
    old->deleteLater();
}

bool PanelConnectionMgr::transferRunning() const
{
    // A runner with no step yet does not count as a running transfer.
    return processor && step != Step::Idle;
}

void PanelConnectionMgr::startStep(Step next, const QList<Command*>& commands)
{
    // The step is set before the commands are handed over, so any report the runner makes from
    // then on finds its step.
    step = next;
    if (testAnswerTimeout > 0) {
        for (Command* cmd : commands)
            cmd->setTimeout(testAnswerTimeout);
    }
    processor->addCommands(commands);
}

void PanelConnectionMgr::endTransfer(CommandProcessor::Result result)
{
    // The runner is released and operation cleared before finished goes out, so a listener that
    // starts a new transfer from finished finds nothing in its way.
    releaseRunner(false);
    operation = Operation::None;
    emit finished(result);
}

QJsonObject PanelConnectionMgr::slipStatistics() const
{
    // An empty object comes back when there is no link or no "slip" entry.
    return connection ? connection->getStatistics().value(QStringLiteral("slip")).toObject() : QJsonObject();
}

void PanelConnectionMgr::logTransfer(const char* signature, CommandProcessor* runner, int result, bool frames)
{
    const QJsonObject slip = slipStatistics();
    // The counters are JSON numbers, read as double and cut to whole counts; a missing key reads
    // 0.
    const auto counter = [&slip](const char* key) { return qint64(slip.value(QLatin1String(key)).toDouble()); };
    const qint64 bytes = counter("bytesSentRaw") + counter("bytesReceivedRaw");
    const qint64 elapsed = runner ? runner->getElapsed() : 0;
    // Bytes per second over both directions: 3000 sent plus 2000 received in 2000 ms gives 5000 /
    // 2000 * 1000 = 2500.
    const float rate = float(bytes) / float(elapsed) * 1000.0f;
    char rateText[32] = {};
    // to_chars writes no terminator. Because the buffer is zeroed and its last byte is held back,
    // rateText always ends in a zero for QLatin1String.
    std::to_chars(rateText, rateText + sizeof(rateText) - 1, rate);
    QString line = QStringLiteral("%1 %2 finished with result %3 in %4 (ms); rate: %5 (bytes/s)")
                       .arg(QDateTime::currentMSecsSinceEpoch())
                       .arg(QLatin1String(signature))
                       .arg(result)
                       .arg(elapsed)
                       .arg(QLatin1String(rateText));
    // Frame counts are added only when the caller asks for them.
    if (frames)
        line += QStringLiteral("; frames sent: %1; frames received: %2").arg(counter("framesSent")).arg(counter("framesReceived"));
    emit log(line);
    qDebug().noquote() << line;
}
