#pragma once

#include "entities/entity.h"

// An installation-wide area; its zones follow its disabled and in-test state.
class Area : public Entity
{
    Q_OBJECT

public:
    static constexpr quint8 testBit = 1;

    Area(int id, const QString& description, int flags, QObject* parent = nullptr);
    explicit Area(QObject* parent = nullptr);
    explicit Area(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit Area(const QJsonObject& object, QObject* parent = nullptr);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    void writeJson(JsonWriter& out) const override;
    bool setTest(bool test) override;
    bool isTest() const override;
    bool flagsFromJson(const QJsonObject& object) override;
    void flagsToJson(QJsonObject* object) const override;
    QString invalidReason() const override;
};
