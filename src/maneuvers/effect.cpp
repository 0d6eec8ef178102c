#include "maneuvers/effect.h"

#include <QAtomicInt>
#include <QJsonObject>
#include <QTimer>

#include <limits>

#include "core/tools.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/ruledisplay.h"

namespace {
QAtomicInt liveEffects;
}

Effect::Effect(QObject* parent) : QObject(parent)
{
    liveEffects.ref();
}

Effect::Effect(int effectId, int manId, const QList<int>& target, int cmd, int delay, QObject* parent)
    : QObject(parent), effectId(effectId), manId(manId), delay(delay), target(EntitySource(target)), cmd(cmd)
{
    liveEffects.ref();
}

Effect::Effect(const Json& json, QObject* parent) : Effect(RuleRecords::effectFrom(json.object()))
{
    setParent(parent);
}

Effect::Effect(const EffectRecord& record)
    : effectId(record.effectId), manId(record.manId), delay(record.delay), target(record.target), cmd(record.cmd)
{
    liveEffects.ref();
}

EffectRecord Effect::record() const
{
    return EffectRecord{effectId, manId, delay, cmd, target};
}

Effect::~Effect()
{
    liveEffects.deref();
}

int Effect::getType() const
{
    return Tools::getBits(cmd, TypeStart, TypeLength);
}

void Effect::setType(int type)
{
    cmd = Tools::setBits(cmd, type, TypeStart, TypeLength);
}

int Effect::getSubType() const
{
    return Tools::getBits(cmd, SubTypeStart, SubTypeLength);
}

int Effect::getAdvType() const
{
    return Tools::getBits(cmd, AdvTypeStart, AdvTypeLength);
}

int Effect::getTone() const
{
    return Tools::getBits(cmd, ToneStart, ToneLength);
}

int Effect::getVolume() const
{
    return Tools::getBits(cmd, VolumeStart, VolumeLength);
}

int Effect::getFlash() const
{
    return Tools::getBits(cmd, FlashStart, FlashLength);
}

void Effect::setSource(const EntitySource& source)
{
    target.fromString(source.toString());
}

QString Effect::getSourceText() const
{
    return placedTarget().toString(true, false, true, false);
}

EntitySource Effect::placedTarget() const
{
    // Effects act on the panel the rules belong to, which their readers and makers give the
    // target; one built from bare JSON has none.
    EntitySource src = target;
    if (src.panel < 0)
        src.panel = 0;
    return src;
}

Entity* Effect::targetEntity() const
{
    return EntityManager::instance()->getEntity(placedTarget());
}

bool Effect::hasTarget() const
{
    return targetEntity() != nullptr;
}

int Effect::getInstanceCounter()
{
    return liveEffects.loadRelaxed();
}

bool Effect::update(const Effect& other)
{
    if (other.effectId != effectId)
        return false;
    manId = other.manId;
    delay = other.delay;
    cmd = other.cmd;
    applied = other.applied;
    causeId = other.causeId;
    target = other.target;
    return true;
}

bool Effect::activate(bool immediate, int activatingCause)
{
    causeId = activatingCause;
    if (!targetEntity())
        return false;
    if (delay != 0 && !immediate) {
        // Bound to this effect: deleting it (or clearing the tables) drops the pending action.
        // A delay read from a file is not bounded: keep the interval inside the timer's range.
        const int ms = int(qBound(qint64(0), qint64(delay) * 1000, qint64(std::numeric_limits<int>::max())));
        QTimer::singleShot(ms, this, &Effect::apply);
        return true;
    }
    apply();
    return true;
}

void Effect::apply()
{
    // The installation may have changed while the delay ran: look the target up again.
    if (Entity* entity = targetEntity())
        entity->activate();
    applied = true;
    emit activated(delay);
    if (Entity* entity = targetEntity()) {
        for (Entity* child : EntityManager::instance()->getChildren(entity)) {
            if (child) // a group member that names nothing
                child->activate();
        }
    }
}

// The forms name a stored value with no name of its own by its number, so that what OK keeps
// is shown; the rule lists and the report show such a value blank (the *Name functions).
QString Effect::actionToString(int type)
{
    const QString text = ManeuverManager::instance()->effectEvtToString(type, -1, false);
    return text.isEmpty() ? tr("action %1").arg(type) : text;
}

QString Effect::toneToString(int tone)
{
    // Tones are counted from 1, as the effect form lists them.
    return tr("tone %1").arg(tone + 1);
}

QString Effect::volumeToString(int volume)
{
    const QString name = volumeName(volume);
    return name.isEmpty() ? tr("volume %1").arg(volume) : name;
}

QString Effect::flashToString(int flash)
{
    const QString name = flashName(flash);
    return name.isEmpty() ? tr("flash %1").arg(flash) : name;
}

QString Effect::toneName(int tone)
{
    return tone >= 0 && tone < NamedTones ? toneToString(tone) : QString();
}

QString Effect::volumeName(int volume)
{
    return QStringList{tr("off"), tr("low"), tr("normal"), tr("high")}.value(volume);
}

QString Effect::flashName(int flash)
{
    return QStringList{tr("off"), tr("slow"), tr("fast")}.value(flash);
}

Json Effect::toJson(bool extra) const
{
    Json json(RuleRecords::toJson(record(), true));
    if (!extra || EntityManager::getTypeFromJson(json.object()) == Defines::NONE)
        return json;

    RuleDisplay::writeSource(&json, placedTarget(), false);

    const ManeuverManager* manager = ManeuverManager::instance();
    // The event table's own text: an action it does not name shows nothing. The action as the
    // word holds it: getType() reads the top field signed.
    json.setText(QStringLiteral("extra.evt.typeTxt"), manager->effectEvtToString(int(quint32(cmd) >> TypeStart), -1, false));
    json.setText(QStringLiteral("extra.evt.subTypeTxt"), manager->effectEvtToString(getType(), getSubType(), true));
    json.setText(QStringLiteral("extra.evt.advTypeTxt"),
                 getAdvType() == Sounder ? tr("tone: %1, volume: %2, flash: %3")
                                               .arg(toneName(getTone()), volumeName(getVolume()), flashName(getFlash()))
                                         : QString());
    return json;
}

QString Effect::toString(bool withId) const
{
    const Json json = toJson(true);
    return QStringLiteral("%1 %2 (%3): %4 %5 %6 %7")
        .arg(withId ? tr("ID: %1").arg(effectId + 1) : QString(),
             json.getValue(QStringLiteral("extra.source.srcHuman")).toString(),
             json.getValue(QStringLiteral("extra.source.txt")).toString(),
             json.getValue(QStringLiteral("extra.evt.logicTxt")).toString(),
             json.getValue(QStringLiteral("extra.evt.typeTxt")).toString(),
             json.getValue(QStringLiteral("extra.evt.subTypeTxt")).toString(),
             delay != 0 ? tr("with %1 seconds delay").arg(delay) : QString());
}
