#pragma once
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace support {

// A print system of the test's own: cupsd on a free local port with every
// file in a temporary directory, and queues that print into PDF files
// through cups-pdf, so the pages the print system made can be read back.
// The program's print calls go to it while it lives; it stops and removes
// everything it made when it goes.
class PrintSystem {
public:
    PrintSystem();
    ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    // Empty when the server runs; else why not.
    QString problem() const { return problem_; }

    struct Size {
        QString key;  // the driver's name of the size
        double widthMm, lengthMm;
    };
    struct Queue {
        QString name;
        QList<Size> sizes;         // the first is the driver's default
        double sideMarginMm = 0;   // unprintable on the left and the right
        bool customSizes = false;  // any width 20-80 mm, length 20-3000 mm
        bool accepting = true;     // false: the queue refuses every job
        bool failing = false;      // takes jobs, and its device fails them
        bool paused = false;       // takes jobs and keeps them
    };
    // False (with the reason in problem()) when the queue cannot be set up.
    bool addQueue(const Queue& q);
    bool setDefault(const QString& queue);

    // The PDF files the queue has printed, oldest first. cups-pdf makes them
    // through PostScript, which keeps the pages and where every glyph is but
    // not which character it stands for.
    QStringList printed(const QString& queue) const;
    // The document of the last job as the print system received it.
    QString lastSent() const;
    // The server's error log, for failure messages.
    QString log() const;

private:
    bool run(const QString& program, const QStringList& args);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> cupsd_;
    QString server_;
    QString problem_;
    QStringList instanceFiles_;
};

}  // namespace support
