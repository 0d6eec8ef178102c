/*
 * Reads and writes the rule tables (maneuvers, causes, effects) to and from a facility document's
 * rule node and a panel's command answers, and decides whether a record can be kept. Every record
 * from outside passes readRuleNumber for its number, then RuleRecords::read and recordFault, and
 * only then the add operations; each refusal goes through skipRead, whose first refusal becomes
 * readRefusal. A document read is split in two: readRuleNode parses with no tables touched, on any
 * thread, and readManeuverNode or stage stores the result. Staged lets a read fill a private store
 * that takeStaged swaps in, with announceTaken telling its log afterwards.
 */
#include "maneuvers/maneuvermanager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopedValueRollback>
#include <QThread>

#include <utility>

#include "comm/command.h"
#include "comm/commandcatalogue.h"
#include "comm/readanswers.h"
#include "core/defines.h"
#include "core/jsonnode.h"
#include "core/numberedmembers.h"
#include "core/repeatedmember.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "entities/sourcepanel.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/ruleplacement.h"

namespace {

// Milliseconds since the epoch; every log line of a read starts with it so lines can be ordered.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A rule number read from outside: a whole number in 0..limit-1. Anything else would land
// on another rule's key or outside what the panel holds.
bool readRuleNumber(const QJsonValue& value, int limit, int* number, QString* reason)
{
    // The fallback -1.0 only matters for a value that is no number, which the isDouble test
    // refuses anyway.
    const double d = value.toDouble(-1.0);
    // A fraction fails the round trip through qint64: 3.5 becomes 3, and 3 != 3.5, so the value is
    // refused.
    if (!value.isDouble() || d != double(qint64(d))) {
        *reason = ManeuverManager::tr("number missing or not a whole number");
        return false;
    }
    // With limit 10, the value 12 is refused as "number 12 outside 0..9", and 9 is the largest
    // number accepted.
    if (d < 0 || d >= limit) {
        *reason = ManeuverManager::tr("number %1 outside 0..%2").arg(qint64(d)).arg(limit - 1);
        return false;
    }
    *number = int(d);
    return true;
}

// The entries of one member of a rule node. The member name is the only place of the
// number; it overrides whatever the object holds.
template <typename Record, typename Read>
RuleMemberRead<Record> readMember(const QJsonValue& value, int limit, Read read)
{
    RuleMemberRead<Record> result;
    // present tells an absent member from an empty one; storeMember stays silent for the first and
    // still reads the second.
    result.present = !value.isUndefined();
    result.isObject = JsonNode::holds(value, JsonNode::Shape::Object);
    if (!result.isObject)
        return result;
    const QJsonObject objects = value.toObject();
    result.entries.reserve(objects.size());
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        typename RuleMemberRead<Record>::Entry entry;
        entry.key = it.key();
        bool isNumber = false;
        // The entry's name must be an integer text; it is checked against the table limit below as
        // a JSON number.
        const int named = entry.key.toInt(&isNumber);
        int number = 0;
        if (!isNumber)
            entry.refusal = QStringLiteral("the name is no number");
        else if (readRuleNumber(named, limit, &number, &entry.refusal))
            entry.isObject = JsonNode::holds(it.value(), JsonNode::Shape::Object);
        if (!entry.isObject)
            entry.refusal = QStringLiteral("not an object");
        // The record reader only runs when no refusal was set, so fault is left empty for any
        // entry refused by name or shape.
        if (entry.refusal.isEmpty())
            entry.fault = read(number, it.value().toObject(), &entry.record);
        result.entries.append(std::move(entry));
    }
    return result;
}

// A member whose entries are records, numbered by their names.
template <typename Record>
RuleMemberRead<Record> readNumberedMember(const QJsonValue& value, int limit, int Record::*number)
{
    return readMember<Record>(value, limit, [number](int named, const QJsonObject& object, Record* record) {
        // The number comes from the member name and is written before the read, so the reader
        // cannot renumber the rule from the object's content.
        record->*number = named;
        return RuleRecords::read(object, record);
    });
}

// {member: [each rule's JSON in list order]}
template <typename T>
Json rulesToJson(const QList<T*>& rules, bool extra, const QString& member)
{
    // The list keeps the order of rules, so the caller decides whether the array is sorted.
    QJsonArray list;
    for (const T* rule : rules)
        list.append(rule->toJson(extra).object());
    QJsonObject object;
    object.insert(member, list);
    return Json(object);
}

// Where every document keeps its rule node: under the first panel's entry.
QString ruleNodeWay()
{
    return QStringLiteral("panels.0.maneuvers");
}

// A rule node holds the whole rule set when it has its "effects" member.
bool nodeHoldsRules(const QJsonObject& node)
{
    return node.contains(QStringLiteral("effects"));
}

} // namespace

void ManeuverManager::logLine(const QString& line)
{
    // During a staged read heldLog collects the lines for announceTaken; otherwise they go out at
    // once through log. The debug output always gets the line.
    if (heldLog)
        heldLog->append(line);
    else
        emit log(line);
    qDebug().noquote() << line;
}

void ManeuverManager::skipRead(const char* signature, const QString& what, const QString& reason,
                               const QString& refusal)
{
    // The line reads "<ms> <signature> skipped <what>: <reason>".
    const QString line = QStringLiteral("%1 %2 skipped %3: %4")
                             .arg(now())
                             .arg(QString::fromLatin1(signature), what, reason);
    if (heldLog)
        heldLog->append(line);
    else
        emit log(line);
    qWarning().noquote() << line;
    // Only the first refusal of a read is kept; when refusal is empty the installer's text is
    // built from what and reason, e.g. "Cause 4 cannot be kept: <reason>."
    if (readRefusal.isEmpty())
        readRefusal = refusal.isEmpty() ? tr("%1 cannot be kept: %2.").arg(what, reason) : refusal;
}

QString ManeuverManager::recordFault(const ManeuverRecord& record)
{
    // Checks run in order and the first fault found is the one returned; a bad type hides a
    // too-long description.
    if (const QString fault = RuleRecords::maneuverTypeFault(record.type); !fault.isEmpty())
        return tr("%1 cannot be kept: %2.").arg(ruleName(record), fault);
    if (Entity::descriptionFits(record.description))
        return QString();
    // Ids are shown one-based: the record with id 2 is reported as "Maneuver 3".
    return tr("Maneuver %1: its description has %2 characters, more than the %3 an installation keeps.")
        .arg(record.id + 1)
        .arg(record.description.size())
        .arg(Entity::MaxDescriptionLength);
}

QString ManeuverManager::recordFault(const CauseRecord& record)
{
    // What a save writes, its reader must take back.
    if (const QString fault = RuleRecords::maneuverNumberFault(record.manId); !fault.isEmpty())
        return tr("%1 cannot be kept: %2.").arg(ruleName(record), fault);
    // cnt must be 1..MAX_CAUSES_CNT; zero or a negative count is refused here before the element
    // is looked at.
    if (record.cnt < 1 || record.cnt > Defines::MAX_CAUSES_CNT)
        return tr("Cause %1: its number of events, %2, is outside 1 to %3.")
            .arg(record.causeId + 1)
            .arg(record.cnt)
            .arg(Defines::MAX_CAUSES_CNT);
    // The panel is shown one-based, as installers count them, hence remote + 1 widened to qint64.
    if (!RuleRecords::remoteStored(record.remote))
        return tr("Cause %1: it names panel %2, and an installation has panels 1 to %3.")
            .arg(record.causeId + 1)
            .arg(qint64(record.remote) + 1)
            .arg(Defines::MAX_PANELS);
    // The element is judged before the event, so a cause with both faults reports only its
    // element.
    QString fault = RuleRecords::elementFault(record.source);
    if (fault.isEmpty())
        fault = RuleRecords::eventFault(record.evt);
    return fault.isEmpty() ? fault : tr("%1 cannot be kept: %2.").arg(ruleName(record), fault);
}

QString ManeuverManager::recordFault(const EffectRecord& record)
{
    if (const QString fault = RuleRecords::maneuverNumberFault(record.manId); !fault.isEmpty())
        return tr("%1 cannot be kept: %2.").arg(ruleName(record), fault);
    // The delay is in seconds and its bounds are inclusive: 0 and MAX_EFFECT_DELAY are both kept.
    if (record.delay < 0 || record.delay > Defines::MAX_EFFECT_DELAY)
        return tr("Effect %1: its delay of %2 seconds is outside 0 to %3.")
            .arg(record.effectId + 1)
            .arg(record.delay)
            .arg(Defines::MAX_EFFECT_DELAY);
    const QString fault = RuleRecords::elementFault(record.target);
    return fault.isEmpty() ? fault : tr("%1 cannot be kept: %2.").arg(ruleName(record), fault);
}

namespace {

// Why an editor's record cannot take the place of the stored rule numbered edited, beyond what
// recordFault refuses: another number would overwrite another rule (or none). Names the rule
// edited.
template <typename Record>
QString editedElsewhere(Record record, int Record::*number, int edited)
{
    // record is a copy, so renumbering it below only changes the name used in the message.
    const int given = record.*number;
    if (given == edited)
        return QString();
    // Naming the copy by edited names the rule being edited: editing cause 4 with a record
    // numbered 6 gives "Cause 5 cannot be kept: the record numbers it 7, ...".
    record.*number = edited;
    return ManeuverManager::tr("%1 cannot be kept: the record numbers it %2, and a rule keeps its number.")
        .arg(ManeuverManager::ruleName(record))
        .arg(qint64(given) + 1);
}

} // namespace

template <typename Record>
QString ManeuverManager::ruleEditFault(const Record& record, int Record::*number, int edited, bool stored) const
{
    // Checks run in order (number, stored, then what keptFault checks), and only the first fault
    // found is returned.
    QString fault = editedElsewhere(record, number, edited);
    if (fault.isEmpty() && !stored)
        fault = tr("%1 cannot be kept: it is not stored.").arg(ruleName(record));
    return fault.isEmpty() ? ruleKeptFault(record) : fault;
}

template <typename Record>
QString ManeuverManager::ruleKeptFault(const Record& record) const
{
    // recordFault comes first, so a record with both a bad value and an unknown maneuver reports
    // the bad value.
    QString fault = recordFault(record);
    // A rule put in a maneuver that is not there would belong to none, and renumbering would
    // hand it to whichever maneuver comes to take that number.
    if (fault.isEmpty() && !maneuvers.contains(record.manId))
        fault = tr("%1 cannot be kept: maneuver %2 is not one the installation holds.")
                    .arg(ruleName(record))
                    .arg(qint64(record.manId) + 1);
    return fault;
}

QString ManeuverManager::keptFault(const CauseRecord& record) const
{
    return ruleKeptFault(record);
}

QString ManeuverManager::keptFault(const EffectRecord& record) const
{
    return ruleKeptFault(record);
}

QString ManeuverManager::editFault(const ManeuverRecord& record, int edited) const
{
    // A maneuver edit has no owner maneuver to check, so after the number and storage tests only
    // recordFault remains.
    QString fault = editedElsewhere(record, &ManeuverRecord::id, edited);
    if (fault.isEmpty() && !maneuvers.contains(record.id))
        fault = tr("%1 cannot be kept: it is not stored.").arg(ruleName(record));
    return fault.isEmpty() ? recordFault(record) : fault;
}

QString ManeuverManager::editFault(const CauseRecord& record, int edited) const
{
    // stored is looked up by the record's own number; a mismatch with edited is already refused by
    // editedElsewhere before stored is read.
    return ruleEditFault(record, &CauseRecord::causeId, edited, causes.contains(record.causeId));
}

QString ManeuverManager::editFault(const EffectRecord& record, int edited) const
{
    return ruleEditFault(record, &EffectRecord::effectId, edited, effects.contains(record.effectId));
}

QString ManeuverManager::rulesFault(const RuleSnapshot& rules)
{
    // Scans one table and answers its first fault; maneuvers, then causes, then effects are
    // scanned, stopping at the first table that has one.
    const auto first = [](const auto& records) {
        for (const auto& record : records) {
            if (QString fault = recordFault(record); !fault.isEmpty())
                return fault;
        }
        return QString();
    };
    QString fault = first(rules.maneuvers);
    if (fault.isEmpty())
        fault = first(rules.causes);
    if (fault.isEmpty())
        fault = first(rules.effects);
    return fault;
}

QString ManeuverManager::downloadFault(QList<Command*>& commands)
{
    // The answers are read into the Staged's private store, so the live tables stay as they are;
    // its log lines stay in the Staged and are deleted with it.
    Staged read;
    // The result is not used: the first refusal, and not a count of failures, is what the caller
    // is told.
    read.store->maneuversFromCommands(commands);
    return read.refusal();
}

template <typename T>
bool ManeuverManager::keepsRead(T* object, const char* signature, const Origin& origin)
{
    // On refusal the object is deleted here; the caller must not touch it after a false answer.
    const QString fault = recordFault(object->record());
    if (fault.isEmpty())
        return true;
    skipRead(signature, origin(), fault, fault);
    delete object;
    return false;
}

bool ManeuverManager::storeRead(Maneuver* maneuver, const char* signature, const Origin& origin)
{
    if (!keepsRead(maneuver, signature, origin))
        return false;
    if (addManeuver(maneuver))
        return true;
    // addManeuver also refuses a number outside the table, but readRuleNumber has already refused
    // that for every path into this method.
    skipRead(signature, origin(), QStringLiteral("maneuver %1 is already stored").arg(maneuver->getId()));
    delete maneuver;
    return false;
}

template <typename T, typename Add>
bool ManeuverManager::storeRule(T* object, int id, Add add, const char* signature, const Origin& origin)
{
    QString reason;
    // Testing the number first lets the log say which of the two refusals of add applied;
    // otherwise any refusal of add is reported as a full table.
    if (ruleExists(object, id))
        reason = numberTaken(object, id);
    else if (!add(object))
        reason = tableFull(object);
    else
        return true;
    skipRead(signature, origin(), reason);
    // A refused rule was handed over for storing, so it is deleted here and not leaked.
    delete object;
    return false;
}

bool ManeuverManager::ruleExists(const Cause*, int id) const
{
    return causes.contains(id);
}

bool ManeuverManager::ruleExists(const Effect*, int id) const
{
    return effects.contains(id);
}

QString ManeuverManager::numberTaken(const Cause*, int id)
{
    return tr("cause %1 is already stored").arg(id);
}

QString ManeuverManager::numberTaken(const Effect*, int id)
{
    return tr("effect %1 is already stored").arg(id);
}

QString ManeuverManager::tableFull(const Cause*)
{
    return tr("the cause table is full");
}

QString ManeuverManager::tableFull(const Effect*)
{
    return tr("the effect table is full");
}

bool ManeuverManager::storeRead(Cause* cause, const char* signature, const Origin& origin)
{
    // The record check runs before the table check, so a refused record is deleted by keepsRead
    // and never reaches storeRule.
    if (!keepsRead(cause, signature, origin))
        return false;
    return storeRule(cause, cause->getCauseId(), [this](Cause* c) { return addCause(c); }, signature,
                     origin);
}

bool ManeuverManager::storeRead(Effect* effect, const char* signature, const Origin& origin)
{
    if (!keepsRead(effect, signature, origin))
        return false;
    return storeRule(effect, effect->getEffectId(), [this](Effect* e) { return addEffect(e); }, signature,
                     origin);
}

Json ManeuverManager::toJson() const
{
    // The document form is built from the plain records, the same path snapshot gives callers that
    // cannot reach the tables.
    return Json(snapshot().toJson());
}

RuleSnapshot ManeuverManager::snapshot() const
{
    RuleSnapshot snapshot;
    snapshot.maneuvers.reserve(maneuvers.size());
    // Maneuvers come out in ascending id, as a QMap iterates.
    for (const Maneuver* maneuver : maneuvers)
        snapshot.maneuvers.append(maneuver->record());
    const QList<Cause*> allCauses = causes.all();
    snapshot.causes.reserve(allCauses.size());
    for (const Cause* cause : allCauses)
        snapshot.causes.append(cause->record());
    const QList<Effect*> allEffects = effects.all();
    snapshot.effects.reserve(allEffects.size());
    for (const Effect* effect : allEffects)
        snapshot.effects.append(effect->record());
    return snapshot;
}

QJsonValue ManeuverManager::ruleNode(const QJsonObject& document)
{
    // The node may be an object or a string holding JSON text; anything else is answered as it is
    // and read as no object.
    const QJsonValue node = Json::getJsonValue(document, ruleNodeWay());
    if (!node.isString())
        return node;
    // A node written as JSON text reads as the object it holds. A name given twice in it would
    // leave only its later copy: such a node holds no rules that can be kept.
    const QByteArray text = node.toString().toUtf8();
    // The text is scanned for repeated names before parsing, since a parsed object would silently
    // keep only the later copy.
    if (!RepeatedMember::find(text).isEmpty()) {
        qWarning() << Q_FUNC_INFO << "refused: the rule node's text gives a member name twice";
        return QJsonValue();
    }
    return Json(node.toString()).object();
}

bool ManeuverManager::holdsRules(const QJsonObject& document)
{
    // A node missing, unreadable or refused for a repeated name reads as an empty object, which
    // has no "effects" and so answers false.
    return nodeHoldsRules(ruleNode(document).toObject());
}

bool ManeuverManager::fromJson(const QString& text)
{
    // An invalid document still goes through readRuleNode, but readManeuverNode then leaves the
    // tables untouched.
    const Json document(text);
    return readManeuverNode(document.isValid(), readRuleNode(document.object()), text.size());
}

bool ManeuverManager::fromJson(const QJsonObject& document)
{
    // A parsed document is taken as JSON by definition; the size logged is its member count, not a
    // byte size.
    return readManeuverNode(true, readRuleNode(document), document.size());
}

bool ManeuverManager::storeRuleNode(const RuleNodeRead& read, qsizetype documentSize)
{
    return readManeuverNode(true, read, documentSize);
}

ManeuverManager::Staged::Staged()
    : store(new ManeuverManager())
{
    // Every log line of the private store's reads goes to this Staged's log until announceTaken
    // tells them.
    store->heldLog = &log;
}

ManeuverManager::Staged::~Staged()
{
    // After release the store is null and everything it held belongs to the caller, so nothing is
    // deleted here.
    if (!store)
        return;
    // deleteRules frees the rules; the store itself is deleted after them.
    store->deleteRules();
    delete store;
}

QList<QObject*> ManeuverManager::Staged::release()
{
    QList<QObject*> objects;
    if (!store)
        return objects;
    // Rules come first and the store last, so whoever deletes the list in order frees the rules
    // before the store that held them.
    for (Maneuver* maneuver : std::as_const(store->maneuvers))
        objects.append(maneuver);
    for (Cause* cause : store->causes.all())
        objects.append(cause);
    for (Effect* effect : store->effects.all())
        objects.append(effect);
    // Clearing store here makes the destructor a no-op and refusal() answer empty from now on.
    objects.append(std::exchange(store, nullptr));
    return objects;
}

QList<ManeuverManager::RuleRef> ManeuverManager::rulesOffPanels(const QSet<int>& panels) const
{
    // A record names its element as [loop, id] on the receiving panel, a cause's on its remote
    // panel instead when it has one. A record that names its element where the rule places it
    // on the uploaded panel is sound; anything else would name another element there.
    using RulePlacement::Role;
    // Every rule is placed as it would be on the one panel that receives the rules of this set of
    // panels.
    const int panel = RulePlacement::rulesPanel(panels);
    QList<RuleRef> found;
    for (const Cause* cause : causes.all()) {
        const RulePlacement::Placement placement = RulePlacement::place(Role::Cause, cause->getSource(), panel);
        // A cause recorded with a negative remote counts as local (0), so it must place as local
        // to be sound.
        if (!placement.allowed || placement.remote != qMax(cause->getRemote(), 0))
            found.append({true, cause->getCauseId()});
    }
    for (const Effect* effect : effects.all()) {
        // An effect has no remote panel; only whether its element can be placed at all matters.
        if (!RulePlacement::place(Role::Effect, effect->getSource(), panel).allowed)
            found.append({false, effect->getEffectId()});
    }
    return found;
}

bool ManeuverManager::holdsNamed(const EntitySource& element, int panelLoops)
{
    // The panel holds a loop without devices as it holds one with them. Until the panel has
    // said how many loops it has, any loop a record can name may be one.
    if (element.type == Defines::LOOP)
        return element.id >= 0 && element.id < (panelLoops < 0 ? int(Defines::MAX_LOOPS) : panelLoops);
    return EntityManager::instance()->getEntity(element) != nullptr;
}

bool ManeuverManager::namesRemoteElement(const EntitySource& element, const QSet<int>& panels)
{
    // A record the readers refuse names no element, so it is never a remote cause.
    if (!RuleRecords::elementFault(element).isEmpty())
        return false;
    const int remote =
        RulePlacement::place(RulePlacement::Role::Cause, element, RulePlacement::rulesPanel(panels)).remote;
    // With panels {1, 2}, a cause placed on remote panel 3 is a remote cause and answers true;
    // remote 0 or a held panel answers false.
    return remote > 0 && !panels.contains(remote);
}

QList<ManeuverManager::RuleRef> ManeuverManager::rulesNamingAbsent(const QSet<int>& panels, int panelLoops) const
{
    const int panel = RulePlacement::rulesPanel(panels);
    const auto absent = [&](const EntitySource& recorded, bool remote) {
        // A rule of no element (the installation itself is none), or of one past what the
        // readers take back, would reach any panel, its own or another, as a rule on nothing
        // it can act on.
        if (!RuleRecords::elementFault(recorded).isEmpty())
            return true;
        // A remote cause is never absent once its element passes elementFault, because the
        // installation holds nothing of that panel to look up.
        return !remote && !holdsNamed(RulePlacement::named(recorded, panel), panelLoops);
    };
    QList<RuleRef> found;
    for (const Cause* cause : causes.all()) {
        // Whether a cause is remote is judged per cause, against the same set of panels the rules
        // are placed for.
        if (absent(cause->getSource(), namesRemoteElement(cause->getSource(), panels)))
            found.append({true, cause->getCauseId()});
    }
    for (const Effect* effect : effects.all()) {
        if (absent(effect->getSource(), false))
            found.append({false, effect->getEffectId()});
    }
    return found;
}

int ManeuverManager::panelOfManeuver(int manId) const
{
    const Maneuver* maneuver = maneuvers.value(manId);
    // A number not stored answers homePanel, the panel every maneuver is made on when there is no
    // maneuver to ask.
    return maneuver ? maneuver->getPanel() : Maneuver::homePanel;
}

std::unique_ptr<ManeuverManager::Staged> ManeuverManager::stage(const RuleNodeRead& read, qsizetype documentSize,
                                                                 QThread* owner)
{
    auto staged = std::make_unique<Staged>();
    // The read runs on the calling thread into the private store, whose log is held in the Staged;
    // the live tables are untouched.
    staged->result = staged->store->storeRuleNode(read, documentSize);
    // moveToThread must be called from the objects' current thread, which is the one that just
    // created them here.
    staged->store->handTo(owner);
    return staged;
}

void ManeuverManager::handTo(QThread* owner)
{
    for (Maneuver* maneuver : std::as_const(maneuvers))
        maneuver->moveToThread(owner);
    for (Cause* cause : causes.all())
        cause->moveToThread(owner);
    for (Effect* effect : effects.all())
        effect->moveToThread(owner);
    // The store moves last, after each rule it holds.
    moveToThread(owner);
}

void ManeuverManager::takeStaged(Staged& staged)
{
    // The read's lines in the order it tells them in place: its first before the old rules go,
    // its last once dataChanged is out.
    if (!staged.log.isEmpty())
        emit log(staged.log.takeFirst());
    emit aboutToClear();
    // After the swaps the old rules sit in the Staged's store and are deleted with the Staged,
    // after every listener has dropped them on aboutToClear.
    maneuvers.swap(staged.store->maneuvers);
    std::swap(causes, staged.store->causes);
    std::swap(effects, staged.store->effects);
}

bool ManeuverManager::announceTaken(Staged& staged)
{
    // The first line went out in takeStaged; the middle lines go before dataChanged and the last
    // after it. With lines [start, skip, end], skip precedes dataChanged and end follows it.
    const QString last = staged.log.isEmpty() ? QString() : staged.log.takeLast();
    for (const QString& line : std::exchange(staged.log, QStringList()))
        emit log(line);
    emit dataChanged();
    if (!last.isNull())
        emit log(last);
    return staged.result;
}

bool ManeuverManager::readRuleMember(QStringView member, const QJsonValue& value, RuleMembersRead* read)
{
    // Each member has its own table limit, so a number that is valid for one table can be refused
    // for another.
    if (member == u"maneuvers") {
        read->members.maneuvers = readNumberedMember(value, Defines::MAX_MANEUVERS, &ManeuverRecord::id);
        read->maneuvers = true;
    } else if (member == u"causes") {
        read->members.causes = readNumberedMember(value, Defines::MAX_CAUSES, &CauseRecord::causeId);
        read->causes = true;
    } else if (member == u"effects") {
        read->members.effects = readNumberedMember(value, Defines::MAX_EFFECTS, &EffectRecord::effectId);
        read->effects = true;
    } else {
        return false;
    }
    return true;
}

RuleNodeRead ManeuverManager::readRuleNode(const QJsonObject& document, const RuleMembersRead* ahead)
{
    RuleMembersRead read;
    // Members read earlier by a caller are copied and their flags make the loop below skip them.
    if (ahead)
        read = *ahead;
    const QJsonValue node = ruleNode(document);
    read.members.nodeIsObject = node.isObject();
    const QJsonObject root = node.toObject();
    read.members.holdsRules = nodeHoldsRules(root);
    read.members.panel = RulePlacement::rulesPanel(document);
    // With no object node the read answers with no entries; only holdsRules tells whether the node
    // was a rule set.
    if (!read.members.nodeIsObject)
        return RuleNodeRead{false, read.members.holdsRules, {}, {}, {}};
    const std::pair<QStringView, bool> members[] = {
        {u"maneuvers", read.maneuvers}, {u"causes", read.causes}, {u"effects", read.effects}};
    for (const auto& [member, readAhead] : members) {
        if (!readAhead)
            readRuleMember(member, root.value(member), &read);
    }
    return read.members;
}

template <typename Record, typename Make>
void ManeuverManager::storeMember(const RuleMemberRead<Record>& member, const QString& name, const char* signature,
                                  Make make)
{
    // An absent member is no refusal: a node may leave a table out.
    if (!member.present)
        return;
    if (!member.isObject) {
        // A member that is no object refuses the read with the installer's text naming its path.
        skipRead(signature, name, QStringLiteral("not an object"), JsonNode::notAnObject(name, ruleNodeWay()));
        return;
    }
    for (const auto& entry : member.entries) {
        const auto what = [&name, &entry] { return QStringLiteral("%1 \"%2\"").arg(name, entry.key); };
        if (!entry.refusal.isEmpty())
            skipRead(signature, what(), entry.refusal,
                     entry.isObject ? QString() : JsonNode::notAnObject(entry.key, ruleNodeWay() + QLatin1Char('.') + name));
        else if (!entry.fault.isEmpty())
            skipRead(signature, ruleName(entry.record), entry.fault);
        else
            storeRead(make(entry.record), signature, what);
    }
}

bool ManeuverManager::readManeuverNode(bool documentRead, const RuleNodeRead& read, qsizetype size)
{
    const char* const signature = "bool ManeuverManager::fromJson(const QString&)";
    // Each read starts with no refusal, so readRefusal names only what this read left out.
    readRefusal.clear();
    logLine(QStringLiteral("%1 %2 starts with data size: %3").arg(now()).arg(signature).arg(size));

    // Text that is no JSON (a cut file) leaves the tables as they were: cleared, the next
    // save would write the rules away.
    if (!documentRead) {
        skipRead(signature, QStringLiteral("the maneuver node"), QStringLiteral("the document is no JSON"));
    } else {
        {
            // One change signal for the whole read: each add would reach every listener.
            const QScopedValueRollback<bool> reading(readingNode, true);
            // Old rules are deleted only once the document parsed, after aboutToClear, so
            // listeners drop them first.
            deleteRules();
            // Reserving by entry count gives an upper bound; refused entries leave room unused.
            causes.reserve(read.causes.entries.size());
            effects.reserve(read.effects.entries.size());
            if (!read.nodeIsObject) {
                skipRead(signature, QStringLiteral("the maneuver node"),
                         QStringLiteral("panels.0.maneuvers is missing or no object"));
            } else {
                const int panel = read.panel;
                // Maneuvers are stored before causes and effects in every read.
                storeMember(read.maneuvers, QStringLiteral("maneuvers"), signature, [panel](const ManeuverRecord& record) {
                    return new Maneuver(RulePlacement::placed(record, panel));
                });
                storeMember(read.causes, QStringLiteral("causes"), signature, [panel](const CauseRecord& record) {
                    return new Cause(RulePlacement::placed(record, panel));
                });
                storeMember(read.effects, QStringLiteral("effects"), signature, [panel](const EffectRecord& record) {
                    return new Effect(RulePlacement::placed(record, panel));
                });
            }
        }
        // One signal for the whole read, emitted after the rollback so the flag is back before
        // listeners run.
        emit dataChanged();
    }
    // The answer only says whether the node held the whole rule set; skipped entries are told
    // through readRefusal and the log, not through it.
    const bool result = read.holdsRules;

    logLine(QStringLiteral("%1 %2 ends. Maneuvers: %3; Causes: %4; Effects: %5")
                .arg(now())
                .arg(signature)
                .arg(maneuvers.size())
                .arg(causes.size())
                .arg(effects.size()));
    return result;
}

bool ManeuverManager::maneuversToCommands(QList<Command*>& commands) const
{
    // One block per table.
    appendSetBlock<CommandSetManeuver>(commands, maneuvers, [](const Maneuver* m) { return m->toJson(); });
    appendSetBlock<CommandSetCause>(commands, causes.all(), [](const Cause* c) { return c->toJson(false); });
    appendSetBlock<CommandSetEffect>(commands, effects.all(), [](const Effect* e) { return e->toJson(false); });
    return true;
}

bool ManeuverManager::maneuversFromCommands(QList<Command*>& commands)
{
    qDebug() << now() << Q_FUNC_INFO << "starts";
    // The refusal kept is the first one of this whole download, across all its commands.
    readRefusal.clear();
    bool result = true;
    // Every command is read even after one failed, so one bad answer does not drop the rest.
    for (Command* command : commands) {
        if (!maneuverFromCommand(command))
            result = false;
    }
    logLine(QStringLiteral("%1 %2 result: %3. Maneuvers: %4; Causes: %5; Effects: %6")
                .arg(now())
                .arg(Q_FUNC_INFO)
                .arg(result ? 1 : 0)
                .arg(maneuvers.size())
                .arg(causes.size())
                .arg(effects.size()));
    return result;
}

bool ManeuverManager::maneuverFromCommand(Command* command)
{
    if (!command)
        return false;
    // Answers are placed on the panel rulesPanel gives with no argument, the same for every record
    // of the download.
    const int panel = RulePlacement::rulesPanel();
    const QString table = ReadAnswers::tableOf(command);
    QList<QJsonValue> records;
    QString refusal = ReadAnswers::records(command->getResponses(), table, &records);
    // Records from a table other than the three rule tables are refused; such a command with no
    // records passes and stores nothing.
    if (refusal.isEmpty() && table != QLatin1String("man") && table != QLatin1String("cause")
        && table != QLatin1String("effect") && !records.isEmpty())
        refusal = tr("An answer of the panel cannot be kept: it answers no reading of the rules.");
    if (!refusal.isEmpty()) {
        skipRead(Q_FUNC_INFO, ReadAnswers::tableName(table), refusal, refusal);
        return false;
    }
    // The number's key is "id" for maneuvers and "<table>_id" for the others, e.g. "cause_id".
    const QString idKey = table == QLatin1String("man") ? QStringLiteral("id") : table + QStringLiteral("_id");
    // Any table other than "man" and "cause" here is "effect", since others were refused above.
    const int limit = table == QLatin1String("man")     ? Defines::MAX_MANEUVERS
                      : table == QLatin1String("cause") ? Defines::MAX_CAUSES
                                                        : Defines::MAX_EFFECTS;
    const QString what = ReadAnswers::tableName(table);
    bool result = true;
    for (const QJsonValue& value : std::as_const(records)) {
        QString reason;
        int number = 0;
        // Each record is an object (ReadAnswers::records).
        if (!readRuleNumber(value.toObject().value(idKey), limit, &number, &reason))
            reason = idKey + QLatin1Char(' ') + reason;
        if (!reason.isEmpty()) {
            skipRead(Q_FUNC_INFO, what, reason,
                     tr("An answer to the reading of the %1 cannot be kept: its record carries no number the "
                        "installation keeps.").arg(what));
            // A record without a usable number is skipped, and the loop goes on with the rest.
            result = false;
            continue;
        }

        // A refused answer (a value that cannot be kept as sent, a number already stored, a
        // full table) is a download that did not bring everything. The answers are the rules
        // of the panel whose elements were read.
        const QJsonObject record = value.toObject();
        const auto origin = [&what] { return what; };
        bool stored = false;
        if (table == QLatin1String("man"))
            stored = storeAnswer<ManeuverRecord, Maneuver>(record, number, &ManeuverRecord::id, panel, Q_FUNC_INFO, origin);
        else if (table == QLatin1String("cause"))
            stored = storeAnswer<CauseRecord, Cause>(record, number, &CauseRecord::causeId, panel, Q_FUNC_INFO, origin);
        else
            stored = storeAnswer<EffectRecord, Effect>(record, number, &EffectRecord::effectId, panel, Q_FUNC_INFO, origin);
        // One refused record makes the whole answer false, while the records after it are still
        // stored.
        result = result && stored;
    }
    return result;
}

template <typename Record, typename Rule>
bool ManeuverManager::storeAnswer(const QJsonObject& object, int number, int Record::*id, int panel,
                                  const char* signature, const Origin& origin)
{
    Record record;
    // The number is set before reading, so the reader fills the rest around it and the rule keeps
    // the number checked above.
    record.*id = number;
    const QString fault = RuleRecords::read(object, &record);
    if (!fault.isEmpty()) {
        // A record that cannot be read is refused before any object is made, so nothing needs
        // deleting.
        skipRead(signature, ruleName(record), fault);
        return false;
    }
    // Ownership passes to storeRead, which either stores the rule or deletes it.
    return storeRead(new Rule(RulePlacement::placed(record, panel)), signature, origin);
}

QString ManeuverManager::ruleName(const ManeuverRecord& record)
{
    // Numbers are shown one-based: the maneuver with id 0 is "Maneuver 1".
    return tr("Maneuver %1").arg(record.id + 1);
}

QString ManeuverManager::ruleName(const CauseRecord& record)
{
    return tr("Cause %1").arg(record.causeId + 1);
}

QString ManeuverManager::ruleName(const EffectRecord& record)
{
    return tr("Effect %1").arg(record.effectId + 1);
}

Json ManeuverManager::causesToJson(const QList<Cause*>& causes, bool extra)
{
    // The JSON array keeps the order of the list passed in.
    return rulesToJson(causes, extra, QStringLiteral("causes"));
}

Json ManeuverManager::effectsToJson(const QList<Effect*>& effects, bool extra)
{
    return rulesToJson(effects, extra, QStringLiteral("effects"));
}
