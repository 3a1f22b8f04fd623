#include "members/photo.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/modal.h"
#include "shell/mainform.h"

TphotoForm* photoForm = nullptr;

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员照片"));
    picture = new QLabel(this);
    picture->setScaledContents(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(picture);
}

bool TphotoForm::showPicture(const QString& path) {
    const QPixmap pix(path);
    if (pix.isNull()) return false;
    picture->setPixmap(pix);
    resize(pix.size());
    if (mainForm) {
        const QRect main = mainForm->geometry();
        const int left = pix.width() > main.width() ? 0 : (main.width() - pix.width()) / 2;
        const int top = pix.height() > main.height() ? 0 : (main.height() - pix.height()) / 2;
        move(main.left() + left, main.top() + top);
    }
    common::runModal(*this);
    return true;
}
