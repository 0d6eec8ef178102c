#pragma once

#include "comm/command.h"

#include <QByteArray>

// A command whose request is JSON text written by the caller (console, test scripts,
// access and clock requests). The text carries its own "cmd"; its "seq" (if any) is used,
// "conf_start" anywhere restarts numbering, and an "S" in "flags" makes it silent.
class CommandRaw : public Command
{
    Q_OBJECT
public:
    explicit CommandRaw(const QByteArray& json, bool noSeq = false, bool autoDelete = true,
                        QObject* parent = nullptr);

    Json payload() const override;
    Command* clone() const override;
    QString commandName() const override { return QString(); }

    QByteArray getText() const { return text; }

private:
    QByteArray text;
    Json parsed;
};
