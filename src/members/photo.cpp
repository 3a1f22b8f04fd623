#include "members/photo.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/modal.h"

TphotoForm* photoForm = nullptr;

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("会员照片"));
    picture = new QLabel(this);
    picture->setScaledContents(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(picture);
}

TphotoForm::~TphotoForm() {
    if (photoForm == this) photoForm = nullptr;
}

void TphotoForm::showPicture(const QPixmap& pic, const QRect& over) {
    picture->setPixmap(pic);
    setFixedSize(pic.size());
    // Centred over the main window; a picture wider (or taller) than it
    // starts at the main window's edge.
    const int left = pic.width() < over.width() ? (over.width() - pic.width()) / 2 : 0;
    const int top = pic.height() < over.height() ? (over.height() - pic.height()) / 2 : 0;
    move(over.x() + left, over.y() + top);
    common::runModal(*this);
}
