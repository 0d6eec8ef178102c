#ifndef ENTITIES_ENTITYMANAGER_H
#define ENTITIES_ENTITYMANAGER_H

#include <memory>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QSet>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include "core/defines.h"
#include "core/entitysource.h"
#include "core/json.h"
#include "entities/entity.h"
#include "entities/group.h"
#include "entities/keyindex.h"

class Area;
class Command;
class Device;
class Facility;
class Loop;
class Panel;
class QThread;
class VModule;
class Zone;

// The one in-memory store of the installation. It owns every element, keys each kind in its
// own map and keeps the loop/zone/area/group indexes in step with every change an element signals.
// Not locked: one thread at a time works on it (the GUI thread, or one document worker).
class EntityManager : public QObject
{
    Q_OBJECT

public:
    static EntityManager *instance();

    // Lookups; none changes the store.
    Entity *getEntity(const EntitySource &src) const;
    Entity *getEntity(const QString &source) const;
    Area *getArea(int id) const;
    Group *getGroup(int id) const;
    Loop *getLoop(int panel, int id) const;
    Panel *getPanel(int id) const;
    Zone *getZone(int panel, int id) const;
    Facility *getFacility() const;

    QList<Entity *> getDevices() const;
    QList<Entity *> getZones() const;
    QList<Entity *> getAreas() const;
    QList<Entity *> getPanels() const;
    QList<Entity *> getLoops() const;
    QList<Entity *> getGroups() const;
    QList<Entity *> getVModules() const;

    // Bare numbers: the devices of that loop or zone number on every panel.
    QList<Entity *> getDevicesOfLoop(int loop, bool sorted = true) const;
    QList<Entity *> getDevicesOfZone(int zone, bool sorted = true) const;
    QList<Entity *> getZonesOfArea(int area, bool sorted = true) const;
    QList<Entity *> getZonesOfPanel(int panel) const;
    QList<Entity *> getLoopsOfPanel(int panel) const;
    QList<int> getLoopNumbers() const;
    // A loop number is its panel's own: these count and list one panel's loops only.
    // The panels stored or holding devices, ascending.
    QList<int> getPanelNumbers() const;
    // The loops of the panel that hold devices, ascending.
    QList<int> getLoopNumbers(int panel) const;
    // The devices of one loop of one panel, by address.
    QList<Entity *> getDevicesOfPanelLoop(int panel, int loop) const;
    int getDeviceCount(int panel, int loop) const;
    // The devices of one zone of one panel, by key.
    QList<Entity *> getDevicesOfPanelZone(int panel, int zone) const;
    QList<int> getGroupsOfEntity(const QString &source, bool sorted = true) const;
    QList<Entity *> getGroupsContaining(const QString &source) const;
    QList<Entity *> getChildren(Entity *e) const;
    QList<Entity *> getParents(Entity *e) const;
    int getCounter(Defines::EntityType type) const;
    // Counts the changes a view of the installation's shape follows: elements added, removed,
    // moved to another container or re-read; not descriptions, flags or classes, which views
    // read from the elements as they show them. A tree built at one revision shows the store
    // for as long as the revision stays the same.
    quint64 revision() const { return shapeRevision; }
    int getFreeId(Defines::EntityType type, int min = 0, int panel = 0, int loop = 0) const;
    bool isIdFree(Defines::EntityType type, int id, int panel = 0, int loop = 0) const;

    // Changes.
    // One installer's action told as one change: while a batch is open the store holds back
    // dataChanged, and the outermost batch tells it once as it closes, if anything changed.
    // Each writer below opens one; a caller whose one action makes several writes (a
    // selection removed, a workbook imported) opens one around them all. On the store's thread.
    class ChangeBatch
    {
    public:
        explicit ChangeBatch(EntityManager *store);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch &) = delete;
        ChangeBatch &operator=(const ChangeBatch &) = delete;

    private:
        EntityManager *const store;
    };
    static Entity *createEntity(Defines::EntityType type);
    bool addEntity(Entity *e, bool merge);
    // The editors' way in: an element from its JSON, merged into the stored one of the same
    // key. *refusal, when given, gets why the store refused it (empty when it did not).
    bool addEntity(const QJsonObject &object, QString *refusal = nullptr);
    // Several editors' records as one change (a form writing a zone, its area and the devices
    // it takes): each is checked as addEntity checks it, against the store as it is, before
    // any is written, so that one refused record leaves the store as it was. *refusal names
    // the first refused record.
    bool addEntities(const QJsonArray &records, QString *refusal = nullptr);
    // Whether the record would leave the stored element as it is: an editor's OK that changed
    // nothing writes nothing, and the installation is left unchanged.
    static bool changesNothing(const Entity &stored, const Json &record);
    // A stored element rewritten from a record of its own kind (the developer's raw row): the
    // record must pass the checks addEntity makes, tried on a copy first, so that a refused one
    // changes nothing. *refusal as for addEntity.
    bool updateEntity(Entity *stored, const Json &record, QString *refusal = nullptr);
    // The same with `along` (records of other elements, as addEntities takes them: the zone
    // and area a device's form writes with it) in the same change: all of it, or nothing.
    bool updateEntity(Entity *stored, const Json &record, const QJsonArray &along, QString *refusal = nullptr);
    bool removeEntity(Entity *e, bool withChildren, bool withEmptyParent);
    // Whether removeEntity takes out an element of the kind (the facility stays).
    static bool removable(Defines::EntityType type);
    // The elements removing the selection takes out: each with everything it holds, and each
    // loop left without a device. A loop is kept only through its devices (no file, workbook or
    // panel carries an empty one), so it goes with its last device.
    QSet<const Entity *> removedWith(const QList<Entity *> &selection) const;
    // Copies loop `source` with its devices (in new zones of a free area) onto `count` loops of
    // its panel from `destination` on: all of them, or none, when the destination is no loop of
    // that panel, a loop is past the panel's last, holds devices, or the copy needs what the
    // store has no room for (*refusal names it). The zones and areas among namedElsewhere (what
    // the installation's rules name, which the store does not know) are in use as the stored
    // ones are: a copy given one of them would take over the rules on it.
    bool duplicateEntity(const QString &source, const QString &destination, int count,
                         const QList<EntitySource> &namedElsewhere, QString *refusal = nullptr);
    bool setEntityData(const QString &source, Entity::ChangeType type, const QVariant &value);
    // Adds the element the text names to the group; it must be stored and of a kind a group holds.
    Group::GroupErrorCodes addEntityInGroup(int groupId, const QString &source);
    Group::GroupErrorCodes removeEntityInGroup(int groupId, const QString &source);
    void deactivateAll();
    // Emits aboutToClear first, then deletes every element.
    void clear();

    // Installation document.
    Json toJson() const;
    // The same document as compact text, as toJson().toString() gives it, written directly.
    QString toJsonText() const;
    // The same with one more member of panel "0", named panelMember, whose value is left out
    // for the caller: *valueAt is where its text goes. Panel "0" is then written even when
    // the store has no panel 0, as it holds that member.
    QString toJsonText(QLatin1String panelMember, qsizetype *valueAt) const;
    // The elements as they are now, copied, so that the document can be written on another
    // thread while the store goes on changing: a save writes the installation as it was when
    // it was asked for. The copies belong to no store and follow no change.
    class DocumentCopy
    {
    public:
        DocumentCopy();
        ~DocumentCopy();
        DocumentCopy(const DocumentCopy &) = delete;
        DocumentCopy &operator=(const DocumentCopy &) = delete;
        // toJsonText(panelMember, valueAt) of the store as it was copied. Any thread.
        QString toJsonText(QLatin1String panelMember, qsizetype *valueAt) const;

    private:
        friend class EntityManager;
        EntityManager *const elements;
    };
    // Copies every element the document holds; on the store's thread.
    std::shared_ptr<const DocumentCopy> documentCopy() const;
    bool entitiesFromJson(const QString &text);
    // The same for a document already parsed (the project file parses its bytes once).
    bool entitiesFromJson(const QJsonObject &root);
    // Whether entitiesFromJson(text) reads text straight, without parsing it into a document
    // first: the plain form toJsonText writes, whose devices and zones are all sound. Any
    // other text is read through the parsed document, to the same result.
    static bool isPlainDocument(QStringView text);
    // Whether entitiesFromJson(root) reads the installation in full; asked before anything is cleared.
    static bool holdsInstallation(const QJsonObject &root);
    // Why the document's nodes cannot be read as what they hold (a panel key that is no panel
    // number; the facility's settings, a kind's elements, a panel's entry, settings, devices or
    // zones that is no object, null included), naming the first; empty when they can. Read
    // alone, such a node would be dropped, or made up of defaults.
    static QString nodesFault(const QJsonObject &root);
    // Why an element or a rule named as the installer knows it cannot be kept: given twice,
    // or for reason (a clause).
    static QString givenTwice(const QString &name);
    static QString notKept(const QString &name, const QString &reason);
    // The first group member that lies on none of panels (panelOfSource): its group, and the
    // member as the window names it (its panel counted from 1); null when there is none.
    const Group *groupOffPanels(const QSet<int> &panels, QString *member) const;
    // Leaves out each membership past the groups an element can be in; what it left out.
    QStringList leaveOutMembershipsPastLimit();
    // The panels a project file of the store holds: every panel, and every panel a zone or a
    // device lies on (the document gives each an entry, which is read back as a panel).
    QSet<int> panelsHeld() const;
    // Whether a panel entry holds the rule node alone: the project file places that node under
    // panel "0" whether or not the store has that panel, and such an entry names no panel.
    static bool holdsOnlyRuleNode(const QJsonObject &entry);
    // Why a project file of the store would not be opened again, naming the element: what the
    // reader refuses in what it has read (a description longer than an installation keeps, a
    // group member on a panel the file does not hold), and a store without an installation.
    // Empty when the file would open whole. A save asks it before it touches its target; a
    // load and a download ask it of what they read before it replaces the installation.
    QString documentFault() const;
    // documentFault of the installation a download's answers make (the get-entity commands
    // and the settings blocks) as panel `panel`, read apart from the store, which is not touched.
    static QString downloadFault(const QList<Command *> &entities, const QList<Command *> &blocks, int panel = 0);
    // A document of the plain form, read from its text: its elements made, none stored.
    struct PlainDocument;
    // Reads text as entitiesFromJson(text) reads it, without touching the store, so that a
    // caller can read while the same text is parsed elsewhere: null when text is not
    // isPlainDocument. Any thread: the elements are made on the calling thread and then belong
    // to owner (the calling thread when null), which must be the thread of the store they go to.
    // parsedToo: the caller stores the result only once QJsonDocument has read the same text as
    // a document; the values no element is read from are then only skipped, not checked.
    static std::shared_ptr<PlainDocument> readAhead(QStringView text, bool parsedToo = false,
                                                    QThread *owner = nullptr);
    // Replaces the store by what readAhead read: what entitiesFromJson gives for the same text
    // or its parsed document, answer and signals included.
    bool entitiesFromReadAhead(PlainDocument &document);

    // An installation read into a store of its own, away from the store, to take the store's
    // place in one step: no one sees the store half filled, and a read that is dropped leaves
    // the store as it was. Once taken, it holds the elements it replaced; it deletes what it
    // holds, so it is deleted on the thread its elements belong to.
    class Staged
    {
    public:
        Staged();
        ~Staged();
        Staged(const Staged &) = delete;
        Staged &operator=(const Staged &) = delete;
        // Hands over every object it holds, its own store last, to be deleted on their thread;
        // it holds nothing afterwards. Changes of elements handed over are followed by no store.
        QList<QObject *> release();
        // Why the document cannot be taken as an installation, naming the entry; empty when it
        // can. A refused read is not to be taken.
        QString refusal() const { return refused; }
        // What the read left out of the document and why, each to be told to the installer.
        QStringList leftOut() const { return notes; }

    private:
        friend class EntityManager;
        EntityManager *store;
        // The read's log lines, told when it is taken.
        QStringList log;
        bool result = false;
        QString refused;
        QStringList notes;
    };
    // Reads the elements as entitiesFromReadAhead(*readAhead) reads them, or without readAhead
    // as entitiesFromJson(root) does, into a Staged whose elements then belong to owner. Any
    // thread; the store is not touched.
    static std::unique_ptr<Staged> stage(const QJsonObject &root, PlainDocument *readAhead, QThread *owner);
    // Puts staged's elements in place of the store's, after aboutToClear; announceTaken then tells
    // the read's log and dataChanged once, and answers as the read that staged them: a caller
    // that replaces more than this store puts everything in place before anyone hears of it.
    // On the store's thread.
    void takeStaged(Staged &staged);
    bool announceTaken(Staged &staged);

    // Upload commands for panel `panel` and download answers of panel `panel`: a panel names
    // its own elements without its number, so they are sent and read as that panel's.
    bool entitiesToCommands(QList<Command *> &list, int panel = 0) const;
    bool entitiesFromCommands(const QList<Command *> &commands, int panel = 0);
    bool entityFromCommand(Command *command, int panel = 0);
    bool slotsFromCommands(const QList<Command *> &commands, int panel = 0);
    // Whether a reply of a read only closes it ("ack", with its count of answers) and holds no data.
    static Defines::EntityType getTypeFromJson(const QJsonObject &object, EntitySource *out = nullptr);

signals:
    void entityAdded(QString entity);
    void entityRemoved(QString entity);
    void entityChanged(QString entity, Entity::ChangeType type, QVariant oldValue);
    // A device re-keyed to another address (source texts, as getSource gives them), its group
    // memberships already moved with it; before the change is announced. What else names the
    // device by its address (the rules) moves with it here, so that nothing names the old one.
    void entityMoved(QString from, QString to);
    // The installation changed and is unsaved: once per change, never for a refused or an
    // unchanged write (ChangeBatch).
    void dataChanged();
    void log(QString str);
    // Emitted before the elements are deleted, while every pointer is still valid. Connect
    // with Qt::DirectConnection to drop references (a running simulation, the incident list).
    void aboutToClear();

private:
    explicit EntityManager(QObject *parent = nullptr);
    ~EntityManager() override;

    // Adds the stored element source names to group, as the window adds a member.
    Group::GroupErrorCodes joinGroup(Group *group, const EntitySource &source) const;
    // Why the members of a group record cannot all join the group it would become (the stored
    // one, which a merge adds them to, or a new one), naming the first; empty when they can.
    QString groupRecordFault(const Group &record) const;
    // Why the store would not keep record, an element as an editor would write it, naming the
    // first fault; empty when it would.
    QString recordFault(const Entity &record) const;
    // An editor's record made into the element it names, placed on the panel it names and
    // checked by recordFault; null, with why in *fault, when the store would not keep it.
    std::unique_ptr<Entity> editorRecord(const QJsonObject &object, QString *fault) const;
    // Whether one of the editors' records puts an element at address.
    bool placesAt(const QJsonArray &records, const QString &address) const;
    // Numbers a copy does not take besides the stored ones: area numbers and zone keys.
    struct TakenNumbers
    {
        QSet<int> areas;
        QSet<int> zoneKeys;
    };
    // One copy of duplicateEntity, onto loop of panel, unchecked but for the store's limits,
    // taking none of the numbers in `taken`; why it stopped, empty when it did not.
    QString copyLoop(int panel, int from, int loop, const TakenNumbers &taken);
    // The lowest key of map from min to top (offset as lowestFreeKey) that is neither stored
    // nor among taken; -1 when none is.
    int lowestUntakenKey(const QMap<int, Entity *> &map, int min, int top, int offset, const QSet<int> &taken) const;
    // Merges a record editorRecord made into the stored element of its key, or adds it; a
    // record that changes nothing writes nothing. False, with why in *fault, when refused.
    bool storeRecord(std::unique_ptr<Entity> record, QString *fault);
    // Makes and stores each record in turn, each checked against the store as the ones before
    // it left it; stops at the first refused, with why in *fault.
    bool storeRecords(const QJsonArray &records, QString *fault);
    // Fills the empty store `into` with copies of the elements, their indexes and placeholders,
    // its own change tracking following the copies: a trial that leaves this store untouched.
    void copyInto(EntityManager &into) const;
    // Follows e's changes in whichever store holds it.
    void trackChanges(Entity *e);

    // What removing e with its children takes out before e itself, in that order.
    QList<Entity *> heldForRemoval(Entity *e) const;
    // e and everything removeEntity(e, true, false) takes out with it, into *removed.
    void collectRemoved(Entity *e, QSet<const Entity *> *removed) const;

    // Key ranges of the elements the store accepts; anything outside would alias another key.
    static constexpr int MaxPanelId = Defines::MAX_PANELS - 1;
    static constexpr int MaxLoopId = Defines::MAX_LOOPS - 1;
    static constexpr int MaxDeviceId = Defines::MAX_DEVICES - 1; // stored 0-based
    static constexpr int MaxZoneId = Defines::MAX_ZONES - 1;
    static constexpr int MaxAreaId = Defines::MAX_AREAS - 1;
    static constexpr int MaxGroupId = Defines::MAX_GROUPS - 1;
    static constexpr int MaxVModuleId = Defines::MAX_VMODULES - 1;

    // A loop number is its panel's own: loop 1 of panel 2 is not loop 1 of panel 1.
    static int loopKey(int panel, int loop) { return (panel << 4) + loop; }
    static int loopOfKey(int key) { return key & 15; }
    static_assert(Defines::MAX_LOOPS <= 16, "a loop key keeps the loop number in four bits");
    static int deviceKey(int panel, int loop, int id) { return id + loopKey(panel, loop) * Defines::MAX_DEVICES; }
    static int zoneKey(int panel, int id) { return id + panel * Defines::MAX_ZONES; }
    // The keys the loop index lists under loop that are the panel's own devices.
    QList<int> deviceKeysOf(int panel, int loop) const;

    enum class AddOutcome { Added, Merged, Refused };
    // addEntity with the outcome told apart: a merged element is deleted, a refused one is
    // still the caller's.
    AddOutcome addEntityImpl(Entity *e, bool merge, bool *result);
    // Adds an element the store made itself; one that is refused is deleted.
    bool adopt(Entity *e);
    // The same for an element read from a file or a panel's answer: a refused one is noted as
    // the read's refusal, named, before it is deleted.
    bool adoptRead(Entity *e);
    // The first element a read (a document, a panel's answers) could not keep, named as the
    // installer is told it; empty when it kept every element. Each read starts it afresh.
    QString readRefusal;
    // The elements the running read has given (stored or merged into), each to be given once.
    QSet<const Entity *> readGiven;
    void noteRefusal(const QString &refusal)
    {
        if (readRefusal.isEmpty())
            readRefusal = refusal;
    }
    // An entry of a document that names no element the store keeps (its key, the path of the
    // object holding it).
    static QString entryRefusal(const QString &key, const QString &path);
    // Adopts a zone or area that an element named before the data held it. Such a
    // placeholder goes again when a merge moves its last element elsewhere, unless the data
    // has named it since: a download or an import that brings the containers after their
    // elements gives back exactly what it read.
    bool adoptPlaceholder(Entity *e);
    // The zone of a device or the area of a zone, when stored.
    Entity *containerOf(const Entity *e) const;
    // Removes c when it is a placeholder that nothing lies in any more (and then, in turn,
    // its own container). Under an editor's change, or when a group lists it, c becomes a real
    // one instead: an installer's move keeps the zone or area it leaves, as a cell's move
    // does, and what names it (a rule, a group) does not come to name nothing.
    void dropUnusedPlaceholder(Entity *c);
    void storeEntity(Entity *e, bool *result);
    // The element stored under e's key (e itself or another with the same source), or null.
    Entity *findStored(const Entity *e) const;
    // True when e is the element the store holds under e's own key.
    bool isStored(const Entity *e) const;
    void trackChange(Entity *e, Entity::ChangeType type, const QVariant &oldValue);
    // Re-keys a device that changed its loop or address number, with its group memberships;
    // undone (false) when the key is taken or out of range.
    bool trackDeviceMove(Device *d, int oldLoop, int oldId);
    void trackDeviceZone(Device *d, int oldZone);
    void trackZoneArea(Zone *z, int oldArea);
    void trackGroupMember(Group *g, Entity::ChangeType type, const QVariant &oldValue);
    void emitLog(const QString &line);
    // dataChanged, held back while a document is read: its listeners (the window's unsaved
    // state among them) hear of the whole read once, not of each of its thousands of elements.
    void signalDataChanged()
    {
        if (readingDocument)
            return;
        if (openBatches > 0)
            changeHeld = true;
        else
            emit dataChanged();
    }
    // An index lists a pair once, however often the same change is reported.
    template<typename Index, typename K>
    static void insertUnique(Index &index, const K &key, int value)
    {
        if (!index.contains(key, value))
            index.insert(key, value);
    }
    QString summary() const;
    // What the document holds under one panel's entry: the panel's settings (null when the
    // store has its zones or devices but not the panel itself), its devices by loop and its zones.
    struct DocumentPanel
    {
        const Entity *settings = nullptr;
        QMap<int, QList<const Entity *>> loopDevices;
        QList<const Entity *> zones;
    };
    // Each panel's entry by panel number: every panel of the store, and any other panel that
    // one of its zones or devices names.
    QMap<int, DocumentPanel> documentPanels() const;
    int lowestFreeKey(const QMap<int, Entity *> &map, int min, int top, int offset) const;
    // True, logged, when nodesFault refuses root: nothing is cleared then.
    bool refusedUnchanged(const QJsonObject &root, const char *signature);
    // Reads the elements of a document into the cleared store and signals dataChanged once.
    bool readDocument(const QJsonObject &root);
    bool readElements(const QJsonObject &root);

    // The element's JSON with its number taken from the document key; a JSON that already
    // holds that number is passed on as it is (no copy).
    static QJsonObject withNumber(QJsonObject object, QLatin1String key, int number);
    // A kind of element a document lists under a member of numbered objects.
    struct DocumentKind
    {
        const char *member;
        const char *label;
        int max;
        // The member of the element's object that holds its number (the key's number wins).
        const char *idKey;
        Entity *(*make)(const QJsonObject &object);
    };
    static const DocumentKind areaKind;
    static const DocumentKind zoneKind;
    static const DocumentKind groupKind;
    static const DocumentKind vmoduleKind;
    // What reading one document into the store has skipped, warned of and logged.
    struct DocumentRead
    {
        EntityManager *store;
        int skipped = 0;
        const char *where = "EntityManager::entitiesFromJson";
        // Logs what is left out; refusal, the installer's words for it, refuses the read.
        void skip(const QString &what, const QString &refusal);
        // Adopts the element the kind makes of object, numbered id, placed on panel unless it is -1.
        void adoptNumbered(const DocumentKind &kind, int id, const QJsonObject &object, int panel = -1);
        // Adopts an element made from the document; false (skipped, logged) when refused.
        bool adoptElement(Entity *e, const QString &what);
        void finish() const;
    };
    // Reads text into *out when it is isPlainDocument; false for any other text. Nothing is
    // stored yet.
    static bool readPlainDocument(QStringView text, PlainDocument *out, bool parsedToo = false);
    // Stores what readPlainDocument read, as readElements stores the same document.
    bool adoptPlainDocument(PlainDocument &document);
    // Clears the store, adopts document and signals dataChanged once.
    bool storePlainDocument(PlainDocument &document);

    // Every element of the store that belongs to the calling thread, to owner (elements read
    // ahead were handed over where they were made); the store itself too.
    void handTo(QThread *owner);
    // Swaps the elements, their indexes and their change tracking with other's.
    void swapElements(EntityManager &other);

    // The store that follows the changes of the elements this store adopted: it moves with
    // them when a staged read takes the store's place.
    std::shared_ptr<EntityManager *> tracker = std::make_shared<EntityManager *>(this);
    // Where a staged read keeps its log lines until it is taken; null: they are told at once.
    QStringList *heldLog = nullptr;
    Facility *facility = nullptr;
    QMap<int, Entity *> devices;
    QMap<int, Entity *> zones;
    QMap<int, Entity *> areas;
    QMap<int, Entity *> panels;
    QMap<int, Entity *> loops;
    QMap<int, Entity *> groups;
    QMap<int, Entity *> vmodules;
    // Keyed by loopKey and zoneKey: a loop's or a zone's devices are found without looking at
    // those of the same number on other panels.
    KeyIndex loopIndex;
    KeyIndex zoneIndex;
    KeyIndex areaIndex;
    QMultiHash<QString, int> groupIndex;
    QSet<const Entity *> placeholders;
    // Set while an editor's record is merged (addEntity of a JSON object).
    bool editing = false;
    bool readingDocument = false;
    // The ChangeBatches open, and whether one of them holds back a change to tell.
    int openBatches = 0;
    bool changeHeld = false;
    quint64 shapeRevision = 0;
};

#endif // ENTITIES_ENTITYMANAGER_H
