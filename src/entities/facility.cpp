/*
 * Counts every live facility in one counter: each constructor that builds the base adds one, the
 * delegating Json constructor counting once through the object one, and the destructor takes it
 * back. Read from an object, the stored version, date and auto-save value are kept, while toJson
 * writes the running program's version and the present time in their place.
 */
#include "entities/facility.h"

#include <QAtomicInt>
#include <QDateTime>

namespace {
// Atomic, so the count stays right when facilities are made and destroyed on different threads.
QAtomicInt liveFacilities;
}

Facility::Facility(int id, const QString& description, QObject* parent)
    : Entity(-1, id, description, 0, parent)
{
    type = Defines::FACILITY;
    liveFacilities.ref();
}

Facility::Facility(QObject* parent)
    : Entity(parent)
{
    type = Defines::FACILITY;
    liveFacilities.ref();
}

Facility::Facility(const Json& json, QObject* parent)
    : Facility(json.object(), parent)
{
}

Facility::Facility(const QJsonObject& object, QObject* parent)
    : Entity(object, parent)
{
    type = Defines::FACILITY;
    liveFacilities.ref();
    version = Json::toVariant(object.value(QLatin1String("version"))).toString();
    date = Json::toVariant(object.value(QLatin1String("date"))).toString();
    // A value that is no whole number refuses the facility: taken as 0, it would stand for
    // what the file does not hold. A file without one keeps 0.
    readIntMember(object, "autosave", &autosave);
}

Facility::~Facility()
{
    liveFacilities.deref();
}

int Facility::getInstances()
{
    // A relaxed load: a snapshot of the count with no ordering against other memory.
    return liveFacilities.loadRelaxed();
}

QString Facility::getSource() const
{
    return kindIdSource();
}

QString Facility::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/installation.svg");
}

Entity* Facility::clone() const
{
    // The plain constructor counts the copy too; the three fields are set before copyBaseTo copies
    // the base members and hands the copy back.
    auto* copy = new Facility();
    copy->version = version;
    copy->date = date;
    copy->autosave = autosave;
    return copyBaseTo(copy);
}

Json Facility::toJson() const
{
    Json json = Entity::toJson();
    json.setText(QStringLiteral("version"), Defines::SW_VERSION);
    // Day, month and year with a 24-hour clock, taken when the document is written.
    json.setText(QStringLiteral("date"), QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    json.setValue(QStringLiteral("autosave"), autosave);
    return json;
}
