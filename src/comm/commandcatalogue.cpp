/*
 * Defines the concrete panel commands. Each one builds its payload, usually a one-member object
 * made by single(), names its "cmd" and clones itself from the arguments it kept. Reads addressed
 * by one id and writes carrying one document come from macros over CommandGetById and
 * CommandSetDocument, which hold the key and the id or document, so each macro class adds only its
 * name and clone. The configuration-session constructors set noSeq or confStart before the base
 * class builds the request. CommandFlash carries bytes as Base64, and for a read it takes them
 * from the accepted reply.
 */
#include "comm/commandcatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Builds the one-member object {key: value} that most payloads here are made of. For example,
// ("slot", "net") gives {"slot":"net"}.
Json single(const char* key, const QJsonValue& value)
{
    QJsonObject o;
    o.insert(QLatin1String(key), value);
    return Json(o);
}
} // namespace

// ---- reads

CommandGetDevice::CommandGetDevice(QObject* parent)
    : Command(true, parent)
{
}

// it and bulk go through the base setters, so buildRequest adds "it" only when it is 0 or more and
// "bulk" only when it is not 0. With it = -1 and bulk = 0 the request is just cmd, device and seq.
CommandGetDevice::CommandGetDevice(int loop, int id, int it, int bulk, bool autoDelete, QObject* parent)
    : Command(autoDelete, parent)
    , loop(loop)
    , id(id)
{
    setIt(it);
    setBulk(bulk);
}

Json CommandGetDevice::payload() const
{
    // The address is the pair [loop, id]: loop 2 and id 17 give "device":[2,17].
    return single("device", QJsonArray{ loop, id });
}

Command* CommandGetDevice::clone() const
{
    // Loop, id, it, bulk, autoDelete and parent carry over to the clone, but silent, seq and the
    // time-out start fresh.
    return new CommandGetDevice(loop, id, getIt(), getBulk(), isAutoDelete(), parent());
}

QString CommandGetDevice::commandName() const
{
    return QStringLiteral("get_entity");
}

// Only the pointer is stored, so the key text must outlive the command. Every caller shown passes
// a string literal.
CommandGetById::CommandGetById(const char* key, int id, int it, int bulk, bool autoDelete, QObject* parent)
    : Command(autoDelete, parent)
    , key(key)
    , id(id)
{
    setIt(it);
    setBulk(bulk);
}

Json CommandGetById::payload() const
{
    return single(key, id);
}

// The parent-only constructor gives id 0, it -1 (so no "it" is sent), bulk 0 and auto-delete.
#define VYR_GET_BY_ID(Class, key, name)                                                              \
    Class::Class(QObject* parent)                                                                    \
        : CommandGetById(key, 0, -1, 0, true, parent)                                                \
    {                                                                                                \
    }                                                                                                \
    Class::Class(int id, int it, int bulk, bool autoDelete, QObject* parent)                         \
        : CommandGetById(key, id, it, bulk, autoDelete, parent)                                      \
    {                                                                                                \
    }                                                                                                \
    Command* Class::clone() const                                                                    \
    {                                                                                                \
        return new Class(getId(), getIt(), getBulk(), isAutoDelete(), parent());                     \
    }                                                                                                \
    QString Class::commandName() const                                                               \
    {                                                                                                \
        return QStringLiteral(name);                                                                 \
    }

// Zone, area and group share "get_entity" and differ only in their key. Cause, effect and maneuver
// all use the key "id" and are told apart by their command name.
VYR_GET_BY_ID(CommandGetZone, "zone", "get_entity")
VYR_GET_BY_ID(CommandGetArea, "area", "get_entity")
VYR_GET_BY_ID(CommandGetGroup, "group", "get_entity")
VYR_GET_BY_ID(CommandGetCause, "id", "get_cause")
VYR_GET_BY_ID(CommandGetEffect, "id", "get_effect")
VYR_GET_BY_ID(CommandGetManeuver, "id", "get_man")
#undef VYR_GET_BY_ID

CommandGetVm::CommandGetVm(QObject* parent)
    : CommandGetById("vmodule", 0, -1, 0, true, parent)
{
}

// it is fixed at -1, so a vmodule read never sends "it", and the clone cannot carry one either.
CommandGetVm::CommandGetVm(int id, int bulk, bool autoDelete, QObject* parent)
    : CommandGetById("vmodule", id, -1, bulk, autoDelete, parent)
{
}

Command* CommandGetVm::clone() const
{
    return new CommandGetVm(getId(), getBulk(), isAutoDelete(), parent());
}

QString CommandGetVm::commandName() const
{
    return QStringLiteral("get_entity");
}

CommandGetSlot::CommandGetSlot(const QString& slot, QObject* parent)
    : Command(true, parent)
    , slot(slot)
{
}

Json CommandGetSlot::payload() const
{
    return single("slot", slot);
}

Command* CommandGetSlot::clone() const
{
    // The clone keeps the slot and parent and, like every CommandGetSlot, is auto-delete.
    return new CommandGetSlot(slot, parent());
}

QString CommandGetSlot::commandName() const
{
    return QStringLiteral("get_conf");
}

// ---- writes

CommandSetDocument::CommandSetDocument(const char* key, const Json& doc, bool autoDelete, QObject* parent)
    : Command(autoDelete, parent)
    , key(key)
    , doc(doc)
{
}

Json CommandSetDocument::payload() const
{
    // An array document goes out as an array; any other document goes out through object().
    return single(key, doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

// The clone is built from getDocument(), so it sends the same record with the same autoDelete
// setting but starts unsilenced.
#define VYR_SET_DOCUMENT(Class, key, name)                                                           \
    Class::Class(const Json& doc, bool autoDelete, QObject* parent)                                  \
        : CommandSetDocument(key, doc, autoDelete, parent)                                           \
    {                                                                                                \
    }                                                                                                \
    Command* Class::clone() const                                                                    \
    {                                                                                                \
        return new Class(getDocument(), isAutoDelete(), parent());                                   \
    }                                                                                                \
    QString Class::commandName() const                                                               \
    {                                                                                                \
        return QStringLiteral(name);                                                                 \
    }

// Entity records go out as "set_entity"; cause, effect and maneuver records go out under their own
// "append_" names and keys.
VYR_SET_DOCUMENT(CommandSetDevice, "device", "set_entity")
VYR_SET_DOCUMENT(CommandSetZone, "zone", "set_entity")
VYR_SET_DOCUMENT(CommandSetArea, "area", "set_entity")
VYR_SET_DOCUMENT(CommandSetGroup, "group", "set_entity")
VYR_SET_DOCUMENT(CommandSetVModule, "vmodule", "set_entity")
VYR_SET_DOCUMENT(CommandSetCause, "cause", "append_cause")
VYR_SET_DOCUMENT(CommandSetEffect, "effect", "append_effect")
VYR_SET_DOCUMENT(CommandSetManeuver, "man", "append_man")
#undef VYR_SET_DOCUMENT

// ---- configuration session

CommandSetPoll::CommandSetPoll(bool mode, QObject* parent)
    : Command(true, parent)
    , mode(mode)
{
    // With noSeq, buildRequest sets seq to 0 and removes "seq" from the request.
    setNoSeq(true);
}

Json CommandSetPoll::payload() const
{
    // The mode is sent as a JSON boolean.
    return single("mode", mode);
}

Command* CommandSetPoll::clone() const
{
    return new CommandSetPoll(mode, parent());
}

QString CommandSetPoll::commandName() const
{
    return QStringLiteral("set_poll");
}

// With an empty payload, the request holds only "cmd" and whatever buildRequest adds ("seq",
// flags).
#define VYR_EMPTY_COMMAND(Class, name)                                                               \
    Json Class::payload() const                                                                      \
    {                                                                                                \
        return Json(QJsonObject());                                                                  \
    }                                                                                                \
    Command* Class::clone() const                                                                    \
    {                                                                                                \
        return new Class(parent());                                                                  \
    }                                                                                                \
    QString Class::commandName() const                                                               \
    {                                                                                                \
        return QStringLiteral(name);                                                                 \
    }

CommandConfStart::CommandConfStart(QObject* parent)
    : Command(true, parent)
{
    // noSeq keeps "seq" out of the request; the confStart flag only marks the command, readable
    // through isConfStart().
    setNoSeq(true);
    setConfStart(true);
}

// Unlike conf_start, conf_end keeps the default numbering, so it is sent with "seq".
CommandConfEnd::CommandConfEnd(QObject* parent)
    : Command(true, parent)
{
}

CommandFlashFlush::CommandFlashFlush(QObject* parent)
    : Command(true, parent)
{
}

VYR_EMPTY_COMMAND(CommandConfStart, "conf_start")
VYR_EMPTY_COMMAND(CommandConfEnd, "conf_end")
VYR_EMPTY_COMMAND(CommandFlashFlush, "flash_flush")
#undef VYR_EMPTY_COMMAND

// ---- firmware

CommandFlash::CommandFlash(int addr, int size, bool write, const QByteArray& data, QObject* parent)
    : Command(true, parent)
    , addr(addr)
    , size(size)
    , write(write)
    , data(write ? data : QByteArray())
{
}

// "addr", "size" and "data" are always sent. For a read, data is empty, so "data" is the empty
// string.
Json CommandFlash::payload() const
{
    QJsonObject o;
    o.insert(QStringLiteral("addr"), addr);
    o.insert(QStringLiteral("size"), size);
    o.insert(QStringLiteral("data"), QString::fromLatin1(data.toBase64()));
    return Json(o);
}

Command* CommandFlash::clone() const
{
    // The constructor drops data unless write is set. So a read's clone starts with no bytes, even
    // after the original has received some.
    return new CommandFlash(addr, size, write, data, parent());
}

QString CommandFlash::commandName() const
{
    return write ? QStringLiteral("wr_flash") : QStringLiteral("rd_flash");
}

bool CommandFlash::processResponse(const Json& reply)
{
    // The base class runs first: it stores the reply, restarts the time-out and applies the filter
    // and the ack/bulk rules.
    const bool accepted = Command::processResponse(reply);
    // A write, or any reply the base class turned down, ends here with the base class's answer.
    if (!accepted || write)
        return accepted;
    // For a read, an accepted reply without "data" (absent or null) is reported as not accepted,
    // even when it carried "ack".
    const QJsonValue received = reply.object().value(QStringLiteral("data"));
    if (received.isUndefined() || received.isNull())
        return false;
    // Each accepted read reply replaces the bytes kept so far rather than adding to them.
    data = QByteArray::fromBase64(received.toString().toLatin1());
    return true;
}
