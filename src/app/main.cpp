#include "app/startup.h"
#include "core/tools.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Tools::shareAllocatorArenas();
    // The scene graph sizes the atlas that holds small images from the screen (2048x1024 for a
    // 1280x800 window), and a software GL driver clears all of it when the first icon is drawn.
    // The program's icons fill a small part of 1024x512; larger images get textures of their own.
    // A size set in the environment is left as it is.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "1024");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    QApplication app(argc, argv);
    return runVyr(QUrl(Startup::MainUrl), Startup::InstanceKey);
}
