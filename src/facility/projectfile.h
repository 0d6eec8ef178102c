#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

#include "entities/entitymanager.h"
#include "facility/documentparse.h"
#include "facility/entitybuilder.h"
#include "maneuvers/rulerecords.h"

// The project file container: the installation document (store JSON with the rule node at
// "panels.0.maneuvers") as compact UTF-8 JSON, optionally scrambled. Every load and save of
// a project file (worker jobs, synchronous calls, browser data) goes through these functions.
class ProjectFile
{
public:
    // Progress hook called with the step values of the caller's sequence.
    using Step = std::function<void(int)>;

    // What a save writes, taken from the store and the rule tables at one moment: a copy of
    // the store's elements and of the rule tables, to write the document from. Nothing in it
    // refers to the store or the tables, so that the text is written off their thread.
    struct Contents
    {
        std::shared_ptr<const EntityManager::DocumentCopy> store;
        RuleSnapshot rules;
        // Why the file would not open again (EntityManager::documentFault, then
        // ManeuverManager::rulesFault); a save of
        // contents that carry one writes nothing.
        QString refusal;
    };
    // Takes the contents; renumbers the maneuvers first. Runs on the thread that owns the
    // store and the rule tables, and copies without writing any text: cheap enough for the
    // window's thread.
    static Contents takeContents();
    // Whether takeContents is renumbering the maneuvers now: the change that reports is a
    // save's own, which leaves nothing unsaved, unlike any change made once the copy is taken.
    static bool takingContents();
    // The document of the contents as compact UTF-8 JSON, byte for byte as
    // QJsonDocument(buildDocument()).toJson(Compact) writes the same installation: the store's
    // text with the rule node written into its place. Any thread; step(80) once the rule node
    // is written.
    static QByteArray documentText(const Contents &contents, const Step &step = Step());
    // The same document as a tree: the store's document with the rule node put in place.
    // Renumbers the maneuvers first; runs on the thread that owns the store and the tables.
    static QJsonObject buildDocument();
    // The document of contents to file bytes; step(80) as documentText, step(85) after
    // serialising, step(90) after scrambling. Null bytes for contents that carry a refusal and
    // for a document larger than the reader takes (filelimits::document::MaxBytes).
    static QByteArray encode(const Contents &contents, bool compress, const Step &step = Step());
    // Called before each parse decode makes, at most twice (the bytes as they are, then their
    // unscrambled form), with the bytes about to be parsed (DocumentParse::objectText gives
    // their text). A document decode gives is the parse of the bytes of the last call.
    using TextHook = std::function<void(const QByteArray &bytes)>;
    // Told of the large objects a parse reads apart, as DocumentParse tells them, after the
    // TextHook call of that parse: what a document decode gives holds those of its last parse.
    using PartHook = DocumentParse::PartParsed;
    // File bytes to a document: plain JSON or the scrambled form of it, holding a JSON
    // object with the members of an installation document. False for anything else
    // (document left empty). step(30) after unscrambling. *refusal, when given: why such a
    // file is refused, when it names a member the object lacks or a member name given twice in
    // a JSON object (DocumentParse::parseObject); else empty.
    static bool decode(const QByteArray &bytes, QJsonObject *document, const Step &step = Step(),
                       const TextHook &beforeParse = TextHook(), const PartHook &partParsed = PartHook(),
                       QString *refusal = nullptr);

    // Reads a whole project file: ErrorReadingFile when it cannot be opened or read,
    // ErrorProcessingData when it is larger than any project file or holds no document.
    // Anything but a regular file is not read (ErrorReadingFile). step(10) after opening,
    // step(20) after reading, step(30) as decode. *error, when given, gets the reason a file
    // could not be opened or read, or decode's refusal, translated.
    static EntityBuilder::Status readFile(const QString &path, QJsonObject *document, const Step &step = Step(),
                                          const TextHook &beforeParse = TextHook(), QString *error = nullptr,
                                          const PartHook &partParsed = PartHook());
    // Writes the bytes that content gives so that the file at path is either the earlier one
    // or the complete new one, never a part. content runs only once the target is open,
    // after step(10); null bytes from it (an encode refused) write nothing and give
    // tooLargeReason(). *error, when given, gets the reason for a failure.
    static bool writeFile(const QString &path, const std::function<QByteArray()> &content,
                          const Step &step = Step(), QString *error = nullptr);
    // The file a save to path writes: path itself when it contains ".ktc", else path followed
    // by ".ktc", so that no save writes over a file of another kind under the bare name.
    static QString savedPath(const QString &path);
    // Every save of an installation: the contents encoded and written, as writeFile, to
    // savedPath(path). step(50) before encoding, then as encode. Contents that carry a
    // refusal write nothing, not even an opening of the target; *error gets the refusal.
    static bool save(const QString &path, const Contents &contents, bool compress, const Step &step = Step(),
                     QString *error = nullptr);
    // Why a save was refused: its document is larger than any project file; translated.
    static QString tooLargeReason();
};
