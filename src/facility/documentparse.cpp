#include "facility/documentparse.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QList>
#include <QStringList>
#include <QSemaphore>
#include <QStringDecoder>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cstring>

#include "core/defines.h"
#include "core/documentway.h"
#include "core/json.h"
#include "core/repeatedmember.h"
#include "core/shownfields.h"
#include "entities/documentkey.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"

namespace {

// Threads that parse parts, besides the calling one.
constexpr int partThreadCount = 3;
// A part parsed alone sits less deep than in the whole text, so the parser's nesting limit
// would fall elsewhere: text nested deeper than any project document is parsed whole.
constexpr int maxSkippedDepth = 64;

// False for text that is no JSON object, and for one that gives a name twice in an object
// (*repeated, when asked, set to the way to it).
bool parseWhole(QByteArrayView bytes, QJsonObject *document, QStringList *repeated = nullptr)
{
    QJsonParseError error;
    const QJsonDocument parsed = Json::parse(QByteArray::fromRawData(bytes.data(), bytes.size()), &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return false;
    QStringList way = RepeatedMember::find(bytes);
    if (!way.isEmpty()) {
        if (repeated)
            *repeated = std::move(way);
        return false;
    }
    *document = parsed.object();
    return true;
}

// The whole text parsed; a name given twice refuses it, told in *refusal.
bool parseWholeOrRefuse(QByteArrayView bytes, QJsonObject *document, QString *refusal)
{
    QStringList repeated;
    if (parseWhole(bytes, document, &repeated))
        return true;
    if (refusal && !repeated.isEmpty())
        *refusal = DocumentParse::repeatedRefusal(repeated);
    return false;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One object value parsed apart from the rest of the document, and where it goes back.
struct Part
{
    QStringList path;
    qsizetype at = 0;
    qsizetype end = 0;
    QJsonObject parsed;
    bool ok = false;
};

// Finds the large object values at the document's top level, in each panel's entry and in a
// panel's rule node, in one pass and without building anything. It checks only the frame of the objects on
// that way (braces, keys, colons, commas): everything else is left to the parser, which reads
// every byte either as part of the rest of the document or as a part.
class PartScanner
{
public:
    PartScanner(QByteArrayView text, qsizetype minPartSize)
        : text(text)
        , minPartSize(minPartSize)
    {
    }

    // False when the text is not framed so, a key on the way is escaped or written twice, or a
    // value nests deeply (the parser of the whole text decides what such a document means).
    bool scan(QList<Part> *out)
    {
        parts = out;
        // "*": every member of the level (each panel's entry).
        static const char *const way[] = {"panels", "*", "maneuvers", nullptr};
        space();
        if (!object(way, true, QStringList()))
            return false;
        space();
        return pos == text.size();
    }

private:
    // The object at pos, descending into the member named *way; its large object values
    // become parts when collect is set.
    bool object(const char *const *way, bool collect, const QStringList &path)
    {
        if (!take('{'))
            return false;
        QList<QByteArrayView> keys;
        space();
        if (take('}'))
            return true;
        do {
            space();
            QByteArrayView key;
            if (!readKey(&key) || keys.contains(key))
                return false;
            keys.append(key);
            space();
            if (!take(':'))
                return false;
            space();
            const qsizetype valueAt = pos;
            const bool isObject = pos < text.size() && text[pos] == '{';
            if (*way && isObject && (key == QByteArrayView(*way) || QByteArrayView(*way) == "*")) {
                // The member on the way: a panel's entry holds parts, the list of panels does not.
                const bool collectBelow = way[1] == nullptr || QByteArrayView(*way) != "panels";
                if (!object(way + 1, collectBelow, path + QStringList{QString::fromUtf8(key)}))
                    return false;
            } else {
                if (!skipValue())
                    return false;
                if (collect && isObject && pos - valueAt >= minPartSize)
                    parts->append(Part{path + QStringList{QString::fromUtf8(key)}, valueAt, pos, {}, false});
            }
            space();
        } while (take(','));
        return take('}');
    }

    void space()
    {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
    }

    bool take(char c)
    {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    bool readKey(QByteArrayView *out)
    {
        if (!take('"'))
            return false;
        const qsizetype start = pos;
        while (pos < text.size() && text[pos] != '"') {
            if (text[pos] == '\\')
                return false;
            ++pos;
        }
        if (pos == text.size())
            return false;
        *out = text.sliced(start, pos - start);
        ++pos;
        return true;
    }

    // Past a string whose opening quote is at pos.
    bool skipString()
    {
        ++pos;
        while (pos < text.size()) {
            const void *quote = std::memchr(text.data() + pos, '"', size_t(text.size() - pos));
            if (!quote)
                return false;
            const qsizetype at = static_cast<const char *>(quote) - text.data();
            qsizetype backslashes = 0;
            while (at - 1 - backslashes >= pos && text[at - 1 - backslashes] == '\\')
                ++backslashes;
            pos = at + 1;
            if (backslashes % 2 == 0)
                return true;
        }
        return false;
    }

    // Past one value: an object or array to its matching bracket, anything else to the next
    // separator.
    bool skipValue()
    {
        if (pos == text.size())
            return false;
        const char first = text[pos];
        if (first == '"')
            return skipString();
        if (first != '{' && first != '[') {
            while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']' && !isSpace(text[pos]))
                ++pos;
            return true;
        }
        int depth = 0;
        while (pos < text.size()) {
            const char c = text[pos];
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++pos;
            if (c == '{' || c == '[') {
                if (++depth > maxSkippedDepth)
                    return false;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    QByteArrayView text;
    const qsizetype minPartSize;
    qsizetype pos = 0;
    QList<Part> *parts = nullptr;
};

// Puts value at path, below document.
void place(QJsonObject *document, QStringList::const_iterator key, QStringList::const_iterator end,
           const QJsonObject &value)
{
    if (key + 1 == end) {
        document->insert(*key, value);
        return;
    }
    QJsonObject level = document->take(*key).toObject();
    place(&level, key + 1, end, value);
    document->insert(*key, level);
}

// Threads kept for the parts of documents: a new thread would grow its memory from nothing for
// every part it parses.
QThreadPool *partThreads()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setExpiryTimeout(-1);
        pool.setMaxThreadCount(partThreadCount);
        return true;
    }();
    Q_UNUSED(configured);
    return &pool;
}

void parseParts(QByteArrayView text, const QList<Part *> &parts, const DocumentParse::PartParsed &partParsed)
{
    for (Part *part : parts) {
        part->ok = parseWhole(text.sliced(part->at, part->end - part->at), &part->parsed);
        if (part->ok && partParsed)
            partParsed(part->path, part->parsed);
    }
}

} // namespace

bool DocumentParse::isObjectText(const QByteArray &bytes)
{
    // Plain JSON that is an object starts so; scrambled bytes seldom do, and are seldom valid
    // UTF-8 when they do.
    const auto first = std::find_if(bytes.cbegin(), bytes.cend(), [](char c) { return !isSpace(c); });
    return first != bytes.cend() && *first == '{' && bytes.isValidUtf8();
}

QString DocumentParse::objectText(const QByteArray &bytes)
{
    if (!isObjectText(bytes))
        return QString();
    // Text in which a decoder had to replace bytes would read otherwise than the bytes parse.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString();
    return text;
}

bool DocumentParse::parseObject(const QByteArray &bytes, QJsonObject *document, qsizetype minPartSize,
                                int *partsParsed, const PartParsed &partParsed, QString *refusal)
{
    if (partsParsed)
        *partsParsed = 0;
    if (refusal)
        refusal->clear();
    QList<Part> parts;
    if (!PartScanner(bytes, minPartSize).scan(&parts) || parts.isEmpty())
        return parseWholeOrRefuse(bytes, document, refusal);

    // The rest of the document, each part's value left as an empty object.
    std::sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) { return a.at < b.at; });
    QByteArray rest;
    rest.reserve(bytes.size());
    qsizetype copied = 0;
    for (const Part &part : std::as_const(parts)) {
        rest.append(bytes.constData() + copied, part.at - copied).append("{}", 2);
        copied = part.end;
    }
    rest.append(bytes.constData() + copied, bytes.size() - copied);

    // The largest parts first, each to the least loaded of the threads; the rest stays here.
    std::array<QList<Part *>, partThreadCount + 1> loads;
    std::array<qsizetype, partThreadCount + 1> sizes{};
    sizes[0] = rest.size();
    QList<Part *> bySize;
    for (Part &part : parts)
        bySize.append(&part);
    std::sort(bySize.begin(), bySize.end(), [](const Part *a, const Part *b) { return a->end - a->at > b->end - b->at; });
    for (Part *part : std::as_const(bySize)) {
        const auto least = std::min_element(sizes.begin(), sizes.end()) - sizes.begin();
        loads[least].append(part);
        sizes[least] += part->end - part->at;
    }
    QSemaphore done;
    int started = 0;
    const QByteArrayView text(bytes);
    for (int t = 1; t <= partThreadCount; ++t) {
        if (loads[t].isEmpty())
            continue;
        ++started;
        partThreads()->start([text, load = loads[t], &done, &partParsed] {
            parseParts(text, load, partParsed);
            done.release();
        });
    }
    QJsonObject parsed;
    const bool restOk = parseWhole(rest, &parsed);
    parseParts(text, loads[0], partParsed);
    done.acquire(started);

    // The whole text also names the first name given twice, wherever it lies.
    if (!restOk || !std::all_of(parts.cbegin(), parts.cend(), [](const Part &p) { return p.ok; }))
        return parseWholeOrRefuse(bytes, document, refusal);
    for (const Part &part : std::as_const(parts))
        place(&parsed, part.path.cbegin(), part.path.cend(), part.parsed);
    *document = parsed;
    if (partsParsed)
        *partsParsed = int(parts.size());
    return true;
}

QString DocumentParse::repeatedRefusal(const QStringList &way)
{
    // The element or rule the way names first, and how many of its names that takes.
    const auto named = [&way](qsizetype *used) -> QString {
        int panel = 0;
        int loop = 0;
        int n = 0;
        const qsizetype size = way.size();
        if (size >= 2 && way[0] == u"panels" && readDocumentKey(way[1], 0, Defines::MAX_PANELS - 1, &panel)) {
            if (size == 2 || (size >= 4 && way[2] == u"settings")) {
                *used = size == 2 ? 2 : 3;
                return Entity::displayName(Defines::PANEL, panel, 0, panel);
            }
            if (size >= 5 && way[2] == u"devices" && readDocumentKey(way[3], 0, Defines::MAX_LOOPS - 1, &loop)
                && readDocumentKey(way[4], 1, Defines::MAX_DEVICES, &n)) {
                *used = 5;
                return Entity::displayName(Defines::DEVICE, n - 1, loop, panel);
            }
            if (size >= 4 && way[2] == u"zones" && readDocumentKey(way[3], 0, Defines::MAX_ZONES - 1, &n)) {
                *used = 4;
                return Entity::displayName(Defines::ZONE, n, 0, panel);
            }
            // The rule node is kept under the first panel's entry.
            if (panel == 0 && size >= 5 && way[2] == u"maneuvers" && readDocumentKey(way[4], 0, 999999999, &n)) {
                *used = 5;
                // Records of default values but the number the key gives.
                if (way[3] == u"maneuvers") {
                    ManeuverRecord record;
                    record.id = n;
                    return ManeuverManager::ruleName(record);
                }
                if (way[3] == u"causes") {
                    CauseRecord record;
                    record.causeId = n;
                    return ManeuverManager::ruleName(record);
                }
                if (way[3] == u"effects") {
                    EffectRecord record;
                    record.effectId = n;
                    return ManeuverManager::ruleName(record);
                }
            }
            return QString();
        }
        static const struct
        {
            const char *member;
            Defines::EntityType type;
            int count;
        } kinds[] = {{"areas", Defines::AREA, Defines::MAX_AREAS},
                     {"groups", Defines::GROUP, Defines::MAX_GROUPS},
                     {"vmodules", Defines::VIRTUAL_MODULE, Defines::MAX_VMODULES}};
        for (const auto &kind : kinds) {
            if (size >= 2 && way[0] == QLatin1String(kind.member) && readDocumentKey(way[1], 0, kind.count - 1, &n)) {
                *used = 2;
                return Entity::displayName(kind.type, n, 0, 0);
            }
        }
        return QString();
    };
    qsizetype used = 0;
    const QString name = named(&used);
    if (!name.isEmpty() && used == way.size())
        return EntityManager::givenTwice(name);
    if (!name.isEmpty() && used == way.size() - 1)
        return EntityManager::notKept(name, ShownFields::givenTwice(way.last()));
    if (way.size() < 2)
        return QCoreApplication::translate("DocumentParse", "%1 is given twice.").arg(DocumentWay::entry(way.value(0)));
    QString under;
    for (qsizetype i = 0; i + 1 < way.size(); ++i) {
        if (i > 0 && !way[i].startsWith(QLatin1Char('[')))
            under += QLatin1Char('.');
        under += way[i];
    }
    return QCoreApplication::translate("DocumentParse", "%1 is given twice.").arg(DocumentWay::entry(way.last(), under));
}
