#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <initializer_list>

#include "core/defines.h"
#include "core/json.h"
#include "core/jsonwriter.h"

class EntitySource;

// Common base of every installation element. The store owns the elements (no QObject
// parent) and follows every change through entityChanged.
class Entity : public QObject
{
    Q_OBJECT

public:
    // Values travel as plain numbers to the store, the tree models and QML: never renumber.
    enum ChangeType {
        DescriptionChanged = 1,
        AreaChanged = 3,
        ZoneChanged = 4,
        FlagsChanged = 5,
        ClassChanged = 6,
        LoopChanged = 7,
        MembersAdded = 8,
        MemberRemoved = 9,
        UpdatedFromJson = 10,
        // A device given another address number (its loop too, or not): the old value is
        // its old address as its JSON writes it, [loop, address].
        AddressChanged = 11
    };
    Q_ENUM(ChangeType)

    // An integral JSON number within int range; false (out untouched) for anything else.
    static bool wholeNumber(const QJsonValue& json, int* out);

    static constexpr quint8 enabledBit = 0;
    // "flags" is a 32-bit word, written as a plain number.
    static constexpr quint32 MaxFlagsWord = 0xFFFFFFFFu;
    // A "flags" value as written: a whole number from 0 to MaxFlagsWord (or its decimal text);
    // false for any other.
    static bool flagsFromValue(const QJsonValue& value, quint32* out);
    // Run-time simulation state: never written to JSON nor sent to a panel.
    static constexpr quint8 activeBit = 15;

    explicit Entity(QObject* parent = nullptr);
    Entity(int panel, int id, const QString& description, quint32 flags, QObject* parent = nullptr);
    // Reads the document's object (see the QJsonObject constructor).
    explicit Entity(const Json& json, QObject* parent = nullptr);
    // Reads "txt" and "flags" straight from the element's JSON object.
    explicit Entity(const QJsonObject& object, QObject* parent = nullptr);
    ~Entity() override;

    virtual QString getSource() const = 0;
    // Numbers joined by commas, as a source text writes them. Built in one buffer: the
    // installation tree asks for every element's source each time it is built.
    static QString numberText(std::initializer_list<int> numbers);
    virtual QString getIcon() const = 0;
    // A new object of the same kind, no parent, same values; the caller owns it.
    virtual Entity* clone() const = 0;
    virtual Json toJson() const;
    // Writes the same record as toJson, as text; kinds a document holds by the thousand write
    // it directly.
    virtual void writeJson(JsonWriter& out) const;
    // False only for a null Json or values that are refused; true does not mean something changed.
    virtual bool fromJson(const Json& json);
    virtual bool setTest(bool test);
    virtual bool isTest() const;
    virtual bool isInTest() const;
    virtual bool isDisabled() const;
    virtual bool isInput() const;
    virtual bool isOutput() const;
    virtual bool setFlags(quint32 flags);
    virtual bool flagsFromJson(const QJsonObject& object);
    virtual void flagsToJson(QJsonObject* object) const;
    // Refuses (false, nothing changed) a text the element does not keep (keepsDescription).
    virtual bool setDescription(const QString& description);
    virtual void activate();
    virtual void deactivate();

    // Elements read from a file or a panel answer must not be stored when their numbers do
    // not fit their kind (loop 0-15, device address 1-250, zone 0-999, area, group and
    // virtual module 0-249, panel 0-31) or a number could not be read: they would land on
    // another element's key. Empty text when the element is sound; otherwise why not.
    virtual QString invalidReason() const;
    bool isValid() const { return invalidReason().isEmpty(); }

    int getId() const { return id; }
    int getPanel() const { return panel; }
    Defines::EntityType getType() const { return type; }
    QString getDescription() const { return description; }
    quint32 getFlags() const { return flags; }

    bool testFlag(int bit) const;
    bool setFlag(int bit, bool on);
    bool setActive(bool active);
    bool setDisabled(bool disabled);
    bool isActive() const;

    static int getInstanceCounter();

    // The longest description an element keeps, in characters as the editors count them: the
    // panel, the files and the workbook all hold descriptions of this length.
    static constexpr int MaxDescriptionLength = Defines::MAX_DESCRIPTION_LENGTH;
    static bool descriptionFits(const QString& text) { return text.size() <= MaxDescriptionLength; }
    // A panel's description is its name, which its settings block holds at its own length.
    int maxDescriptionLength() const
    {
        return type == Defines::PANEL ? int(Defines::MAX_PANEL_NAME_LENGTH) : MaxDescriptionLength;
    }
    // Whether this element keeps text as its description: the facility's is the installation's
    // name, which no panel record or workbook row holds, and is not bounded.
    bool keepsDescription(const QString& text) const
    {
        return type == Defines::FACILITY || text.size() <= maxDescriptionLength();
    }
    // Why the element's description cannot be kept (naming the element); empty when it fits.
    QString descriptionFault() const;
    // The element as the installer knows it: its kind and its 1-based numbers.
    QString displayName() const;
    // The same for an element of type with 0-based numbers id, loop (devices) and panel.
    static QString displayName(int type, int id, int loop, int panel);
    // The same for the element an address names (a device's address counts from 1).
    static QString displayName(const EntitySource& source);

    // The panel of an element not stored yet (the store keys devices and zones by panel).
    void placeInPanel(int number) { panel = number; }

signals:
    void entityChanged(Entity::ChangeType type, QVariant oldValue);

protected:
    // Base part of clone: copies panel, id, description and flags into target.
    Entity* copyBaseTo(Entity* target) const;

    // A copy of shape, a record that already holds every key of the kind, with "txt" and
    // "flags" set: members of a copy are replaced in place, where building a record key by key
    // grows it on every insert, and a project file writes thousands of records.
    QJsonObject recordFrom(const QJsonObject& shape) const;
    // The "flags" and "txt" members as recordFrom writes them.
    void writeFlags(JsonWriter& out) const;
    void writeText(JsonWriter& out) const;

    // Replaces the description without the length check; DescriptionChanged when it differs.
    bool assignDescription(const QString& description);

    // Assigns value to one of the kind's numbers; emits change with the old value when it
    // differs. Returns whether it did.
    bool changeNumber(int& field, int value, ChangeType change);

    // Areas and zones can be put in test: bit 1, flag object {"enabled", "test"}.
    static constexpr quint8 testFlagBit = 1;
    bool testFlagsFromJson(const QJsonObject& object);
    void testFlagsToJson(QJsonObject* object) const;

    // The shared "kind,id" source text.
    QString kindIdSource() const;

    // A whole number within int range (a number or decimal text); false for anything else.
    static bool intFromVariant(const QVariant& value, int* out);
    // Reads an integral number at path. Absent: value untouched, true. Present but not an
    // integral number within int range: value untouched, false.
    static bool peekInt(const Json& json, const QString& path, int* value, bool* present = nullptr);
    // The same, and a refused value is recorded as this element's read error.
    bool readInt(const Json& json, const QString& path, int* value, bool* present = nullptr);
    // The same for one value taken straight out of an element's JSON object (no path lookup);
    // a value counts as the path readers count it. what names it in the read error.
    static bool peekIntValue(const QJsonValue& json, int* value, bool* present = nullptr);
    bool readIntValue(const QJsonValue& json, const char* what, int* value, bool* present = nullptr);
    bool readIntMember(const QJsonObject& object, const char* key, int* value, bool* present = nullptr);
    // Records why a value read from outside was refused (first reason wins).
    void setReadError(const QString& reason);
    // Logs the reason when an element just read from outside is not sound.
    void warnIfInvalid(const char* signature) const;
    static QString rangeError(const char* what, int value, int min, int max);

    int panel = 0;
    int id = 0;
    QString description;
    quint32 flags = 0;
    Defines::EntityType type = Defines::NONE;

private:
    QString readError;
};
