// The installation document read straight from its text, for the plain form the store writes.
#include "entities/entitymanager.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>

#include <memory>
#include <vector>

#include "core/jsonreader.h"
#include "entities/documentkey.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"

struct EntityManager::PlainDocument
{
    // An element's object as the document holds it, under its number. A member type: a type
    // of this file's anonymous namespace would give the document's fields no linkage.
    struct Numbered
    {
        int id;
        QJsonObject object;
    };

    QJsonObject settings;
    // The panels the entries name, each with its settings, in key order.
    QList<Numbered> panels;
    QList<Numbered> areas;
    QList<Numbered> groups;
    QList<Numbered> vmodules;
    // Made and found sound before anything is cleared; not stored yet.
    std::vector<std::unique_ptr<Zone>> zones;
    std::vector<std::unique_ptr<Device>> devices;
    bool holdsVModules = false;
};

namespace {

using Numbered = EntityManager::PlainDocument::Numbered;

// A number the elements hold as int, read as the parsed document's integral values read.
bool readInt(JsonReader &in, int *out)
{
    qint64 n = 0;
    if (!in.readNumber(&n) || n > 999999999)
        return false;
    *out = int(n);
    return true;
}

// The "flags" word as the parsed document's reader takes it: the low 32 bits of the number,
// without the run-time simulation bit.
bool readFlags(JsonReader &in, int *out)
{
    qint64 n = 0;
    // A wider word is refused by the parsed document's reader.
    if (!in.readNumber(&n) || n > qint64(Entity::MaxFlagsWord))
        return false;
    *out = int(quint32(n) & ~(quint32(1) << Entity::activeBit));
    return true;
}

// An object value parsed on its own: the same object the whole document's parse holds there.
bool readObject(JsonReader &in, QJsonObject *out)
{
    QStringView text;
    if (!in.nextIsObject() || !in.skipValue(&text))
        return false;
    *out = Json::parse(text.toUtf8()).object();
    return true;
}

// Members of the element objects the parsed document reads, each required: defaults and
// odd values are left to that reader.
struct ElementMembers
{
    QString txt;
    int flags = 0;
    int area = -1;
    int zone = -1;
    int eClass = -1;
    QList<int> ctype = {0, 0};
    QList<int> ttype = {0, 0};
    bool hasTxt = false;
    bool hasFlags = false;
};

bool readElementMembers(JsonReader &in, bool device, ElementMembers *m)
{
    if (!in.beginObject())
        return false;
    QStringView key;
    while (in.nextKey(&key)) {
        bool ok = true;
        if (key == u"txt")
            ok = m->hasTxt = in.readString(&m->txt);
        else if (key == u"flags")
            ok = m->hasFlags = readFlags(in, &m->flags);
        else if (key == u"area" && !device)
            ok = readInt(in, &m->area);
        else if (key == u"zone" && device)
            ok = readInt(in, &m->zone);
        else if (key == u"class" && device)
            ok = readInt(in, &m->eClass);
        else if (key == u"ctype" && device)
            ok = in.readNumberList(&m->ctype);
        else if (key == u"ttype" && device)
            ok = in.readNumberList(&m->ttype);
        else
            ok = in.skipValue();
        if (!ok)
            return false;
    }
    if (in.failed() || !m->hasTxt || !m->hasFlags)
        return false;
    return device ? m->zone >= 0 && m->eClass >= 0 : m->area >= 0;
}

// Members keyed by number in [0, max], each an object, read whole.
bool readNumbered(JsonReader &in, int max, QList<Numbered> *out)
{
    if (!in.beginObject())
        return false;
    QStringView key;
    while (in.nextKey(&key)) {
        int id = 0;
        QJsonObject object;
        if (!readDocumentKey(key, 0, max, &id) || !readObject(in, &object))
            return false;
        out->append({id, object});
    }
    return !in.failed();
}

// Elements keyed by number in [min, max], each made by make and found sound.
template <typename T, typename Make>
bool readNumberedElements(JsonReader &in, int min, int max, bool device, std::vector<std::unique_ptr<T>> *out,
                          Make make)
{
    if (!in.beginObject())
        return false;
    QStringView key;
    while (in.nextKey(&key)) {
        int number = 0;
        ElementMembers m;
        if (!readDocumentKey(key, min, max, &number) || !readElementMembers(in, device, &m))
            return false;
        out->emplace_back(make(number, m));
        if (!out->back()->isValid())
            return false;
    }
    return !in.failed();
}

} // namespace

bool EntityManager::readPlainDocument(QStringView text, PlainDocument *out, bool parsedToo)
{
    JsonReader in(text, parsedToo ? JsonReader::Skipped::OnlyFound : JsonReader::Skipped::Checked);
    PlainDocument &doc = *out;
    auto readZones = [&](int panel) {
        return readNumberedElements(in, 0, MaxZoneId, false, &doc.zones, [panel](int id, const ElementMembers &m) {
            return new Zone(id, m.txt, m.area, m.flags, panel);
        });
    };
    auto readDevices = [&](int panel) {
        if (!in.beginObject())
            return false;
        QStringView loopKey;
        while (in.nextKey(&loopKey)) {
            int loop = 0;
            const auto make = [&loop, panel](int address, const ElementMembers &m) {
                return new Device(loop, address - 1, m.eClass, m.txt, m.zone, m.flags, panel, m.ctype, m.ttype);
            };
            if (!readDocumentKey(loopKey, 0, MaxLoopId, &loop)
                || !readNumberedElements(in, 1, MaxDeviceId + 1, true, &doc.devices, make))
                return false;
        }
        return !in.failed();
    };
    auto readPanels = [&] {
        if (!in.beginObject())
            return false;
        QStringView key;
        while (in.nextKey(&key)) {
            // A key that is no panel number is left to the parsed document's reader.
            int panel = 0;
            if (!readDocumentKey(key, 0, MaxPanelId, &panel) || !in.beginObject())
                return false;
            Numbered entry{panel, QJsonObject()};
            int members = 0;
            bool ruleNode = false;
            QStringView member;
            while (in.nextKey(&member)) {
                ++members;
                bool ok = true;
                if (member == u"settings") {
                    ok = readObject(in, &entry.object);
                } else if (member == u"zones") {
                    ok = readZones(panel);
                } else if (member == u"devices") {
                    ok = readDevices(panel);
                } else {
                    ruleNode = member == u"maneuvers";
                    ok = in.skipValue();
                }
                if (!ok)
                    return false;
            }
            // As holdsOnlyRuleNode: an entry of the rule node alone names no panel.
            if (members != 1 || !ruleNode)
                doc.panels.append(entry);
        }
        return !in.failed();
    };

    if (!in.beginObject())
        return false;
    QStringView key;
    while (in.nextKey(&key)) {
        bool ok = true;
        if (key == u"settings") {
            ok = readObject(in, &doc.settings);
        } else if (key == u"panels") {
            ok = readPanels();
        } else if (key == QLatin1String(areaKind.member)) {
            ok = readNumbered(in, areaKind.max, &doc.areas);
        } else if (key == QLatin1String(groupKind.member)) {
            ok = readNumbered(in, groupKind.max, &doc.groups);
        } else if (key == QLatin1String(vmoduleKind.member)) {
            ok = doc.holdsVModules = readNumbered(in, vmoduleKind.max, &doc.vmodules);
        } else {
            ok = in.skipValue();
        }
        if (!ok)
            return false;
    }
    return in.atEnd();
}

bool EntityManager::isPlainDocument(QStringView text)
{
    return readAhead(text) != nullptr;
}

bool EntityManager::adoptPlainDocument(PlainDocument &doc)
{
    DocumentRead read{this};
    read.adoptElement(new Facility(doc.settings), QStringLiteral("facility"));
    for (const Numbered &panel : doc.panels)
        read.adoptElement(new Panel(withNumber(panel.object, QLatin1String("panel"), panel.id)),
                          QStringLiteral("panel %1").arg(panel.id));
    for (const Numbered &area : doc.areas)
        read.adoptNumbered(areaKind, area.id, area.object);
    for (std::unique_ptr<Zone> &zone : doc.zones) {
        const int id = zone->getId();
        read.adoptElement(zone.release(), QStringLiteral("zone %1").arg(id));
    }
    for (std::unique_ptr<Device> &device : doc.devices) {
        const int address = device->getId() + 1;
        const int loop = device->getLoop();
        read.adoptElement(device.release(), QStringLiteral("device %1 of loop %2").arg(address).arg(loop));
    }
    for (const Numbered &group : doc.groups)
        read.adoptNumbered(groupKind, group.id, group.object);
    for (const Numbered &vmodule : doc.vmodules)
        read.adoptNumbered(vmoduleKind, vmodule.id, vmodule.object);
    read.finish();
    return doc.holdsVModules;
}

std::shared_ptr<EntityManager::PlainDocument> EntityManager::readAhead(QStringView text, bool parsedToo,
                                                                       QThread *owner)
{
    auto document = std::make_shared<PlainDocument>();
    if (!readPlainDocument(text, document.get(), parsedToo))
        return nullptr;
    if (owner) {
        for (const std::unique_ptr<Zone> &zone : document->zones)
            zone->moveToThread(owner);
        for (const std::unique_ptr<Device> &device : document->devices)
            device->moveToThread(owner);
    }
    return document;
}

bool EntityManager::storePlainDocument(PlainDocument &document)
{
    clear();
    readingDocument = true;
    const bool result = adoptPlainDocument(document);
    readingDocument = false;
    emit dataChanged();
    return result;
}

bool EntityManager::entitiesFromReadAhead(PlainDocument &document)
{
    emitLog(QStringLiteral("%1 %2 starts").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO));
    const bool result = storePlainDocument(document);
    emitLog(QStringLiteral("%1 %2 ends. %3").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO, summary()));
    return result;
}

bool EntityManager::entitiesFromJson(const QString &text)
{
    emitLog(QStringLiteral("%1 %2 starts with data size: %3").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO).arg(text.size()));

    // The plain form the store writes is read straight from the text; anything else goes
    // through the parsed document, which reads it the same way.
    if (const std::shared_ptr<PlainDocument> plain = readAhead(text)) {
        const bool result = storePlainDocument(*plain);
        emitLog(QStringLiteral("%1 %2 ends. %3").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO, summary()));
        return result;
    }

    // Parse before touching the store: a document that is no JSON object leaves it as it was.
    QJsonParseError error;
    const QJsonDocument document = Json::parse(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError
            ? QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)
            : QStringLiteral("not a JSON object");
        emitLog(QStringLiteral("%1 %2 ends: document not read (%3); the installation is unchanged")
                    .arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO, reason));
        return false;
    }
    if (refusedUnchanged(document.object(), Q_FUNC_INFO))
        return false;

    clear();
    const bool result = readDocument(document.object());
    emitLog(QStringLiteral("%1 %2 ends. %3").arg(QDateTime::currentMSecsSinceEpoch()).arg(Q_FUNC_INFO, summary()));
    return result;
}
