#pragma once

#include <QQuickItem>

// A see-through area over a view whose contents are all replaced at once (a tree's rows
// rebuilt after an expansion, a filter or a scroll). Asked to, it reports its whole area as
// changed in the next frame: the software renderer then works out what to draw from one
// rectangle, instead of adding up the changed areas of hundreds of texts and icons, each
// sum dearer than the last. It draws nothing, so what the window shows stays the same.
class RepaintArea : public QQuickItem
{
    Q_OBJECT

public:
    explicit RepaintArea(QQuickItem *parent = nullptr);

    // The whole area counts as changed in the next frame.
    Q_INVOKABLE void invalidate();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    bool invalid = false;
};
