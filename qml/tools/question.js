.pragma library
.import QtQuick.Controls as Controls

// The answer to a question of an information dialog, by name. Yes (or Ok) and No are the
// user's answers; Escape, Cancel or a close by any other way dismiss the question, which is
// neither of them.
var Answer = { Yes: "yes", No: "no", Dismissed: "dismissed" }

// The answer the dialog's selected(value) gives.
function answerOf(value) {
    if (value === Controls.Dialog.Ok)
        return Answer.Yes
    if (value === Controls.Dialog.No)
        return Answer.No
    return Answer.Dismissed
}

// Runs the branch of the answer: branches.yes, branches.no or branches.dismissed. A branch
// left out does nothing, so a dismissal never runs the Yes or the No branch.
function run(value, branches) {
    var branch = branches[answerOf(value)]
    if (branch)
        branch()
}

// Enter's answer: presses the dialog's standard button `which` as a click does, when the
// dialog offers it enabled.
function pressButton(dialog, which) {
    var button = which ? dialog.standardButton(which) : null
    if (button && button.enabled && button.visible)
        button.clicked()
}
