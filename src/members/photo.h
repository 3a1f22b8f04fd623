#pragma once
#include <QDialog>

class QLabel;

// The enlarged member photo: the picture stretched over the whole window,
// sized to the picture and centred over the main window.
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);
    // Shows the picture file modally; false when it cannot be read.
    bool showPicture(const QString& path);

    QLabel* picture = nullptr;
};

extern TphotoForm* photoForm;
