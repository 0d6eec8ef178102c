/*
 * Finds open popups and types text for QML tests. openPopups() gathers popup objects from the
 * QObject children of a root and, for a window, from the owners of items under its content item's
 * parent. It then keeps those whose opened property is true. typeText() sends a press and a
 * release event per character straight to the window.
 */
#include "windowprobe.h"

#include "quicktestsetup.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// A popup's item lives in the window's overlay and belongs to its popup; the popup object
// itself may hang anywhere (a file dialog's belongs to the dialog's helper).
void collectFromItems(QQuickItem *item, QList<QObject *> &found)
{
    if (!item)
        return;
    // The popup is reached through the item's QObject parent, not its visual parent, since the
    // item sits in the overlay.
    QObject *owner = item->QObject::parent();
    // The contains check keeps a popup that owns several items, or was already found among the
    // children, from being listed twice.
    if (owner && owner->inherits("QQuickPopup") && !found.contains(owner))
        found.append(owner);
    for (QQuickItem *child : item->childItems())
        collectFromItems(child, found);
}

} // namespace

QVariantList WindowProbe::openPopups(QObject *root) const
{
    QList<QObject *> found;
    if (!root)
        return {};
    for (QObject *object : root->findChildren<QObject *>()) {
        if (isPopup(object))
            found.append(object);
    }
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        collectFromItems(window->contentItem() ? window->contentItem()->parentItem() : nullptr, found);
    QVariantList list;
    for (QObject *popup : found) {
        if (popup->property("opened").toBool())
            list.append(QVariant::fromValue(popup));
    }
    return list;
}

bool WindowProbe::isPopup(QObject *object) const
{
    return object && object->inherits("QQuickPopup");
}

void WindowProbe::typeText(QObject *window, const QString &text) const
{
    if (!window)
        return;
    for (const QChar ch : text) {
        const QString one(ch);
        // ASCII letters and digits get their upper-case key code, so 'a' becomes Qt::Key_A (0x41).
        // Every other character, such as 'é' or a space, is sent as Key_unknown carrying the
        // character in the event text.
        const int key = ch.isLetterOrNumber() && ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, one);
        // sendEvent delivers synchronously, so the text is typed by the time the call returns.
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, one);
        QCoreApplication::sendEvent(window, &release);
    }
}

static QuickTestSetup windowProbeSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("windowProbe"), new WindowProbe(engine));
});
