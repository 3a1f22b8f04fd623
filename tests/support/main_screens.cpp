#include <gtest/gtest.h>

#include <QApplication>

#include "shell/translations.h"

int main(int argc, char** argv) {
    // Offscreen, except when the screens are being looked at on a display.
    if (!qEnvironmentVariableIsSet("MRY_LOOK_DIR")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    shell::installChineseTranslation(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
