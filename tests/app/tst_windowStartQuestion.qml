import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0

// The question about a session left open, asked as the program starts, through its own window.
TestCase {
    id: testCase
    name: "WindowStartQuestion"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        app.stop()
    }

    // The question opens before the window has the keyboard, and the side menu's lists and the
    // first screen are built after it: once the window is drawn and has the keyboard, the keys
    // answer the question, with the pointer resting over the screen's list.
    function test_keysAnswer_data() {
        return [
            { tag: "Enter opens the file", key: Qt.Key_Return, opens: true },
            { tag: "Escape forgets it", key: Qt.Key_Escape, opens: false }
        ]
    }

    function test_keysAnswer(data) {
        verify(mainFiles.write("Left.ktc", mainFiles.storedFixture("onepanel-project.json")))
        var session = String(mainFiles.url("Left.ktc"))
        app.start({ unclosedSession: session })
        var asked = app.window.appSettings.sessionQuestion
        verify(asked, "the question is asked")
        tryCompare(asked, "opened", true)
        app.verifyShown(asked)
        var screen = app.window.mainView
        mouseMove(screen, screen.width / 2, screen.height / 2)
        app.nextFrame(screen)
        keyClick(data.key)
        tryCompare(app.window.appSettings, "sessionQuestion", null, app.timeout, "the key answers the question")
        if (data.opens) {
            tryCompare(app.window.sideMenu, "facilityUrl", session, app.timeout)
            compare(AppSettings.getVal("unclosedSession"), session)
        } else {
            compare(app.window.sideMenu.facilityUrl, "")
            compare(AppSettings.getVal("unclosedSession"), "")
        }
    }
}
