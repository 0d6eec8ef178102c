#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

// Parses the text of a project document. A large installation is a few large objects (the
// devices, the rule tables): those are parsed on threads of their own while the rest of the
// document is parsed on the calling one, and the parts are put together. Text framed otherwise
// is parsed whole. Either way the answer and the document are those of
// QJsonDocument::fromJson(bytes) for a JSON object, save that a text giving a member name twice
// in one object is refused: the parser would keep the later value and drop the earlier.
namespace DocumentParse {

// Whether objectText gives a text for the bytes, found without making it.
bool isObjectText(const QByteArray &bytes);

// The bytes as UTF-16 when they could be a JSON object in valid UTF-8, else a null string.
QString objectText(const QByteArray &bytes);

// Objects smaller than this are parsed with the rest: they cost more to hand to a thread than
// they take to parse.
constexpr qsizetype DefaultMinPartSize = 32 * 1024;

// Told of each object parsed apart, with the keys of its way from the document's top, on the
// thread that parsed it, while the rest is still being parsed: the value is the one the
// document holds there, whenever the bytes hold a JSON object.
using PartParsed = std::function<void(const QStringList &path, const QJsonObject &value)>;

// QJsonDocument::fromJson(bytes).object() when bytes hold a JSON object that gives each member
// name once in each of its objects, else false. *partsParsed, when asked: how many objects were
// parsed apart from the rest. *refusal, when asked: why a JSON object that gives a name twice is
// refused, naming the first name given again (repeatedRefusal); empty otherwise.
bool parseObject(const QByteArray &bytes, QJsonObject *document, qsizetype minPartSize = DefaultMinPartSize,
                 int *partsParsed = nullptr, const PartParsed &partParsed = PartParsed(), QString *refusal = nullptr);

// Why a document that gives a member name twice in one object cannot be kept, way being the
// names from the top to the one given again (RepeatedMember::find): the element, rule or field
// in the window's words when the way names one, else the entry and where it lies.
QString repeatedRefusal(const QStringList &way);

} // namespace DocumentParse
