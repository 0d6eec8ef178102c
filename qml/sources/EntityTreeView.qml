import QtQuick
import MyTree 1.0

FilterTreeView {
    id: view
    itemModel: entityModel
    sourceRole: 0
    byRoleName: false
    EntityTreeModel { id: entityModel }
}
