/*
 * A QML singleton for the installation screen tests that drives the process-wide EntityManager and
 * ManeuverManager. fill() empties both and reads a facility document. storeText() and entityText()
 * read JSON back. count() and sources() list the stored elements of one kind through a shared
 * switch. Each instance relays the store's entityRemoved signal, and a setup run on every test
 * engine registers the singleton and two tree models once per process.
 */
#include "editorstorefixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/defines.h"
#include "core/entitysource.h"
#include "entities/entity.h"
#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"
#include "undateddocument.h"

EditorStoreFixture::EditorStoreFixture(QObject *parent)
    : QObject(parent)
{
    // Connected in the constructor, so every removal from the store during the fixture's life
    // reaches QML as this object's own signal.
    connect(EntityManager::instance(), &EntityManager::entityRemoved, this, &EditorStoreFixture::entityRemoved);
}

bool EditorStoreFixture::fill(const QString &facilityText)
{
    // Clearing first keeps the previous test's elements out of what the document builds.
    clear();
    return EntityManager::instance()->entitiesFromJson(facilityText);
}

void EditorStoreFixture::clear()
{
    ManeuverManager::instance()->clear();
    EntityManager::instance()->clear();
}

QString EditorStoreFixture::storeText() const
{
    // withoutDate drops the time of writing, so two dumps of the same store compare equal as text.
    return QString::fromUtf8(QJsonDocument(withoutDate(EntityManager::instance()->toJson().object())).toJson(QJsonDocument::Compact));
}

QString EditorStoreFixture::entityText(const QString &source) const
{
    Entity *entity = EntityManager::instance()->getEntity(source);
    return entity ? entity->toJson().toString() : QString();
}

namespace {

QList<Entity *> stored(int entityType)
{
    EntityManager *store = EntityManager::instance();
    // Kinds not listed here, and unknown numbers, give an empty list, so count() answers 0 and
    // sources() an empty list.
    switch (entityType) {
    case Defines::DEVICE: return store->getDevices();
    case Defines::ZONE: return store->getZones();
    case Defines::AREA: return store->getAreas();
    case Defines::GROUP: return store->getGroups();
    case Defines::VIRTUAL_MODULE: return store->getVModules();
    case Defines::LOOP: return store->getLoops();
    case Defines::PANEL: return store->getPanels();
    default: return {};
    }
}

} // namespace

int EditorStoreFixture::count(int entityType) const
{
    return stored(entityType).size();
}

QStringList EditorStoreFixture::sources(int entityType) const
{
    QStringList out;
    for (const Entity *e : stored(entityType))
        out << e->getSource();
    return out;
}

#include "facility/entitytreemodel.h"
#include "facility/looptreemodel.h"
#include "quick/quicktestsetup.h"

#include <QQmlEngine>

namespace {

// The installation screen tests reach the store through "EditorTest" 1.0; the tree models
// that start-up leaves unregistered join the same setup.
QuickTestSetup editorSetup([](QQmlEngine *) {
    // The registrations are process-wide; the flag keeps them from running again when a later
    // engine passes through the setup.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterSingletonType<EditorStoreFixture>("EditorTest", 1, 0, "EditorFixture",
                                                 [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                     return new EditorStoreFixture;
                                                 });
    // Start-up leaves these two out; only their tree views' tests use them.
    qmlRegisterType<EntityTreeModel>("MyTree", 1, 0, "EntityTreeModel");
    qmlRegisterType<LoopTreeModel>("MyTree", 1, 0, "LoopTreeModel");
});

} // namespace
