#ifndef VYR_TESTS_QUICKFAKEPANEL_H
#define VYR_TESTS_QUICKFAKEPANEL_H

#include "fakepanel.h"

#include <QJsonArray>
#include <QObject>
#include <QStringList>

// The managers' fake panel on loopback TCP, for QML tests: fakePanels.create() gives a
// listening panel (destroyed with the test's engine or by destroy()).
class QuickFakePanel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int port READ port CONSTANT)
    Q_PROPERTY(int level READ level WRITE setLevel)
    Q_PROPERTY(int code READ code WRITE setCode)
    Q_PROPERTY(int loops READ loops WRITE setLoops)

public:
    explicit QuickFakePanel(QObject *parent = nullptr);

    int port() const { return panel.port(); }
    int level() const { return panel.level; }
    void setLevel(int value) { panel.level = value; }
    int code() const { return int(panel.code); }
    void setCode(int value) { panel.code = value; }
    // The loops "sys_info" reports.
    int loops() const { return panel.loops; }
    void setLoops(int value) { panel.loops = value; }

    // fault: a FakePanel::Fault name ("Drop", "NoAnswer", ...) for the n-th request of cmd
    // (any command when cmd is empty).
    Q_INVOKABLE void failAt(const QString &cmd, int n, const QString &fault);
    Q_INVOKABLE QStringList commandNames() const { return panel.commandNames(); }
    Q_INVOKABLE QJsonArray requestsOf(const QString &cmd) const;
    Q_INVOKABLE int flashBase() const { return panel.flashBase; }
    Q_INVOKABLE int flashSize() const { return int(panel.flash.size()); }
    Q_INVOKABLE int storedCount(const QString &kind) const { return int(panel.stored.value(kind).size()); }

private:
    FakePanel panel;
};

class QuickFakePanels : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE QuickFakePanel *create();
    // Panels created and not yet deleted (destroy() deletes later, from the event loop).
    Q_INVOKABLE int alive() const;
};

#endif
