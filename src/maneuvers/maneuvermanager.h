#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/json.h"
#include "maneuvers/rulerecords.h"
#include "maneuvers/ruletable.h"

class Cause;
class Command;
class Effect;
class Entity;
class Maneuver;
class QThread;

// The one store of all maneuvers, causes and effects of the open installation, with the
// translated event texts and the document and panel-command forms of the tables.
// Ownership: an object handed to an add operation belongs to the store once added and
// stays with the caller when refused. No lock: GUI thread, or one document job at a time.
class ManeuverManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use, never deleted; follows the application language.
    static ManeuverManager* instance();

    // A rule as the installer is told of it ("Cause 3").
    static QString ruleName(const ManeuverRecord& record);
    static QString ruleName(const CauseRecord& record);
    static QString ruleName(const EffectRecord& record);

    // False when the table is full, the id is outside the table (0..limit-1) or already
    // stored, or the maneuver number is outside the maneuver table.
    bool addCause(Cause* cause);
    bool addEffect(Effect* effect);
    // False when the id is outside 0..MAX_MANEUVERS-1 or already stored.
    bool addManeuver(Maneuver* maneuver);

    bool removeCause(int id);
    bool removeEffect(int id);
    // Also removes the maneuver's causes and effects.
    bool removeManeuver(int id);

    // The argument is a detached copy owned by the caller, matched by its id; refused as
    // editFault refuses it.
    bool updateCause(const Cause* cause);
    bool updateEffect(const Effect* effect);
    bool updateManeuver(const Maneuver* maneuver);

    // Why a rule cannot be kept, naming it (a description longer than an installation keeps,
    // a number of events, a remote panel or a delay outside what the editors take); empty
    // when it can. Every way in (the editors, a file, a workbook, a panel's answers) and every
    // save asks these.
    static QString recordFault(const ManeuverRecord& record);
    static QString recordFault(const CauseRecord& record);
    static QString recordFault(const EffectRecord& record);
    // Why an editor's record cannot replace the stored rule numbered edited: what recordFault
    // refuses, a record numbered otherwise (it would overwrite another rule), a rule not stored,
    // a cause or effect of a maneuver the installation does not hold. Empty when it can.
    QString editFault(const ManeuverRecord& record, int edited) const;
    QString editFault(const CauseRecord& record, int edited) const;
    QString editFault(const EffectRecord& record, int edited) const;
    // Why a cause or an effect an editor makes cannot be stored as it stands: what recordFault
    // refuses, a maneuver the installation does not hold. Empty when it can. editFault asks
    // this too, and every bridge entry that makes rules.
    QString keptFault(const CauseRecord& record) const;
    QString keptFault(const EffectRecord& record) const;
    // The first fault of the tables' records; empty when each can be kept.
    static QString rulesFault(const RuleSnapshot& rules);
    // The rule an installation could not keep of a download's answers (the "get_man",
    // "get_cause" and "get_effect" commands), named; read apart from the tables, which are
    // not touched. Empty when the answers can be kept whole.
    static QString downloadFault(QList<Command*>& commands);

    // A cause or an effect, by its table and number.
    struct RuleRef
    {
        bool isCause = false;
        int id = -1;
        bool operator==(const RuleRef& other) const { return isCause == other.isCause && id == other.id; }
    };
    // The causes, then the effects, in ascending number, whose record, sent to a panel of
    // those given, would name another element than their own.
    QList<RuleRef> rulesOffPanels(const QSet<int>& panels) const;
    // The causes, then the effects, in ascending number, that, sent to a panel of those given,
    // name an element there that the installation does not hold, or name none. A loop is held
    // while it is below panelLoops, the number of loops that panel reports, with or without
    // devices; with panelLoops -1 (not known yet) every loop a record can name is. A remote
    // cause (namesRemoteElement) names nothing to hold.
    QList<RuleRef> rulesNamingAbsent(const QSet<int>& panels, int panelLoops) const;
    // Whether a cause on the element (its panel as its record places it), in the rules of an
    // installation of these panels, is a remote cause from a panel not among them: it names
    // that panel's element, of any kind, an area, a group or a virtual module too, so it is
    // kept and sent whether or not the installation holds an element of that number. One the
    // readers refuse (RuleRecords::elementFault) names none. The upload check, the workbook
    // import and a deletion judge a remote cause by this.
    static bool namesRemoteElement(const EntitySource& element, const QSet<int>& panels);
    // Whether the installation holds the element (its panel named) that a rule names, for a
    // panel that reports panelLoops loops: a loop below that, with or without devices, every
    // loop a record can name with panelLoops -1; any other element while it is stored. The
    // upload check and the workbook import judge by this.
    static bool holdsNamed(const EntitySource& element, int panelLoops);
    // The rule as the maneuver screens show it, for the installer: the maneuver's ID there,
    // the element as its line reads, and the rule's own ID. A rule of a maneuver the
    // installation does not hold, which no screen shows, is named as one, with no maneuver
    // number that could read as a shown maneuver's. Every note and refusal names rules so.
    QString ruleShown(const RuleRef& rule) const;
    // The causes, then the effects, in ascending number, of maneuver numbers the installation
    // does not hold: the readers keep them as read (a file or a panel may hold them), and the
    // maneuver screens, which list maneuvers, show none of them.
    QList<RuleRef> rulesOfManeuversNotHeld() const;
    // Those rules for the installer: how many, and the first RulesNotShownNamed as ruleShown
    // gives them; empty when there is none. An open, a download and an upload tell it.
    QString rulesNotShownNote() const;
    static constexpr int RulesNotShownNamed = 3;
    // The causes (effects) of the maneuvers the installation holds: those the screens show.
    int shownCausesCount() const;
    int shownEffectsCount() const;
    // The panel of maneuver manId; the one every maneuver is made on when there is none.
    int panelOfManeuver(int manId) const;

    Cause* getCause(int id) const;
    Effect* getEffect(int id) const;
    Maneuver* getManeuver(int id) const;
    int getCausesCount() const { return causes.size(); }
    int getEffectsCount() const { return effects.size(); }
    int getManeuversCount() const { return maneuvers.size(); }
    QList<int> getManeuverIds() const { return maneuvers.keys(); }
    QList<Maneuver*> getManeuvers() const { return maneuvers.values(); }
    // Of one maneuver, or of all when manId is negative; ascending ids when sorted.
    QList<Cause*> getCauses(int manId, bool sorted) const;
    QList<Effect*> getEffects(int manId, bool sorted) const;
    // Whether test holds for any cause (effect) of the maneuver, visited in no set order.
    bool anyCauseOf(int manId, const std::function<bool(const Cause&)>& test) const;
    bool anyEffectOf(int manId, const std::function<bool(const Effect&)>& test) const;
    // The length of the longer of the maneuver's cause and effect lists.
    int longestRuleList(int manId) const;
    // Ids stored under a source text (EntitySource::toString(true, false, true, false)),
    // always in ascending order so that whoever walks them gets the same result every run.
    QList<int> getCausesBySource(const QString& sourceText) const;
    QList<int> getEffectsBySource(const QString& sourceText) const;
    int getManeuverOfCause(int causeId) const;
    int getManeuverOfEffect(int effectId) const;

    // With afterLast the id after the largest one, else the lowest free one; -1 when full.
    int getFreeCauseId(bool afterLast) const;
    int getFreeEffectId(bool afterLast) const;
    int getFreeManeuverId(bool afterLast) const;

    // Makes maneuver ids consecutive from 0 in their order; answers how many changed and,
    // when any did, emits maneuversRenumbered and dataChanged so views reload.
    int renumberManeuvers();
    // Removes causes and effects whose entity is gone, then maneuvers left empty.
    int autoClean();
    // Removes the causes and effects that rulesNamingAbsent finds for the panels held, before
    // the panel has told its number of loops (autoClean's first step); their ids. What the
    // upload sends stays: a remote cause from a panel the installation does not hold
    // (namesRemoteElement), a rule on a loop without devices.
    struct Orphans
    {
        QList<int> causes;
        QList<int> effects;
    };
    Orphans removeOrphanRules();
    // The causes and effects that name one of elements, or any element on one of panels (one
    // the panel does not hold among them), and the remote causes from one of panels: what goes
    // when those elements are deleted, for a rule left naming them would name another element
    // once the file is read again, or a panel that is gone. A remote cause from a panel the
    // installation does not hold (namesRemoteElement) names none of them. One scan for the
    // whole list.
    Orphans rulesNaming(const QSet<const Entity*>& elements, const QSet<int>& panels) const;
    // The elements the causes and effects name, each with its panel named (RulePlacement::named),
    // whether or not the installation holds them: a number a rule names is in use, so that a
    // new element given it would take over the rule. A remote cause from a panel the
    // installation does not hold (namesRemoteElement) names none of this installation's.
    QList<EntitySource> elementsNamed() const;
    // Removes the rules and signals dataChanged once.
    void removeRules(const Orphans& rules);
    // The causes and effects naming the device at source text from name it at to instead: a
    // device the store re-keyed (EntityManager::entityMoved) takes its rules along, as it takes
    // its group memberships. Answers how many changed; dataChanged once when any did.
    int followMove(const QString& from, const QString& to);
    // Places every rule on rulesPanel as the readers do (RulePlacement::placed): once the panel
    // the rules belonged to is gone, they belong to the lowest one left, whose own causes are
    // then local ones. Answers how many rules changed.
    int placeRules(int rulesPanel);
    void resetSimulation();
    // Emits aboutToClear first, then deletes every rule and emits dataChanged once.
    void clear();

    // Event texts in the current language.
    QString causeEvtToString(int type, int subType, bool withType = true) const;
    QString effectEvtToString(int type, int subType, bool getSubType = false) const;
    // kind 0: cause texts, kind 1: effect texts. -1 when nothing matches.
    int evtFromString(int kind, const QString& text, int type) const;
    QStringList getEvtStrings(int kind, int type, bool quoted) const;

    // The maneuver node of the facility document: {"maneuvers", "causes", "effects"}.
    // Callers run renumberManeuvers first, before every save, upload and export.
    Json toJson() const;
    // Plain copies of the tables, for building the node where the tables cannot be reached.
    RuleSnapshot snapshot() const;
    // Replaces the tables with the node at "panels.0.maneuvers" of a facility document.
    // False when the node is missing or has no "effects"; bad entries are skipped and logged.
    // Text that is no JSON answers false and leaves the tables untouched. A read that replaces
    // the tables emits aboutToClear first and dataChanged once, with every rule stored.
    bool fromJson(const QString& text);
    // The same for a document already parsed (the project file parses its bytes once).
    bool fromJson(const QJsonObject& document);
    // Reads the node of a document into records without touching the tables (any thread);
    // the members ahead holds are taken from it, read there from the same node's values.
    static RuleNodeRead readRuleNode(const QJsonObject& document, const RuleMembersRead* ahead = nullptr);
    // Reads value, the member of that name of a rule node, into *read as readRuleNode reads it
    // there; false for a name that is no member of the node (any thread).
    static bool readRuleMember(QStringView member, const QJsonValue& value, RuleMembersRead* read);
    // fromJson(document) in two halves: the tables replaced by what readRuleNode(document)
    // gave; documentSize only names the document in the log.
    bool storeRuleNode(const RuleNodeRead& read, qsizetype documentSize);
    // Whether fromJson(document) reads the rule tables in full; asked before anything is cleared.
    static bool holdsRules(const QJsonObject& document);

    // Rule tables read into a store of their own, away from the store, to take the store's
    // place in one step: no one sees the tables half filled, and a read that is dropped leaves
    // them as they were. Once taken, it holds the rules it replaced; it deletes what it holds,
    // so it is deleted on the thread its rules belong to.
    class Staged
    {
    public:
        Staged();
        ~Staged();
        Staged(const Staged&) = delete;
        Staged& operator=(const Staged&) = delete;
        // Hands over every object it holds, its own store last, to be deleted on their thread;
        // it holds nothing afterwards.
        QList<QObject*> release();
        // The first rule the read could not keep, named; a read that left one out is not to be
        // taken.
        QString refusal() const { return store ? store->readRefusal : QString(); }

    private:
        friend class ManeuverManager;
        ManeuverManager* store;
        // The read's log lines, told when it is taken.
        QStringList log;
        bool result = false;
    };
    // Reads the records as storeRuleNode(read, documentSize) stores them, into a Staged whose
    // rules then belong to owner. Any thread; the tables are not touched.
    static std::unique_ptr<Staged> stage(const RuleNodeRead& read, qsizetype documentSize, QThread* owner);
    // Puts staged's rules in place of the store's, after aboutToClear; announceTaken then tells
    // the read's log and dataChanged once, and answers as the read that staged them: a caller
    // that replaces more than this store puts everything in place before anyone hears of it.
    // On the store's thread.
    void takeStaged(Staged& staged);
    bool announceTaken(Staged& staged);
    // Appends "append_man", "append_cause" and "append_effect" commands (caller owns them),
    // each group silent but for its last command.
    bool maneuversToCommands(QList<Command*>& commands) const;
    // Reads the answers of completed "get_man", "get_cause" and "get_effect" commands into
    // the tables (callers clear them first). Entries with numbers outside the tables, or
    // numbers already stored, are skipped with a logged reason, and the answer is false.
    bool maneuversFromCommands(QList<Command*>& commands);
    bool maneuverFromCommand(Command* command);

    static Json causesToJson(const QList<Cause*>& causes, bool extra);
    static Json effectsToJson(const QList<Effect*>& effects, bool extra);

    // One installer action that writes several rules: while a batch is open the writes hold
    // their notice, and the outermost batch tells dataChanged once at its end when any of
    // them changed the tables. A part undone with rollBack tells nothing. On the store's thread.
    class ChangeBatch
    {
    public:
        explicit ChangeBatch(ManeuverManager* store);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;
        // The writes made since this batch opened were undone: they tell nothing.
        void rollBack();

    private:
        ManeuverManager* store;
        bool pendingAtOpen;
    };

signals:
    void log(QString str);
    void dataChanged();
    // Maneuver ids changed: a view that shows or edits rules by id must reload.
    void maneuversRenumbered(int count);
    // Emitted before the rules are deleted, while every pointer is still valid. Connect
    // with Qt::DirectConnection to drop references (a running simulation, the incident list).
    void aboutToClear();

public slots:
    void populateTexts();

private:
    explicit ManeuverManager(QObject* parent = nullptr);

    // Names the entry being read, for the log line of a refusal only (thousands are read).
    using Origin = std::function<QString()>;
    // Stores a rule read from a document or a panel answer; owns and deletes it when refused.
    bool storeRead(Maneuver* maneuver, const char* signature, const Origin& origin);
    bool storeRead(Cause* cause, const char* signature, const Origin& origin);
    bool storeRead(Effect* effect, const char* signature, const Origin& origin);
    template <typename T, typename Add>
    bool storeRule(T* object, int id, Add add, const char* signature, const Origin& origin);
    // Stores the rule a panel answered, numbered number, unless a value cannot be kept as sent.
    template <typename Record, typename Rule>
    bool storeAnswer(const QJsonObject& object, int number, int Record::*id, int panel, const char* signature,
                     const Origin& origin);
    // Renumbering in two halves around the maneuvers' moves: the rules of maneuvers that are
    // not stored, at numbers renumbering hands out, wait apart (their numbers are answered),
    // then go to free numbers past the maneuvers, within the table. True when any moved.
    QList<int> parkOrphans();
    bool placeOrphans(const QList<int>& parked);
    // editFault of a cause or an effect: number its own member, stored whether a rule of that
    // number is.
    template <typename Record>
    QString ruleEditFault(const Record& record, int Record::*number, int edited, bool stored) const;
    template <typename Record>
    QString ruleKeptFault(const Record& record) const;
    bool ruleExists(const Cause*, int id) const;
    bool ruleExists(const Effect*, int id) const;
    // Why a read rule is not stored, in the installer's words for its kind.
    static QString numberTaken(const Cause*, int id);
    static QString numberTaken(const Effect*, int id);
    static QString tableFull(const Cause*);
    static QString tableFull(const Effect*);
    // Logs why an entry read from outside is not stored; refusal, the installer's words for
    // it, refuses the read (the entry named with the reason when empty).
    void skipRead(const char* signature, const QString& what, const QString& reason,
                  const QString& refusal = QString());
    // Stores object read from outside unless its record cannot be kept.
    template <typename T>
    bool keepsRead(T* object, const char* signature, const Origin& origin);
    void logLine(const QString& line);
    // documentRead false: the text was no JSON document.
    static QJsonValue ruleNode(const QJsonObject& document);
    bool readManeuverNode(bool documentRead, const RuleNodeRead& read, qsizetype size);
    // Every rule of the tables, at once to owner; the store itself too.
    void handTo(QThread* owner);
    // Deletes every rule after telling aboutToClear; signals no change by itself.
    void deleteRules();
    // Signals a change, unless a read is under way (it signals once, at its end) or a batch is
    // open (its end signals). Every write of the tables tells through this.
    void changed();
    template <typename Record, typename Make>
    void storeMember(const RuleMemberRead<Record>& member, const QString& name, const char* signature, Make make);

    QMap<int, Maneuver*> maneuvers;
    RuleTable<Cause> causes;
    RuleTable<Effect> effects;
    QMap<int, QMap<int, QString>> causeTexts;
    QMap<int, QMap<int, QString>> effectTexts;
    bool readingNode = false;
    int openBatches = 0;
    bool batchChanged = false;
    // Where a staged read keeps its log lines until it is taken; null: they are told at once.
    QStringList* heldLog = nullptr;
    // The first entry a read left out, named as the installer is told it.
    QString readRefusal;
};
