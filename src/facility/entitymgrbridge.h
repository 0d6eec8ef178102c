#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include "core/defines.h"
#include "entities/group.h"

class QJSEngine;
class QQmlEngine;

// The screens' entry to the installation store and to the workbook and report jobs (QML
// singleton "EntityMgrBridge"). It keeps only the last refusals: each method forwards to the store or to
// an element kind, and the jobs' signals are relayed through its own three.
class EntityMgrBridge : public QObject
{
    Q_OBJECT

public:
    // The one bridge of the process; it stays owned by C++ even when handed to QML.
    static EntityMgrBridge *instance();
    // Singleton provider: the engine gets the process-wide bridge and must not delete it.
    static QObject *provider(QQmlEngine *engine, QJSEngine *scriptEngine);

    Q_INVOKABLE bool addEntity(const QJsonObject &object);
    // Several records written as one change: all of them, or none (addRefusal says why).
    Q_INVOKABLE bool addEntities(const QJsonArray &records);
    // The element at source rewritten from record (EntityStoreActions::updateEntity): an
    // edited element is changed in place, never added at whatever address its record names.
    Q_INVOKABLE bool updateEntity(const QString &source, const QJsonObject &record);
    // The same with the records `along` (the zone and area a device's form writes with it) in
    // the same change: all of it, or nothing.
    Q_INVOKABLE bool updateEntity(const QString &source, const QJsonObject &record, const QJsonArray &along);
    // Why the last addEntity, addEntities, updateEntity or duplicateEntity was refused, in the installer's words; empty
    // when it was not.
    Q_INVOKABLE QString addRefusal() const { return lastAddRefusal; }
    Q_INVOKABLE QJsonObject getEntity(const QString &src);
    Q_INVOKABLE QJsonObject getDefaultPanel();
    // The panel a new device or zone goes to when the row it is added from names none: the
    // one the installation holds (the lowest of several), 0 when it holds none. A form never
    // adds a panel beside the one an installation holds.
    Q_INVOKABLE int installationPanel() const;
    Q_INVOKABLE int setFlags(Defines::EntityType entityType, const QJsonObject &obj);
    Q_INVOKABLE QJsonObject getFlags(Defines::EntityType entityType, int flags);
    Q_INVOKABLE QString getDeviceIcon(int type);
    Q_INVOKABLE int getFreeId(Defines::EntityType type, int min, int panel, int loop);
    Q_INVOKABLE int getFreeId(Defines::EntityType type, int min, int panel);
    Q_INVOKABLE int getFreeId(Defines::EntityType type, int min);
    Q_INVOKABLE int getFreeId(Defines::EntityType type);
    Q_INVOKABLE bool isIdFree(Defines::EntityType type, int id, int panel, int loop);
    Q_INVOKABLE bool isIdFree(Defines::EntityType type, int id, int panel);
    Q_INVOKABLE bool isIdFree(Defines::EntityType type, int id);
    Q_INVOKABLE Group::GroupErrorCodes addEntityInGroup(int groupId, const QString &source);
    Q_INVOKABLE Group::GroupErrorCodes removeEntityInGroup(int groupId, const QString &source);
    Q_INVOKABLE bool removeEntity(const QString &source);
    // A selection's elements in one step (EntityStoreActions::removeEntities).
    Q_INVOKABLE bool removeEntities(const QStringList &sources);
    // What removing the elements the texts name takes with them, counted: {"causes",
    // "effects", "held" (elements they hold), "emptiedLoops" (loops left without devices)}.
    Q_INVOKABLE QJsonObject rulesRemovedWith(const QStringList &sources);
    Q_INVOKABLE QString groupErrorToString(Group::GroupErrorCodes error);
    Q_INVOKABLE bool duplicateEntity(const QString &source, const QString &destination, int count);
    Q_INVOKABLE bool duplicateEntity(const QString &source, const QString &destination);
    Q_INVOKABLE int getCounter(Defines::EntityType type);
    // The devices on one loop of one panel.
    Q_INVOKABLE int getDeviceCount(int panel, int loop);
    Q_INVOKABLE QString toHumanReadable(const QString &source);
    Q_INVOKABLE Defines::EntityType getTypeFromJson(const QJsonObject &json);
    Q_INVOKABLE QString classToString(Defines::ElementaryType eClass);
    Q_INVOKABLE QString compositeToString(Defines::CompositeType type);
    Q_INVOKABLE int compositeToIds(Defines::CompositeType type);
    Q_INVOKABLE QString slotToString(Defines::PanelSlot slot);
    Q_INVOKABLE bool resetPanelSlots(int id);
    Q_INVOKABLE QStringList searchCommPorts();
    // The same list found on a worker thread and handed over by commPortsFound: the system's
    // port list may take seconds, and a form waiting for it would not show.
    Q_INVOKABLE void findCommPorts();
    // Whether a typed network address names a host (a bare number does not).
    Q_INVOKABLE static bool validHost(const QString &text);
    Q_INVOKABLE bool exportXlsx(const QUrl &url);
    Q_INVOKABLE bool importXlsx(const QUrl &url, const QByteArray &ba);
    Q_INVOKABLE bool importXlsx(const QUrl &url);
    Q_INVOKABLE bool exportPdf(const QUrl &url);
    // Why the last workbook job could not read or write its file (translated or the
    // system's words); empty when it could.
    Q_INVOKABLE QString fileError() const { return lastFileError; }

    // The local path of a chosen URL, with the extension added when the path lacks it
    // anywhere (an empty extension adds nothing).
    static QString targetPath(const QUrl &url, const QString &extension);

signals:
    void progress(int value);
    void finished(int status);
    void dataAvailable(QByteArray ba);
    // Relayed from a workbook import, before its finished.
    void rowsLeftOut(const QVariantMap &counts, const QStringList &entries);
    void importNotes(const QStringList &notes);
    void commPortsFound(const QStringList &ports);

private:
    explicit EntityMgrBridge(QObject *parent = nullptr);
    template<typename Job>
    Job *newJob(bool relayData);

    QString lastFileError;
    QString lastAddRefusal;
};
