/*
 * Runs a private CUPS server in a temporary folder, with cups-pdf queues that turn jobs into PDF
 * files a test can read. The constructor writes the configuration, starts cupsd, waits until it
 * accepts connections and points libcups at it. After that, addQueue() can register queues, and
 * printed() and lastSent() find what came out of a queue and what was sent to the server. A step
 * that fails leaves its reason in problem_. The destructor stops the server and then removes the
 * settings files kept outside the folder.
 */
#include "support/PrintSystem.h"

#include <cups/cups.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <cmath>

namespace support {

namespace {

QString points(double mm) { return QString::number(std::round(mm * 72 / 25.4 * 100) / 100, 'f', 2); }

bool write(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // QFile::write gives -1 on an error and 0 for an empty text, so writing an empty file counts
    // as success.
    return f.write(text.toUtf8()) >= 0;
}

// A PostScript printer driver with just the sizes and edges a test asks for.
QString driverFor(const PrintSystem::Queue& q) {
    QStringList l{QStringLiteral("*PPD-Adobe: \"4.3\""),
                  QStringLiteral("*FormatVersion: \"4.3\""),
                  QStringLiteral("*FileVersion: \"1.0\""),
                  QStringLiteral("*LanguageVersion: English"),
                  QStringLiteral("*LanguageEncoding: ISOLatin1"),
                  QStringLiteral("*PCFileName: \"TEST.PPD\""),
                  QStringLiteral("*Manufacturer: \"Test\""),
                  QStringLiteral("*Product: \"(Test)\""),
                  QStringLiteral("*ModelName: \"Test %1\"").arg(q.name),
                  QStringLiteral("*ShortNickName: \"Test %1\"").arg(q.name),
                  QStringLiteral("*NickName: \"Test %1\"").arg(q.name),
                  QStringLiteral("*PSVersion: \"(3010.000) 0\""),
                  QStringLiteral("*LanguageLevel: \"3\""),
                  QStringLiteral("*ColorDevice: False"),
                  QStringLiteral("*DefaultColorSpace: Gray"),
                  QStringLiteral("*FileSystem: False"),
                  QStringLiteral("*Throughput: \"1\""),
                  QStringLiteral("*TTRasterizer: Type42")};
    const QString side = points(q.sideMarginMm);
    // Lets a job choose its own paper, 20 to 80 mm wide and 20 to 3000 mm long. HWMargins lists
    // left, bottom, right and top, so only the sides have an edge that cannot be printed.
    if (q.customSizes)
        l << QStringLiteral("*HWMargins: %1 0 %1 0").arg(side) << QStringLiteral("*VariablePaperSize: True")
          << QStringLiteral("*MaxMediaWidth: \"%1\"").arg(points(80))
          << QStringLiteral("*MaxMediaHeight: \"%1\"").arg(points(3000))
          << QStringLiteral(
                 "*CustomPageSize True: \"pop pop pop <</PageSize [ 5 -2 roll ] /ImagingBBox null>>"
                 "setpagedevice\"")
          << QStringLiteral("*ParamCustomPageSize Width: 1 points %1 %2").arg(points(20), points(80))
          << QStringLiteral("*ParamCustomPageSize Height: 2 points %1 %2").arg(points(20), points(3000))
          << QStringLiteral("*ParamCustomPageSize Orientation: 3 int 0 0")
          << QStringLiteral("*ParamCustomPageSize WidthOffset: 4 points 0 0")
          << QStringLiteral("*ParamCustomPageSize HeightOffset: 5 points 0 0");
    // A driver file has to offer the same sizes under both keywords. The first size is the
    // default, so q.sizes must not be empty.
    for (const char* ui : {"PageSize", "PageRegion"}) {
        l << QStringLiteral("*OpenUI *%1: PickOne").arg(ui) << QStringLiteral("*OrderDependency: 10 AnySetup *%1").arg(ui)
          << QStringLiteral("*Default%1: %2").arg(ui, q.sizes.front().key);
        // The key serves as both the option's name and its visible label. A size of 58 by 210 mm
        // gives PageSize[164.41 595.28].
        for (const PrintSystem::Size& s : q.sizes)
            l << QStringLiteral("*%1 %2/%2: \"<</PageSize[%3 %4]/ImagingBBox null>>setpagedevice\"")
                     .arg(ui, s.key, points(s.widthMm), points(s.lengthMm));
        l << QStringLiteral("*CloseUI: *%1").arg(ui);
    }
    l << QStringLiteral("*DefaultImageableArea: %1").arg(q.sizes.front().key);
    // The area is given by its lower-left and upper-right corners. Paper 80 mm wide with 4 mm side
    // margins can be printed from 11.34 to 215.43 points across, and over its full length.
    for (const PrintSystem::Size& s : q.sizes)
        l << QStringLiteral("*ImageableArea %1/%1: \"%2 0 %3 %4\"")
                 .arg(s.key, side, points(s.widthMm - q.sideMarginMm), points(s.lengthMm));
    l << QStringLiteral("*DefaultPaperDimension: %1").arg(q.sizes.front().key);
    for (const PrintSystem::Size& s : q.sizes)
        l << QStringLiteral("*PaperDimension %1/%1: \"%2 %3\"").arg(s.key, points(s.widthMm), points(s.lengthMm));
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Port 0 makes the system choose a free number. The probe closes on return, which lets cupsd
// listen there; 0 means that no port was found.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

// cups-pdf reads the settings of an instance from a fixed place.
const QString kCupsPdfSettings = QStringLiteral("/etc/cups/cups-pdf-%1.conf");

}  // namespace

PrintSystem::PrintSystem() {
    // Given a folder list, findExecutable searches those folders and not PATH.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) {
        problem_ = QStringLiteral("cupsd or cups-pdf is not installed (scripts/install-deps.sh)");
        return;
    }
    if (geteuid() != 0) {
        problem_ = QStringLiteral("cups-pdf prints only for a print server run as root");
        return;
    }
    const QString root = dir_.path();
    // Filters run as lp and read the spooled files.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    // The configuration below names these folders, so they are created before the server starts.
    for (const char* d : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"}) QDir(root).mkpath(QString::fromLatin1(d));
    const int port = freePort();
    server_ = QStringLiteral("127.0.0.1:%1").arg(port);
    // Every %1 becomes the temporary folder, which keeps spool, cache, state and logs apart from
    // those of the system's print server.
    write(root + QStringLiteral("/cups-files.conf"),
          QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                         "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                         "PageLog %1/log/page_log\nSystemGroup root\nUser lp\nGroup lp\n")
              .arg(root));
    // PreserveJobFiles keeps a job's document in the spool after printing, which lastSent()
    // depends on. The policy puts no limit on operations, so the tools can set up queues without a
    // password.
    write(root + QStringLiteral("/cupsd.conf"),
          QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                         "PreserveJobFiles Yes\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  JobPrivateValues none\n  <Limit All>\n    Order deny,allow\n"
                         "  </Limit>\n</Policy>\n")
              .arg(server_));
    // An empty printer list: the server starts without queues.
    write(root + QStringLiteral("/etc/printers.conf"), QString());
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the QProcess follows the server itself, and its
    // state() and terminate() apply to it.
    cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!cupsd_->waitForStarted(5000)) {
        problem_ = QStringLiteral("cupsd did not start");
        return;
    }
    // A started process is not yet listening, so a new socket tries every 50 ms or so until one
    // connects. The wait ends after about ten seconds, or at once if cupsd has exited, and the
    // server's output and log go into the reason.
    const QDeadlineTimer deadline(10000);
    for (;;) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(200)) break;
        if (deadline.hasExpired() || cupsd_->state() == QProcess::NotRunning) {
            problem_ = QStringLiteral("cupsd is not listening: ") + QString::fromLocal8Bit(cupsd_->readAll()) + log();
            return;
        }
        QThread::msleep(50);
    }
    // The variable reaches programs started from here on.
    qputenv("CUPS_SERVER", server_.toLatin1());
    // libcups keeps the server it first used: point it here.
    cupsSetServer(server_.toLatin1().constData());
}

PrintSystem::~PrintSystem() {
    // An early return in the constructor can leave no process at all. A running server is asked to
    // end and is killed only if it has not done so within ten seconds.
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
    // These files lie in the system's CUPS folder, not in the temporary one, so they are deleted
    // one by one, after the server that used them has stopped.
    for (const QString& f : instanceFiles_) QFile::remove(f);
    qunsetenv("CUPS_SERVER");
    // A null name takes libcups back to its default server.
    cupsSetServer(nullptr);
}

bool PrintSystem::run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The -h option comes first and names the private server, so the command cannot change the
    // queues of the system's own one.
    p.start(program, QStringList{QStringLiteral("-h"), server_} + args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        problem_ = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                   QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

bool PrintSystem::addQueue(const Queue& q) {
    const QString root = dir_.path();
    // The process id keeps test programs that run at the same time from sharing a settings file:
    // process 1234 with queue "A" gets mrytest1234A.
    const QString instance = QStringLiteral("mrytest%1%2").arg(QCoreApplication::applicationPid()).arg(q.name);
    const QString out = root + QStringLiteral("/out/") + q.name;
    QDir().mkpath(out);
    // A device that cannot write its output fails every job.
    const QString target = q.failing ? QStringLiteral("/proc/mrytest/none") : out;
    const QString settings = kCupsPdfSettings.arg(instance);
    if (!write(settings, QStringLiteral("Out %1\nAnonDirName %1\nLabel 1\nGrp root\nLog %2/log\n").arg(target, root))) {
        problem_ = QStringLiteral("cannot write ") + settings;
        return false;
    }
    // Noted before lpadmin runs, so the file is removed at the end even if the queue cannot be
    // created.
    instanceFiles_.append(settings);
    const QString driver = root + QStringLiteral("/") + q.name + QStringLiteral(".ppd");
    write(driver, driverFor(q));
    // After -p, the -E option enables the queue and lets it accept jobs; a paused or rejecting
    // queue is therefore switched over afterwards.
    QStringList args{
        QStringLiteral("-p"), q.name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + instance,
        QStringLiteral("-P"), driver};
    // A job that fails is dropped instead of stopping the queue, so the jobs behind it still get
    // their turn.
    if (q.failing) args << QStringLiteral("-o") << QStringLiteral("printer-error-policy=abort-job");
    if (!run(QStringLiteral("lpadmin"), args)) return false;
    if (q.paused && !run(QStringLiteral("cupsdisable"), {q.name})) return false;
    // cupsreject runs only for a queue that must not accept jobs. When a command fails, run() has
    // already put its output into problem_.
    return q.accepting || run(QStringLiteral("cupsreject"), {q.name});
}

bool PrintSystem::setDefault(const QString& queue) { return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}); }

QStringList PrintSystem::printed(const QString& queue) const {
    QDir out(dir_.path() + QStringLiteral("/out/") + queue);
    QStringList files;
    // Sorting by time puts the newest first and Reversed turns that round, so the oldest print
    // leads the list. A queue that has printed nothing gives an empty list.
    for (const QFileInfo& f : out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        files.append(f.absoluteFilePath());
    return files;
}

QString PrintSystem::lastSent() const {
    // CUPS names a job's first document with a zero-padded job number, such as d00012-001 for job
    // 12, so the last name in order belongs to the latest job.
    const QFileInfoList files =
        QDir(dir_.path() + QStringLiteral("/spool")).entryInfoList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : files.back().absoluteFilePath();
}

QString PrintSystem::log() const {
    QFile f(dir_.path() + QStringLiteral("/log/error_log"));
    // Empty when the log cannot be opened, for example because the server ended before creating
    // it.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace support
