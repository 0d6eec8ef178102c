/*
 * Scans JSON text byte by byte without building any value, keeping a stack of Frame entries, one
 * per open object or array. All member names sit in one shared list, and each object's names start
 * at its frame's namesFrom. A quoted string is skipped whole, so brackets inside strings never
 * count; it is taken as a name only when the innermost frame is an object expecting one, which is
 * after its '{' or a ','. Each name is checked against the earlier names of its object, and
 * closing a container drops its names and its frame. The first repeat ends the scan, with the path
 * built from the open frames.
 */
#include "core/repeatedmember.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace RepeatedMember {
namespace {

// Objects with more names than this are checked through a hash set: the tables of elements
// and rules hold thousands.
constexpr std::size_t linearNames = 16;

// One open container. expectName is set by '{' or ',' and cleared once the following name is read,
// so a string value after ':' is never taken for a name; index counts commas to give an array
// element's place.
struct Frame
{
    bool object = false;
    bool expectName = false;
    // Where the frame's names begin in the shared list.
    std::size_t namesFrom = 0;
    // The name of the member being read (object), or the element's place (array).
    std::string_view current;
    qsizetype index = 0;
    std::unique_ptr<std::unordered_set<std::string_view>> large;
};

// The name as the parser reads it: escapes decoded, kept in store.
std::string_view decoded(const char *quoted, std::size_t size, std::deque<std::string> *store)
{
    // Wrapping the quoted name, quotes included, in brackets makes a one-element array for the
    // parser to decode; the deque keeps each stored string at a fixed address as more are added,
    // so the returned view stays valid for the whole scan.
    const QByteArray array = "[" + QByteArray(quoted, qsizetype(size)) + "]";
    store->push_back(QJsonDocument::fromJson(array).array().at(0).toString().toStdString());
    return store->back();
}

QString shown(const Frame &parent)
{
    // A member is shown by its name, an array element by its place, as [2].
    if (parent.object)
        return QString::fromUtf8(parent.current.data(), qsizetype(parent.current.size()));
    return QStringLiteral("[%1]").arg(parent.index);
}

} // namespace
} // namespace RepeatedMember

QStringList RepeatedMember::find(QByteArrayView text)
{
    std::vector<Frame> frames;
    std::vector<std::string_view> names;
    std::deque<std::string> decodedNames;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            const char *const start = p + 1;
            const char *q = start;
            for (;;) {
                // A quote preceded by an odd number of backslashes is escaped and the search goes
                // on after it; for "a\\" the two backslashes make an even count, so that quote
                // closes the string.
                q = static_cast<const char *>(std::memchr(q, '"', std::size_t(end - q)));
                if (!q)
                    return {};
                const char *b = q;
                while (b > start && b[-1] == '\\')
                    --b;
                if ((q - b) % 2 == 0)
                    break;
                ++q;
            }
            p = q + 1;
            if (frames.empty() || !frames.back().object || !frames.back().expectName)
                continue;
            Frame &frame = frames.back();
            frame.expectName = false;
            const std::size_t size = std::size_t(q - start);
            // Only names holding a backslash are decoded; the rest are compared as their raw
            // bytes, viewed in place in text.
            const std::string_view name = std::memchr(start, '\\', size)
                ? decoded(start - 1, size + 2, &decodedNames)
                : std::string_view(start, size);
            bool repeated = false;
            const std::size_t count = names.size() - frame.namesFrom;
            // Below linearNames earlier names a linear search is used; at the sixteenth the set is
            // filled once from this object's names, and from then on each insert both checks and
            // records the new name.
            if (count < linearNames) {
                for (std::size_t i = frame.namesFrom; i < names.size() && !repeated; ++i)
                    repeated = names[i] == name;
            } else {
                if (!frame.large) {
                    frame.large = std::make_unique<std::unordered_set<std::string_view>>(
                        names.cbegin() + std::ptrdiff_t(frame.namesFrom), names.cend());
                }
                repeated = !frame.large->insert(name).second;
            }
            frame.current = name;
            if (repeated) {
                QStringList way;
                // Each enclosing frame gives the member or element holding the next one:
                // {"a":[{"x":1,"x":2}]} yields a, [0], x.
                for (std::size_t i = 1; i < frames.size(); ++i)
                    way.append(shown(frames[i - 1]));
                way.append(shown(frame));
                return way;
            }
            names.push_back(name);
            continue;
        }
        switch (c) {
        case '{':
        case '[':
            // An object starts out expecting a name; namesFrom marks where this container's names
            // will begin in the shared list.
            frames.push_back(Frame{c == '{', c == '{', names.size(), {}, 0, nullptr});
            break;
        case '}':
        case ']':
            if (!frames.empty()) {
                // Forgets the closed object's names so that sibling objects may reuse them; a
                // closer with no open frame is ignored.
                names.resize(frames.back().namesFrom);
                frames.pop_back();
            }
            break;
        case ',':
            if (!frames.empty()) {
                if (frames.back().object)
                    frames.back().expectName = true;
                else
                    ++frames.back().index;
            }
            break;
        default:
            break;
        }
        ++p;
    }
    return {};
}
