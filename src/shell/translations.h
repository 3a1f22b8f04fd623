// Qt's own dialogs and buttons in Chinese.
#pragma once
class QApplication;

namespace shell {
// Qt's own dialogs and standard buttons in Chinese.
void installChineseTranslation(QApplication& app);
}
