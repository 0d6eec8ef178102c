#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

#include "facility/xlsxlayout.h"
#include "facility/xlsxread.h"

class Entity;
class QObject;
class EntitySource;

// Replaces the installation with what a workbook's cell tables hold. Works on the store, the
// rule tables, the incident list and the translator: calling thread only.
class XlsxImport
{
public:
    // Values of XlsxMgr::Status.
    enum Check { Ok = 0, ErrorProcessingData = 3, InvalidFile = 4 };

    explicit XlsxImport(const xlsxread::Workbook &book) : book(book) {}

    // What an import leaves out, each kind counted on its own.
    enum class Kind {
        Row, // an element row that could not be read
        Duplicate, // an element row naming the element an earlier row of the sheet named
        Maneuver, // a maneuver row that could not be read
        Block, // a cause or effect block that could not be read, or whose maneuver was left out
        GroupNumber, // a group number of an element's "Groups" cell that could not be kept
        RuleRemoved, // a cause or effect naming an element the workbook does not hold
        Emptied, // a maneuver kept with no cause and no effect, as none of its blocks was kept
        HiddenEmpty, // a rule's hidden cell found empty: the values only it carries read as 0
        // a row of a new element (typed by hand, or its hidden cell cleared, the open
        // installation not holding it): it takes the values a new element takes
        Defaulted,
        // a device whose Type cell was changed: the values of its former class went
        TypeReset,
        // a zone, area or group the element rows name whose own row is missing or was left out
        Rowless,
        // a cell that holds a value where none is read, which the import passed over
        Ignored
    };

    // One row, or part of a row, that an import left out.
    struct LeftOut
    {
        QString sheet; // as the workbook names it
        int row = 0; // 1-based, as a spreadsheet program shows it
        const char *reason = nullptr; // source text in the context "XlsxImport"
        QStringList values; // the reason's %1, %2, ... as read
    };

    // What the imported installation took from the open one, which a workbook does not carry.
    struct Kept
    {
        bool facility = false;
        QString facilityName;
        QList<QPair<int, QString>> panels; // each panel's number and name
        bool loops = false; // a loop the workbook lists took back its name and switches
    };

    // What an import left out; the log names each one too.
    struct Result
    {
        QMap<Kind, int> counts;
        QList<LeftOut> leftOut; // each of them, in the order read
        Kept kept;

        bool isEmpty() const { return leftOut.isEmpty(); }
        int count(Kind kind) const { return counts.value(kind); }
        // The counts by the names the window knows them by: "rows", "duplicates",
        // "maneuvers", "blocks", "groupNumbers", "rulesRemoved", "emptied", "hiddenEmpty",
        // "defaulted", "typeReset", "rowless", "ignored".
        QVariantMap countsByName() const;
        // Every one, as "Sheet "<name>", row <n>: <reason>", in the interface's language, so
        // only once the workbook's texts are read.
        QStringList entries() const;
        // What was kept from the open installation, for the installer, in the interface's
        // language; empty when it held nothing (an import into no installation gets the
        // defaults). An access code is named as kept, never shown.
        QString keptNote() const;
    };

    // Reads the column map rows; nothing is changed. A sheet's map row is its last row with
    // a value, wherever rows deleted or added above it have moved it. InvalidFile for a map
    // row that is malformed or does not name each of its sheet's columns once,
    // ErrorProcessingData when a sheet of the layout has no map row; errorString then says
    // why, for the installer.
    Check readColumnMap();
    QString errorString() const { return reason; }

    // Why the workbook cannot be imported whole, naming the sheet and row: an element's
    // description longer than an installation keeps. Empty when it can; nothing is changed.
    // Only after readColumnMap gave Ok.
    QString descriptionFault();

    // Clears the installation and fills it from the workbook, reading its texts in the
    // language it was written in. What the workbook does not carry (the facility, the
    // panels' settings, the settings of the loops it lists) is kept from the installation it
    // replaces; nothing else is. Only after
    // readColumnMap gave Ok.
    Result replaceInstallation();

    // The language the workbook names in its "status" property.
    QString language() const;

private:
    struct SheetColumns
    {
        const xlsxread::Sheet *sheet = nullptr;
        QList<int> columnIds; // by 0-based column
        int mapRow = 0; // 0-based; the element rows end above it
        // 0-based rows between the header and the map row that hold a value the import
        // reads, ascending: rows a spreadsheet program left empty are passed over.
        QList<int> rows;
        // Maneuvers: 0-based row to its last 0-based shown rule block column holding a value.
        QHash<int, int> lastColumn;
        xlsxlayout::BlockLayout blocks;
    };

    // Row reading within one sheet: cells by column id.
    class Rows;

    // What the open installation holds of an element that the hidden cells carry, and what a
    // zone, area or group keeps when element rows name it without a row of its own.
    struct Held
    {
        xlsxlayout::DeviceHidden values; // a device's; the flag word of every kind
        int groupType = 0;
        int zoneArea = 0;
        QString description;
    };
    // Notes what the installation about to be replaced holds, for the hidden cells cleared.
    void noteHeld();
    // For a row whose hidden cell is empty: what the open installation holds of its element,
    // which the cell carried. Null for a workbook without the column (an earlier build's,
    // read as it was then), and for an element the open installation does not hold, which
    // takes the values of a new row's element, named.
    const Held *clearedCell(const Rows &r, int columnId, const QString &source);

    void readDevices();
    // The values a device row's hidden cell keeps; a cell of an earlier build gives the
    // composite pair alone with the defaults it was read with. *carried tells whether the
    // flag word is the device's own. False, named, for one that cannot be read.
    bool readDeviceHidden(const Rows &r, const QString &source, xlsxlayout::DeviceHidden *values, bool *carried);
    // Gives a device whose Type cell names another class than the one its hidden cell was
    // written for the values a new device of its class has, named when that changes one.
    void settleChangedClass(const Rows &r, int deviceClass, xlsxlayout::DeviceHidden *values);
    // False, named, for the row's hidden cell that cannot be read.
    bool hiddenCellUnreadable(const Rows &r, int columnId);
    // Puts the flag word the row's hidden cell carries into e; *carried tells whether it has
    // one (a workbook of an earlier build or a new row has none, and is read as before).
    // False, named, for one that cannot be read.
    bool readHiddenFlags(const Rows &r, int columnId, Entity *e, bool *carried);
    // Applies the Disabled cell over the flags; carried: e holds the word its row carries.
    void settleDisabled(Entity *e, bool shownDisabled, bool carried);
    // The zones (after the zones are read) or areas (after the areas) that the element rows
    // name without a row of their own: each the open installation holds keeps what it holds of
    // it, named on the first row naming it.
    void settleRowless(int kind);
    // Disables the devices and zones held enabled for their zone's or area's sake whose zone
    // or area was read enabled.
    void settleInheritedDisabled();
    // Puts back the settings of the loops (clones of the replaced installation's) that the
    // devices read lie on; the others are deleted.
    void keepListedLoops(const QList<Entity *> &loops);
    void readZones();
    void readAreas();
    void readVModules();
    // Stores each group with the members the element rows list it for: of a row on the
    // Groups sheet with that row's values, else with none of its own.
    void readGroups();
    // The members' kind a group row's hidden Type cell carries; membersType, the kind of the
    // members the element rows list, for an empty one. False, named, for one that cannot be
    // read.
    bool readGroupType(const Rows &r, const QString &source, int membersType, int *type);
    // Whether an earlier build wrote the workbook: one whose Virtual modules sheet has no
    // Groups column, which also wrote an untyped group's Type cell empty.
    bool ofAnEarlierBuild() const;
    // The members the group row's Items cell lists for group groupId that no row of theirs can
    // list: those of listable of the group's kind, each in no more groups than an element can
    // be in (one of another kind, or past that, named). An earlier build's virtual modules, and
    // the zones and areas kept with no row of their own.
    QStringList membersListedByItems(const Rows &r, int groupId, const QStringList &items,
                                     const QSet<QString> &listable, int kind);
    // The members the group row's hidden Items cell lists that the workbook holds no element
    // for, named; an element whose row was changed to leave the group is not.
    void nameMembersLeftOut(const Rows &r, int groupId, const QStringList &items, const QStringList &members);
    // The group's members in the installation's order, the order an export writes their rows
    // in: a sheet may come sorted any way, and a workbook read back gives the same groups.
    QStringList inInstallationOrder(QStringList members);
    void readManeuvers();
    // The rows that carry the rules of a maneuver number the installation held no maneuver
    // for, once every maneuver row has its number: a number a maneuver row took since leaves
    // them out, named.
    void readAbsentManeuverRules(int manPanel);
    // Reads the row's blocks as rules of maneuver manId.
    void readBlocks(const Rows &r, int manId, int manPanel);
    // Reads the cause or effect block of maneuver manId that starts at 0-based column c of the
    // row; an empty block is passed over, one that cannot be read is left out, named.
    void readBlock(const Rows &r, int c, int manId, int manPanel);
    void readCause(const Rows &r, int c, int manId, int manPanel);
    void readEffect(const Rows &r, int c, int manId, int manPanel);
    // The value of the rule's hidden cell at 0-based column, read by from into *value; *empty
    // tells whether the cell is empty (*value then stays as given). False, named as
    // unreadable, for a text from does not read.
    template <typename Value>
    bool hiddenRuleValue(const Rows &r, int column, bool (*from)(const QString &, Value *), const char *unreadable,
                         Value *value, bool *empty);
    // Stores a cause or effect read from the row through add, unless it names an element the
    // workbook does not hold (namesHeld false, already named) or the store refuses it (named
    // by refused); deletes it then. True once stored.
    bool storeRule(const Rows &r, QObject *rule, bool namesHeld, const std::function<bool()> &add, const char *refused);
    // A rule naming an element the workbook does not hold (its row deleted) goes, as the
    // window's clean-up removes it, named; a remote cause on a panel the workbook does not
    // list stays, whatever kind of element it names (ManeuverManager::namesRemoteElement),
    // unless it names what no reader takes back (an element past an installation's limits),
    // which goes alike. Checked before the rule takes a number, so those kept are numbered
    // densely, as the workbook exported from them numbers them when read again.
    bool namesHeldElement(const EntitySource &source, bool remoteAllowed, int row, const char *reason,
                          const QString &text);
    // False, named by its cell's text, for an element of a kind no cause or effect can name
    // (the installation itself).
    bool namesRuleElement(const EntitySource &element, int row, const QString &text);
    // Notes the groups an element row lists its element in.
    void groupsFromMember(const QString &text, int type, const QString &source, int row);
    Check refuse(Check check, const QString &why);
    // Starts a sheet's rows; the duplicate check starts afresh with it.
    Rows rows(int sheetId);
    // Notes, counts and logs what row (0-based) of the sheet being read leaves out and why.
    void leaveOut(Kind kind, int row, const char *reason, const QStringList &values = {});
    // Notes that row (0-based) of the sheet being read names the zone or area, unless an
    // earlier row did.
    void noteNamedBy(const QString &source, int row);
    // Leaves out a maneuver row that could not be read, with the blocks it holds.
    void leaveOutManeuver(const Rows &r, const char *reason, const QStringList &values = {});
    // Leaves out the blocks the row holds, each counted and all named in one line: the
    // reason's last value is their count.
    void leaveOutBlocks(const Rows &r, const char *reason, const QStringList &values);
    // Names maneuver manId when the blocks of its row r were all left out.
    void noteEmptied(const Rows &r, int manId);
    // Hands an element read from the workbook to the store; one the store would refuse is deleted.
    void store(Entity *e, int row);
    // False, counted and logged, for a row whose element an earlier row of the sheet named.
    bool firstRowOf(const QString &source, int row);

    const xlsxread::Workbook &book;
    QHash<int, SheetColumns> sheets;
    QString reason;
    QString yes;
    QString no;
    QHash<QString, int> rowOfSource;
    // Every element an element row of the workbook names.
    QSet<QString> sourcesWithRows;
    QHash<QString, Held> held;
    // The first row naming each zone (a device row) and area (a zone row): sheet and 0-based row.
    QHash<QString, QPair<QString, int>> firstNamedBy;
    // Zones and areas kept with no row of their own, held by the open installation or new.
    QSet<QString> rowlessKept;
    // The last row named as a new element's, so that one row is named once.
    QPair<QString, int> lastNewRow;
    // The element sources in the installation's order, made when first asked for.
    QHash<QString, int> installationOrder;
    QString sheetName; // of the sheet being read, as the workbook names it
    // A group's members by their full source texts: a device keeps its panel, which a
    // group's own JSON form does not carry.
    struct GroupMembers
    {
        int type = 0;
        QString sheet; // of the first member
        int row = 0; // of the first member
        QStringList sources;
        QList<QPair<QString, int>> rows; // of each source: sheet and 0-based row
    };
    QMap<int, GroupMembers> memberGroups;
    // Groups each virtual module joined through an earlier build's Items cells.
    QHash<QString, int> itemGroupsOf;
    // Sources of devices and zones read enabled although their Disabled cell says "yes".
    QStringList inheritedDisabled;
    Result result;
    // The installation's panels, the lowest holding the rules, read once for all rules: asked
    // of the store for each, it walked every element.
    QSet<int> rulesPanels;
    // Numbers of the next rule read.
    int nextCause = 0;
    int nextEffect = 0;
    // The block labels in the workbook's language.
    QString causeLabel;
    QString effectLabel;
};
