#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/json.h"

class Command;

// The answers of one read command, taken apart the same way for every table the download
// reads: each answer but the closing one holds exactly one record of the table read; the
// closing answer holds none, comes last and counts the others. Anything else refuses the read,
// so nothing is dropped or stored under another table.
class ReadAnswers
{
    Q_DECLARE_TR_FUNCTIONS(ReadAnswers)

public:
    // The table a read command reads: "device", "zone", "area", "group", "vmodule", "man",
    // "cause" or "effect"; empty for any other command.
    static QString tableOf(const Command* command);
    // The closing answer of a read: "ack" with nothing but the frame's own members.
    static bool isClosing(const QJsonObject& answer);

    // The record of each answer of replies, in order, each an object, or the refusal of the
    // first answer that cannot be read so, in the window's words; table as tableOf gives it.
    static QString records(const QList<Json>& replies, const QString& table, QList<QJsonValue>* out);
    // The window's name of a table's elements ("zones", "causes", ...).
    static QString tableName(const QString& table);

private:
    // Why the closing answer of a read cannot be kept, sent answers having come before it: its
    // count is not the whole number of those answers (absent only when there are none); empty
    // when it can. name as tableName gives it.
    static QString countFault(const QJsonObject& closing, qsizetype sent, const QString& name);
};
