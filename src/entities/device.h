#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include "entities/entity.h"

// One addressable point on a loop. The id is the loop address stored 0-based; its JSON
// "address[1]" and its source text carry id + 1.
class Device : public Entity
{
    Q_OBJECT

public:
    static constexpr quint8 sounderBit = 2;

    Device(int loop, int id, int eClass, const QString& description, int zone, int flags, int panel,
           const QList<int>& ctype, const QList<int>& ttype, QObject* parent = nullptr);
    explicit Device(QObject* parent = nullptr);
    explicit Device(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit Device(const QJsonObject& object, QObject* parent = nullptr);
    // The same for a device whose loop and address the document gives by its keys: its own
    // "address" member is not read.
    Device(int loop, int address, const QJsonObject& object);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    void writeJson(JsonWriter& out) const override;
    bool fromJson(const Json& json) override;
    bool isDisabled() const override;
    bool isInput() const override;
    bool isOutput() const override;
    QString invalidReason() const override;

    int getLoop() const { return loop; }
    int getZone() const { return zone; }
    int getClass() const { return eClass; }
    QList<int> getCtype() const { return ctype; }
    QList<int> getTtype() const { return ttype; }
    bool isComposite() const;

    bool setZone(int zone);
    bool setClass(int eClass);
    void setCtype(const QList<int>& ctype);

    static QString classToString(int eClass);
    static int stringToClass(const QString& text);
    static QStringList classList(bool quoted);
    static QMap<QString, int> classNameMap();
    static QString compositeToString(int composite);
    static int compositeToIds(int composite);
    static int deviceTypeToComposite(int deviceType);

private:
    int loop = 0;
    int zone = 0;
    int eClass = 0;  // the device class (Defines::ElementaryType)
    // Both start as one shared {0, 0}: most devices are no composite.
    QList<int> ctype = noComposite();
    QList<int> ttype = noComposite();

    static const QList<int>& noComposite();
    // Reads the members other than "address"; signature names the constructor in a warning.
    void readMembers(const QJsonObject& object, const char* signature);
    // A "ctype"/"ttype" list read from the element's JSON object; {0, 0} when it is not there.
    QList<int> intListAt(const QJsonObject& object, const char* key);
};
