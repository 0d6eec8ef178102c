#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// An installation's document carries in its settings the time it was written, to the second:
// two documents of one unchanged installation taken either side of a second's turn differ
// there and nowhere else. Tests compare them without it.
QJsonObject withoutDate(QJsonObject document);
// A document's text with its date emptied.
QString withoutDate(QString text);
QByteArray withoutDate(const QByteArray& text);
// The store's own text, as it writes it, with its date emptied.
QString undatedStoreText();
