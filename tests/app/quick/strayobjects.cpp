/*
 * Keeps Zone entities owned by unique_ptr outside the installation store, so a test can make
 * entities the store does not know and later delete them all through releaseAll() or with the
 * object.
 */
#include "strayobjects.h"

#include "quicktestsetup.h"

#include "entities/zone.h"

#include <QQmlContext>
#include <QQmlEngine>

StrayObjects::StrayObjects(QObject *parent)
    : QObject(parent)
{
}

StrayObjects::~StrayObjects() = default;

void StrayObjects::leakEntity()
{
    entities.push_back(std::make_unique<Zone>());
}

void StrayObjects::releaseAll()
{
    entities.clear();
}

static QuickTestSetup strayObjectsSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("strayObjects"), new StrayObjects(engine));
});
