#pragma once

#include "entities/entity.h"

// The root of an installation: the document's program version, save date and auto-save
// value.
class Facility : public Entity
{
    Q_OBJECT

public:
    Facility(int id, const QString& description, QObject* parent = nullptr);
    explicit Facility(QObject* parent = nullptr);
    explicit Facility(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit Facility(const QJsonObject& object, QObject* parent = nullptr);
    ~Facility() override;

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    // Writes the running program's version and the current date, not the stored ones.
    Json toJson() const override;

    // The version and date read from a document.
    QString getVersion() const { return version; }
    QString getDate() const { return date; }
    int getAutosave() const { return autosave; }

    static int getInstances();

private:
    QString version;
    QString date;
    int autosave = 0;
};
