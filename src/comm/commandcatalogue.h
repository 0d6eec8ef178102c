#pragma once

#include "comm/command.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The panel commands the tool builds itself. Each supplies its "cmd" and payload; `it`
// is sent when 0 or more, `bulk` when not 0. Classes without an autoDelete argument are
// auto-delete. The parent-only constructors exist for the meta-object system.
//
// Read answers stay in the command's replies, under the kind key ("device", "zone",
// "area", "group", "vmodule", the slot name, "cause", "effect", "man").

// {"cmd":"get_entity","device":[loop,id]}
class CommandGetDevice : public Command
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetDevice(QObject* parent = nullptr);
    CommandGetDevice(int loop, int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;

private:
    int loop = 0;
    int id = 0;
};

// Shared shape of the reads addressed by one id: {"cmd":name, key:id}.
class CommandGetById : public Command
{
    Q_OBJECT
public:
    Json payload() const override;

protected:
    CommandGetById(const char* key, int id, int it, int bulk, bool autoDelete, QObject* parent);
    int getId() const { return id; }

private:
    const char* key;
    int id;
};

// {"cmd":"get_entity","zone":id}
class CommandGetZone : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetZone(QObject* parent = nullptr);
    CommandGetZone(int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_entity","area":id}
class CommandGetArea : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetArea(QObject* parent = nullptr);
    CommandGetArea(int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_entity","group":id}
class CommandGetGroup : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetGroup(QObject* parent = nullptr);
    CommandGetGroup(int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_entity","vmodule":id}; never sends "it".
class CommandGetVm : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetVm(QObject* parent = nullptr);
    CommandGetVm(int id, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_cause","id":id}
class CommandGetCause : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetCause(QObject* parent = nullptr);
    CommandGetCause(int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_effect","id":id}
class CommandGetEffect : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetEffect(QObject* parent = nullptr);
    CommandGetEffect(int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_man","id":id}
class CommandGetManeuver : public CommandGetById
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit CommandGetManeuver(QObject* parent = nullptr);
    CommandGetManeuver(int id, int it, int bulk, bool autoDelete, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"get_conf","slot":slot}; auto-delete.
class CommandGetSlot : public Command
{
    Q_OBJECT
public:
    explicit CommandGetSlot(const QString& slot, QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;

private:
    QString slot;
};

// Shared shape of the writes that carry one document under one key: {"cmd":name, key:doc}.
class CommandSetDocument : public Command
{
    Q_OBJECT
public:
    Json payload() const override;
    Json getDocument() const { return doc; }

protected:
    CommandSetDocument(const char* key, const Json& doc, bool autoDelete, QObject* parent);

private:
    const char* key;
    Json doc;
};

// {"cmd":"set_entity","device":doc}
class CommandSetDevice : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetDevice(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"set_entity","zone":doc}
class CommandSetZone : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetZone(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"set_entity","area":doc}
class CommandSetArea : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetArea(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"set_entity","group":doc}
class CommandSetGroup : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetGroup(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"set_entity","vmodule":doc}
class CommandSetVModule : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetVModule(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"append_cause","cause":doc}
class CommandSetCause : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetCause(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"append_effect","effect":doc}
class CommandSetEffect : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetEffect(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"append_man","man":doc}
class CommandSetManeuver : public CommandSetDocument
{
    Q_OBJECT
public:
    CommandSetManeuver(const Json& doc, bool autoDelete = true, QObject* parent = nullptr);
    Command* clone() const override;
    QString commandName() const override;
};

// Appends one upload block: a SetCommand (not auto-delete, no parent) for each item's record,
// each sent without waiting but the last in the list, which is acknowledged and so closes the
// block.
template <typename SetCommand, typename Items, typename Record>
void appendSetBlock(QList<Command*>& list, const Items& items, Record record)
{
    for (const auto* item : items) {
        auto* command = new SetCommand(record(item), false, nullptr);
        command->setSilent(true);
        list.append(command);
    }
    if (!list.isEmpty())
        list.last()->setSilent(false);
}

// {"cmd":"set_poll","mode":true|false}, sent without "seq"; auto-delete.
class CommandSetPoll : public Command
{
    Q_OBJECT
public:
    explicit CommandSetPoll(bool mode, QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;

private:
    bool mode;
};

// {"cmd":"conf_start"}, sent without "seq"; numbering restarts at 1 after it.
class CommandConfStart : public Command
{
    Q_OBJECT
public:
    explicit CommandConfStart(QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"conf_end"}
class CommandConfEnd : public Command
{
    Q_OBJECT
public:
    explicit CommandConfEnd(QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"flash_flush"}
class CommandFlashFlush : public Command
{
    Q_OBJECT
public:
    explicit CommandFlashFlush(QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;
};

// {"cmd":"wr_flash"|"rd_flash","addr":addr,"size":size,"data":Base64}; a read sends empty
// "data" and takes the bytes from the final reply's "data".
class CommandFlash : public Command
{
    Q_OBJECT
public:
    CommandFlash(int addr, int size, bool write, const QByteArray& data, QObject* parent = nullptr);
    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override;
    bool processResponse(const Json& reply) override;

    int getAddress() const { return addr; }
    int getSize() const { return size; }
    bool isWrite() const { return write; }
    // Bytes written, or for a read the bytes received.
    QByteArray getData() const { return data; }

private:
    int addr;
    int size;
    bool write;
    QByteArray data;
};
