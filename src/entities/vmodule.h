#pragma once

#include "entities/entity.h"

// A panel-wide logical point that rules switch like an output and test like an input.
class VModule : public Entity
{
    Q_OBJECT

public:
    static constexpr quint8 nonResetableBit = 1;
    static constexpr quint8 loggableBit = 2;
    static constexpr quint8 startOnInitBit = 3;
    static constexpr quint8 displayBit = 4;

    VModule(int id, const QString& description, int flags, QObject* parent = nullptr);
    explicit VModule(QObject* parent = nullptr);
    explicit VModule(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit VModule(const QJsonObject& object, QObject* parent = nullptr);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    void writeJson(JsonWriter& out) const override;
    bool flagsFromJson(const QJsonObject& object) override;
    void flagsToJson(QJsonObject* object) const override;
    void activate() override;
    QString invalidReason() const override;

    bool isNonResetable() const;
    bool setNonResetable(bool on);
    bool isLoggable() const;
    bool setLoggable(bool on);
    bool isStartOnInit() const;
    bool setStartOnInit(bool on);
    bool isDisplay() const;
    bool setDisplay(bool on);
};
