/*
 * Keeps one transparent rectangle node and marks its geometry dirty on request.
 */
#include "app/repaintarea.h"

#include <QSGSimpleRectNode>

RepaintArea::RepaintArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag updatePaintNode is never called.
    setFlag(ItemHasContents, true);
}

void RepaintArea::invalidate()
{
    invalid = true;
    update();
}

QSGNode *RepaintArea::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGSimpleRectNode *>(oldNode);
    if (!node) {
        node = new QSGSimpleRectNode(boundingRect(), Qt::transparent);
    } else if (invalid || node->rect() != boundingRect()) {
        node->setRect(boundingRect());
        node->markDirty(QSGNode::DirtyGeometry);
    }
    invalid = false;
    return node;
}
