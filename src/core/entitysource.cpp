#include "core/entitysource.h"

#include "core/jsonwriter.h"

#include <QObject>

#include <charconv>

const QStringList EntitySource::kindKeys = {
    QStringLiteral("dev"),   QStringLiteral("zone"), QStringLiteral("area"),  QStringLiteral("group"),
    QStringLiteral("vmodule"), QStringLiteral("loop"), QStringLiteral("panel"),
};

EntitySource::EntitySource() = default;

EntitySource::EntitySource(Defines::EntityType type, int id, int panel, int loop)
    : type(type)
    , panel(panel)
    , loop(loop)
    , id(id)
{
}

EntitySource::EntitySource(const QString &text)
{
    fromString(text);
}

EntitySource::EntitySource(const QList<int> &list)
{
    fromList(list);
}

bool EntitySource::isValid() const
{
    return isKnownKind(type);
}

bool EntitySource::isTopLevelType(int type)
{
    return type == Defines::AREA || type == Defines::GROUP || type == Defines::VIRTUAL_MODULE
           || type == Defines::PANEL;
}

QString EntitySource::toString(bool withPanel, bool brackets, bool withType, bool dotted) const
{
    // Written as QString::number writes each number, into one buffer and one string: sources
    // are made for every group member of a document.
    const char sep = dotted ? '.' : separator;
    const int offset = dotted ? 1 : 0;
    char text[64];
    char *at = text;
    auto number = [&at, &text](int n) { at = std::to_chars(at, text + sizeof(text), n).ptr; };
    if (brackets)
        *at++ = '[';
    if (withType) {
        number(type);
        *at++ = sep;
    }
    if (panel != -1 && withPanel && !isTopLevelType(type)) {
        number(panel + offset);
        *at++ = sep;
    }
    if (type == Defines::DEVICE) {
        number(loop + offset);
        *at++ = sep;
    }
    number(type == Defines::DEVICE ? id : id + offset);
    if (brackets)
        *at++ = ']';
    return QString::fromLatin1(text, int(at - text));
}

namespace {

constexpr qsizetype MaxPlainParts = 8;

// The numbers of a plain numeric text: one to eight parts of an optional minus and one to
// nine ASCII digits, so that no part can overflow. False for any other text, which the general
// reading below handles.
bool readPlainNumbers(const QString &text, int *numbers, qsizetype *count)
{
    constexpr int MaxDigits = 9;
    qsizetype parts = 0;
    const QChar *at = text.constData();
    const QChar *const end = at + text.size();
    while (true) {
        if (parts == MaxPlainParts)
            return false;
        const bool negative = at != end && *at == QLatin1Char('-');
        if (negative)
            ++at;
        int value = 0;
        int digits = 0;
        for (; at != end && at->unicode() >= '0' && at->unicode() <= '9'; ++at) {
            if (++digits > MaxDigits)
                return false;
            value = value * 10 + (at->unicode() - '0');
        }
        if (digits == 0)
            return false;
        numbers[parts++] = negative ? -value : value;
        if (at == end)
            break;
        if (*at != QLatin1Char(EntitySource::separator))
            return false;
        ++at;
    }
    *count = parts;
    return true;
}

} // namespace

void EntitySource::fromString(const QString &text)
{
    // Sources are read for every row of a tree: the plain form the program writes is read
    // without making a list of strings.
    int plainNumbers[MaxPlainParts];
    qsizetype plainCount = 0;
    if (readPlainNumbers(text, plainNumbers, &plainCount)) {
        fromNumbers(plainNumbers, plainCount);
        return;
    }
    QString plain = text;
    plain.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QList<int> numbers;
    const QStringList parts = plain.split(QLatin1Char(separator));
    numbers.reserve(parts.size());
    for (const QString &part : parts)
        numbers.append(part.toInt()); // a part that is no number reads as 0
    fromList(numbers);
}

QList<int> EntitySource::toList(bool withPanel) const
{
    QList<int> list{ type };
    if (withPanel && !isTopLevelType(type))
        list.append(panel);
    if (type == Defines::DEVICE)
        list.append(loop);
    list.append(id);
    return list;
}

void EntitySource::fromList(const QList<int> &list)
{
    fromNumbers(list.constData(), list.size());
}

void EntitySource::fromNumbers(const int *numbers, qsizetype size)
{
    type = Defines::NONE;
    panel = -1;
    loop = -1;
    id = 0;
    if (size < 2)
        return;

    const int kind = numbers[0];
    const qsizetype count = size - 1;
    type = static_cast<Defines::EntityType>(kind);
    switch (kind) {
    case Defines::DEVICE:
        if (count >= 3) {
            panel = numbers[1];
            loop = numbers[2];
            id = numbers[3];
        } else if (count == 2) {
            loop = numbers[1];
            id = numbers[2];
        } else {
            // A lone number after the type is the id; the loop stays unknown.
            id = numbers[1];
        }
        break;
    case Defines::ZONE:
    case Defines::LOOP:
        if (count >= 2) {
            panel = numbers[1];
            id = numbers[2];
        } else {
            id = numbers[1];
        }
        break;
    case Defines::PANEL:
        panel = numbers[1];
        id = numbers[1];
        break;
    default:
        id = numbers[1];
        break;
    }
    if (!isKnownKind(kind) || !inRange())
        *this = EntitySource();
}

bool EntitySource::isKnownKind(int type)
{
    return type > Defines::NONE && type <= Defines::COMPOSITE_DEVICE;
}

// Numbers read from outside text must name something that can exist; -1 marks an absent
// panel or loop.
bool EntitySource::inRange() const
{
    return id >= 0 && panel >= -1 && panel < Defines::MAX_PANELS && loop >= -1
           && loop < Defines::MAX_LOOPS;
}

Json EntitySource::toJson() const
{
    // Built directly: every rule of a saved project writes one of these.
    if (type == Defines::DEVICE)
        return Json(QJsonObject{{QStringLiteral("dev"), QJsonArray{loop, id}}});
    if (type > Defines::NONE && type <= kindKeys.size())
        return Json(QJsonObject{{kindKeys.at(type - 1), id}});
    // FACILITY and COMPOSITE_DEVICE have no key: they give a null document like NONE.
    return Json();
}

void EntitySource::writeJsonValue(JsonWriter &out, int kind) const
{
    if (kind == Defines::DEVICE) {
        out.beginArray();
        out.value(loop);
        out.value(id);
        out.endArray();
    } else {
        out.value(id);
    }
}

void EntitySource::fromJson(const Json &json)
{
    fromList({});
    // The members of an object document (none for an array or null one), as keys() lists them.
    const QJsonObject members = json.object();
    for (int k = 0; k < kindKeys.size(); ++k) {
        if (!members.contains(kindKeys.at(k)))
            continue;
        const int kind = k + 1;
        const QVariant value = json.getValue(kindKeys.at(k));
        QVariantList numbers;
        if (kind == Defines::DEVICE) {
            numbers = value.toList(); // [loop, id]
            if (numbers.size() < 2)
                return;
            numbers = numbers.mid(0, 2);
        } else {
            numbers.append(value);
        }
        QList<int> list{ kind };
        for (const QVariant &number : std::as_const(numbers)) {
            bool ok = false;
            list.append(number.toInt(&ok));
            if (!ok || number.typeId() == QMetaType::QByteArray)
                return; // not a number: no element
        }
        fromList(list);
        return;
    }
}

QString EntitySource::toDisplayString(bool withPanel) const
{
    QString text = Defines::entityToString(type, false, true);
    if (type == Defines::DEVICE)
        text += QStringLiteral(" %1, %2 %3").arg(id).arg(QObject::tr("Loop")).arg(loop + 1);
    else
        text += QStringLiteral(" %1").arg(id + 1);
    if (withPanel && (type == Defines::DEVICE || type == Defines::ZONE || type == Defines::LOOP))
        text += QStringLiteral(" , %1 %2").arg(QObject::tr("Panel")).arg(panel + 1);
    return text;
}

EntitySource EntitySource::fromDisplayString(const QString &text)
{
    QStringList kindNames;
    for (int kind = Defines::NONE; kind <= Defines::COMPOSITE_DEVICE; ++kind)
        kindNames.append(Defines::entityToString(kind, false, true).toLower());

    EntitySource source;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.size() == 3)
            words = QStringList{ words.at(0) + QLatin1Char(' ') + words.at(1), words.at(2) };
        if (words.size() != 2)
            continue;
        const int kind = kindNames.indexOf(words.at(0).toLower());
        const int number = words.at(1).toInt();
        if (source.type == Defines::NONE) {
            if (kind <= Defines::NONE)
                return EntitySource(); // a text that names no kind names no element
            source.type = static_cast<Defines::EntityType>(kind);
            source.id = kind == Defines::DEVICE ? number : number - 1;
        } else if (kind == Defines::LOOP) {
            source.loop = number - 1;
        } else if (kind == Defines::PANEL) {
            source.panel = number - 1;
        }
    }
    if (!source.inRange())
        return EntitySource();
    return source;
}

bool EntitySource::operator==(const EntitySource &other) const
{
    return type == other.type && panel == other.panel && loop == other.loop && id == other.id;
}
