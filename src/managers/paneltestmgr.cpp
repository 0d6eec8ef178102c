/*
 * Ties the test screen to one panel link and one TestProcessor, passing on their signals with the
 * enum arguments as plain ints. The processor decides what to send and emits sendRequest.
 * sendRequestSlot then wraps the text in a CommandRaw, registers it with the processor unless it
 * is silent, and writes it on the link; the command's completion or time-out signals go back to
 * the processor. setConnectionType builds a link and replaces the old one whole. Replacing a link,
 * or losing its connection, tells the processor so that awaited requests are concluded as
 * disconnected.
 */
#include "managers/paneltestmgr.h"

#include "comm/commandraw.h"
#include "comm/panelconnectionfactory.h"
#include "comm/serialpanelconnection.h"
#include "core/fileread.h"
#include "core/filesave.h"

#include <QClipboard>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlFile>
#include <QRegularExpression>

#include <utility>

namespace {

// Every name saveLog writes ends in this extension; the comparison with the file's suffix is
// case-sensitive.
const QLatin1String LogSuffix("ktl");

} // namespace

PanelTestMgr::PanelTestMgr(QObject* parent)
    : QObject(parent)
    , processor(new TestProcessor(this))
{
    // The lambdas hand the enum arguments on through this type's int-typed signals.
    connect(processor, &TestProcessor::finished, this, [this](TestProcessor::Result r) { emit finished(r); });
    connect(processor, &TestProcessor::result, this,
            [this](int line, TestProcessor::Result value, TestProcessor::LogType type, const QString& request,
                   const QString& answer, const QString& expected, int lapse) {
                emit result(line, value, type, request, answer, expected, lapse);
            });
    connect(processor, &TestProcessor::progress, this, &PanelTestMgr::progress);
    connect(processor, &TestProcessor::processing, this, &PanelTestMgr::processing);
    connect(processor, &TestProcessor::consoleRepeatingChanged, this, &PanelTestMgr::consoleRepeatingChanged);
    // Connected for good: without a link a request is reported as not sent instead of
    // leaving the run waiting.
    connect(processor, &TestProcessor::sendRequest, this, &PanelTestMgr::sendRequestSlot);
}

PanelTestMgr::~PanelTestMgr()
{
    // Signals are cut before closing so that what the close emits does not reach a manager being
    // destroyed.
    if (link) {
        link->disconnect(this);
        // Closing drops the commands that still await an answer.
        link->close();
        delete link;
    }
}

PanelConnection::ConnectionStatus PanelTestMgr::getConnectionStatus() const
{
    // No link exists until setConnectionType is first given a supported type, so the status reads
    // NOT_CONNECTED until then.
    return link ? link->getStatus() : PanelConnection::NOT_CONNECTED;
}

void PanelTestMgr::setConnectionType(Defines::ConnectionType type)
{
    // Setting the current type again keeps the link and its connection as they are.
    if (type == connectionType)
        return;
    PanelConnection* next = createPanelConnection(type);
    if (!next) {
        qWarning() << Q_FUNC_INFO << "unsupported connection type" << type;
        return;
    }
    adoptLink(next, type);
}

void PanelTestMgr::adoptLink(PanelConnection* next, Defines::ConnectionType type)
{
    // Taken before the old link is dropped, so a change is announced only when the new link's
    // status differs from the old one's; NOT_CONNECTED followed by NOT_CONNECTED emits nothing.
    const PanelConnection::ConnectionStatus before = getConnectionStatus();
    dropLink();
    link = next;
    link->setParent(this);
    connect(link, &PanelConnection::connected, this, &PanelTestMgr::connected);
    connect(link, &PanelConnection::disconnected, this, [this] {
        emit disconnected();
        // Closing dropped the awaited commands: no answer and no time-out will come.
        processor->linkDropped();
    });
    connect(link, &PanelConnection::errorComm, this, &PanelTestMgr::error);
    connect(link, &PanelConnection::frameReceived, this,
            [this](const QByteArray& ba, int elapsed) { emit frameReceived(QString::fromUtf8(ba), elapsed); });
    connect(link, &PanelConnection::frameBuilt, this,
            [this](const QByteArray& ba) { emit frameBuilt(QString::fromUtf8(ba)); });
    connect(link, &PanelConnection::connectionStatusChanged, this,
            [this](PanelConnection::ConnectionStatus status) { emit connectionStatusChanged(status); });
    // frameSent only raises a flag, which sendRequestSlot resets before each sendCommand and reads
    // after it.
    connect(link, &PanelConnection::frameSent, this, [this] { frameWritten = true; });
    connectionType = type;
    emit connectionTypeChanged();
    if (link->getStatus() != before)
        emit connectionStatusChanged(link->getStatus());
}

void PanelTestMgr::dropLink()
{
    if (!link)
        return;
    // The link is cleared and its signals are cut before close, so the old link's disconnected
    // signal never reaches the lambda above; linkDropped is called directly in its place.
    PanelConnection* old = std::exchange(link, nullptr);
    old->disconnect(this);
    old->close();
    processor->linkDropped();
    // Later: the old link may be the sender of the signal that led here.
    old->deleteLater();
}

void PanelTestMgr::setUrl(const QString& value)
{
    if (url == value)
        return;
    url = value;
    emit urlChanged();
}

void PanelTestMgr::setPort(int value)
{
    if (port == value)
        return;
    port = value;
    emit portChanged();
}

void PanelTestMgr::setStopOnError(bool value)
{
    if (stopOnError == value)
        return;
    stopOnError = value;
    emit stopOnErrorChanged();
}

void PanelTestMgr::open()
{
    // url and port are read at the call, so changes made while a link is open apply from the next
    // open.
    if (link)
        link->open(url, port, QString(), QString(), QString());
}

void PanelTestMgr::close()
{
    if (link)
        link->close();
}

void PanelTestMgr::sendFrame(const QString& frame)
{
    // The processor refuses a frame while a run is under way; otherwise it emits sendRequest,
    // which comes back to sendRequestSlot.
    processor->sendFrame(frame);
}

QJsonObject PanelTestMgr::getStatus() const
{
    return link ? link->getStatistics() : QJsonObject();
}

void PanelTestMgr::pause()
{
    processor->pause();
}

void PanelTestMgr::resume()
{
    processor->resume();
}

void PanelTestMgr::stop()
{
    processor->stop();
}

void PanelTestMgr::sendRequestSlot(int timeout, QByteArray request)
{
    // Checked before any command is built, so a request without a connected link is concluded at
    // once as NoConnection.
    if (!link || link->getStatus() != PanelConnection::CONNECTED) {
        processor->requestNotSent();
        return;
    }
    auto* cmd = new CommandRaw(request, false, true);
    // takeLine clamps a script's timeout to zero or more, and zero here means DefaultTimeout.
    cmd->setTimeout(timeout > 0 ? timeout : TestProcessor::DefaultTimeout);
    const bool silent = cmd->isSilent();
    // Registered before sending, so an answer reported during sendCommand already finds its
    // expectation; a silent command is never registered and so never judged.
    if (!silent) {
        connect(cmd, &Command::completed, processor, &TestProcessor::commandFinished);
        connect(cmd, &Command::timeout, processor, &TestProcessor::commandTimedout);
        processor->awaitCommand(cmd);
    }
    // The QPointer becomes null if the link deletes the command, and the deletes below then do
    // nothing.
    QPointer<Command> sent(cmd);
    // Only a frameSent emitted before sendCommand returns sets the flag again.
    frameWritten = false;
    link->sendCommand(cmd);
    if (!frameWritten) {
        // Never on the wire: neither an answer nor a time-out would end it.
        delete sent.data();
        processor->requestNotSent();
        return;
    }
    // A silent request expects no answer: once it is written, its command is deleted here and the
    // processor moves to the next line.
    if (silent) {
        delete sent.data();
        processor->requestNextTestLine();
    }
}

bool PanelTestMgr::saveLog(const QUrl& path, const QString& log)
{
    QString name = QQmlFile::urlToLocalFileOrQrc(path);
    // For example "run.txt" becomes "run.txt.ktl", "run.KTL" becomes "run.KTL.ktl", and "run.ktl"
    // stays as it is.
    if (QFileInfo(name).suffix() != LogSuffix)
        name += QLatin1Char('.') + LogSuffix;
    bool opened = false;
    QString error;
    // The lambda runs only if replace asks for the contents, so opened tells a failure after that
    // point from one before it.
    const bool written = filesave::replace(name, [&] {
        opened = true;
        return uncolorize(log).toUtf8();
    }, &error);
    if (!written) {
        qWarning() << Q_FUNC_INFO << name << error;
        // A file that could not even be created gives no result signal.
        if (opened)
            emit fileSaveFinished(1);
        return false;
    }
    // 0 reports a written log, and 1 a write that began but failed.
    emit fileSaveFinished(0);
    return true;
}

bool PanelTestMgr::loadTest(const QUrl& path, bool append)
{
    const QString name = QQmlFile::urlToLocalFileOrQrc(path);
    qDebug() << Q_FUNC_INFO << name;
    // Cleared first so that loadError describes only this call; a refusal during a run leaves it
    // empty.
    lastLoadError.clear();
    // The run reads the lines by index.
    if (processor->getState() != TestProcessor::Idle)
        return false;
    // The lines are read on the window's thread: no more than a script can hold is read.
    QByteArray bytes;
    QString reason;
    const fileread::Result read = fileread::read(name, MaxScriptSize, &bytes, &reason);
    if (read != fileread::Result::Ok) {
        qWarning() << Q_FUNC_INFO << name << reason;
        // Shifting by 20 gives whole MiB; for example, 4194304 bytes reads as 4.
        lastLoadError = read == fileread::Result::TooLarge
                            ? tr("The file is larger than any test script (%1 MiB at most).").arg(MaxScriptSize >> 20)
                            : reason;
        return false;
    }
    // takeScript checks the bounds on the whole script before changing anything, so a refused file
    // leaves the loaded lines as they were.
    switch (processor->takeScript(bytes, append)) {
    case TestProcessor::ScriptRefusal::None:
        return true;
    case TestProcessor::ScriptRefusal::TooLarge:
        lastLoadError = tr("Together with the loaded lines, the script would be larger than any test script "
                           "(%1 MiB at most).").arg(TestProcessor::MaxBytes >> 20);
        break;
    case TestProcessor::ScriptRefusal::TooManyLines:
        lastLoadError = tr("The script would have more lines than any test script (%1 at most).")
                            .arg(TestProcessor::MaxLines);
        break;
    }
    // Only the two refusals reach this point, since None returns inside the switch.
    qWarning() << Q_FUNC_INFO << name << lastLoadError;
    return false;
}

QString PanelTestMgr::errorToString(PanelConnection::ErrorComm error) const
{
    switch (error) {
    case PanelConnection::ERROR_OPENING_PORT:
        return tr("Error opening port");
    case PanelConnection::ERROR_TX:
        return tr("Error sending data");
    case PanelConnection::DISCONNECTED:
        return tr("Disconnected");
    case PanelConnection::ERROR_COMMAND:
        return tr("Bad JSON format or wrong sequence number");
    default:
        // The number is kept so that an unlisted code still shows which one it was.
        return tr("Unknown error code: %1").arg(int(error));
    }
}

QString PanelTestMgr::resultToString(TestProcessor::Result result) const
{
    switch (result) {
    case TestProcessor::Ok:
        return tr("Ok");
    case TestProcessor::CommentLine:
        return tr("Comment line");
    case TestProcessor::NoConnection:
        return tr("No connection");
    case TestProcessor::Timeout:
        return tr("Timeout");
    case TestProcessor::AlreadyStarted:
        return tr("Already started");
    case TestProcessor::Disconnected:
        return tr("Disconnected");
    case TestProcessor::WrongAnswer:
        return tr("Wrong answer");
    case TestProcessor::WrongRequest:
        return tr("Wrong request");
    case TestProcessor::InvalidTestLine:
        return tr("Invalid test line");
    case TestProcessor::CommandSent:
        return tr("Command sent");
    case TestProcessor::SilentSent:
        return tr("Silent sent");
    case TestProcessor::Cancelled:
        return tr("Test cancelled");
    default:
        return tr("Unknown result: %1").arg(int(result));
    }
}

bool PanelTestMgr::runTest()
{
    // The processor's start would refuse as well, but checking here keeps setStopOnError from
    // changing a run that is under way.
    if (processor->getState() != TestProcessor::Idle)
        return false;
    processor->setStopOnError(stopOnError);
    return processor->start();
}

QStringList PanelTestMgr::searchCommPorts() const
{
    return SerialPanelConnection::availablePorts();
}

void PanelTestMgr::copyToClipBoardQString(const QString& text)
{
    // Without a QGuiApplication, for example under a plain QCoreApplication, there is no
    // clipboard, so the copy is skipped.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString plain = uncolorize(text);
    clipboard->setText(plain, QClipboard::Clipboard);
    // Where the platform has a selection clipboard, the same text goes there too, so a
    // middle-click paste also gives it.
    if (clipboard->supportsSelection())
        clipboard->setText(plain, QClipboard::Selection);
}

void PanelTestMgr::clearStatistics()
{
    if (link)
        link->resetStatistics();
}

QString PanelTestMgr::uncolorize(const QString& text) const
{
    // Matches only an opening tag with exactly six characters after "#", as in <font
    // color="#ff0000">; opening tags of any other form stay in the text.
    static const QRegularExpression colourTag(QStringLiteral("<font color=\"#.{6}\">"));
    QString plain = text;
    plain.remove(colourTag);
    plain.replace(QLatin1String("<br>"), QLatin1String("\n"));
    plain.remove(QLatin1String("</font>"));
    // "&amp;" last, so that an escaped entity ("&amp;lt;") comes back as the text it was.
    plain.replace(QLatin1String("&lt;"), QLatin1String("<"));
    plain.replace(QLatin1String("&gt;"), QLatin1String(">"));
    plain.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return plain;
}

QJsonObject PanelTestMgr::getCounters() const
{
    // Counts of logged verdicts per log type since the last start.
    return processor->getCounters();
}
