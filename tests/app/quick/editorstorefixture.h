#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Test-only QML object of the installation screen tests: empties the installation store and
// the rule tables and fills the store from a small facility document.
class EditorStoreFixture : public QObject
{
    Q_OBJECT

public:
    explicit EditorStoreFixture(QObject *parent = nullptr);

    // Empties store and rules, then reads the facility document; false when it does not read.
    Q_INVOKABLE bool fill(const QString &facilityText);
    Q_INVOKABLE void clear();
    // The store as its facility document (compact JSON text), without the time of writing.
    Q_INVOKABLE QString storeText() const;
    // The JSON of one element by its source text, or an empty text when there is none.
    Q_INVOKABLE QString entityText(const QString &source) const;
    Q_INVOKABLE int count(int entityType) const;
    // The source texts of every stored element of one kind, in key order.
    Q_INVOKABLE QStringList sources(int entityType) const;

signals:
    // An element left the store (relayed, so a test can disturb a view on each removal).
    void entityRemoved(const QString &source);
};
