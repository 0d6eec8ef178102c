#pragma once

#include "comm/panelconnection.h"
#include "core/defines.h"
#include "managers/testprocessor.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// The scripted panel test behind the developer test screen: one link of its own, a
// TestProcessor that steps through the loaded script, console frames, the script file
// (".ktt") and the test log (".ktl").
//
// QML reaches the enums of the link, of Defines and of the processor as members of this
// type (PanelTestMgr.CONNECTED, PanelTestMgr.SERIAL, PanelTestMgr.SilentSent): the property
// types and the Q_ENUMS entries below make moc list those classes with this one.
class PanelTestMgr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PanelConnection::ConnectionStatus connectionStatus READ getConnectionStatus NOTIFY connectionStatusChanged)
    Q_PROPERTY(Defines::ConnectionType connectionType READ getConnectionType WRITE setConnectionType NOTIFY connectionTypeChanged)
    Q_PROPERTY(QString url READ getUrl WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int port READ getPort WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool stopOnError READ getStopOnError WRITE setStopOnError NOTIFY stopOnErrorChanged)
    // A console frame's repetitions are being sent: stop() ends them.
    Q_PROPERTY(bool consoleRepeating READ isConsoleRepeating NOTIFY consoleRepeatingChanged)
    Q_ENUMS(TestProcessor::Result TestProcessor::LogType PanelConnection::ErrorComm)

public:
    explicit PanelTestMgr(QObject* parent = nullptr);
    ~PanelTestMgr() override;

    PanelConnection::ConnectionStatus getConnectionStatus() const;
    Defines::ConnectionType getConnectionType() const { return connectionType; }
    // A type other than the current one replaces the link; an unknown type changes nothing.
    void setConnectionType(Defines::ConnectionType type);
    QString getUrl() const { return url; }
    void setUrl(const QString& value);
    int getPort() const { return port; }
    void setPort(int value);
    bool getStopOnError() const { return stopOnError; }
    void setStopOnError(bool value);
    bool isConsoleRepeating() const { return processor->isConsoleRepeating(); }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void sendFrame(const QString& frame);
    Q_INVOKABLE QJsonObject getStatus() const;
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void stop();
    // Writes the log without its colour markup, as UTF-8, to the file (".ktl" appended
    // unless the name ends in exactly ".ktl"); an existing file is replaced only once the
    // whole log is written.
    Q_INVOKABLE bool saveLog(const QUrl& path, const QString& log);
    // Reads a script, replacing the loaded lines unless append; refused during a run, and
    // refused whole when the script would pass the bounds of TestProcessor.
    Q_INVOKABLE bool loadTest(const QUrl& path, bool append);
    // Largest script file loadTest reads; a larger file is refused unread.
    static constexpr qint64 MaxScriptSize = TestProcessor::MaxBytes;
    // Why the last loadTest refused its file beyond not opening it; empty otherwise.
    Q_INVOKABLE QString loadError() const { return lastLoadError; }
    Q_INVOKABLE QString errorToString(PanelConnection::ErrorComm error) const;
    Q_INVOKABLE QString resultToString(TestProcessor::Result result) const;
    // True when the run started; false while one is under way.
    Q_INVOKABLE bool runTest();
    Q_INVOKABLE QStringList searchCommPorts() const;
    Q_INVOKABLE void copyToClipBoardQString(const QString& text);
    Q_INVOKABLE void clearStatistics();
    // The plain text of a log line: colour tags removed, "<br>" as a line feed, and the
    // entities the screen writes for "<", ">" and "&" turned back into those characters.
    Q_INVOKABLE QString uncolorize(const QString& text) const;
    Q_INVOKABLE QJsonObject getCounters() const;

    TestProcessor* getProcessor() const { return processor; }

public slots:
    void sendRequestSlot(int timeout, QByteArray request);

signals:
    void connected();
    void disconnected();
    void error(int val);
    void result(int line, int value, int type, QString request, QString answer, QString expected, int lapse);
    void frameReceived(QString json, int elapsed);
    void frameBuilt(QString json);
    void connectionStatusChanged(int status);
    void connectionTypeChanged();
    void urlChanged();
    void portChanged();
    void stopOnErrorChanged();
    void consoleRepeatingChanged();
    void progress(int value);
    void finished(int result);
    void fileSaveFinished(int result);
    void processing(int line, QString test, TestProcessor::Result result);

protected:
    // Makes next (owned from now on) the link of the given type, in place of the current one.
    void adoptLink(PanelConnection* next, Defines::ConnectionType type);

private:
    void dropLink();

    PanelConnection* link = nullptr;
    TestProcessor* processor;
    Defines::ConnectionType connectionType = Defines::UNKNOWN;
    QString url;
    int port = -1;
    bool stopOnError = true;
    bool frameWritten = false;
    QString lastLoadError;
};
