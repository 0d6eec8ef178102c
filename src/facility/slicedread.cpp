#include "facility/slicedread.h"

#include <QElapsedTimer>
#include <QTimer>

#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"

namespace {

// Work per slice: well under what an installer feels as a frozen window.
constexpr qint64 SliceMs = 20;

} // namespace

SlicedRead::SlicedRead(QObject *parent) : QObject(parent)
{
    const auto restart = [this] { changed = true; };
    EntityManager *store = EntityManager::instance();
    ManeuverManager *rules = ManeuverManager::instance();
    // Direct: the flag must be up before anything can delete what a step holds.
    connect(store, &EntityManager::entityAdded, this, restart, Qt::DirectConnection);
    connect(store, &EntityManager::entityRemoved, this, restart, Qt::DirectConnection);
    connect(store, &EntityManager::entityChanged, this, restart, Qt::DirectConnection);
    connect(store, &EntityManager::dataChanged, this, restart, Qt::DirectConnection);
    connect(store, &EntityManager::aboutToClear, this, restart, Qt::DirectConnection);
    connect(rules, &ManeuverManager::dataChanged, this, restart, Qt::DirectConnection);
    connect(rules, &ManeuverManager::maneuversRenumbered, this, restart, Qt::DirectConnection);
    connect(rules, &ManeuverManager::aboutToClear, this, restart, Qt::DirectConnection);
}

void SlicedRead::start(const std::function<void()> &beginRead, const Step &stepRead, const std::function<void()> &doneRead)
{
    begin = beginRead;
    step = stepRead;
    done = doneRead;
    changed = false;
    begin();
    QTimer::singleShot(0, this, &SlicedRead::slice);
}

void SlicedRead::runAtOnce(const std::function<void()> &begin, const Step &step)
{
    begin();
    while (step()) {
    }
}

void SlicedRead::slice()
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (changed) {
            changed = false;
            begin();
        }
        if (!step()) {
            // Nothing of the read is needed any more; done may delete this object.
            const std::function<void()> finish = std::move(done);
            begin = nullptr;
            step = nullptr;
            finish();
            return;
        }
    } while (clock.elapsed() < SliceMs);
    QTimer::singleShot(0, this, &SlicedRead::slice);
}
