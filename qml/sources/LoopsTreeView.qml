import QtQuick
import MyTree 1.0

FilterTreeView {
    id: view
    itemModel: loopModel
    sourceRole: loopModel.getRole("sourceRole")
    byRoleName: true
    LoopTreeModel { id: loopModel }
}
