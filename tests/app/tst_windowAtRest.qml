import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0

// The program's window left alone draws nothing: after an open, a view switch, a save, a
// transfer and an import, each done through the window as an installer does it.
TestCase {
    id: testCase
    name: "WindowAtRest"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    property var panel: null
    property int frames: 0

    function countFrame() {
        frames++
    }

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        if (app.window)
            app.window.frameSwapped.disconnect(countFrame)
        app.stop()
        if (panel)
            panel.destroy()
        panel = null
    }

    // Waits until the window has drawn no frame for a whole second: what the action set moving
    // (a menu folding, a colour fading) ends well within the wait, while a window that keeps
    // drawing at rest never gets there.
    function verifyAtRest(after) {
        var seen = -1
        var quietSince = 0
        tryVerify(function () {
            if (frames !== seen) {
                seen = frames
                quietSince = Date.now()
                return false
            }
            return Date.now() - quietSince >= 1000
        }, app.timeout, "the window stops drawing after " + after)
    }

    function chooseInFileDialog(name) {
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        dialog.currentFolder = mainFiles.folderUrl()
        app.clickText(name, app.popupItem(dialog))
        app.clickText("Open", app.popupItem(dialog))
        app.waitNoPopup()
    }

    // The stored one-panel project, its panel linked to the fake panel on loopback, opened
    // through Open... in a window just started.
    function openOnePanel() {
        panel = fakePanels.create()
        var text = mainFiles.storedFixture("onepanel-project.json")
        verify(text.length > 0, "the stored one-panel project is read")
        var doc = JSON.parse(text)
        var link = doc.panels["0"].settings.slots.vyr
        link.connectionType = Defines.TCP_IP
        link.connectionUrl = "127.0.0.1"
        link.connectionPort = panel.port
        verify(mainFiles.write("OnePanel.ktc", JSON.stringify(doc)))

        app.start()
        app.window.frameSwapped.connect(countFrame)
        verifyAtRest("the start")
        var sideMenu = app.window.sideMenu
        app.clickSideAction("Open...")
        chooseInFileDialog("OnePanel.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("OnePanel.ktc")), app.timeout)
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        app.waitByText("Panel 1", app.window.mainView)
        // The stored file names no version of this program: the window says so, and rests
        // with the message shown as well as without it.
        var message = app.waitPopupNamed("infoDialog")
        app.verifyShown(message)
        verifyAtRest("an open")
        app.clickText("OK", message.footer)
        app.waitNoPopup()
        verifyAtRest("the message is closed")
    }

    // The actions after the open, as an installer does them.
    readonly property var actions: ({
        // The device view: the same screen as the loop view, built again for its rows.
        viewSwitch: function () {
            app.clickText("Device", app.window.flickSubMenu)
            tryCompare(app.window.flickSubMenu, "currentIndex", 1, app.timeout)
            app.settle()
        },
        // A change, saved to the open file without a question.
        save: function () {
            var sideMenu = app.window.sideMenu
            sideMenu.markChanged()
            app.clickMenu("Save")
            tryCompare(sideMenu, "dataChanged", false, app.timeout)
            tryCompare(sideMenu.actions, "busy", false, app.timeout)
        },
        upload: function () {
            app.clickMenu("Upload")
            var status = app.waitPopupNamed("transferStatusDialog")
            tryCompare(status, "text", "Upload completed", app.timeout)
            app.click(app.byName("closeButton", app.popupItem(status)))
            app.waitNoPopup()
            tryCompare(app.window, "transferInProgress", false, app.timeout)
            verify(panel.storedCount("device") > 0, "the devices reached the panel")
        },
        importWorkbook: function () {
            verify(mainFiles.makeWorkbook("swapped", "Site.xlsx"))
            app.clickSideAction("Import XLSX")
            chooseInFileDialog("Site.xlsx")
            tryCompare(app.window.sideMenu, "facilityUrl", "Site.ktc", app.timeout)
            tryCompare(app.window.sideMenu.actions, "busy", false, app.timeout)
        }
    })

    function test_nothingDrawnAtRest_data() {
        return [
            { tag: "open" },
            { tag: "view switch", action: "viewSwitch" },
            { tag: "save", action: "save" },
            { tag: "transfer", action: "upload" },
            { tag: "import", action: "importWorkbook" }
        ]
    }

    function test_nothingDrawnAtRest(data) {
        openOnePanel()
        if (data.action) {
            actions[data.action]()
            verifyAtRest("the " + data.tag)
        }
    }
}
