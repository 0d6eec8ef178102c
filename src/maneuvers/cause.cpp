/*
 * Holds one maneuver trigger and turns it into records, JSON and report text. Every constructor
 * path ends in an atomic increment of a file-wide count that the destructor decrements, so
 * getInstanceCounter reports the causes alive at that moment. The event list carries the type at
 * index 0 and the subtype at index 1, and the flags word carries the negation bit. toJson builds
 * on RuleRecords for the stored keys and, when asked, adds display texts under "extra", which
 * toString reads back to form one report line.
 */
#include "maneuvers/cause.h"

#include <QAtomicInt>
#include <QJsonArray>

#include "core/tools.h"
#include "entities/device.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruledisplay.h"

namespace {
// Shared by every Cause; being atomic, ref and deref from different threads cannot lose a count.
QAtomicInt liveCauses;
}

Cause::Cause(QObject* parent) : QObject(parent)
{
    liveCauses.ref();
}

Cause::Cause(int causeId, int manId, const QList<int>& evt, const QList<int>& source, int cnt, int remote,
             QObject* parent)
    : QObject(parent), causeId(causeId), manId(manId), cnt(cnt), remote(remote), evt(evt),
      source(EntitySource(source))
{
    liveCauses.ref();
}

// Delegating lets the record constructor alone read the keys and count the instance; it takes no
// parent, hence the setParent afterwards.
Cause::Cause(const Json& json, QObject* parent) : Cause(RuleRecords::causeFrom(json.object()))
{
    setParent(parent);
}

Cause::Cause(const CauseRecord& record)
    : causeId(record.causeId), manId(record.manId), cnt(record.cnt), remote(record.remote), flags(record.flags),
      evt(record.evt), source(record.source)
{
    liveCauses.ref();
}

CauseRecord Cause::record() const
{
    return CauseRecord{causeId, manId, cnt, remote, flags, evt, source};
}

Cause::~Cause()
{
    liveCauses.deref();
}

int Cause::getType() const
{
    // For evt {1, 3} the type is 1 (Alarm) and the subtype 3; for {1} the subtype is -1; for {}
    // the type is Undefined.
    return evt.isEmpty() ? Undefined : evt.at(0);
}

int Cause::getSubType() const
{
    return evt.size() < 2 ? -1 : evt.at(1);
}

QString Cause::getSourceText() const
{
    return source.toString(true, false, true, false);
}

bool Cause::isLogicNot() const
{
    return Tools::testBit(logicNotBit, flags);
}

void Cause::setLogicNot(bool logicNot)
{
    Tools::setBit(logicNotBit, logicNot, &flags);
}

int Cause::getInstanceCounter()
{
    return liveCauses.loadRelaxed();
}

bool Cause::update(const Cause& other)
{
    if (other.causeId != causeId)
        return false;
    manId = other.manId;
    cnt = other.cnt;
    remote = other.remote;
    evt = other.evt;
    flags = other.flags;
    hits = other.hits;
    // As a value: the text form of an area, a group or a virtual module leaves out the remote
    // panel its element lies on.
    source = other.source;
    return true;
}

Json Cause::toJson(bool extra) const
{
    Json json(RuleRecords::toJson(record(), true));
    if (!extra)
        return json;

    // The source as the rules hold it: on its remote panel, or on the rules' own.
    EntitySource src = source;
    if (src.panel < 0)
        src.panel = 0;
    // -1 stands for the maneuvers' own panel, like 0.
    const bool isRemote = remote > 0;
    RuleDisplay::writeSource(&json, src, isRemote);

    // The event tables' own texts: a value they do not name shows nothing, and a type alone
    // (subtype -1) gives the type's text again.
    const ManeuverManager* rules = ManeuverManager::instance();
    json.setText(QStringLiteral("extra.evt.typeTxt"), rules->causeEvtToString(getType(), -1, false));
    json.setText(QStringLiteral("extra.evt.subTypeTxt"), rules->causeEvtToString(getType(), getSubType(), false));
    json.setText(QStringLiteral("extra.evt.logicTxt"), isLogicNot() ? tr("not") : QString());
    // remote counts panels from 0 and the text counts from 1, so remote 2 reads "remote in panel
    // 3".
    json.setText(QStringLiteral("extra.evt.remoteTxt"),
                 isRemote ? tr("remote in panel %1").arg(remote + 1) : QString());
    return json;
}

QString Cause::typeToString(int type)
{
    const QString text = ManeuverManager::instance()->causeEvtToString(type, -1, false);
    // A type the tables leave blank falls back to its number, so an unnamed type 5 reads "event
    // 5".
    return text.isEmpty() ? tr("event %1").arg(type) : text;
}

QString Cause::subTypeToString(int type, int subType)
{
    if (subType == -1)
        return QString();
    const ManeuverManager* rules = ManeuverManager::instance();
    const QString text = rules->causeEvtToString(type, subType, false);
    if (!text.isEmpty())
        return text;
    // A named type for which getEvtStrings(0, type, false) returns nothing takes no subtype and
    // shows blank; an unnamed type, or a named one with subtype texts, shows the bare number.
    const bool namedType = !rules->causeEvtToString(type, -1, false).isEmpty();
    if (namedType && rules->getEvtStrings(0, type, false).isEmpty())
        return QString();
    return tr("subtype %1").arg(subType);
}

QString Cause::toString(bool withId) const
{
    const Json json = toJson(true);
    const int kind = json.getValue(QStringLiteral("extra.source.type")).toInt();
    // Only kinds other than devices and virtual modules show the event count; its text starts with
    // "; " because %8 follows %7 with no space.
    const QString countText = (kind != Defines::DEVICE && kind != Defines::VIRTUAL_MODULE)
                                  ? tr("; number of events: %1").arg(cnt)
                                  : QString();
    // With withId, causeId 4 prints as "ID: 5", since ids are shown from 1.
    return tr("%1 %2 (%3): %4 %5 %6 %7%8")
        .arg(withId ? tr("ID: %1").arg(causeId + 1) : QString(),
             json.getValue(QStringLiteral("extra.source.srcHuman")).toString(),
             json.getValue(QStringLiteral("extra.source.txt")).toString(),
             json.getValue(QStringLiteral("extra.evt.logicTxt")).toString(),
             json.getValue(QStringLiteral("extra.evt.typeTxt")).toString(),
             json.getValue(QStringLiteral("extra.evt.subTypeTxt")).toString(),
             json.getValue(QStringLiteral("extra.evt.remoteTxt")).toString(), countText);
}
