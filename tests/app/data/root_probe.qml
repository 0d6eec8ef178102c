import QtQml
import MyTree 1.0
import Tools 1.0
import Maneuver 1.0
import AppSettings 1.0

// Root used by the in-process start-up test: records what QML sees, then ends the run.
QtObject {
    id: root

    property string translated: qsTranslate("Startup", "Warning!")
    property bool contextProperties: typeof language === "object" && typeof splashScreen === "object"
                                     && platformOS === 1
    property string created
    property var settingsSingleton: AppSettings

    Component.onCompleted: {
        var types = ["import MyTree 1.0; TreeFilterProxy {}", "import Tools 1.0; Tools {}",
                     "import Maneuver 1.0; ManeuverModel {}", "import Maneuver 1.0; ManeuverFilterProxy {}",
                     "import Maneuver 1.0; IncidentModel {}"]
        var made = []
        for (var i = 0; i < types.length; ++i)
            made.push(Qt.createQmlObject(types[i], root) !== null)
        created = made.join(",")
        Qt.callLater(Qt.quit)
    }
}
