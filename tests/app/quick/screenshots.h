#ifndef VYR_TESTS_SCREENSHOTS_H
#define VYR_TESTS_SCREENSHOTS_H

#include <QObject>
#include <QString>

class QQuickItem;

// Saves PNG pictures of items for a person to look at, into the folder named by the
// environment variable VYR_SCREENSHOT_DIR; without it every call does nothing. QML tests
// reach it as the context property "screenshots": screenshots.save(item, "settings").
// Real rendering needs a display: run the test under xvfb-run with QT_QPA_PLATFORM=xcb.
class Screenshots : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled CONSTANT)

public:
    explicit Screenshots(QObject *parent = nullptr);

    bool enabled() const { return !folder.isEmpty(); }
    // Waits for the picture (it is rendered on the next frame); false when it failed.
    Q_INVOKABLE bool save(QQuickItem *item, const QString &name);

private:
    QString folder;
};

#endif
