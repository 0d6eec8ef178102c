// The transfers: installer access, size query, download, single-entity read, upload and
// firmware upload. Each step runs on the manager's one runner and hands over to the next
// through its finished() handler.
#include "managers/panelconnectionmgr.h"

#include "comm/commandcatalogue.h"
#include "comm/commandraw.h"
#include "core/jsonwriter.h"
#include "core/settings.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/panel.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruleplacement.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QVersionNumber>

#include <QJsonArray>
#include <QSet>

#include <memory>

namespace {

// A value of an answer as the panel wrote it, for a refusal that names it.
QString answerValueText(const QJsonValue& value)
{
    JsonWriter writer;
    writer.value(value);
    return writer.text();
}

// A number of loops a panel reports, and so the one stored with it: one the store can key,
// from 0 to the most loops a panel has.
bool loopsFrom(const QJsonValue& value, int* loops)
{
    return Entity::wholeNumber(value, loops) && *loops >= 0 && *loops <= int(Defines::MAX_LOOPS);
}

// The panel's read-only "bios" block as stored with it.
QJsonObject biosBlock(const Entity* panel)
{
    return panel->toJson().object().value(QStringLiteral("slots")).toObject().value(QStringLiteral("bios")).toObject();
}

QString requestName(const Command* cmd)
{
    return cmd->getRequest().getValue(QStringLiteral("cmd")).toString();
}

// The first command of a finished batch that was awaited but did not end with a reply
// carrying "ack" (a "nack", or no reply at all); null when the panel took them all.
const Command* firstRefused(CommandProcessor* runner)
{
    for (const Command* cmd : runner->getCommands()) {
        if (!cmd || cmd->isSilent())
            continue;
        const QList<Json> replies = cmd->getResponses();
        if (replies.isEmpty() || !replies.last().object().contains(QStringLiteral("ack")))
            return cmd;
    }
    return nullptr;
}

// Whether the batch had sent the command that empties the panel's configuration.
bool panelCleared(CommandProcessor* runner)
{
    for (const Command* cmd : runner->getCommands()) {
        if (cmd && requestName(cmd) == QLatin1String("clear_all_db"))
            return cmd->getState() != Command::NEW;
    }
    return false;
}

CommandProcessor::Result checkAcknowledged(CommandProcessor* runner, CommandProcessor::Result result,
                                           const char* signature)
{
    if (result != CommandProcessor::OK)
        return result;
    if (const Command* refused = firstRefused(runner)) {
        qWarning().noquote() << signature << "refused by the panel:" << refused->logText();
        return CommandProcessor::SOME_NACK;
    }
    return result;
}

// The notes that say anything, one a line.
QString joinedNotes(const QStringList& notes)
{
    QStringList said = notes;
    said.removeAll(QString());
    return said.join(QLatin1Char('\n'));
}

} // namespace

template <typename Slot>
CommandProcessor* PanelConnectionMgr::finishedRunner(Slot slot)
{
    auto* runner = qobject_cast<CommandProcessor*>(sender());
    if (!runner)
        return processor;
    disconnect(runner, &CommandProcessor::finished, this, slot);
    return runner;
}

int PanelConnectionMgr::readLevel(CommandProcessor* runner)
{
    const QList<Command*> commands = runner->getCommands();
    if (commands.isEmpty() || !commands.first())
        return 0;
    return Command::intValue(commands.first()->getResponse(0).object().value(QStringLiteral("level")), 0);
}

bool PanelConnectionMgr::batchCanStart(const char* signature)
{
    const bool idle = processor && step == Step::Idle && processor->getState() != CommandProcessor::RUNNING
                      && processor->getState() != CommandProcessor::PAUSED;
    if (!idle) {
        qWarning() << signature << "no idle runner after installer access";
        if (!processor)
            emit finished(CommandProcessor::NO_CONNECTION);
    }
    return idle;
}

void PanelConnectionMgr::endWriteBatch(CommandProcessor* runner, CommandProcessor::Result result, const char* signature)
{
    if (!runner || runner != processor) {
        // Discarded by a link loss that has already ended the transfer.
        operation = Operation::None;
        emit finished(result);
        return;
    }
    result = checkAcknowledged(runner, result, signature);
    logTransfer(signature, runner, result, false);
    if (step == Step::Upload)
        noteUploadEnd(runner, result);
    releaseRunner(false);
    if (result == CommandProcessor::TIME_OUT && connection)
        connection->close();
    operation = Operation::None;
    emit finished(result);
}

void PanelConnectionMgr::noteUploadEnd(CommandProcessor* runner, CommandProcessor::Result result)
{
    panelLeftIncomplete = result != CommandProcessor::OK && runner && panelCleared(runner);
    // What the upload carried is told only of one that went well.
    if (result != CommandProcessor::OK)
        lastUploadNote.clear();
    if (panelLeftIncomplete)
        qWarning() << "upload ended with result" << int(result) << "after the panel was cleared:"
                   << "the panel holds an incomplete configuration";
}

QString PanelConnectionMgr::failedUploadNote() const
{
    return panelLeftIncomplete ? tr("The upload stopped part way: the panel now holds an incomplete configuration "
                                    "and needs a new upload.")
                               : QString();
}

QString PanelConnectionMgr::installationKeptNote()
{
    return tr("The installation was not changed.");
}

// --- installer access ----------------------------------------------------------------------

void PanelConnectionMgr::requestInstallerAccessLevel()
{
    if (processor) {
        emit error(PanelConnection::ALREADY_CONNECTED);
        return;
    }
    newRunner();
    startStep(Step::Level, { new CommandRaw(QByteArrayLiteral(R"({"cmd":"level_get"})"), false, true) });
    connect(processor, &CommandProcessor::finished, this, &PanelConnectionMgr::accessLevelAnswered);
    processor->start();
}

void PanelConnectionMgr::accessFailed(CommandProcessor* runner, CommandProcessor::Result result)
{
    const bool current = runner && runner == processor;
    operation = Operation::None;
    if (current)
        releaseRunner(false);
    // A link loss is the transfer's end, reported once like any other step's.
    if (current && result == CommandProcessor::DISCONNECTED) {
        emit finished(CommandProcessor::DISCONNECTED);
        return;
    }
    emit error(PanelConnection::ERROR_COMMAND);
}

void PanelConnectionMgr::accessLevelAnswered(CommandProcessor::Result result)
{
    CommandProcessor* runner = finishedRunner(&PanelConnectionMgr::accessLevelAnswered);
    if (runner != processor || !processor) {
        accessFailed(runner, result);
        return;
    }
    result = checkAcknowledged(runner, result, Q_FUNC_INFO);
    if (result != CommandProcessor::OK) {
        accessFailed(runner, result);
        return;
    }
    const int level = readLevel(runner);
    runner->clear();
    step = Step::Idle;
    if (level >= Defines::Installer) {
        emit accessGranted();
        continueAfterAccess();
        return;
    }
    qDebug() << Q_FUNC_INFO << "Access not granted" << level;
    bool numeric = false;
    const qint64 code = password.trimmed().toLongLong(&numeric);
    Json request;
    request.setValue(QStringLiteral("cmd"), QStringLiteral("user_try"));
    request.setValue(QStringLiteral("psw"), numeric ? code : 0);
    startStep(Step::Login, { new CommandRaw(request.toString().toUtf8(), false, true) });
    connect(runner, &CommandProcessor::finished, this, &PanelConnectionMgr::loginAnswered);
    runner->start();
}

void PanelConnectionMgr::loginAnswered(CommandProcessor::Result result)
{
    CommandProcessor* runner = finishedRunner(&PanelConnectionMgr::loginAnswered);
    if (runner != processor || !processor) {
        accessFailed(runner, result);
        return;
    }
    result = checkAcknowledged(runner, result, Q_FUNC_INFO);
    if (result != CommandProcessor::OK) {
        accessFailed(runner, result);
        return;
    }
    const int level = readLevel(runner);
    runner->clear();
    step = Step::Idle;
    if (level >= Defines::Installer) {
        qDebug() << Q_FUNC_INFO << "Access granted with default psw";
        emit accessGranted();
        continueAfterAccess();
        return;
    }
    qInfo() << Q_FUNC_INFO << "Access not granted with default psw";
    // The emptied runner stays until the link closes: a retry on this link is refused.
    operation = Operation::None;
    emit error(PanelConnection::ACCESS_NOT_GRANTED);
}

void PanelConnectionMgr::continueAfterAccess()
{
    switch (operation) {
    case Operation::Download:
    case Operation::Upload:
        requestPanelSize();
        break;
    case Operation::Flash:
        uploadFlashPanel();
        break;
    case Operation::None:
        break;
    }
}

// --- size query ----------------------------------------------------------------------------

bool PanelConnectionMgr::requestPanelSize()
{
    if (!processor)
        return false;
    startStep(Step::Size, { new CommandRaw(QByteArrayLiteral(R"({"cmd":"sys_info"})"), false, true) });
    connect(processor, &CommandProcessor::finished, this, &PanelConnectionMgr::commandsSizeProcessed);
    processor->start();
    return true;
}

void PanelConnectionMgr::commandsSizeProcessed(CommandProcessor::Result result)
{
    CommandProcessor* runner = finishedRunner(&PanelConnectionMgr::commandsSizeProcessed);
    const bool current = runner && runner == processor;
    if (current)
        result = checkAcknowledged(runner, result, Q_FUNC_INFO);
    else if (result == CommandProcessor::OK)
        result = CommandProcessor::NO_CONNECTION;
    if (result == CommandProcessor::OK) {
        for (Command* cmd : runner->getCommands()) {
            if (!cmd || requestName(cmd) != QLatin1String("sys_info"))
                continue;
            lastRefusal = takeSizeAnswer(cmd->getResponse(0).object());
            if (!lastRefusal.isEmpty()) {
                qWarning().noquote() << Q_FUNC_INFO << "refused:" << lastRefusal;
                result = CommandProcessor::WRONG_ANSWER;
                break;
            }
        }
    }
    if (result != CommandProcessor::OK) {
        // The transfer cannot go on with another panel's, malformed or no figures: it ends here.
        if (current)
            releaseRunner(false);
        operation = Operation::None;
        emit commandsSizeAvailable(result);
        emit finished(result);
        return;
    }
    runner->clear();
    step = Step::Idle;
    emit commandsSizeAvailable(CommandProcessor::OK);
    if (operation == Operation::Download)
        downloadPanel();
    else if (operation == Operation::Upload)
        uploadPanel();
}

QString PanelConnectionMgr::takeSizeAnswer(const QJsonObject& answer)
{
    // A panel that does not say has two loops. A number of loops the store cannot key is
    // refused, not cut down: a download would leave the loops above it unread.
    int loops = 2;
    const QJsonValue loopsValue = answer.value(QStringLiteral("loops"));
    if (!loopsValue.isUndefined() && !loopsFrom(loopsValue, &loops))
        return tr("The panel reports %1 loops; a panel has 0 to %2 loops.")
            .arg(answerValueText(loopsValue))
            .arg(int(Defines::MAX_LOOPS));
    // With the version check turned off any version is taken, whatever its type; it is then
    // never compared.
    const QJsonValue version = answer.value(QStringLiteral("version"));
    if (!version.isUndefined() && !version.isString() && !versionCheckOff())
        return tr("The panel reports its software version as %1, which is no version text.")
            .arg(answerValueText(version));
    panelLoops = loops;
    panelVersion = version.isString() || version.isUndefined() ? version.toString() : answerValueText(version);
    return QString();
}

bool PanelConnectionMgr::versionCheckOff()
{
    return Settings::instance()->getVal(QStringLiteral("ignoreSwConstraint")) == QLatin1String("true");
}

bool PanelConnectionMgr::versionAccepted()
{
    if (versionCheckOff())
        return true;
    const QVersionNumber panel = QVersionNumber::fromString(panelVersion);
    const QVersionNumber floor = QVersionNumber::fromString(Defines::PANEL_VERSION_CONSTRAIN);
    qDebug() << Q_FUNC_INFO << "panel version" << panelVersion << "incompatible version:" << Defines::PANEL_VERSION_CONSTRAIN;
    return !panel.isNull() && panel > floor;
}

struct PanelConnectionMgr::RefusedRules
{
    QList<ManeuverManager::RuleRef> offPanel;
    QList<ManeuverManager::RuleRef> absent;
    QList<ManeuverManager::RuleRef> pastLoops;
};

// --- download ------------------------------------------------------------------------------

// Every transfer begins by asking the access level; the answer goes on with the chosen operation.
bool PanelConnectionMgr::startWithAccess(Operation op, const char* caller,
                                         const std::function<CommandProcessor::Result()>& prepare)
{
    emit log(QStringLiteral("%1 %2 starts").arg(QDateTime::currentMSecsSinceEpoch()).arg(QLatin1String(caller)));
    panelLeftIncomplete = false;
    lastRefusal.clear();
    lastDownloadNote.clear();
    lastUploadNote.clear();
    if (processor) {
        emit error(PanelConnection::ALREADY_CONNECTED);
        return false;
    }
    if (prepare) {
        const CommandProcessor::Result prepared = prepare();
        if (prepared != CommandProcessor::OK) {
            emit finished(prepared);
            return false;
        }
    }
    operation = op;
    requestInstallerAccessLevel();
    return true;
}

bool PanelConnectionMgr::downloadAll()
{
    startWithAccess(Operation::Download, Q_FUNC_INFO);
    return true;
}

bool PanelConnectionMgr::downloadPanel()
{
    if (!batchCanStart(Q_FUNC_INFO))
        return false;
    if (!versionAccepted()) {
        endTransfer(CommandProcessor::INCOMPATIBLE_VERSION);
        return false;
    }
    QList<Command*> batch;
    const auto add = [&batch](Command* cmd, bool flushed) {
        cmd->setFlush(flushed);
        batch << cmd;
    };
    add(new CommandSetPoll(false), true);
    add(new CommandConfStart(), true);
    for (const QString& key : Panel::getSlotKeys())
        add(new CommandGetSlot(key), false);
    for (int loop = 0; loop < panelLoops; ++loop)
        add(new CommandGetDevice(loop, 0, 0, Defines::MAX_DEVICES, true), true);
    add(new CommandGetZone(0, 0, Defines::MAX_ZONES, true), true);
    add(new CommandGetArea(0, 0, Defines::MAX_AREAS, true), true);
    add(new CommandGetGroup(0, 0, Defines::MAX_GROUPS, true), false);
    add(new CommandGetVm(0, Defines::MAX_VMODULES, true), false);
    add(new CommandGetCause(0, 0, Defines::MAX_CAUSES, true), true);
    add(new CommandGetEffect(0, 0, Defines::MAX_EFFECTS, true), true);
    add(new CommandGetManeuver(0, 0, Defines::MAX_MANEUVERS, true), true);
    add(new CommandConfEnd(), true);
    add(new CommandSetPoll(true), true);
    // The model is left alone until the batch has ended well.
    startStep(Step::Download, batch);
    connect(processor, &CommandProcessor::finished, this, &PanelConnectionMgr::commandsDownloadProcessed);
    return processor->start();
}

void PanelConnectionMgr::commandsDownloadProcessed(CommandProcessor::Result result)
{
    CommandProcessor* runner = finishedRunner(&PanelConnectionMgr::commandsDownloadProcessed);
    if (!runner || runner != processor) {
        operation = Operation::None;
        emit finished(result);
        return;
    }
    result = checkAcknowledged(runner, result, Q_FUNC_INFO);
    logTransfer(Q_FUNC_INFO, runner, result, true);
    if (result == CommandProcessor::OK && !applyDownload(runner->getCommands()))
        result = CommandProcessor::ANSWER_NOT_KEPT;
    // Kept as sent, a rule the next upload refuses (on an element the panel does not list,
    // or of another panel) is named now, by that refusal's own check and words.
    if (result == CommandProcessor::OK) {
        lastDownloadNote = refusedRulesNote(refusedRules(panelLoops), panelLoops, LoopsCounted::Reported);
        if (!lastDownloadNote.isEmpty())
            lastDownloadNote += QLatin1Char('\n') + tr("The installation cannot be uploaded as it is.");
    }
    // Kept as sent too: rules of a maneuver the panel does not hold, which no screen shows.
    if (result == CommandProcessor::OK)
        lastDownloadNote = joinedNotes({lastDownloadNote, rulesNotShownNote()});
    endTransfer(result);
}

bool PanelConnectionMgr::applyDownload(const QList<Command*>& commands)
{
    QList<Command*> entities;
    QList<Command*> rules;
    QList<Command*> blocks;
    for (Command* cmd : commands) {
        if (!cmd || cmd->getState() != Command::COMPLETED)
            continue;
        const QString name = requestName(cmd);
        if (name.contains(QLatin1String("get_entity")))
            entities << cmd;
        else if (name.contains(QLatin1String("get_man")) || name.contains(QLatin1String("get_cause"))
                 || name.contains(QLatin1String("get_effect")))
            rules << cmd;
        else if (name.contains(QLatin1String("get_conf")))
            blocks << cmd;
    }
    // The panel read is the one the installation holds: its elements, rules, settings and
    // link stay under that panel's number.
    const int panel = transferPanel();
    // What a project file could not keep would be saved and then refused on opening: the
    // installation is kept as it is, and the installer told what the panel holds.
    QString fault = EntityManager::downloadFault(entities, blocks, panel);
    if (fault.isEmpty())
        fault = ManeuverManager::downloadFault(rules);
    if (!fault.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << "download not kept:" << fault;
        lastRefusal = fault;
        return false;
    }
    const QJsonObject previousBlock = getPanelComms(panel);
    // Only a complete download replaces the installation; until here the model is untouched.
    EntityManager* store = EntityManager::instance();
    // The panel sends neither the facility's own settings nor, without a name in its
    // "info" block, its own description: both stay as they were.
    std::unique_ptr<Entity> facility(store->getFacility() ? store->getFacility()->clone() : nullptr);
    const Panel* previousPanel = store->getPanel(panel);
    const QString panelName = previousPanel ? previousPanel->getDescription() : QString();
    // The rules read replace the old ones as one change.
    const ManeuverManager::ChangeBatch rulesBatch(ManeuverManager::instance());
    store->clear();
    ManeuverManager::instance()->clear();
    IncidentManager::instance()->clearOwnedList();
    if (facility)
        store->addEntity(facility.release(), false);
    if (!panelName.isEmpty())
        store->addEntity(new Panel(panel, panelName, 1), false);
    store->entitiesFromCommands(entities, panel);
    // The rules read now belong to the panel just stored (RulePlacement::rulesPanel).
    ManeuverManager::instance()->maneuversFromCommands(rules);
    store->slotsFromCommands(blocks, panel);
    if (Panel* read = store->getPanel(panel)) {
        read->setSlot(QStringLiteral("vyr"), Json(connectionBlock(previousBlock)));
        // The read-only "bios" block is not among the blocks read: its number of loops is the
        // one the panel reported, also for loops without devices.
        QJsonObject bios = biosBlock(read);
        bios.insert(QStringLiteral("loops"), panelLoops);
        read->setSlot(QStringLiteral("bios"), Json(bios));
    }
    return true;
}

QJsonObject PanelConnectionMgr::connectionBlock(const QJsonObject& previous) const
{
    // Over a Cloud link the password is the cloud account's, and project files travel by
    // mail: the block keeps the installer code it had (or the default), never that password.
    const QJsonValue kept = previous.value(QStringLiteral("userPsw"));
    QString code = password;
    if (connectionType == Defines::CLOUD) {
        code = kept.isDouble() ? QString::number(qint64(kept.toDouble())) : kept.toString();
        if (code.isEmpty())
            code = QString::number(Defines::DefaultInstallerPsw());
    }
    // The code in the type the block held it: a project file keeps a stored number a number.
    bool whole = false;
    const qint64 number = code.toLongLong(&whole);
    const QJsonValue storedCode = kept.isDouble() && whole && QString::number(number) == code ? QJsonValue(number)
                                                                                               : QJsonValue(code);
    return QJsonObject{
        { QStringLiteral("connectionType"), int(connectionType) },
        { QStringLiteral("connectionUrl"), url },
        { QStringLiteral("connectionPort"), port },
        { QStringLiteral("userName"), user },
        { QStringLiteral("userPsw"), storedCode },
        { QStringLiteral("syncDateTime"), syncDateTime },
    };
}

// --- single-entity read --------------------------------------------------------------------

void PanelConnectionMgr::download(QString source)
{
    const EntitySource src(source);
    if (src.type == Defines::PANEL) {
        downloadAll();
        return;
    }
    downloadEntity(src);
}

bool PanelConnectionMgr::downloadEntity(const EntitySource& source)
{
    if (processor)
        return false;
    Command* read = nullptr;
    switch (source.type) {
    case Defines::DEVICE:
        // The panel names a device as its address does: loop and the 1-based id.
        read = new CommandGetDevice(source.loop, source.id, -1, 0, true);
        break;
    case Defines::ZONE:
        read = new CommandGetZone(source.id, -1, 0, true);
        break;
    case Defines::AREA:
        read = new CommandGetArea(source.id, -1, 0, true);
        break;
    default:
        qWarning() << Q_FUNC_INFO << "entity" << QMetaEnum::fromType<Defines::EntityType>().valueToKey(source.type)
                   << "not implemented";
        return false;
    }
    newRunner();
    QList<Command*> batch{ new CommandConfStart(), read, new CommandConfEnd() };
    for (Command* cmd : batch)
        cmd->setFlush(true);
    startStep(Step::Entity, batch);
    connect(processor, &CommandProcessor::finished, this, &PanelConnectionMgr::commandsDownloadedEntity);
    return processor->start();
}

void PanelConnectionMgr::commandsDownloadedEntity(CommandProcessor::Result result)
{
    CommandProcessor* runner = finishedRunner(&PanelConnectionMgr::commandsDownloadedEntity);
    const bool current = runner && runner == processor;
    if (current && result == CommandProcessor::OK) {
        const QList<Command*> commands = runner->getCommands();
        const QJsonObject answer = commands.size() > 1 && commands.at(1) ? commands.at(1)->getResponse(0).object()
                                                                          : QJsonObject();
        for (const char* key : { "device", "zone", "area", "group", "vmodule" }) {
            const QJsonValue value = answer.value(QLatin1String(key));
            if (value.isUndefined())
                continue;
            const QString text = value.isObject() ? QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact))
                               : value.isArray()  ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                                                  : value.toVariant().toString();
            if (!text.isEmpty())
                emit entityDownloaded(text);
            break;
        }
        // The runner stays until the link closes.
        step = Step::Idle;
    } else if (current) {
        releaseRunner(false);
    }
    emit finished(result);
}

// --- upload --------------------------------------------------------------------------------

QSet<int> PanelConnectionMgr::uploadedPanels()
{
    const EntityManager* store = EntityManager::instance();
    QSet<int> numbers = store->panelsHeld();
    for (const Entity* loop : store->getLoops())
        numbers.insert(loop->getPanel());
    return numbers;
}

int PanelConnectionMgr::uploadRefusal() const
{
    // Before the panel has answered, its number of loops is not known.
    return uploadRefusalFor(-1);
}

int PanelConnectionMgr::uploadRefusalFor(int loops) const
{
    const EntityManager* store = EntityManager::instance();
    const QList<Entity*> panels = store->getPanels();
    if (panels.isEmpty())
        return CommandProcessor::NO_FACILITY;
    // The records sent name no panel: elements of two panels would land on one, over each other.
    const QSet<int> numbers = uploadedPanels();
    if (numbers.size() > 1)
        return CommandProcessor::SEVERAL_PANELS;
    // Group members and rule sources go as [loop, id] too: one of another panel would name
    // the uploaded panel's own element.
    QString member;
    if (const Group* group = store->groupOffPanels(numbers, &member)) {
        qWarning().noquote() << Q_FUNC_INFO << "group" << group->getId() << "names" << member << "on another panel";
        return CommandProcessor::OTHER_PANEL_NAMED;
    }
    const RefusedRules refused = refusedRules(loops);
    if (!refused.offPanel.isEmpty())
        return CommandProcessor::OTHER_PANEL_NAMED;
    if (!refused.absent.isEmpty() || !refused.pastLoops.isEmpty())
        return CommandProcessor::ABSENT_ELEMENT_NAMED;
    return CommandProcessor::OK;
}

QString PanelConnectionMgr::uploadRefusalNote() const
{
    return uploadRefusalNoteFor(-1);
}

int PanelConnectionMgr::storedPanelLoops()
{
    const Entity* panel = EntityManager::instance()->getPanel(RulePlacement::rulesPanel());
    if (!panel)
        return -1;
    // Held as a panel's own answer is (takeSizeAnswer).
    int loops = -1;
    return loopsFrom(biosBlock(panel).value(QStringLiteral("loops")), &loops) ? loops : -1;
}

namespace {

// The rules an upload refuses, for the installer, who meets them all at once: the first few
// as the screens show them, and how many more.
QString rulesListed(const QList<ManeuverManager::RuleRef>& named)
{
    const ManeuverManager* rules = ManeuverManager::instance();
    QStringList shown;
    for (const ManeuverManager::RuleRef& rule : named.mid(0, PanelConnectionMgr::RefusedRulesNamed))
        shown << rules->ruleShown(rule);
    const QString list = shown.join(QStringLiteral("; "));
    if (named.size() > PanelConnectionMgr::RefusedRulesNamed)
        return PanelConnectionMgr::tr("%1; and %2 more").arg(list, QString::number(named.size() - PanelConnectionMgr::RefusedRulesNamed));
    return list;
}

} // namespace

QString PanelConnectionMgr::uploadRefusalNoteFor(int loops) const
{
    const int refusal = uploadRefusalFor(loops);
    // A group's member off the panel makes no note: its own refusal names it.
    if (refusal != CommandProcessor::OTHER_PANEL_NAMED && refusal != CommandProcessor::ABSENT_ELEMENT_NAMED)
        return QString();
    // The verdict before connecting takes any loop as the panel's, so a count stored with the
    // panel (a new installation's is a default) never refuses what the panel would take. The
    // note names the rules past it all the same: the installer meets them with the rest, not on
    // the next try once these are mended. Once connected the panel's own count decides.
    LoopsCounted counted = LoopsCounted::Reported;
    int counting = loops;
    if (loops < 0) {
        counting = storedPanelLoops();
        counted = counting < 0 ? LoopsCounted::NotStored : LoopsCounted::Stored;
    }
    const QString note = refusedRulesNote(refusedRules(counting), counting, counted);
    if (!note.isEmpty())
        qWarning().noquote() << Q_FUNC_INFO << "refused:" << note;
    return note;
}

PanelConnectionMgr::RefusedRules PanelConnectionMgr::refusedRules(int loops)
{
    const ManeuverManager* rules = ManeuverManager::instance();
    const QSet<int> panels = uploadedPanels();
    RefusedRules refused;
    refused.offPanel = rules->rulesOffPanels(panels);
    const QList<ManeuverManager::RuleRef> named = rules->rulesNamingAbsent(panels, loops);
    // Of those, the rules the installation holds while the panel's loops are not known name a
    // loop past the panel's. Both lists run in one order, the second within the first.
    const QList<ManeuverManager::RuleRef> anyLoop = loops < 0 ? named : rules->rulesNamingAbsent(panels, -1);
    qsizetype next = 0;
    for (const ManeuverManager::RuleRef& rule : named) {
        const bool alwaysAbsent = next < anyLoop.size() && anyLoop.at(next) == rule;
        next += alwaysAbsent ? 1 : 0;
        // Each rule named once, by the first reason the upload gives.
        if (!refused.offPanel.contains(rule))
            (alwaysAbsent ? refused.absent : refused.pastLoops) << rule;
    }
    return refused;
}

QString PanelConnectionMgr::refusedRulesNote(const RefusedRules& refused, int loops, LoopsCounted counted)
{
    QStringList notes;
    const QList<ManeuverManager::RuleRef>& offPanel = refused.offPanel;
    if (offPanel.size() == 1)
        notes << tr("A rule names an element of another panel: %1.").arg(rulesListed(offPanel));
    else if (offPanel.size() > 1)
        notes << tr("%1 rules name an element of another panel: %2.").arg(QString::number(offPanel.size()), rulesListed(offPanel));
    const QList<ManeuverManager::RuleRef>& absent = refused.absent;
    if (absent.size() == 1)
        notes << tr("A rule names an element the installation does not hold, or none: %1.").arg(rulesListed(absent));
    else if (absent.size() > 1)
        notes << tr("%1 rules name an element the installation does not hold, or none: %2.")
                     .arg(QString::number(absent.size()), rulesListed(absent));
    const QList<ManeuverManager::RuleRef>& pastLoops = refused.pastLoops;
    if (counted == LoopsCounted::Stored) {
        if (pastLoops.size() == 1)
            notes << tr("A rule names a loop past the number of loops stored for the panel (%1), which is checked "
                        "against the panel's own once it is connected: %2.")
                         .arg(QString::number(loops), rulesListed(pastLoops));
        else if (pastLoops.size() > 1)
            notes << tr("%1 rules name a loop past the number of loops stored for the panel (%2), which is checked "
                        "against the panel's own once it is connected: %3.")
                         .arg(QString::number(pastLoops.size()), QString::number(loops), rulesListed(pastLoops));
    } else if (pastLoops.size() == 1) {
        notes << tr("A rule names a loop the panel does not have (number of loops the panel reports: %1): %2.")
                     .arg(QString::number(loops), rulesListed(pastLoops));
    } else if (pastLoops.size() > 1) {
        notes << tr("%1 rules name a loop the panel does not have (number of loops the panel reports: %2): %3.")
                     .arg(QString::number(pastLoops.size()), QString::number(loops), rulesListed(pastLoops));
    }
    if (counted == LoopsCounted::NotStored && !notes.isEmpty())
        notes << tr("No number of loops is stored for the panel: the loops the rules name are checked once it is "
                    "connected.");
    return notes.join(QLatin1Char('\n'));
}

QString PanelConnectionMgr::rulesNotShownNote()
{
    return ManeuverManager::instance()->rulesNotShownNote();
}

QString PanelConnectionMgr::loopsMissingOnPanel() const
{
    QStringList missing;
    // An upload carries one panel (uploadRefusal): its devices' loops are these.
    for (int loop : EntityManager::instance()->getLoopNumbers()) {
        if (loop >= panelLoops)
            missing << tr("Loop %1").arg(loop + 1);
    }
    if (missing.isEmpty())
        return QString();
    return tr("The installation has devices on %1, which the panel does not have (number of loops the panel "
              "reports: %2).")
        .arg(missing.join(QStringLiteral(", ")))
        .arg(panelLoops);
}

bool PanelConnectionMgr::uploadAll()
{
    startWithAccess(Operation::Upload, Q_FUNC_INFO, [this] {
        lastRefusal = uploadRefusalNote();
        return CommandProcessor::Result(uploadRefusal());
    });
    return true;
}

bool PanelConnectionMgr::uploadPanel()
{
    if (!batchCanStart(Q_FUNC_INFO))
        return false;
    if (!versionAccepted()) {
        endTransfer(CommandProcessor::INCOMPATIBLE_VERSION);
        return false;
    }
    // The panel keeps no device of a loop it lacks: the upload would report success and the
    // next download would drop them.
    lastRefusal = loopsMissingOnPanel();
    if (!lastRefusal.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << "refused:" << lastRefusal;
        endTransfer(CommandProcessor::LOOPS_NOT_ON_PANEL);
        return false;
    }
    // Checked again now that the panel's loops are known: a rule on a loop the panel lacks
    // is refused here, before anything is sent.
    if (const int refusal = uploadRefusalFor(panelLoops); refusal != CommandProcessor::OK) {
        lastRefusal = uploadRefusalNoteFor(panelLoops);
        endTransfer(CommandProcessor::Result(refusal));
        return false;
    }
    processor->setMaxSilent(maxSilent);
    processor->setWindowSize(windowSize);
    QList<Command*> batch{ new CommandSetPoll(false), new CommandConfStart(),
                           new CommandRaw(QByteArrayLiteral(R"({"cmd":"clear_all_db"})"), false, true) };
    if (syncDateTime) {
        Json request;
        request.setValue(QStringLiteral("cmd"), QStringLiteral("set_datetime"));
        request.setValue(QStringLiteral("datetime"), localEpochSeconds());
        batch << new CommandRaw(request.toString().toUtf8(), false, true);
    }
    // The one panel uploadRefusal let through: its own elements go as it names them.
    EntityManager::instance()->entitiesToCommands(batch, transferPanel());
    ManeuverManager::instance()->renumberManeuvers();
    ManeuverManager::instance()->maneuversToCommands(batch);
    // Sent as the installation holds them, and named: the panel keeps them under no maneuver,
    // where neither it nor the screens show them, and "done" alone would hide them.
    lastUploadNote = rulesNotShownNote();
    batch << new CommandConfEnd() << new CommandFlashFlush() << new CommandSetPoll(true);
    startStep(Step::Upload, batch);
    connect(processor, &CommandProcessor::finished, this, &PanelConnectionMgr::commandsUploadProcessed);
    return processor->start();
}

void PanelConnectionMgr::commandsUploadProcessed(CommandProcessor::Result result)
{
    // A refused command is a failed upload, not a success.
    endWriteBatch(finishedRunner(&PanelConnectionMgr::commandsUploadProcessed), result, Q_FUNC_INFO);
}

void PanelConnectionMgr::upload(QString source, QJsonObject data)
{
    // Single elements are not uploaded on their own: a panel takes its configuration whole.
    Q_UNUSED(source)
    Q_UNUSED(data)
}

// --- firmware ------------------------------------------------------------------------------

bool PanelConnectionMgr::uploadFlash(QUrl path, int address, bool reset)
{
    // The image is read and checked before access is asked: a file that cannot be written
    // whole sends nothing at all.
    return startWithAccess(Operation::Flash, Q_FUNC_INFO, [&] {
        resetPanel = reset;
        return firmware.load(path.toLocalFile(), address);
    });
}

bool PanelConnectionMgr::uploadFlashPanel()
{
    if (!batchCanStart(Q_FUNC_INFO))
        return false;
    processor->setMaxSilent(maxSilent);
    processor->setWindowSize(windowSize);
    QList<Command*> batch = firmware.writeCommands(FlashChunk);
    batch << new CommandFlashFlush();
    if (resetPanel) {
        auto* reset = new CommandRaw(QByteArrayLiteral(R"({"cmd":"reset_hard"})"), false, true);
        reset->setDelay(ResetDelayMs);
        batch << reset;
    }
    startStep(Step::Flash, batch);
    connect(processor, &CommandProcessor::finished, this, &PanelConnectionMgr::flashUploadProcessed);
    return processor->start();
}

void PanelConnectionMgr::flashUploadProcessed(CommandProcessor::Result result)
{
    endWriteBatch(finishedRunner(&PanelConnectionMgr::flashUploadProcessed), result, Q_FUNC_INFO);
}
