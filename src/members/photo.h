// 会员照片 window: the enlarged member photo.
#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;

// The enlarged member photo: the picture stretched over the window, which
// takes the picture's size and stands centred over the main window.
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);
    ~TphotoForm() override;

    // Sizes and places the window for the picture and shows it modally.
    void showPicture(const QPixmap& picture, const QRect& over);

    QLabel* picture = nullptr;
};

extern TphotoForm* photoForm;
