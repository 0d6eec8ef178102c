/*
 * Wraps a FakePanel that starts listening when it is constructed and exposes it to QML.
 * QuickFakePanels makes such wrappers as its own children, which is what lets alive() count them
 * until they are deleted.
 */
#include "quickfakepanel.h"

#include "quicktestsetup.h"

#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>

QuickFakePanel::QuickFakePanel(QObject *parent)
    : QObject(parent)
{
    panel.listen();
}

void QuickFakePanel::failAt(const QString &cmd, int n, const QString &fault)
{
    // keyToValue gives -1 for an unknown name, which becomes NoFault, so a misspelt fault name
    // sets no fault.
    const int value = QMetaEnum::fromType<FakePanel::Fault>().keyToValue(fault.toLatin1().constData());
    panel.failAt(cmd, n, FakePanel::Fault(value < 0 ? FakePanel::NoFault : value));
}

QJsonArray QuickFakePanel::requestsOf(const QString &cmd) const
{
    QJsonArray list;
    for (const QJsonObject &request : panel.requestsOf(cmd))
        list.append(request);
    return list;
}

QuickFakePanel *QuickFakePanels::create()
{
    return new QuickFakePanel(this);
}

int QuickFakePanels::alive() const
{
    return int(findChildren<QuickFakePanel *>(Qt::FindDirectChildrenOnly).size());
}

static QuickTestSetup fakePanelsSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("fakePanels"), new QuickFakePanels(engine));
});
