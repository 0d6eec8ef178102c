/*
 * Builds translated text tables for cause and effect events, keyed by type and then by subtype,
 * and converts between event numbers and those texts in both directions. It also lists the texts
 * for pickers and describes, in words, rules whose maneuver is not stored. Every lookup reads
 * causeTexts and effectTexts, so populateTexts must run first; until it does, each lookup answers
 * an empty string, -1 or an empty list.
 */
#include "maneuvers/maneuvermanager.h"

#include "maneuvers/cause.h"
#include "maneuvers/effect.h"

// Key -1 of each type holds the text of the type itself.
void ManeuverManager::populateTexts()
{
    // Clearing first means a repeated call leaves exactly the entries inserted below and no stale
    // types.
    causeTexts.clear();
    effectTexts.clear();

    //: manual fire call point
    const QString mcp = tr("MCP");
    causeTexts.insert(Cause::Alarm, {{-1, tr("alarm")},
                                     {Cause::AnyAlarm, tr("any")},
                                     {Cause::Mcp, mcp},
                                     {Cause::Detector, tr("detector")},
                                     {Cause::Smoke, tr("smoke detector")},
                                     {Cause::Heat, tr("heat")},
                                     {Cause::Prealarm, tr("pre-alarm")}});
    causeTexts.insert(Cause::Fault, {{-1, tr("fault")},
                                     {Cause::AnyFault, tr("any")},
                                     {Cause::Power, tr("power")},
                                     {Cause::Sounder, tr("sounder")}});
    causeTexts.insert(Cause::Tech, {{-1, tr("technical")},
                                    {int(Cause::TechSubtype::On), tr("on")},
                                    {int(Cause::TechSubtype::Off), tr("off")}});
    causeTexts.insert(Cause::CauseReset, {{-1, tr("reset")}});
    causeTexts.insert(Cause::Key, {{-1, tr("key")}});
    causeTexts.insert(Cause::Activated, {{-1, tr("activate")},
                                         {int(Cause::ActivateSubtype::On), tr("on")},
                                         {int(Cause::ActivateSubtype::Off), tr("off")}});

    effectTexts.insert(Effect::None, {{-1, tr("no effect configured")}});
    effectTexts.insert(Effect::ActivateAll, {{-1, tr("activate all")}});
    effectTexts.insert(Effect::ActivateSounders, {{-1, tr("activate only sounders")}});
    effectTexts.insert(Effect::ActivateRelays, {{-1, tr("activate only relays")}});
    effectTexts.insert(Effect::DeactivateAll, {{-1, tr("deactivate all")}});
    effectTexts.insert(Effect::ChangeModeEnable, {{-1, tr("change mode to enable")}});
    effectTexts.insert(Effect::ChangeModeDisable, {{-1, tr("change mode to disable")}});
    effectTexts.insert(Effect::EffectReset, {{-1, tr("reset")}});
}

QString ManeuverManager::causeEvtToString(int type, int subType, bool withType) const
{
    // An unknown type yields an empty map, so both texts come out empty rather than failing.
    const QMap<int, QString> texts = causeTexts.value(type);
    const QString typeText = texts.value(-1);
    // For example, Alarm with Smoke gives "alarm: smoke detector" when withType is set and "smoke
    // detector" when it is not; an unknown subtype with withType gives "alarm: " with nothing
    // after it.
    if (subType == -1)
        return typeText;
    const QString subText = texts.value(subType);
    return withType ? typeText + QStringLiteral(": ") + subText : subText;
}

QString ManeuverManager::effectEvtToString(int type, int subType, bool getSubType) const
{
    // Effect subtypes have no texts.
    if (getSubType)
        return QString();
    // Each effect type holds only key -1, so only subType -1 finds a text; any other subtype
    // answers an empty string.
    return effectTexts.value(type).value(subType);
}

// Kind 0 searches causes and kind 1 searches effects. With type -1 the text is matched against
// type texts and the type number is returned; otherwise it is matched within that one type and the
// subtype key is returned.
int ManeuverManager::evtFromString(int kind, const QString& text, int type) const
{
    if (kind != 0 && kind != 1)
        return -1;
    const QMap<int, QMap<int, QString>>& table = kind == 0 ? causeTexts : effectTexts;
    if (type == -1) {
        // Types are walked in ascending key order, so the first type whose own text matches wins.
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            if (it.value().value(-1) == text)
                return it.key();
        }
        return -1;
    }
    const auto typeIt = table.constFind(type);
    if (typeIt == table.cend())
        return -1;
    // Key -1 comes first, so the type's own text answers -1 as well.
    for (auto it = typeIt.value().cbegin(); it != typeIt.value().cend(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return -1;
}

// Type -1 lists the type texts, type -2 lists every "type: subtype" pair, and any other type lists
// its subtype texts.
QStringList ManeuverManager::getEvtStrings(int kind, int type, bool quoted) const
{
    // Kind is not checked here: any kind other than 0 reads the effect table.
    const QMap<int, QMap<int, QString>>& table = kind == 0 ? causeTexts : effectTexts;
    QList<int> keys;
    if (type == -1 || type == -2) {
        keys = table.keys();
    } else {
        keys = table.value(type).keys();
        // Dropping -1 leaves only the subtypes, so the type's own text is not offered as a choice.
        keys.removeAll(-1);
    }

    QStringList items;
    for (int key : keys) {
        if (type == -1) {
            items.append(kind == 0 ? causeEvtToString(key, -1, false) : effectEvtToString(key, -1, false));
        } else if (type == -2) {
            const QMap<int, QString> texts = table.value(key);
            QString prefix;
            bool first = true;
            // The first entry, key -1, supplies the prefix. A type with no other entry adds
            // nothing, so CauseReset, Key and every effect type are absent, and kind 1 with type
            // -2 yields an empty list.
            for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
                if (first) {
                    prefix = it.value() + QStringLiteral(": ");
                    first = false;
                } else {
                    items.append(prefix + it.value());
                }
            }
        } else {
            items.append(table.value(type).value(key));
        }
    }
    if (quoted) {
        for (QString& item : items)
            item = QLatin1Char('"') + item + QLatin1Char('"');
    }
    return items;
}

QString ManeuverManager::ruleShown(const RuleRef& rule) const
{
    const Cause* cause = rule.isCause ? getCause(rule.id) : nullptr;
    const Effect* effect = rule.isCause ? nullptr : getEffect(rule.id);
    if (!cause && !effect)
        return QString();
    // The row is the maneuver's position in the key order of maneuvers. For example, with keys 3,
    // 7 and 9, manId 7 gives row 1, which is shown as "maneuver 2".
    const int manId = cause ? cause->getManId() : effect->getManId();
    // The maneuver screens number their rows from 1 in maneuver order. A rule of no stored
    // maneuver has no row: a number would read as another, shown maneuver (and change with
    // the next save's renumbering), so it is named by that instead.
    const qsizetype row = maneuvers.keys().indexOf(manId);
    // Rule ids are shown from 1, so id 0 reads "ID 1".
    const QString shownId = QString::number(rule.id + 1);
    // The element as the rule's line in the maneuver screen reads it.
    const bool named = cause ? cause->getSource().isValid() : effect->placedTarget().isValid();
    // The element's wording comes from the rule's JSON at extra.source.srcHuman and is read only
    // when a source or target is set.
    const QString element = named ? (cause ? cause->toJson(true) : effect->toJson(true))
                                        .getValue(QStringLiteral("extra.source.srcHuman"))
                                        .toString()
                                  : QString();
    if (row < 0) {
        if (!named)
            return (cause ? tr("a maneuver not held, the cause naming no element (ID %1)")
                          : tr("a maneuver not held, the effect naming no element (ID %1)"))
                .arg(shownId);
        return (cause ? tr("a maneuver not held, the cause on %1 (ID %2)")
                      : tr("a maneuver not held, the effect on %1 (ID %2)"))
            .arg(element, shownId);
    }
    const QString shownManeuver = QString::number(row + 1);
    if (!named)
        return (cause ? tr("maneuver %1, the cause naming no element (ID %2)")
                      : tr("maneuver %1, the effect naming no element (ID %2)"))
            .arg(shownManeuver, shownId);
    return (cause ? tr("maneuver %1, the cause on %2 (ID %3)") : tr("maneuver %1, the effect on %2 (ID %3)"))
        .arg(shownManeuver, element, shownId);
}

// Names at most RulesNotShownNamed rules and counts the rest. For example, with five rules and a
// limit of three, three descriptions are joined by "; " and "; and 2 more" follows.
QString ManeuverManager::rulesNotShownNote() const
{
    const QList<RuleRef> named = rulesOfManeuversNotHeld();
    if (named.isEmpty())
        return QString();
    QStringList shown;
    for (const RuleRef& rule : named.mid(0, RulesNotShownNamed))
        shown << ruleShown(rule);
    QString list = shown.join(QStringLiteral("; "));
    if (named.size() > RulesNotShownNamed)
        list = tr("%1; and %2 more").arg(list, QString::number(named.size() - RulesNotShownNamed));
    // Exactly one rule takes the singular sentence; two or more take the sentence that leads with
    // the count.
    if (named.size() == 1)
        return tr("A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not "
                  "show it: %1.")
            .arg(list);
    return tr("%1 rules belong to a maneuver the installation does not hold, and the maneuver screens do not show "
              "them: %2.")
        .arg(QString::number(named.size()), list);
}
