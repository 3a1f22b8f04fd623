/*
 * Talks to CUPS: lists the queues, reads the papers a queue's driver offers, sends a PDF and
 * follows the job to an outcome. The media names found by mediaOffer() are of the kind
 * printPdfFile() takes for its paper. After sending, printPdfFile() polls jobState() and
 * queueStopped() in turn until one of them, or the clock, settles the result, which
 * outcomeMessage() words for the operator. No state is kept here between calls.
 */
#include "reports/PrintQueue.h"

#include <cups/cups.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "common/Busy.h"

namespace reports {

namespace {

// Owns the list that cupsGetDests2() allocates and frees it however the caller returns. Copying is
// off because two owners would free the same list twice.
struct Dests {
    cups_dest_t* list = nullptr;
    int count = 0;
    Dests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &list); }
    ~Dests() { cupsFreeDests(count, list); }
    Dests(const Dests&) = delete;
    Dests& operator=(const Dests&) = delete;
};

// CUPS gives lengths in hundredths of a millimetre.
double mm(int hundredths) { return hundredths / 100.0; }

// A missing attribute gives 0: the null test stands in the loop condition, ahead of ippGetCount().
int largest(ipp_attribute_t* a) {
    int v = 0;
    for (int i = 0; a && i < ippGetCount(a); ++i) v = std::max(v, ippGetInteger(a, i));
    return v;
}

// CUPS returns null for an option or string it does not have; that becomes an empty text, so
// callers need only test isEmpty().
QString text(const char* s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

QString stateText(ipp_jstate_t state) {
    switch (state) {
    case IPP_JSTATE_PENDING: return QStringLiteral("排队等候");
    case IPP_JSTATE_HELD: return QStringLiteral("被挂起");
    case IPP_JSTATE_PROCESSING: return QStringLiteral("正在打印");
    case IPP_JSTATE_STOPPED: return QStringLiteral("已停止");
    case IPP_JSTATE_CANCELED: return QStringLiteral("已被取消");
    case IPP_JSTATE_ABORTED: return QStringLiteral("已中止");
    case IPP_JSTATE_COMPLETED: return QStringLiteral("已完成");
    }
    // Reached by a number outside the list, which can occur because jobState() casts a plain
    // integer to the enum.
    return QString();
}

// Must be called right after the failed request: a status not listed falls back on
// cupsLastErrorString(), which speaks of the latest CUPS call.
QString refusalText(ipp_status_t status) {
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QStringLiteral("打印机不接受新的打印任务");
    case IPP_STATUS_ERROR_NOT_FOUND: return QStringLiteral("找不到这台打印机");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL: return QStringLiteral("无法连接打印服务");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED: return QStringLiteral("没有使用这台打印机的权限");
    default: return text(cupsLastErrorString());
    }
}

// The known flag tells a state the server gave from the default one. A failed request leaves it
// false, so printPdfFile() goes on polling instead of taking the default for an answer.
struct JobState {
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString message;
    bool known = false;
};

JobState jobState(int id) {
    JobState s;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const wanted[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest() frees the request itself, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            s.state = static_cast<ipp_jstate_t>(ippGetInteger(a, 0));
            s.known = true;
        }
        if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
            s.message = text(ippGetString(a, 0, nullptr));
    }
    ippDelete(response);
    return s;
}

// A paused queue keeps its jobs: no use waiting for it.
bool queueStopped(const QString& queue, QString* message) {
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    // A queue that cannot be looked up does not count as stopped, and the message stays as the
    // caller set it.
    if (!dest) return false;
    // IPP numbers printer states 3 idle, 4 processing, 5 stopped; CUPS hands them over as option
    // text, hence the comparison with a string.
    const bool stopped = text(cupsGetOption("printer-state", dest->num_options, dest->options)) == QLatin1String("5");
    *message = text(cupsGetOption("printer-state-message", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    return stopped;
}

}  // namespace

// An entry with an instance is a saved set of options for a queue, not a queue of its own, so only
// plain entries are listed.
QStringList printQueues() {
    Dests d;
    QStringList names;
    for (int i = 0; i < d.count; ++i)
        if (!d.list[i].instance) names.append(QString::fromUtf8(d.list[i].name));
    return names;
}

QString printServer() { return text(cupsServer()); }

QString defaultPrintQueue() {
    Dests d;
    for (int i = 0; i < d.count; ++i)
        if (d.list[i].is_default) return QString::fromUtf8(d.list[i].name);
    return QString();
}

MediaOffer mediaOffer(const QString& queue) {
    MediaOffer offer;
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) return offer;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, 0);
        for (int i = 0; i < count; ++i) {
            cups_size_t s;
            if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, 0, &s)) continue;
            // Hundredths become millimetres here, so a width of 5800 is stored as 58.
            offer.sizes.append({QString::fromUtf8(s.media), QSizeF(mm(s.width), mm(s.length)),
                                QMarginsF(mm(s.left), mm(s.top), mm(s.right), mm(s.bottom))});
        }
        // Sizes made to measure show as two bounds among the media names.
        ipp_attribute_t* media = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media");
        // Both bounds must turn up before sizes made to measure are offered; one alone leaves
        // custom false.
        bool low = false, high = false;
        for (int i = 0; media && i < ippGetCount(media); ++i) {
            const char* n = ippGetString(media, i, nullptr);
            // The bound's size is parsed out of the media name itself; a name that does not parse
            // is skipped.
            pwg_media_t* pwg = n ? pwgMediaForPWG(n) : nullptr;
            if (!pwg) continue;
            const QSizeF size(mm(pwg->width), mm(pwg->length));
            if (qstrncmp(n, "custom_min_", 11) == 0) {
                offer.customMin = size;
                low = true;
            } else if (qstrncmp(n, "custom_max_", 11) == 0) {
                offer.customMax = size;
                high = true;
            }
        }
        offer.custom = low && high;
        // The driver's edges for a size made to measure: the widest it states.
        auto margin = [&](const char* option) {
            return mm(largest(cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, option)));
        };
        offer.customUnprintableMm = QMarginsF(margin("media-left-margin"), margin("media-top-margin"),
                                              margin("media-right-margin"), margin("media-bottom-margin"));
        // The attributes found above belong to info, so it is freed only after the margins are
        // read.
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return offer;
}

JobOutcome printPdfFile(const QString& queue, const QString& path, const QString& title, const QString& media, int waitMs) {
    JobOutcome out;
    // Named copies, because the pointers from constData() must stay valid through the CUPS calls.
    // The path takes the local file encoding, the other texts UTF-8.
    const QByteArray name = queue.toUtf8(), file = path.toLocal8Bit(), jobTitle = title.toUtf8(), paper = media.toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    if (!paper.isEmpty()) count = cupsAddOption("media", paper.constData(), count, &options);
    common::BusyWork busy(QStringLiteral("正在打印，请稍候……"));
    out.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.constData(), jobTitle.constData(), count, options);
    cupsFreeOptions(count, options);
    // CUPS numbers jobs from 1; 0 means nothing was queued, so there is no job to follow.
    if (out.jobId == 0) {
        out.status = JobOutcome::Status::Refused;
        out.reason = refusalText(cupsLastError());
        return out;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const JobState s = jobState(out.jobId);
        // The job is looked at before the queue, so one that finished just before the queue paused
        // still counts as printed. The status is already Printed by default.
        if (s.known && s.state == IPP_JSTATE_COMPLETED) return out;
        // IPP orders the states stopped 6, canceled 7, aborted 8, completed 9, so this covers the
        // three bad ends once completed has returned above.
        if (s.known && s.state >= IPP_JSTATE_STOPPED) {
            out.status = JobOutcome::Status::Failed;
            out.reason = s.message.isEmpty() ? stateText(s.state) : s.message;
            return out;
        }
        QString paused;
        const bool stopped = queueStopped(queue, &paused);
        // Tested after the job's state, so even a waitMs of 0 asks about the job once.
        if (stopped || clock.elapsed() >= waitMs) {
            out.status = JobOutcome::Status::NotYet;
            out.reason = stopped ? (paused.isEmpty() ? QStringLiteral("打印机已暂停") : paused)
                                 : (s.message.isEmpty() ? stateText(s.state) : s.message);
            return out;
        }
        QThread::msleep(100);
        busy.tick();
    }
}

QString outcomeMessage(const QString& queue, const JobOutcome& outcome) {
    switch (outcome.status) {
    case JobOutcome::Status::Printed: return QString();
    case JobOutcome::Status::Refused:
        // The two-argument arg() fills both places in one pass, so a queue name that contains %2
        // is not filled in by mistake.
        return QStringLiteral("打印失败：打印机“%1”没有接受本次打印（%2），单据没有打印出来，请检查打印机后重新打印！")
            .arg(queue, outcome.reason);
    case JobOutcome::Status::Failed:
        return QStringLiteral("打印失败：打印机“%1”没能打印本单（%2），单据没有打印出来，请检查打印机后重新打印！")
            .arg(queue, outcome.reason);
    case JobOutcome::Status::NotYet:
        return QStringLiteral("打印机“%1”还没有打印出本单（%2），请检查打印机是否开启、有纸；没有打印出来的单据可以重新打印。")
            .arg(queue, outcome.reason);
    }
    return QString();
}

}  // namespace reports
