/*
 * Turns the store and the rule tables into project-file bytes and back. A save copies both with
 * takeContents on their owning thread, then documentText splices the rule snapshot's JSON into the
 * store's text, encode caps the size and optionally scrambles it, and writeFile hands the bytes to
 * filesave::replace. A load reads the file under a size cap, tries a plain parse, falls back to
 * decrypting, and keeps the object only when it has every installation member. Progress steps run
 * from 10 to 90 in a fixed order, so one bar can follow either direction.
 */
#include "facility/projectfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QScopedValueRollback>

#include "core/fileread.h"
#include "core/filelimits.h"
#include "core/filesave.h"
#include "core/jsonnode.h"
#include "core/jsonwriter.h"
#include "core/tools.h"
#include "facility/documentparse.h"
#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"

namespace {

// Step is optional, and calling an empty std::function throws bad_function_call, so every progress
// report goes through this check.
void report(const ProjectFile::Step &step, int value)
{
    if (step)
        step(value);
}

// The members every saved installation has: any other JSON object would empty the
// installation it replaced. *reason, when given, says which is missing, translated.
bool isInstallation(const QJsonObject &document, QString *reason)
{
    // Each of the five members must be a JSON object; the first one that is not ends the check, so
    // *reason names only that one.
    for (const char *key : {"settings", "panels", "areas", "groups", "vmodules"}) {
        if (!JsonNode::holds(document.value(QLatin1String(key)), JsonNode::Shape::Object)) {
            qWarning() << "ProjectFile: no project document, its member" << key << "is missing or no object";
            if (reason)
                *reason = QCoreApplication::translate("ProjectFile", "The file holds no \"%1\" section of an installation.")
                              .arg(QLatin1String(key));
            return false;
        }
    }
    // value on a missing key gives Undefined and toObject on a non-object gives an empty object,
    // so a gap anywhere along panels."0".maneuvers ends as Undefined and is refused below.
    const QJsonValue rules = document.value(QLatin1String("panels")).toObject().value(QLatin1String("0")).toObject().value(
        QLatin1String("maneuvers"));
    // The rule node may also be stored as the text of its JSON.
    if (!rules.isObject() && !rules.isString()) {
        qWarning() << "ProjectFile: no project document, it has no rule node";
        if (reason)
            *reason = QCoreApplication::translate("ProjectFile", "The file holds no rule list.");
        return false;
    }
    return true;
}

// Keeps a parsed document only when it is an installation.
bool keepInstallation(QJsonObject *document, QString *reason)
{
    // Clearing on failure means a caller never keeps a parsed object that lacks an installation's
    // members.
    if (isInstallation(*document, reason))
        return true;
    *document = QJsonObject();
    return false;
}

// Set while takeContents renumbers, on the thread that owns the store and the rule tables.
bool renumberingForSave = false;

} // namespace

bool ProjectFile::takingContents()
{
    return renumberingForSave;
}

ProjectFile::Contents ProjectFile::takeContents()
{
    Contents contents;
    ManeuverManager *rules = ManeuverManager::instance();
    {
        // The rollback sets the flag only for the renumbering and puts false back when the block
        // ends, even on an exception, so takingContents is true only for changes the renumbering
        // causes.
        const QScopedValueRollback<bool> own(renumberingForSave, true);
        rules->renumberManeuvers();
    }
    // Copies are taken after renumbering, so the snapshot holds the new numbers; the rule fault is
    // looked up only when the store has none, so refusal names one fault.
    contents.store = EntityManager::instance()->documentCopy();
    contents.rules = rules->snapshot();
    contents.refusal = EntityManager::instance()->documentFault();
    if (contents.refusal.isEmpty())
        contents.refusal = ManeuverManager::rulesFault(contents.rules);
    return contents;
}

QByteArray ProjectFile::documentText(const Contents &contents, const Step &step)
{
    // About 90 characters per rule record.
    JsonWriter rules(1024 + 96 * (contents.rules.maneuvers.size() + contents.rules.causes.size()
                                  + contents.rules.effects.size()));
    // The writer was sized above as 1024 plus 96 per record: 100 maneuvers, 50 causes and 50
    // effects give 1024 + 96 * 200 = 20224.
    contents.rules.writeJson(rules);
    report(step, 80);
    qsizetype ruleNodeAt = 0;
    // ruleNodeAt is a UTF-16 offset into text, so the split happens on the QString view before
    // each side goes to UTF-8; splitting the UTF-8 bytes at that offset would land early after any
    // "é", which is one unit but two bytes.
    const QString text = contents.store->toJsonText(QLatin1String("maneuvers"), &ruleNodeAt);
    const QStringView store(text);
    QByteArray bytes = store.left(ruleNodeAt).toUtf8();
    bytes.append(rules.text().toUtf8());
    bytes.append(store.mid(ruleNodeAt).toUtf8());
    return bytes;
}

QJsonObject ProjectFile::buildDocument()
{
    ManeuverManager *rules = ManeuverManager::instance();
    // Renumbering here too means this tree and takeContents write the same numbers for the same
    // installation.
    rules->renumberManeuvers();
    QJsonObject root = EntityManager::instance()->toJson().object();
    // Placed by hand rather than through a path write: the document is large and a path
    // write copies every level on its way down.
    QJsonObject panels = root.take(QStringLiteral("panels")).toObject();
    QJsonObject panel0 = panels.take(QStringLiteral("0")).toObject();
    panel0.insert(QStringLiteral("maneuvers"), rules->toJson().object());
    panels.insert(QStringLiteral("0"), panel0);
    root.insert(QStringLiteral("panels"), panels);
    return root;
}

namespace {

// Plain document bytes to file bytes; step(85) first, step(90) after scrambling. Null for a
// document larger than the reader takes: it is refused here, before anything is written.
QByteArray scrambleIfAsked(QByteArray bytes, bool compress, const ProjectFile::Step &step)
{
    report(step, 85);
    // A document over the reader's cap would be refused on load, so it is refused here; null bytes
    // tell writeFile to write nothing and report tooLargeReason.
    if (bytes.size() > filelimits::document::MaxBytes) {
        qWarning() << "ProjectFile: the document of" << bytes.size() << "bytes is larger than any project file";
        return QByteArray();
    }
    if (compress) {
        bytes = Tools::encrypt(bytes);
        report(step, 90);
        // Scrambling changes the size, so the result is checked again against the same file cap
        // readFile uses.
        if (bytes.size() > filelimits::MaxProjectFileBytes)
            return QByteArray();
    }
    return bytes;
}

} // namespace

QByteArray ProjectFile::encode(const Contents &contents, bool compress, const Step &step)
{
    // Null rather than merely empty bytes mark a refusal, since writeFile tests isNull.
    if (!contents.refusal.isEmpty())
        return QByteArray();
    return scrambleIfAsked(documentText(contents, step), compress, step);
}

bool ProjectFile::decode(const QByteArray &bytes, QJsonObject *document, const Step &step, const TextHook &beforeParse,
                         const PartHook &partParsed, QString *refusal)
{
    *document = QJsonObject();
    QString repeated;
    // repeated collects the refusal DocumentParse names, such as a member given twice; beforeParse
    // sees exactly the bytes each parse uses.
    const auto parse = [&beforeParse, &partParsed, &repeated, document](const QByteArray &text) {
        if (beforeParse)
            beforeParse(text);
        return DocumentParse::parseObject(text, document, DocumentParse::DefaultMinPartSize, nullptr, partParsed,
                                          &repeated);
    };
    const auto refuse = [&repeated, refusal] {
        qWarning().noquote() << "ProjectFile: refused:" << repeated;
        if (refusal)
            *refusal = repeated;
        return false;
    };
    if (refusal)
        refusal->clear();
    // Plain files are parsed once here; scrambled bytes fail at their first byte.
    if (parse(bytes)) {
        // A successful plain parse skips decryption, but step(30) is still reported so progress
        // follows the same sequence either way.
        report(step, 30);
        return keepInstallation(document, refusal);
    }
    // A named refusal means the bytes were JSON with a fault DocumentParse can name, so decrypting
    // them would gain nothing.
    if (!repeated.isEmpty()) {
        report(step, 30);
        return refuse();
    }
    bool ok = false;
    // Decryption is capped at the document limit, so a scrambled file cannot unpack into more than
    // encode would have allowed.
    const QByteArray plain = Tools::decrypt(bytes, &ok, filelimits::document::MaxBytes);
    report(step, 30);
    // decrypt hands back plain JSON and very short data unchanged: neither is a scrambled
    // document, and the plain parse above has already refused them.
    if (!ok || plain.isEmpty() || plain == bytes)
        return false;
    // The second parse replaces both document and repeated, so what decode returns is this last
    // parse, as the TextHook contract says.
    if (parse(plain))
        return keepInstallation(document, refusal);
    return repeated.isEmpty() ? false : refuse();
}

EntityBuilder::Status ProjectFile::readFile(const QString &path, QJsonObject *document, const Step &step,
                                           const TextHook &beforeParse, QString *error, const PartHook &partParsed)
{
    *document = QJsonObject();
    QByteArray bytes;
    QString reason;
    // *error gets the read's reason first; decode's refusal replaces it below only when it is
    // non-empty.
    const fileread::Result read = fileread::read(path, filelimits::MaxProjectFileBytes, &bytes, &reason);
    if (error)
        *error = reason;
    // Open failures and non-regular targets return before any step, so the caller sees no progress
    // at all.
    if (read == fileread::Result::NotOpened || read == fileread::Result::NotRegular) {
        qWarning() << Q_FUNC_INFO << "error opening file" << path << reason;
        return EntityBuilder::ErrorReadingFile;
    }
    report(step, 10);
    if (read == fileread::Result::NotRead) {
        qWarning() << Q_FUNC_INFO << "error reading file" << path << reason;
        return EntityBuilder::ErrorReadingFile;
    }
    report(step, 20);
    // Too large counts as a data error, not a read error; step(30) still brings progress to where
    // decode would have left it.
    if (read == fileread::Result::TooLarge) {
        qWarning() << Q_FUNC_INFO << "file too large for a project file:" << path;
        report(step, 30);
        return EntityBuilder::ErrorProcessingData;
    }
    QString refusal;
    if (decode(bytes, document, step, beforeParse, partParsed, &refusal))
        return EntityBuilder::Ok;
    if (error && !refusal.isEmpty())
        *error = refusal;
    return EntityBuilder::ErrorProcessingData;
}

bool ProjectFile::writeFile(const QString &path, const std::function<QByteArray()> &content, const Step &step,
                            QString *error)
{
    QString reason;
    bool refused = false;
    // The lambda runs only when filesave::replace calls it; refused remembers whether it gave null
    // bytes so the reason can be replaced after replace returns.
    const bool written = filesave::replace(path, [&] {
        report(step, 10);
        QByteArray bytes = content();
        refused = bytes.isNull();
        return bytes;
    }, &reason);
    // Null bytes mean encode refused, so tooLargeReason replaces whatever reason replace gave.
    if (refused)
        reason = tooLargeReason();
    if (!written)
        qWarning() << Q_FUNC_INFO << "error writing file" << path << reason;
    if (error)
        *error = reason;
    return written;
}

QString ProjectFile::savedPath(const QString &path)
{
    return filesave::withExtension(path, QStringLiteral(".ktc"));
}

bool ProjectFile::save(const QString &path, const Contents &contents, bool compress, const Step &step, QString *error)
{
    // Returning before writeFile means a refused save never opens the target and reports no step.
    if (!contents.refusal.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << "refused:" << contents.refusal;
        if (error)
            *error = contents.refusal;
        return false;
    }
    // Encoding runs inside writeFile's callback, after step(10) and step(50), so it starts only
    // once the target is open.
    return writeFile(savedPath(path), [&] {
        report(step, 50);
        return encode(contents, compress, step);
    }, step, error);
}

QString ProjectFile::tooLargeReason()
{
    return QCoreApplication::translate("ProjectFile", "The installation is larger than any project file can hold (%1 at most).")
        .arg(QLocale().formattedDataSize(filelimits::document::MaxBytes));
}
