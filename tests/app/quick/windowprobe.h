#ifndef VYR_TESTS_WINDOWPROBE_H
#define VYR_TESTS_WINDOWPROBE_H

#include <QObject>
#include <QVariantList>

// What QML cannot see of a window: its popups are QObjects, not items, so no walk through
// `children` finds them. QML tests reach it as the context property "windowProbe".
class WindowProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The open popups of `root` (a window, or an item and its descendants).
    Q_INVOKABLE QVariantList openPopups(QObject *root) const;
    Q_INVOKABLE bool isPopup(QObject *object) const;
    // Types `text` into the window's focused item as key presses, letters of any script
    // included (the test's keyClick takes ASCII only).
    Q_INVOKABLE void typeText(QObject *window, const QString &text) const;
};

#endif
