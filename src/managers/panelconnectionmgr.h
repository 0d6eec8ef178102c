#pragma once

#include "comm/commandprocessor.h"
#include "comm/panelconnection.h"
#include "core/defines.h"
#include "core/entitysource.h"
#include "facility/entitybuilder.h"
#include "managers/firmwareimage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class Command;

// The user interface's one entry to a panel: it owns the link (chosen by connectionType)
// and the batch runner of the transfer in progress, obtains installer access, downloads
// and uploads the installation, writes firmware, carries console frames, and opens and
// saves facility files. Every instance works on the one shared installation model.
//
// A transfer is a chain of steps on one runner: access ("level_get", maybe "user_try"),
// size query ("sys_info"), then the batch. Each step reports through signals; a link that
// drops ends the transfer with exactly one finished(DISCONNECTED) before disconnected().
// A runner is never deleted inside its own finished(): it goes with deleteLater().
class PanelConnectionMgr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString cloudUrl READ getCloudUrl CONSTANT)
    Q_PROPERTY(PanelConnection::ConnectionStatus connectionStatus READ getConnectionStatus NOTIFY connectionStatusChanged)
    Q_PROPERTY(Defines::ConnectionType connectionType READ getConnectionType WRITE setConnectionType NOTIFY connectionTypeChanged)
    Q_PROPERTY(QString url READ getUrl WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int port READ getPort WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool silent READ getSilent WRITE setSilent NOTIFY silentChanged)
    Q_PROPERTY(bool flush READ getFlush WRITE setFlush NOTIFY flushChanged)
    Q_PROPERTY(QString panelId READ getPanelId WRITE setPanelId NOTIFY panelIdChanged)
    Q_PROPERTY(QString user READ getUser WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(int maxSilent READ getMaxSilent WRITE setMaxSilent NOTIFY maxSilentChanged)
    Q_PROPERTY(int windowSize READ getWindowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(int timeout READ getTimeout WRITE setTimeout NOTIFY timeoutChanged FINAL)
    Q_PROPERTY(bool syncDateTime READ getSyncDateTime WRITE setSyncDateTime NOTIFY syncDateTimeChanged)
    // Screens read the transfer results and file statuses under this type's name
    // (PanelConnectionMgr.OK, PanelConnectionMgr.ConstrainVersion): naming the foreign enums
    // here makes moc list their classes as related; properties already bring the link's and
    // the definitions' enums.
    Q_ENUMS(CommandProcessor::Result EntityBuilder::Status)

public:
    // Pipelining limits of uploads when no screen sets them, chosen with the transfer
    // benchmark on a paced 115,200 baud line with a 10 ms turnaround: a 2048-byte window
    // keeps the line about 92% busy, the screen's 1280 bytes about 89%.
    static constexpr int DefaultMaxSilent = 1024;
    static constexpr int DefaultWindowSize = 2048;
    static constexpr int FlashChunk = 256;
    static constexpr int ResetDelayMs = 1000;
    // How many of the rules an upload refuses its note names one by one.
    static constexpr int RefusedRulesNamed = 3;

    explicit PanelConnectionMgr(QObject* parent = nullptr);
    ~PanelConnectionMgr() override;

    QString getCloudUrl() const;
    PanelConnection::ConnectionStatus getConnectionStatus() const;
    Defines::ConnectionType getConnectionType() const { return connectionType; }
    void setConnectionType(Defines::ConnectionType type);
    QString getUrl() const { return url; }
    void setUrl(const QString& value);
    int getPort() const { return port; }
    void setPort(int value);
    bool getSilent() const { return silent; }
    void setSilent(bool value);
    bool getFlush() const { return flush; }
    void setFlush(bool value);
    QString getPanelId() const { return panelId; }
    void setPanelId(const QString& value);
    QString getUser() const { return user; }
    void setUser(const QString& value);
    QString getPassword() const { return password; }
    void setPassword(const QString& value);
    int getMaxSilent() const { return maxSilent; }
    void setMaxSilent(int value);
    int getWindowSize() const { return windowSize; }
    void setWindowSize(int value);
    int getTimeout() const { return timeout; }
    void setTimeout(int value);
    bool getSyncDateTime() const { return syncDateTime; }
    void setSyncDateTime(bool value);

    // Test seam: the answer time-out of every command a transfer sends (0: the commands'
    // own default).
    static void setAnswerTimeoutForTesting(int ms);
    // The running batch runner, for tests that check nothing is left behind.
    CommandProcessor* runner() const { return processor; }
    PanelConnection* link() const { return connection; }

    // The local wall-clock time counted as if it were UTC, in seconds.
    static qint64 localEpochSeconds();

signals:
    void connected();
    void disconnected();
    void error(int val);
    void frameReceived(QString json, int elapsed);
    void frameBuilt(QString json);
    void connectionStatusChanged(int status);
    void connectionTypeChanged();
    void urlChanged();
    void portChanged();
    void silentChanged();
    void flushChanged();
    void maxSilentChanged();
    void windowSizeChanged();
    void progress(int value);
    void finished(int result);
    void commandsSizeAvailable(CommandProcessor::Result result);
    void entityDownloaded(QString str);
    void log(QString str);
    void panelIdChanged();
    void userChanged();
    void passwordChanged();
    void accessGranted();
    void dataChanged();
    void timeoutChanged();
    void syncDateTimeChanged();
    // The answer of the search findCommPorts() started last.
    void commPortsFound(const QStringList& ports);

public slots:
    void commandsDownloadProcessed(CommandProcessor::Result result);
    void commandsUploadProcessed(CommandProcessor::Result result);
    void commandsSizeProcessed(CommandProcessor::Result result);
    bool downloadPanel();
    bool uploadPanel();
    bool uploadFlashPanel();
    void commandsDownloadedEntity(CommandProcessor::Result result);
    void flashUploadProcessed(CommandProcessor::Result result);

private slots:
    // Forwards a project-file worker's end as finished(status).
    void facilityFinished(EntityBuilder::Status status);

public:
    Q_INVOKABLE bool open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void deleteConnections();
    Q_INVOKABLE void sendFrame(QString json);
    Q_INVOKABLE QJsonObject getStatus();
    Q_INVOKABLE bool downloadAll();
    Q_INVOKABLE bool uploadAll();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Facility files. The sync forms work at once and report through the return value; the
    // async forms report progress() and finished(EntityBuilder::Status).
    Q_INVOKABLE bool saveFacility(QUrl path, bool compress, bool async);
    Q_INVOKABLE bool saveFacility(QUrl path, bool compress);
    Q_INVOKABLE bool saveFacility(QUrl path);
    Q_INVOKABLE QByteArray getFacility(bool compress);
    Q_INVOKABLE QByteArray getFacility();
    Q_INVOKABLE bool deleteFacility(QUrl path);
    Q_INVOKABLE bool newFacility(QString name);
    Q_INVOKABLE int loadFacility(QUrl path, bool async);
    Q_INVOKABLE int loadFacility(QUrl path);
    // Project-file bytes the screens already hold; bytes that are no project document give
    // ErrorProcessingData and leave the installation as it was.
    Q_INVOKABLE int processFacility(QByteArray data);
    Q_INVOKABLE void closeFacility();
    // Why the last facility load or save could not open, read or write its file (translated
    // or the system's words), or what an opened file left out; empty when neither.
    Q_INVOKABLE QString fileError() const { return lastFileError; }
    Q_INVOKABLE QString errorToString(PanelConnection::ErrorComm error);
    Q_INVOKABLE QString resultToString(CommandProcessor::Result result);
    Q_INVOKABLE void download(QString source);
    Q_INVOKABLE void upload(QString source, QJsonObject data);
    Q_INVOKABLE QStringList searchCommPorts();
    // Starts a fresh search for the panel ports on a worker thread (the window thread never
    // lists them); commPortsFound() brings its answer. A transfer chooses its port from it,
    // so a panel plugged in or moved since an earlier search is seen.
    Q_INVOKABLE void findCommPorts();
    Q_INVOKABLE QJsonObject getPanelComms(int panel);
    // The panel a transfer carries and whose link it takes: the one the installation holds
    // (the lowest of several, which no upload carries), 0 when it holds none. A download
    // keeps the installation under that number.
    Q_INVOKABLE int transferPanel() const;
    // Replaces the installation with one panel filled to every limit; loops are clamped
    // to 0 .. MAX_LOOPS.
    Q_INVOKABLE bool buildTemplate(int loops);
    Q_INVOKABLE bool buildTemplate();
    Q_INVOKABLE bool uploadFlash(QUrl path, int address, bool resetPanel);
    // Why the installation cannot be uploaded as it is (NO_FACILITY, SEVERAL_PANELS,
    // OTHER_PANEL_NAMED, ABSENT_ELEMENT_NAMED); OK when it can. uploadAll() refuses the same
    // before anything is sent.
    Q_INVOKABLE int uploadRefusal() const;
    // Every rule the upload refuses when uploadRefusal() is OTHER_PANEL_NAMED or
    // ABSENT_ELEMENT_NAMED, for the installer: one sentence a reason, each with how many and the
    // first RefusedRulesNamed as the maneuver screens show them; empty for any other answer.
    // The panel's loops not being known yet, it names the rules on loops past the number
    // stored for the panel too, which the verdict leaves to the check once connected.
    Q_INVOKABLE QString uploadRefusalNote() const;
    // What stands in the way of a transfer over a link of this type, for the installer;
    // empty when nothing does (a serial link needs a panel port, as the latest port search
    // found: the ports are not listed again here).
    Q_INVOKABLE QString linkRefusal(int type) const;
    // The installer's warning after an upload that failed once the panel had been cleared:
    // the panel then holds part of the configuration. Empty after any other end.
    Q_INVOKABLE QString failedUploadNote() const;
    // What the installer is told after any download that did not end well, refused or cut
    // short: only a whole, kept download replaces the installation.
    Q_INVOKABLE static QString installationKeptNote();
    // What the last transfer refused to carry, naming it (ANSWER_NOT_KEPT, LOOPS_NOT_ON_PANEL,
    // the rule of OTHER_PANEL_NAMED or ABSENT_ELEMENT_NAMED); empty after any other end.
    Q_INVOKABLE QString refusalNote() const { return lastRefusal; }
    // After a download kept whole, the rules it kept that an upload of the installation
    // refuses as it stands (of another panel, on an element the panel does not list, or on a
    // loop past the panel's), named by that refusal's check and words; empty after any other
    // end.
    Q_INVOKABLE QString downloadNote() const { return lastDownloadNote; }
    // After an upload that went well, the rules it carried that the panel holds under no
    // maneuver (rulesNotShownNote as the upload sent them); empty after any other end.
    Q_INVOKABLE QString uploadNote() const { return lastUploadNote; }
    // The rules of the open installation the maneuver screens do not show, for they belong to a
    // maneuver it does not hold (ManeuverManager::rulesNotShownNote): an opened file tells them.
    Q_INVOKABLE static QString rulesNotShownNote();

private:
    // The port search this manager waits for; 0 while it waits for none.
    quint64 portSearch = 0;

    // What the runner in `processor` is doing; Idle: it exists but runs nothing (after
    // access was granted, after a single-entity read, after a refused password).
    enum class Step { Idle, Level, Login, Size, Download, Upload, Flash, Entity };
    // The transfer the access step leads to.
    enum class Operation { None, Download, Upload, Flash };

    void installTransport(PanelConnection* link);
    void linkDisconnected();
    void forwardLog(const QString& line);

    // Writes through a temporary file: a failed write leaves the earlier file whole.
    bool saveFacilitySync(const QString& path, bool compress);
    EntityBuilder::Status loadFacilitySync(const QString& path);
    EntityBuilder* newBuilder();
    QString lastFileError;

    CommandProcessor* newRunner();
    // Drops the runner (deferred deletion). With keepReports its late finished() still
    // reaches the step handlers, which then find it discarded.
    void releaseRunner(bool keepReports);
    bool transferRunning() const;
    // The runner whose finished() is being handled; its step connection is removed.
    template <typename Slot>
    CommandProcessor* finishedRunner(Slot slot);
    // Queues the step's commands (each keeps its own flush flag) on the runner.
    void startStep(Step step, const QList<Command*>& commands);
    // Ends the operation: runner released, finished(result).
    void endTransfer(CommandProcessor::Result result);

    // True when an idle runner waits for the batch (installer access granted).
    bool batchCanStart(const char* signature);
    // Ends an upload or firmware batch: a command the panel refused makes it SOME_NACK.
    void endWriteBatch(CommandProcessor* runner, CommandProcessor::Result result, const char* signature);
    // Notes whether an upload ending with result left the panel cleared and part written.
    void noteUploadEnd(CommandProcessor* runner, CommandProcessor::Result result);
    void requestInstallerAccessLevel();
    // Logs the start and runs the access step that leads to op. prepare, when given, runs
    // first once no other transfer holds the runner; a result other than OK ends the
    // operation there with finished(result), before anything is sent.
    bool startWithAccess(Operation op, const char* caller,
                         const std::function<CommandProcessor::Result()>& prepare = {});
    void accessLevelAnswered(CommandProcessor::Result result);
    void loginAnswered(CommandProcessor::Result result);
    void accessFailed(CommandProcessor* runner, CommandProcessor::Result result);
    void continueAfterAccess();
    bool requestPanelSize();
    // Whether the installer turned the panel version check off ("ignoreSwConstraint").
    static bool versionCheckOff();
    bool versionAccepted();
    // uploadRefusal() and uploadRefusalNote() for a panel of the given number of loops (-1: not known
    // yet, so any loop a record can name may be on it).
    int uploadRefusalFor(int loops) const;
    QString uploadRefusalNoteFor(int loops) const;
    // The rules an upload to a panel of `loops` loops (-1: not known yet) refuses, each under
    // the first reason it gives: naming an element of another panel; naming none, or one the
    // installation does not hold (or no installation can); naming a loop past the panel's.
    // The upload's refusal and the download's note both ask this.
    struct RefusedRules;
    static RefusedRules refusedRules(int loops);
    // How the loops past which a rule is refused were counted: as the panel reports them over
    // the link; as stored with the panel ("bios.loops", the panel's own once downloaded), before
    // connecting, the panel's own number being checked once connected; or not at all, none
    // being stored, before connecting.
    enum class LoopsCounted { Reported, Stored, NotStored };
    // Their sentences for the installer, one a reason: how many, and the first few; empty when
    // there is none. With NotStored, a last sentence says the loops are checked once connected.
    static QString refusedRulesNote(const RefusedRules& refused, int loops, LoopsCounted counted);
    // The number of loops stored with the panel an upload carries; -1 when none is (an older
    // file's panel may have no "bios" block) or it is no number a panel reports.
    static int storedPanelLoops();
    bool downloadEntity(const EntitySource& source);
    // Replaces the installation with the download's answers; false (nothing changed, the
    // refusal noted) when they hold what an installation cannot keep.
    bool applyDownload(const QList<Command*>& commands);
    // The loops the installation's devices lie on that a panel of panelLoops loops lacks,
    // named for the installer; empty when it has them all.
    QString loopsMissingOnPanel() const;
    // Takes the panel's number of loops and version from its "sys_info" answer; the refusal,
    // naming the value, when either is not what a panel can hold (nothing taken then).
    QString takeSizeAnswer(const QJsonObject& answer);
    // The panels an upload would carry: the installation's, and those its loops lie on.
    static QSet<int> uploadedPanels();
    // The "vyr" block a download stores, from the link in use; previous: the block the
    // replaced panel held.
    QJsonObject connectionBlock(const QJsonObject& previous) const;
    // The transfer log line "... finished with result ... rate ..."; frames adds the frame
    // counters of a download.
    void logTransfer(const char* signature, CommandProcessor* runner, int result, bool frames);
    QJsonObject slipStatistics() const;
    static int readLevel(CommandProcessor* runner);

    PanelConnection* connection = nullptr;
    Defines::ConnectionType connectionType = Defines::UNKNOWN;
    QString url;
    int port = -1;
    QString panelId;
    QString user;
    QString password;
    bool syncDateTime = true;
    FirmwareImage firmware;
    bool resetPanel = false;
    CommandProcessor* processor = nullptr;
    bool silent = false;
    bool flush = false;
    int maxSilent = DefaultMaxSilent;
    int windowSize = DefaultWindowSize;
    int timeout = 15000;
    int panelLoops = 2;
    QString panelVersion;

    Step step = Step::Idle;
    Operation operation = Operation::None;
    // The last upload ended after the panel's configuration was cleared, without success.
    bool panelLeftIncomplete = false;
    QString lastRefusal;
    QString lastDownloadNote;
    QString lastUploadNote;
};
