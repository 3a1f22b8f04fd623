// Report rules: the print system's queues.
#pragma once
#include <QString>
#include <QStringList>

#include "reports/PrintMedia.h"

namespace reports {

// The print system's queues (CUPS), as the shop's computer has them set up.

QStringList printQueues();
// Where the print system answers (a socket or host and port).
QString printServer();
// The queue jobs go to when nobody chooses one; empty when none is set.
QString defaultPrintQueue();
// The paper the queue's driver offers (empty when the queue says nothing).
MediaOffer mediaOffer(const QString& queue);

// What became of a job: printed, refused when sent, failed in the print
// system, or not printed yet when we stopped waiting (the printer paused,
// off or out of paper).
struct JobOutcome {
    enum class Status { Printed, Refused, Failed, NotYet };
    Status status = Status::Printed;
    int jobId = 0;
    QString reason;  // the print system's own words, or the state in Chinese
};

// Sends a PDF file to a queue on the given paper (the driver's name for it;
// empty leaves the queue's default) and follows the job until it is printed
// or has failed, at most `waitMs`.
JobOutcome printPdfFile(const QString& queue, const QString& path, const QString& title, const QString& media,
                        int waitMs = 15000);

// The operator's message for an outcome; empty when the job printed.
QString outcomeMessage(const QString& queue, const JobOutcome& outcome);

}  // namespace reports
