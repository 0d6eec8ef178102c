#include "comm/readanswers.h"

#include "comm/command.h"
#include "core/jsonnode.h"

#include <cmath>

namespace {

// Members of an answer that belong to the exchange, not to the table.
bool isFrameKey(const QString& key)
{
    static const QStringList keys{QStringLiteral("ack"), QStringLiteral("prt"), QStringLiteral("bulk"),
                                  QStringLiteral("answer"), QStringLiteral("seq")};
    return keys.contains(key);
}

const QStringList& tableKeys()
{
    static const QStringList keys{QStringLiteral("device"), QStringLiteral("zone"),  QStringLiteral("area"),
                                  QStringLiteral("group"),  QStringLiteral("vmodule"), QStringLiteral("man"),
                                  QStringLiteral("cause"),  QStringLiteral("effect")};
    return keys;
}

} // namespace

QString ReadAnswers::tableOf(const Command* command)
{
    if (!command)
        return QString();
    const QString name = command->commandName();
    if (name == QLatin1String("get_man"))
        return QStringLiteral("man");
    if (name == QLatin1String("get_cause"))
        return QStringLiteral("cause");
    if (name == QLatin1String("get_effect"))
        return QStringLiteral("effect");
    if (name != QLatin1String("get_entity"))
        return QString();
    // Asked of the command itself: its request is built only when it is sent.
    const QJsonObject request = command->payload().object();
    for (const QString& key : tableKeys()) {
        if (request.contains(key))
            return key;
    }
    return QString();
}

bool ReadAnswers::isClosing(const QJsonObject& answer)
{
    if (!answer.contains(QLatin1String("ack")))
        return false;
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        if (it.key() == QLatin1String("prt") || !isFrameKey(it.key()))
            return false;
    }
    return true;
}

QString ReadAnswers::tableName(const QString& table)
{
    if (table == QLatin1String("device"))
        return tr("devices");
    if (table == QLatin1String("zone"))
        return tr("zones");
    if (table == QLatin1String("area"))
        return tr("areas");
    if (table == QLatin1String("group"))
        return tr("groups");
    if (table == QLatin1String("vmodule"))
        return tr("virtual modules");
    if (table == QLatin1String("man"))
        return tr("maneuvers");
    if (table == QLatin1String("cause"))
        return tr("causes");
    if (table == QLatin1String("effect"))
        return tr("effects");
    return table;
}

QString ReadAnswers::countFault(const QJsonObject& closing, qsizetype sent, const QString& name)
{
    const QJsonValue count = closing.value(QLatin1String("bulk"));
    // Without a count only a read that gave nothing is whole: the answers sent cannot be told
    // from those lost on the way.
    if (count.isUndefined()) {
        if (sent == 0)
            return QString();
        return tr("The last answer to the reading of the %1 cannot be kept: it gives no count of the %2 answers sent.")
            .arg(name)
            .arg(sent);
    }
    const double d = count.toDouble(-1);
    // Also refuses null, text and what is no whole number: read as 0, they would count nothing.
    if (!count.isDouble() || d != std::floor(d))
        return tr("The last answer to the reading of the %1 cannot be kept: its count of answers is no whole number.")
            .arg(name);
    if (d != double(sent))
        return tr("The last answer to the reading of the %1 cannot be kept: it counts %2 answers, and %3 were sent.")
            .arg(name)
            .arg(d)
            .arg(sent);
    return QString();
}

QString ReadAnswers::records(const QList<Json>& replies, const QString& table, QList<QJsonValue>* out)
{
    const QString name = tableName(table);
    for (qsizetype at = 0; at < replies.size(); ++at) {
        const QJsonObject answer = replies.at(at).object();
        if (isClosing(answer)) {
            // The closing answer ends the read: an answer after it, a second closing one
            // included, would be read against another count.
            if (at != replies.size() - 1)
                return tr("An answer to the reading of the %1 cannot be kept: it comes after the answer that closes the "
                          "reading.")
                    .arg(name);
            return countFault(answer, at, name);
        }
        QStringList held;
        for (auto it = answer.begin(); it != answer.end(); ++it) {
            if (!isFrameKey(it.key()))
                held.append(it.key());
        }
        // The answer that ends a read of several only counts them: a record in it would be
        // read by one table and dropped by another.
        if (at > 0 && at == replies.size() - 1)
            return tr("The last answer to the reading of the %1 cannot be kept: it closes the reading and "
                      "carries more than the count of answers.")
                .arg(name);
        if (held.size() > 1)
            return tr("An answer to the reading of the %1 cannot be kept: it holds %2 records at once (%3).")
                .arg(name)
                .arg(held.size())
                .arg(held.join(QStringLiteral(", ")));
        if (held.isEmpty())
            return tr("An answer to the reading of the %1 cannot be kept: it holds no record.").arg(name);
        if (held.first() != table) {
            if (tableKeys().contains(held.first()))
                return tr("An answer to the reading of the %1 cannot be kept: it gives one of the %2.")
                    .arg(name, tableName(held.first()));
            return tr("An answer to the reading of the %1 cannot be kept: it holds no record of them (%2).")
                .arg(name, held.first());
        }
        // A record that is no object, null included, would be read as an empty one: element 0
        // or no rule at all.
        const QJsonValue record = answer.value(table);
        if (!JsonNode::holds(record, JsonNode::Shape::Object))
            return tr("An answer to the reading of the %1 cannot be kept: its record is no object.").arg(name);
        out->append(record);
    }
    return QString();
}
