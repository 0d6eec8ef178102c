// One seeded generator of installations the store accepts and a save writes, shared by the
// unit tests and the harnesses: the same seed gives the same installation on every machine
// (its own random numbers, no library distribution). What it makes: panels of any numbers,
// mostly 1 to 3, now and then up to the limit, with their settings blocks; loops and devices of
// every class with composite lists and any flag bits; zones and areas spanning panels; groups
// of every member kind up to the member limits, typed empty ones too, and empty ones of a type
// that is no member kind; virtual modules; maneuvers of every type and any flag bits; causes
// and effects on every element kind (local and remote causes, a remote cause on each kind
// wherever there are two panels, installation-wide elements, every field of the effect
// command, actions beyond the named ones), now and then a maneuver of 250 causes, and rules
// of an absent maneuver. Descriptions reach their length limit now and then and hold signs
// that files and workbooks must carry exactly.
#pragma once

#include "installation.h"

#include "entities/loop.h"
#include "maneuvers/ruleplacement.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace fuzzsupport {

// splitmix64: small, fixed and the same everywhere.
class GeneratorRandom
{
public:
    explicit GeneratorRandom(quint64 seed)
        : state(seed)
    {
    }
    quint64 next()
    {
        quint64 z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0); the modulo bias is of no matter here.
    int below(int n) { return int(next() % quint64(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    quint32 word() { return quint32(next()); }
    // n distinct numbers of 0..limit-1, ascending.
    QList<int> distinct(int n, int limit)
    {
        QSet<int> taken;
        while (taken.size() < std::min(n, limit))
            taken.insert(below(limit));
        QList<int> list(taken.cbegin(), taken.cend());
        std::sort(list.begin(), list.end());
        return list;
    }
    template <typename T>
    const T &pick(const QList<T> &list)
    {
        return list.at(below(int(list.size())));
    }

private:
    quint64 state;
};

class InstallationGenerator
{
public:
    // maxPanels 1 makes installations an upload carries (one panel, members and rules on it).
    InstallationGenerator(quint64 seed, int maxPanels)
        : random(seed)
        , placeholderRandom(seed ^ 0x9b1ace40da7aull)
        , maxPanels(maxPanels)
    {
    }

    // Replaces the store's installation and rules by the generated ones.
    void build()
    {
        clearInstallation();
        store->addEntity(new Facility(0, text(40)), false);
        panels = random.distinct(panelCount(), Defines::MAX_PANELS);
        // Panel 1 (number 0) most often, as most installations have it.
        if (random.percent(50) && !panels.contains(0))
            panels.first() = 0;
        std::sort(panels.begin(), panels.end());
        for (const int p : std::as_const(panels)) {
            auto *panel = new Panel(p, text(Defines::MAX_PANEL_NAME_LENGTH), 1);
            settingsBlocks(panel);
            store->addEntity(panel, false);
        }
        for (const int a : random.distinct(random.between(1, 5), Defines::MAX_AREAS)) {
            // Arguments are drawn one by one, in the order one compiler evaluates them (last
            // first): a call's argument order is the compiler's, and a seed must make the same
            // installation in the tests and in the harnesses whatever compiles them.
            const auto areaFlags = flags();
            const QString description = text();
            add(new Area(a, description, areaFlags));
        }
        for (const int p : std::as_const(panels))
            buildPanel(p);
        for (const int v : random.distinct(random.between(0, 4), Defines::MAX_VMODULES)) {
            const auto moduleFlags = flags();
            const QString description = text();
            add(new VModule(v, description, moduleFlags));
        }
        buildGroups();
        buildRules();
        remoteCauseOnEachKind();
        manyCauses();
        buildPlaceholderZones();
    }

    // Every element's address text, in the store's order of kinds.
    static QStringList elementSources()
    {
        EntityManager *s = EntityManager::instance();
        QStringList sources;
        for (const QList<Entity *> &kind : { s->getPanels(), s->getLoops(), s->getDevices(), s->getZones(),
                                             s->getAreas(), s->getGroups(), s->getVModules() }) {
            for (const Entity *e : kind)
                sources << e->getSource();
        }
        return sources;
    }

private:
    void add(Entity *e)
    {
        byKind[int(e->getType())] << e;
        store->addEntity(e, false);
    }

    QString text(int longest = Defines::MAX_DESCRIPTION_LENGTH)
    {
        // Quotes, brackets, separators, accents and a sign beyond Latin-1: what files and
        // workbooks must carry exactly.
        static const QString alphabet = QStringLiteral("abcXYZ 019\"[]{},.:;-_/\\'\u00e9\u00f1\u00e7\u20ac");
        if (random.percent(15))
            return oddText(longest);
        QString t;
        const int length = random.percent(10) ? 0 : random.between(1, longest);
        for (int i = 0; i < length; ++i)
            t += alphabet.at(random.below(int(alphabet.size())));
        return t;
    }

    // Any flag bits but the simulation's own, which is never written.
    quint32 flags()
    {
        const quint32 active = quint32(1) << Entity::activeBit;
        switch (random.below(4)) {
        case 0: return 1;
        case 1: return 0;
        default: return random.word() & ~active;
        }
    }

    void buildPanel(int panel)
    {
        const QList<Entity *> &areas = byKind[Defines::AREA];
        QList<int> zones = random.distinct(random.between(1, 5), Defines::MAX_ZONES);
        for (const int z : std::as_const(zones)) {
            const auto zoneFlags = flags();
            const int area = static_cast<Area *>(random.pick(areas))->getId();
            const QString description = text();
            add(new Zone(z, description, area, zoneFlags, panel));
        }
        for (const int loop : random.distinct(random.between(0, 3), Defines::MAX_LOOPS)) {
            int address = random.below(20);
            for (int n = random.between(1, 5); n > 0 && address < Defines::MAX_DEVICES; --n) {
                address += buildDevices(panel, loop, address, random.pick(zones)) + random.below(3);
                // The last address of a loop, now and then.
                if (random.percent(5))
                    address = std::max(address, Defines::MAX_DEVICES - 1);
            }
        }
    }

    // A device, or the channels of a composite module, from address on; how many addresses
    // they take.
    int buildDevices(int panel, int loop, int address, int zone)
    {
        int composite = random.percent(25) ? random.between(Defines::COMPOSITE_TYPE_1_IN, Defines::COMPOSITE_TYPE_4_ZONE)
                                           : 0;
        int channels = composite ? Device::compositeToIds(composite) : 1;
        if (address + channels > Defines::MAX_DEVICES) {
            composite = 0;
            channels = 1;
        }
        // The model a panel reports for the module, or none (an older file's).
        int model = 0;
        if (composite && random.percent(60))
            model = composite <= Defines::COMPOSITE_TYPE_4_IN_4_OUT ? 72 + composite
                                                                    : 97 + composite - Defines::COMPOSITE_TYPE_1_ZONE;
        for (int ch = 0; ch < channels; ++ch) {
            const QList<int> ctype = composite ? QList<int>{ composite, ch } : QList<int>{ 0, 0 };
            const QList<int> ttype = model ? QList<int>{ model, ch } : QList<int>{ 0, 0 };
            const int deviceFlags = int(flags());
            const QString description = text();
            const int elementary = random.between(Defines::ELEMENTARY_TYPE_EMPTY, Defines::ELEMENTARY_TYPE_INPUT_OUTPUT);
            add(new Device(loop, address + ch, elementary, description, zone, deviceFlags, panel, ctype, ttype));
        }
        return channels;
    }

    void buildGroups()
    {
        static const QList<int> kinds{ Defines::DEVICE, Defines::ZONE, Defines::AREA, Defines::VIRTUAL_MODULE };
        QHash<QString, int> groupsOf;
        for (const int g : random.distinct(random.between(0, 6), Defines::MAX_GROUPS)) {
            const int kind = random.pick(kinds);
            QStringList members;
            // Often every element of the kind, up to the limits; some groups stay empty, with
            // their kind or without one.
            const bool all = random.percent(30);
            const bool empty = random.percent(10);
            for (const Entity *e : byKind.value(kind)) {
                if (empty || members.size() >= Defines::MAX_ENTITIES_PER_GROUP || !(all || random.percent(40)))
                    continue;
                const QString source = EntitySource(e->getSource()).toString(true, false, true, false);
                if (groupsOf.value(source) >= Defines::MAX_GROUPS_PER_ENTITY)
                    continue;
                ++groupsOf[source];
                members << source;
            }
            const int type = members.isEmpty() && random.percent(50) ? emptyGroupType() : kind;
            const int groupFlags = int(flags());
            const QString description = text();
            store->addEntity(new Group(g, description, type, members, groupFlags), false);
        }
        byKind[Defines::GROUP] = store->getGroups();
    }

    // An element a rule may name, of any kind, on any panel.
    EntitySource anyElement()
    {
        for (;;) {
            const int kind = random.between(Defines::DEVICE, Defines::PANEL);
            if (kind == Defines::LOOP) {
                const QList<Entity *> loops = store->getLoops();
                if (!loops.isEmpty())
                    return EntitySource(random.pick(loops)->getSource());
            } else if (kind == Defines::PANEL) {
                return EntitySource(Defines::PANEL, random.pick(panels));
            } else if (!byKind.value(kind).isEmpty()) {
                return EntitySource(random.pick(byKind.value(kind))->getSource());
            }
        }
    }

    // Event lists as the editors make them: a type and, where it has them, a subtype.
    QList<int> event()
    {
        switch (random.below(6)) {
        case 0: return { Cause::Alarm, random.between(Cause::AnyAlarm, Cause::Prealarm) };
        case 1: return { Cause::Fault, random.between(Cause::AnyFault, Cause::Sounder) };
        case 2: return { Cause::Tech, random.below(2) };
        case 3: return { Cause::CauseReset };
        case 4: return { Cause::Key };
        default: return { Cause::Activated, random.below(2) };
        }
    }

    int command()
    {
        const auto field = [this](int start, int length) { return int(quint32(random.below(1 << length)) << start); };
        return int(quint32(action()) << Effect::TypeStart)
            | field(Effect::SubTypeStart, Effect::SubTypeLength) | field(Effect::AdvTypeStart, Effect::AdvTypeLength)
            | field(Effect::VolumeStart, Effect::VolumeLength) | field(Effect::FlashStart, Effect::FlashLength)
            | field(Effect::ToneStart, Effect::ToneLength);
    }

    void buildRules()
    {
        ManeuverManager *rules = ManeuverManager::instance();
        const int rulesPanel = RulePlacement::rulesPanel(QSet<int>(panels.cbegin(), panels.cend()));
        const QList<int> maneuvers = random.distinct(random.between(1, 6), Defines::MAX_MANEUVERS);
        for (const int m : maneuvers) {
            ManeuverRecord record;
            record.id = m;
            record.description = text();
            record.flags = int(flags());
            record.type = random.between(Maneuver::Unconfigured, Maneuver::And);
            record.panel = rulesPanel;
            rules->addManeuver(new Maneuver(record));
        }
        // A rule of an absent maneuver now and then, as files may hold them.
        const auto maneuverOfRule = [&] {
            return random.percent(8) ? random.below(Defines::MAX_MANEUVERS) : random.pick(maneuvers);
        };
        const int causes = random.between(0, 12);
        for (const int id : random.distinct(causes, Defines::MAX_CAUSES)) {
            const EntitySource element = anyElement();
            const RulePlacement::Placement placement = RulePlacement::place(RulePlacement::Role::Cause, element, rulesPanel);
            if (!placement.allowed)
                continue;
            CauseRecord record;
            record.causeId = id;
            record.manId = maneuverOfRule();
            record.cnt = random.percent(70) ? 1 : random.between(1, Defines::MAX_CAUSES_CNT);
            record.remote = placement.remote;
            // An installation-wide element named from another panel of the installation.
            if (EntitySource::isTopLevelType(element.type) && element.type != Defines::PANEL && random.percent(30)) {
                const int other = random.pick(panels);
                if (other > 0 && other != rulesPanel)
                    record.remote = other;
            }
            record.flags = random.percent(50) ? random.below(2) : int(flags());
            record.evt = event();
            record.source = element;
            record.source.panel = record.remote > 0 ? record.remote : rulesPanel;
            rules->addCause(new Cause(RulePlacement::placed(record, rulesPanel)));
        }
        for (const int id : random.distinct(random.between(0, 12), Defines::MAX_EFFECTS)) {
            const EntitySource element = anyElement();
            if (!RulePlacement::place(RulePlacement::Role::Effect, element, rulesPanel).allowed)
                continue;
            EffectRecord record;
            record.effectId = id;
            record.manId = maneuverOfRule();
            record.delay = random.percent(50) ? 0 : random.between(0, Defines::MAX_EFFECT_DELAY);
            record.cmd = command();
            record.target = RulePlacement::named(element, rulesPanel);
            rules->addEffect(new Effect(RulePlacement::placed(record, rulesPanel)));
        }
    }

    // --- Values and shapes beyond the everyday ones.

    // Mostly one to three panels, now and then more, up to maxPanels.
    int panelCount()
    {
        if (maxPanels > 3 && random.percent(15))
            return random.between(4, maxPanels);
        return random.between(1, std::min(3, maxPanels));
    }

    // A description at its length limit now and then, or one of signs files and workbooks
    // treat apart: a workbook's own escapes typed as text, markup, controls, spaces at either
    // end, a sign outside the basic plane (two UTF-16 units), a panel's padding sign.
    QString oddText(int longest)
    {
        static const QStringList pieces{
            QStringLiteral("_x00e9_"), QStringLiteral("_x005F_"), QStringLiteral("_X0041_"), QStringLiteral("<&>"),
            QStringLiteral("\t\t"), QStringLiteral("  "), QString(QChar(9)), QString(QChar(10)), QString(QChar(13)),
            QString(QChar(1)), QStringLiteral(" "), QStringLiteral("\u00e9"), QString::fromUcs4(U"\U0001F525"),
            QStringLiteral("#"), QStringLiteral("%1"), QStringLiteral("=1+1"), QString(QChar(0x200B)),
            QString(QChar(0x05D0)), QStringLiteral("\"'"), QStringLiteral("a"), QStringLiteral("Z"),
        };
        QString t;
        const bool full = random.percent(50);
        for (int tries = 0; tries < 4 * longest && t.size() < longest; ++tries) {
            const QString &piece = random.pick(pieces);
            if (t.size() + piece.size() <= longest)
                t += piece;
            else if (!full)
                break;
        }
        // Filled to the limit with a sign of one unit.
        while (full && t.size() < longest)
            t += QLatin1Char('x');
        return t;
    }

    // A panel's settings blocks with values other than the defaults, each of the type its
    // default holds (the connection block "vyr" too).
    void settingsBlocks(Panel *panel)
    {
        if (random.percent(40))
            return;
        const QJsonObject blocks = panel->toJson().object().value(QLatin1String("slots")).toObject();
        for (auto block = blocks.constBegin(); block != blocks.constEnd(); ++block) {
            if (random.percent(30))
                continue;
            QJsonObject values = block.value().toObject();
            for (auto it = values.begin(); it != values.end(); ++it) {
                if (it.key() == QLatin1String("panel") || random.percent(30))
                    continue; // "info.panel" follows the panel's name
                if (it.value().isBool())
                    it.value() = random.percent(50);
                else if (it.value().isDouble())
                    it.value() = random.percent(50) ? random.below(256) : random.between(0, 65535);
                else if (it.value().isString())
                    it.value() = random.percent(50) ? text(Defines::MAX_PANEL_NAME_LENGTH)
                                                    : QStringLiteral("%1.%2.%3.%4")
                                                          .arg(random.below(256))
                                                          .arg(random.below(256))
                                                          .arg(random.below(256))
                                                          .arg(random.below(256));
            }
            panel->setSlot(block.key(), Json(values));
        }
    }

    // The kind of an empty group: none, one of the member kinds, or a number that is no member
    // kind, as files and panels may hold.
    int emptyGroupType()
    {
        static const QList<int> others{ Defines::GROUP, Defines::LOOP, Defines::PANEL, Defines::FACILITY, 200, 255 };
        return random.percent(30) ? random.pick(others) : 0;
    }

    // An effect's action: mostly a named one, now and then one the screens have no text for.
    int action()
    {
        if (random.percent(10))
            return random.between(Effect::EffectReset + 1, (1 << Effect::TypeLength) - 1);
        return random.between(Effect::None, Effect::EffectReset);
    }

    // A cause placed on the rules' panel, named from remote when that is another panel; false
    // when the placement rules refuse it.
    bool addCause(const EntitySource &element, int manId, int remote)
    {
        ManeuverManager *rules = ManeuverManager::instance();
        const int rulesPanel = RulePlacement::rulesPanel(QSet<int>(panels.cbegin(), panels.cend()));
        const RulePlacement::Placement placement = RulePlacement::place(RulePlacement::Role::Cause, element, rulesPanel);
        int id = 0;
        while (rules->getCause(id))
            ++id;
        if (!placement.allowed || id >= Defines::MAX_CAUSES)
            return false;
        CauseRecord record;
        record.causeId = id;
        record.manId = manId;
        record.cnt = random.percent(70) ? 1 : random.between(1, Defines::MAX_CAUSES_CNT);
        record.remote = EntitySource::isTopLevelType(element.type) && element.type != Defines::PANEL ? remote
                                                                                                         : placement.remote;
        record.flags = random.percent(50) ? random.below(2) : int(flags());
        record.evt = event();
        record.source = element;
        record.source.panel = record.remote > 0 ? record.remote : rulesPanel;
        rules->addCause(new Cause(RulePlacement::placed(record, rulesPanel)));
        return true;
    }

    // Wherever there are two panels, a remote cause on each kind an element of which a panel
    // other than the rules' holds (an installation-wide one named from that panel): what a
    // deletion of that panel must take.
    void remoteCauseOnEachKind()
    {
        const int rulesPanel = RulePlacement::rulesPanel(QSet<int>(panels.cbegin(), panels.cend()));
        QList<int> others = panels;
        others.removeAll(rulesPanel);
        const QList<Maneuver *> maneuvers = ManeuverManager::instance()->getManeuvers();
        if (others.isEmpty() || maneuvers.isEmpty())
            return;
        const int manId = random.pick(maneuvers)->getId();
        for (int kind = Defines::DEVICE; kind <= Defines::PANEL; ++kind) {
            QList<EntitySource> candidates;
            if (kind == Defines::PANEL) {
                for (const int p : std::as_const(others))
                    candidates << EntitySource(Defines::PANEL, p);
            } else {
                const QList<Entity *> elements = kind == Defines::LOOP ? store->getLoops() : byKind.value(kind);
                for (const Entity *e : elements) {
                    if (EntitySource::isTopLevelType(Defines::EntityType(kind)) || others.contains(e->getPanel()))
                        candidates << EntitySource(e->getSource());
                }
            }
            if (!candidates.isEmpty()) {
                const int remote = random.pick(others);
                addCause(random.pick(candidates), manId, remote);
            }
        }
    }

    // Now and then a maneuver of 250 causes: a long row of blocks, a long list to send.
    void manyCauses()
    {
        const QList<Maneuver *> maneuvers = ManeuverManager::instance()->getManeuvers();
        if (maneuvers.isEmpty() || !random.percent(5))
            return;
        const int manId = random.pick(maneuvers)->getId();
        for (int added = 0, tries = 0; added < 250 && tries < 2000; ++tries) {
            if (addCause(anyElement(), manId, 0))
                ++added;
        }
    }

    // Zones that exist only because devices name them, as a file without their zone entry or
    // a zone typed in a device's Zone cell makes them (with area 0, made the same way when
    // missing), and rules naming them now and then. Drawn from a stream of its own after
    // everything else, so that the rest of a seed's installation stays as it was.
    void buildPlaceholderZones()
    {
        GeneratorRandom &r = placeholderRandom;
        ManeuverManager *rules = ManeuverManager::instance();
        const int rulesPanel = RulePlacement::rulesPanel(QSet<int>(panels.cbegin(), panels.cend()));
        const QList<int> maneuvers = rules->getManeuverIds();
        int causeId = 0;
        int effectId = 0;
        for (const int panel : std::as_const(panels)) {
            for (int n = r.percent(50) ? r.between(1, 2) : 0; n > 0; --n) {
                const int zone = r.below(Defines::MAX_ZONES);
                const int loop = r.below(Defines::MAX_LOOPS);
                if (store->getZone(panel, zone))
                    continue;
                for (int d = r.between(1, 3); d > 0; --d) {
                    const int address = r.below(Defines::MAX_DEVICES);
                    if (store->isIdFree(Defines::DEVICE, address, panel, loop))
                        add(new Device(loop, address, Defines::ELEMENTARY_TYPE_MCP, QString(), zone, 1, panel, { 0, 0 },
                                       { 0, 0 }));
                }
                const Entity *made = store->getZone(panel, zone);
                if (!made || maneuvers.isEmpty())
                    continue;
                byKind[Defines::ZONE] << store->getZone(panel, zone);
                const EntitySource element(made->getSource());
                const RulePlacement::Placement placement = RulePlacement::place(RulePlacement::Role::Cause, element, rulesPanel);
                if (placement.allowed && r.percent(70)) {
                    while (rules->getCause(causeId))
                        ++causeId;
                    CauseRecord record;
                    record.causeId = causeId;
                    record.manId = r.pick(maneuvers);
                    record.remote = placement.remote;
                    record.evt = { Cause::Alarm, Cause::AnyAlarm };
                    record.source = element;
                    rules->addCause(new Cause(RulePlacement::placed(record, rulesPanel)));
                }
                if (RulePlacement::place(RulePlacement::Role::Effect, element, rulesPanel).allowed && r.percent(50)) {
                    while (rules->getEffect(effectId))
                        ++effectId;
                    EffectRecord record;
                    record.effectId = effectId;
                    record.manId = r.pick(maneuvers);
                    record.cmd = Effect::ActivateAll << Effect::TypeStart;
                    record.target = RulePlacement::named(element, rulesPanel);
                    rules->addEffect(new Effect(RulePlacement::placed(record, rulesPanel)));
                }
            }
        }
    }

    GeneratorRandom random;
    GeneratorRandom placeholderRandom;
    const int maxPanels;
    EntityManager *store = EntityManager::instance();
    QList<int> panels;
    // The elements made, by kind, for groups and rules to name.
    QHash<int, QList<Entity *>> byKind;
};

// The installation the seed gives, in the store.
inline void generateInstallation(quint64 seed, int maxPanels = Defines::MAX_PANELS)
{
    InstallationGenerator(seed, maxPanels).build();
}

// The seed of a harness's input: a hash of all its bytes (64-bit FNV-1a, mixed once more), so
// that inputs alike in their first bytes still give different installations; false when it is
// empty.
inline bool seedOf(const uint8_t *data, size_t size, quint64 *seed)
{
    if (size == 0)
        return false;
    quint64 hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    *seed = GeneratorRandom(hash).next();
    return true;
}

inline quint64 seedOf(const QByteArray &bytes)
{
    quint64 seed = 0;
    seedOf(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), &seed);
    return seed;
}

// Whether the store holds a group of a kind no element can be a member of (none, 0, aside):
// what a reader must keep as it is, and not read as 0 or as its members' kind.
inline bool holdsGroupOfNoMemberKind()
{
    for (const Entity *e : EntityManager::instance()->getGroups()) {
        const int type = static_cast<const Group *>(e)->getType();
        if (type != 0 && !Group::isMemberKind(type))
            return true;
    }
    return false;
}

// The store's elements: kept while the rest of the installation is emptied (a workbook names
// panels only by number and does not carry the facility's or panels' settings).
inline void keepOnlyFacilityAndPanels()
{
    EntityManager *store = EntityManager::instance();
    QList<Entity *> kept;
    if (const Facility *facility = store->getFacility())
        kept << facility->clone();
    for (const Entity *panel : store->getPanels())
        kept << panel->clone();
    clearInstallation();
    for (Entity *e : std::as_const(kept))
        store->addEntity(e, false);
}

// A saved document with what a workbook does not carry made alike: the order of a group's
// members and the numbers of causes and effects (their records sorted by their text).
inline QByteArray workbookComparable(QJsonObject document)
{
    QJsonObject groups = document.value(QLatin1String("groups")).toObject();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QJsonObject group = it.value().toObject();
        QList<QByteArray> members;
        for (const QJsonValue &member : group.value(QLatin1String("ent")).toArray())
            members << QJsonDocument(QJsonArray{ member }).toJson(QJsonDocument::Compact);
        std::sort(members.begin(), members.end());
        QJsonArray sorted;
        for (const QByteArray &member : std::as_const(members))
            sorted.append(QJsonDocument::fromJson(member).array().first());
        group.insert(QLatin1String("ent"), sorted);
        it.value() = group;
    }
    document.insert(QLatin1String("groups"), groups);
    QJsonObject panels = document.value(QLatin1String("panels")).toObject();
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        QJsonObject panel = it.value().toObject();
        if (!panel.contains(QLatin1String("maneuvers")))
            continue;
        QJsonObject node = panel.value(QLatin1String("maneuvers")).toObject();
        for (const char *table : { "causes", "effects" }) {
            QList<QByteArray> records;
            for (const QJsonValue &record : node.value(QLatin1String(table)).toObject())
                records << QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact);
            std::sort(records.begin(), records.end());
            QJsonArray sorted;
            for (const QByteArray &record : std::as_const(records))
                sorted.append(QJsonDocument::fromJson(record).object());
            node.insert(QLatin1String(table), sorted);
        }
        panel.insert(QLatin1String("maneuvers"), node);
        it.value() = panel;
    }
    document.insert(QLatin1String("panels"), panels);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace fuzzsupport
