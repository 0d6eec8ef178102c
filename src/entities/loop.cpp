#include "entities/loop.h"

#include "core/entitysource.h"

Loop::Loop(int id, int panel, QObject* parent)
    : Entity(panel, id, QString(), 1, parent)
{
    type = Defines::LOOP;
}

Loop::Loop(QObject* parent)
    : Entity(parent)
{
    type = Defines::LOOP;
}

QString Loop::getSource() const
{
    return EntitySource(Defines::LOOP, id, panel).toString(true, false, true, false);
}

QString Loop::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/loops.svg");
}

Entity* Loop::clone() const
{
    return copyBaseTo(new Loop());
}

Json Loop::toJson() const
{
    return Entity::toJson();
}

QString Loop::invalidReason() const
{
    QString reason = Entity::invalidReason();
    if (reason.isEmpty())
        reason = rangeError("loop", id, 0, Defines::MAX_LOOPS - 1);
    // The store keys a loop by its panel too: a panel out of range would name another's loop.
    return reason.isEmpty() ? rangeError("panel", panel, 0, Defines::MAX_PANELS - 1) : reason;
}
