#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QVector>

class QPaintDevice;

// A font of the drawn report and where a text breaks into lines of a width. Widths are the
// sums of the characters' own advances, each measured once: a cell's text is shaped only when
// it is drawn, one line at a time.
class ReportFont
{
public:
    ReportFont(const QFont &font, const QPaintDevice *device);

    struct Line
    {
        qsizetype from = 0;
        qsizetype length = 0;
        qreal width = 0;
    };
    // Lines of at most width: broken where a document would break them (after spaces, around
    // ideographs), inside a word only where the word alone is wider; a line break in the text
    // always breaks.
    QList<Line> lines(const QString &text, qreal width) const;
    qreal width(QStringView text) const;

    const QFont &font() const { return qfont; }
    qreal lineSpacing() const { return lineHeight; }
    qreal ascent() const { return ascender; }

private:
    void addParagraph(const QString &text, qsizetype from, qsizetype to, qreal room, QList<Line> &out) const;
    qreal advance(QStringView text, qsizetype at, qsizetype *length) const;

    QFont qfont;
    QFontMetricsF metrics;
    qreal lineHeight;
    qreal ascender;
    // Of each character of the basic plane, measured when first met; -1 before.
    mutable QVector<float> advances;
};
