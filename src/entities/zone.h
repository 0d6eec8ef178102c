#pragma once

#include "entities/entity.h"

// A zone of one panel; it inherits the disabled and in-test state of its area.
class Zone : public Entity
{
    Q_OBJECT

public:
    static constexpr quint8 testBit = 1;

    Zone(int id, const QString& description, int area, int flags, int panel, QObject* parent = nullptr);
    explicit Zone(QObject* parent = nullptr);
    // A missing "flags" gives a disabled zone (flags 0), unlike the other kinds.
    explicit Zone(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit Zone(const QJsonObject& object, QObject* parent = nullptr);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    void writeJson(JsonWriter& out) const override;
    bool fromJson(const Json& json) override;
    bool setTest(bool test) override;
    bool isTest() const override;
    bool isInTest() const override;
    bool isDisabled() const override;
    bool flagsFromJson(const QJsonObject& object) override;
    void flagsToJson(QJsonObject* object) const override;
    QString invalidReason() const override;

    int getArea() const { return area; }
    bool setArea(int area);

private:
    int area = 0;
};
