#ifndef VYR_CORE_ENTITYSOURCE_H
#define VYR_CORE_ENTITYSOURCE_H

#include "core/defines.h"
#include "core/json.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class JsonWriter;

// Address of one element of an installation. Devices carry a 1-based id, every other kind a
// 0-based one; panel and loop are 0-based and -1 when absent. Areas, groups, virtual modules
// and panels are top-level: their text and list forms carry no panel part.
// Text forms: numeric "1,0,1,7" (type, panel, loop, id), optionally dotted and 1-based for
// people ("1.2.7"), optionally bracketed; JSON {"dev":[loop,id]} or {"zone":id}; and a
// translated display text "Device 7, Loop 2 , Panel 1".
// Malformed outside text never fails hard: it gives an invalid (NONE) or partial address.
class EntitySource
{
public:
    // The empty address: type NONE, panel -1, loop -1, id 0.
    EntitySource();
    // Note the argument order: type, id, panel, loop.
    EntitySource(Defines::EntityType type, int id, int panel = -1, int loop = -1);
    explicit EntitySource(const QString &text);
    explicit EntitySource(const QList<int> &list);

    // True for a known kind (DEVICE .. COMPOSITE_DEVICE).
    bool isValid() const;
    static bool isTopLevelType(int type);

    QString toString(bool withPanel = true, bool brackets = false, bool withType = true,
                     bool dotted = false) const;
    void fromString(const QString &text);

    QList<int> toList(bool withPanel = true) const;
    void fromList(const QList<int> &list);

    // Null Json for NONE; panel numbers are never part of the JSON form.
    Json toJson() const;
    void fromJson(const Json &json);
    // The address's value as a document writes it for the kind: [loop, id] for a device,
    // the id for any other.
    void writeJsonValue(JsonWriter &out, int kind) const;

    QString toDisplayString(bool withPanel = true) const;
    static EntitySource fromDisplayString(const QString &text);

    bool operator==(const EntitySource &other) const;
    bool operator!=(const EntitySource &other) const { return !(*this == other); }

    Defines::EntityType type = Defines::NONE;
    int panel = -1;
    int loop = -1;
    int id = 0;

    // Separator of the numeric text.
    static constexpr char separator = ',';
    // JSON key of each kind, at index type - 1 (DEVICE .. PANEL).
    static const QStringList kindKeys;

private:
    void fromNumbers(const int *numbers, qsizetype size);
    static bool isKnownKind(int type);
    bool inRange() const;
};

Q_DECLARE_METATYPE(EntitySource)

#endif // VYR_CORE_ENTITYSOURCE_H
