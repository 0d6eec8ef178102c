// Times deleting devices on the largest installation (16 loops of 250 devices, every rule
// table full) as the window deletes them, through the bridge on the window thread: one device,
// and a selection of 500 devices across every loop in one step, each as the longest time the
// window thread stays away from its event loop. Beside them, the bare work of the selection: one
// walk of plain copies of the rule tables looking each rule's element up among the selected
// addresses, and as many bare objects deleted as elements go; the selection's verdict is against
// that walk, with the window's limit beside it for information.
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <functional>

#include "core/entitysource.h"
#include "facility/entitymgrbridge.h"
#include "maneuvers/maneuvermanager.h"

#include "bareobjects.h"
#include "largestinstallation.h"
#include "median.h"
#include "verdict.h"
#include "windowblock.h"

namespace {

constexpr int Loops = 16;
constexpr int Selected = 500;
constexpr int Runs = 5;
constexpr double WindowLimitMs = 250;
constexpr double BareTarget = 20;

// 500 devices spread over every loop, as a selection across the loop view: the addresses the
// rules name among them.
QStringList selection()
{
    QStringList sources;
    for (int n = 0; n < Selected; ++n)
        sources << EntitySource(Defines::DEVICE, n / Loops * 3 % Defines::MAX_DEVICES + 1, 0, n % Loops).toString();
    return sources;
}

// The window thread's longest block while work runs on it.
double blockMs(const std::function<void()> &work)
{
    WindowBlockMeter meter;
    meter.start();
    work();
    meter.stop();
    return meter.longestMs();
}

// The same selection's bare work: one walk of the rule records against the selected addresses,
// and the objects of the removed elements deleted.
double bareMs(const QStringList &sources, const RuleSnapshot &rules)
{
    BareObjects objects;
    objects.remake(Selected);
    return medianMs(Runs, [&] {
        const QSet<QString> named(sources.cbegin(), sources.cend());
        int found = 0;
        for (const CauseRecord &cause : rules.causes)
            found += named.contains(cause.source.toString());
        for (const EffectRecord &effect : rules.effects)
            found += named.contains(effect.target.toString());
        objects.remake(found > 0 ? Selected : 0);
        objects.remake(0);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    EntityMgrBridge *bridge = EntityMgrBridge::instance();
    const QStringList sources = selection();

    buildInstallation(Loops);
    const RuleSnapshot rules = ManeuverManager::instance()->snapshot();
    QList<double> one;
    for (int run = 0; run < Runs; ++run)
        one << blockMs([&] { bridge->removeEntity(sources.at(run)); });

    QList<double> many;
    for (int run = 0; run < Runs; ++run) {
        buildInstallation(Loops);
        many << blockMs([&] { bridge->removeEntities(sources); });
    }
    const double bare = bareMs(sources, rules);
    const double selectionMs = median(many);

    std::printf("delete one device:        window thread blocked %8.2f ms\n", median(one));
    std::printf("delete %d devices at once: window thread blocked %8.2f ms %s\n", Selected, selectionMs,
                timeInformation(WindowLimitMs).constData());
    std::printf("bare walk of the rules and %d objects deleted: %8.2f ms; selection against it %s\n", Selected,
                bare, ratioVerdict(selectionMs / bare, BareTarget).constData());
    return 0;
}
