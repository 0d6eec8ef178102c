/*
 * Answers every request that reaches a PeerPanelScript responder with a list of reply steps. The
 * constructor hooks respond() to the TCP peer's own script. respond() first keeps silent requests
 * without answering them. Otherwise faultHere() counts the request and may swap the answer for the
 * armed fault. Reads are then served from the public settings or from the stored map, and every
 * other command goes to store(). store() fills stored and flash, and serveBulk() reads stored
 * back, filtered and sorted by elementKey(). Silent requests never reach faultHere(), so failAt
 * numbers count only awaited requests.
 */
#include "fakepanel.h"

#include "comm/myslipparser.h"

#include <QJsonValue>

#include <algorithm>

using Step = PeerPanelScript::Step;

namespace {

// The kinds that get_entity and set_entity look for, in this order; a request that carries several
// of these keys is handled by the first one listed.
const QStringList entityKinds{ QStringLiteral("device"), QStringLiteral("zone"), QStringLiteral("area"),
                               QStringLiteral("group"), QStringLiteral("vmodule") };

// Position of an element among its kind, for the order of a bulk read.
int elementKey(const QString& kind, const QJsonObject& doc)
{
    if (kind == QLatin1String("device")) {
        const QJsonArray address = doc.value(QStringLiteral("address")).toArray();
        // Devices order by loop, then id: address [1, 4] gives 1004, which stays unique while ids
        // are below 1000.
        return address.at(0).toInt() * 1000 + address.at(1).toInt();
    }
    // Other kinds order by the integer under their own kind key, so {"zone": 3} gives 3.
    return doc.value(kind).toInt();
}

bool isSilent(const QJsonObject& request)
{
    // A missing "flags" member reads as an empty string, so such a request is not silent.
    return request.value(QStringLiteral("flags")).toString().contains(QLatin1Char('S'));
}

} // namespace

FakePanel::FakePanel(QObject* parent)
    : QObject(parent)
{
    clock.start();
    answerOn(peer.panel());
}

void FakePanel::answerOn(PeerPanelScript& script)
{
    script.setResponder([this](const QJsonObject& request) {
        // Every request gets a time, including silent and faulted ones.
        arrivals << clock.elapsed();
        return respond(request);
    });
}

void FakePanel::failAt(const QString& cmd, int n, Fault fault)
{
    // Arming replaces any earlier fault. The counters are never reset, so n counts from the
    // panel's creation.
    faultCommand = cmd;
    faultIndex = n;
    armed = fault;
}

QList<QJsonObject> FakePanel::requestsOf(const QString& cmd) const
{
    QList<QJsonObject> list;
    for (const QJsonObject& r : requests()) {
        if (r.value(QStringLiteral("cmd")).toString() == cmd)
            list << r;
    }
    return list;
}

bool FakePanel::faultHere(const QString& cmd, Fault* fault)
{
    received += 1;
    receivedOf[cmd] += 1;
    // LowLevel and WrongVersion are not tied to one request: respond() reads armed directly, so
    // they shape every matching answer. The counting above still happens.
    if (armed == NoFault || armed == LowLevel || armed == WrongVersion)
        return false;
    // A request of another command gets -1, which never equals a 1-based index. Because the counts
    // only grow, the fault fires at most once: failAt("get_man", 2, Nack) hits the second get_man,
    // however many other requests come between.
    const int count = faultCommand.isEmpty() ? received : (cmd == faultCommand ? receivedOf.value(cmd) : -1);
    if (count != faultIndex)
        return false;
    *fault = armed;
    return true;
}

QList<Step> FakePanel::respond(const QJsonObject& request)
{
    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    // Silent writes are kept and never answered.
    if (isSilent(request)) {
        store(request);
        return {};
    }
    Fault fault = NoFault;
    // Drop through NoAnswer end the reply here. MissingPartial falls through and only cuts the one
    // bulk read it was armed for.
    if (faultHere(cmd, &fault)) {
        switch (fault) {
        case Drop:
            return { Step::close() };
        case Nack:
            return { Step::nack(5) };
        case BadCrc:
            return { Step::badCrc() };
        case NotJson:
            return { Step::rawBytes(MySlipParser::frameOf(QByteArrayLiteral("this is no json"))) };
        case NoAnswer:
            return {};
        default:
            break;
        }
    }
    const bool leaveOneOut = fault == MissingPartial;

    const auto levelAnswer = [](int value) {
        // A negative level gives an ack with no "level" member.
        return value < 0 ? QJsonObject() : QJsonObject{ { QStringLiteral("level"), value } };
    };
    if (cmd == QLatin1String("level_get"))
        return { Step::ack(levelAnswer(armed == LowLevel ? 0 : level)) };
    if (cmd == QLatin1String("user_try")) {
        const QJsonValue psw = request.value(QStringLiteral("psw"));
        // The code must arrive as a JSON number; a string such as "8052" is refused. Under
        // LowLevel even the right code yields level 0.
        const bool right = psw.isDouble() && qint64(psw.toDouble()) == code && armed != LowLevel;
        return { Step::ack(levelAnswer(right ? grantedLevel : (armed == LowLevel ? 0 : level))) };
    }
    if (cmd == QLatin1String("sys_info")) {
        QJsonObject answer{ { QStringLiteral("version"), armed == WrongVersion ? QStringLiteral("0.5.0") : version },
                            { QStringLiteral("uid"), QStringLiteral("fake-panel") } };
        if (keepSysInfoLoops)
            answer.insert(QStringLiteral("loops"), loops);
        // sysInfoOver goes in last, so its members override version, uid and loops.
        for (auto it = sysInfoOver.begin(); it != sysInfoOver.end(); ++it)
            answer.insert(it.key(), it.value());
        return { Step::ack(answer) };
    }
    if (cmd == QLatin1String("get_conf")) {
        const QString slot = request.value(QStringLiteral("slot")).toString();
        if (blocksLeftOut.contains(slot))
            return { Step::ack() };
        const QJsonValue block = settingsBlocks.value(slot);
        // A slot missing from settingsBlocks is answered as an empty object under its slot name.
        return { Step::ack({ { slot, block.isUndefined() ? QJsonValue(QJsonObject()) : block } }) };
    }
    if (cmd == QLatin1String("get_entity")) {
        for (const QString& kind : entityKinds) {
            if (request.contains(kind))
                return serveBulk(kind, request, leaveOneOut);
        }
        // A get_entity that names none of the kinds gets a bare ack.
        return { Step::ack() };
    }
    if (cmd == QLatin1String("get_man"))
        return serveBulk(QStringLiteral("man"), request, leaveOneOut);
    if (cmd == QLatin1String("get_cause"))
        return serveBulk(QStringLiteral("cause"), request, leaveOneOut);
    if (cmd == QLatin1String("get_effect"))
        return serveBulk(QStringLiteral("effect"), request, leaveOneOut);
    // Every other command, writes included, is stored and acknowledged.
    return store(request);
}

QList<Step> FakePanel::serveBulk(const QString& kind, const QJsonObject& request, bool leaveOneOut)
{
    QList<QJsonObject> docs;
    for (const QJsonValue& v : stored.value(kind))
        docs << v.toObject();
    const QJsonValue address = request.value(kind);
    if (kind == QLatin1String("device")) {
        // Only the requested loop is served: a request for [1, x] keeps only the records whose
        // address starts with 1.
        const int loop = address.toArray().at(0).toInt();
        docs.erase(std::remove_if(docs.begin(), docs.end(),
                                  [loop](const QJsonObject& d) {
                                      return d.value(QStringLiteral("address")).toArray().at(0).toInt() != loop;
                                  }),
                   docs.end());
    }
    // stable_sort keeps equal keys in arrival order, so duplicate records come back in the order
    // they were written.
    std::stable_sort(docs.begin(), docs.end(), [&kind](const QJsonObject& a, const QJsonObject& b) {
        return elementKey(kind, a) < elementKey(kind, b);
    });

    if (!request.contains(QStringLiteral("bulk"))) {
        // One element, named as its stored record names it (a device by loop and 1-based id).
        int wanted = address.toInt();
        if (kind == QLatin1String("device"))
            wanted = address.toArray().at(0).toInt() * 1000 + address.toArray().at(1).toInt();
        for (const QJsonObject& d : docs) {
            if (elementKey(kind, d) == wanted)
                return { Step::ack({ { kind, d } }) };
        }
        return { Step::ack() };
    }
    QList<Step> steps;
    for (const QJsonObject& d : docs)
        steps << Step::prt({ { kind, d } });
    // Raw answers follow the elements and count toward "bulk".
    for (const QJsonObject& answer : rawAnswers.value(kind))
        steps << Step::prt(answer);
    // The count names one element more than the partial answers sent.
    if (leaveOneOut && !steps.isEmpty())
        steps.removeLast();
    const int sent = int(steps.size());
    QJsonObject closing;
    if (closingNamesCommand)
        closing.insert(QStringLiteral("answer"), request.value(QStringLiteral("cmd")));
    // An override wins; an undefined one leaves "bulk" out. Otherwise, with 3 stored and
    // MissingPartial armed, 2 "prt" steps go out with bulk 3, and an empty table claims 1.
    if (closingCounts.contains(kind)) {
        if (!closingCounts.value(kind).isUndefined())
            closing.insert(QStringLiteral("bulk"), closingCounts.value(kind));
    } else if (sent > 0 || leaveOneOut || countEmptyTables) {
        closing.insert(QStringLiteral("bulk"), leaveOneOut ? sent + 1 : sent);
    }
    steps << Step::ack(closing);
    return steps;
}

QList<Step> FakePanel::store(const QJsonObject& request)
{
    const QString cmd = request.value(QStringLiteral("cmd")).toString();
    if (cmd == QLatin1String("clear_all_db")) {
        // Clearing the database leaves flash and flashBase untouched.
        stored.clear();
    } else if (cmd == QLatin1String("set_entity")) {
        for (const QString& kind : entityKinds) {
            if (request.contains(kind)) {
                stored[kind].append(request.value(kind));
                break;
            }
        }
    } else if (cmd.startsWith(QLatin1String("append_"))) {
        // 7 is the length of "append_", so "append_man" stores under "man".
        const QString kind = cmd.mid(7);
        stored[kind].append(request.value(kind));
    } else if (cmd == QLatin1String("wr_flash")) {
        const int addr = request.value(QStringLiteral("addr")).toInt();
        // The first write fixes the base; a later write below it is ignored, since its offset is
        // negative.
        if (flashBase < 0)
            flashBase = addr;
        const QByteArray data = QByteArray::fromBase64(request.value(QStringLiteral("data")).toString().toLatin1());
        const int offset = addr - flashBase;
        if (offset >= 0) {
            if (flash.size() < offset + data.size())
                flash.resize(offset + data.size());
            flash.replace(offset, data.size(), data);
        }
    }
    // Silent writes are stored but get no answer.
    if (isSilent(request))
        return {};
    return { Step::ack() };
}
