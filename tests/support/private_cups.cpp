// cups-pdf reads only /etc/cups/cups-pdf.conf, so the scheduler runs in a mount namespace of its
// own where the fixture's configuration is bound over that file: the machine's file, its
// scheduler and port 631 are never touched, and the binding ends with the scheduler.
#include "support/private_cups.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

#include <unistd.h>

namespace soukan::test {
namespace {

// Runs a separate cupsd out of a temporary folder and drives it with the ordinary CUPS client
// programs. whyItCannotRun is asked first; start then makes the folders, writes three
// configuration files, launches the scheduler, waits for its socket and creates the default queue.
// From then on client carries the lpadmin and lpstat calls to that socket, while waitForPages and
// errorLog read the scheduler's folders directly. freeze and thaw signal the process, and
// breakOutput and mendOutput must be called as a pair because they move the output folder away and
// back.
const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kBackendConfig = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    // The comparison is in UTF-8 bytes, not characters, so a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateCups::~PrivateCups()
{
    if (m_scheduler.state() == QProcess::NotRunning)
        return;
    // A frozen scheduler would never see its SIGTERM.
    thaw();
    // The scheduler is waited for here because `m_dir`, destroyed after `m_scheduler`, removes the
    // folder that holds its socket and logs. SIGKILL follows only after 15 seconds without an
    // exit.
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(15000)) {
        m_scheduler.kill();
        m_scheduler.waitForFinished(5000);
    }
}

QString PrivateCups::whyItCannotRun()
{
    if (::geteuid() != 0)
        return QStringLiteral("a private CUPS scheduler needs root here: cups-pdf runs as root "
                              "and its configuration is bound in a mount namespace");
    for (const QString &needed : {kCupsd, kBackend, kBackendConfig, kPpd}) {
        if (!QFileInfo::exists(needed))
            return QStringLiteral("%1 is missing (packages cups, printer-driver-cups-pdf)")
                .arg(needed);
    }
    QProcess probe;
    // Only trying it tells whether a mount namespace is allowed. A missing unshare ends in the
    // same answer, since waitForFinished also returns false when the program never started.
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        return QStringLiteral("this process may not make a mount namespace (unshare --mount)");
    return {};
}

QString PrivateCups::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");

    const QString root = m_dir.path();
    // The filters run as the scheduler's user lp: the folders must be open to it.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    // These names are repeated in the configuration texts below, and `out` and `log` also in
    // waitForPages, breakOutput, mendOutput and errorLog, so a renamed folder must change in all
    // of them.
    for (const char *sub :
         {"conf", "spool", "spool/tmp", "state", "cache", "log", "out", "pdfspool"})
        QDir(root).mkpath(QLatin1String(sub));
    // cups-pdf writes as the job's user.
    ::chmod(QFile::encodeName(root + QStringLiteral("/out")).constData(), 01777);
    ::chmod(QFile::encodeName(root + QStringLiteral("/pdfspool")).constData(), 01777);

    // cupsd takes `files` through -s and `daemon` through -c; `backend` is for cups-pdf and is the
    // one bound over kBackendConfig.
    const QString files = root + QStringLiteral("/conf/cups-files.conf");
    const QString daemon = root + QStringLiteral("/conf/cupsd.conf");
    const QString backend = root + QStringLiteral("/cups-pdf.conf");
    const bool written =
        writeText(files, QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\n"
                                        "TempDir %1/spool/tmp\nStateDir %1/state\n"
                                        "CacheDir %1/cache\nAccessLog %1/log/access_log\n"
                                        "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                        "FileDevice Yes\n")
                             .arg(root)) &&
        writeText(daemon, QStringLiteral("Listen %1\nBrowsing No\nBrowseLocalProtocols none\n"
                                         "DefaultShared No\nWebInterface No\nLogLevel warn\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n"
                                         "</Location>\n<Policy default>\n  <Limit All>\n"
                                         "    Order deny,allow\n  </Limit>\n</Policy>\n")
                              .arg(socket())) &&
        writeText(backend, QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\n"
                                          "Log %1/log\nUserUMask 0022\nGrp lp\n")
                               .arg(root));
    if (!written)
        return QStringLiteral("cannot write the configuration");

    m_scheduler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // unshare and sh both exec: the process started here is the scheduler itself.
    m_scheduler.start(
        QStringLiteral("unshare"),
        {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
         QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("mount --bind \"$1\" \"$2\" && exec \"$3\" -f -c \"$4\" -s \"$5\""),
         QStringLiteral("sh"), backend, kBackendConfig, kCupsd, daemon, files});
    // This proves only that unshare was launched. The mount or cupsd itself can still fail
    // afterwards, so readiness is judged by the socket below.
    if (!m_scheduler.waitForStarted(10000))
        return QStringLiteral("unshare could not start");
    const QDateTime until = QDateTime::currentDateTime().addSecs(20);
    // The socket file appearing is the sign that clients can connect; running lpadmin earlier
    // would find nobody listening. The wait is limited to 20 seconds.
    while (!QFileInfo::exists(socket())) {
        if (m_scheduler.state() == QProcess::NotRunning || QDateTime::currentDateTime() > until)
            return QStringLiteral("the scheduler did not start: %1").arg(errorLog());
        QThread::msleep(50);
    }

    // This changes the environment of the test process itself, so code under test that prints
    // through CUPS reaches this scheduler too. LPDEST and PRINTER would take precedence over the
    // default queue set below, hence their removal.
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // -E has to follow -p: there it enables the queue and lets it accept jobs, whereas before -p
    // it asks for encryption. The second call makes the queue the default.
    if (!client(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), queue(), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kPpd}) ||
        !client(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue()}))
        return QStringLiteral("lpadmin could not set the queue up: %1").arg(errorLog());
    return {};
}

std::optional<QString> PrivateCups::client(const QString &program,
                                           const QStringList &arguments) const
{
    QProcess process;
    // -h goes before the caller's arguments, so the command reaches this scheduler whatever
    // CUPS_SERVER says.
    process.start(program, QStringList{QStringLiteral("-h"), socket()} + arguments);
    // A program that cannot start, runs longer than 30 seconds, crashes or exits non-zero gives
    // nullopt. An empty string is a success with no output, as from lpstat -o on an empty queue.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PrivateCups::pendingJobs() const
{
    const std::optional<QString> jobs = client(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    // A failed lpstat must not look like an empty queue: the text returned is not empty, so
    // waitForPages keeps waiting.
    return jobs ? jobs->trimmed() : QStringLiteral("(lpstat failed)");
}

QStringList PrivateCups::waitForPages(int count, int milliseconds) const
{
    const QDir out(m_dir.filePath(QStringLiteral("out")));
    const QDateTime until = QDateTime::currentDateTime().addMSecs(milliseconds);
    QStringList pages;
    // The folder is looked at once at least, even with a limit of 0 milliseconds.
    do {
        QThread::msleep(100);
        pages.clear();
        // QDir::Time puts the newest file first; Reversed turns that into oldest first.
        for (const QFileInfo &file :
             out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            pages.append(file.absoluteFilePath());
        // A PDF can be in the folder while its job is still writing it, so the queue must be empty
        // as well. lpstat runs only once enough files are there.
        if (pages.size() >= count && pendingJobs().isEmpty())
            return pages;
    } while (QDateTime::currentDateTime() < until);
    // On a timeout the last listing is returned, perhaps with fewer than `count` files, so callers
    // must check its size.
    return pages;
}

bool PrivateCups::freeze()
{
    // The state is tested first because processId() is 0 without a process, and kill(0, …) would
    // stop the test's own process group.
    return m_scheduler.state() == QProcess::Running &&
           ::kill(pid_t(m_scheduler.processId()), SIGSTOP) == 0;
}

bool PrivateCups::thaw()
{
    // SIGCONT does nothing to a process that is not stopped, so the destructor can call this
    // without knowing whether freeze was used.
    return m_scheduler.state() == QProcess::Running &&
           ::kill(pid_t(m_scheduler.processId()), SIGCONT) == 0;
}

bool PrivateCups::breakOutput()
{
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QFile blocker(out);
    // The folder moves aside with the pages it holds, which makes room for a plain file of the
    // same name. Until mendOutput, waitForPages finds no pages.
    return QFile::rename(out, out + QStringLiteral(".kept")) && blocker.open(QIODevice::WriteOnly);
}

bool PrivateCups::mendOutput()
{
    const QString out = m_dir.filePath(QStringLiteral("out"));
    // The plain file has to go first, since QFile::rename refuses a target that exists.
    return QFile::remove(out) && QFile::rename(out + QStringLiteral(".kept"), out);
}

QString PrivateCups::jobLog() const
{
    // -W all includes completed jobs, which pendingJobs leaves out.
    return client(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                             QStringLiteral("-l"), QStringLiteral("-o")})
               .value_or(QStringLiteral("(lpstat failed)")) +
           errorLog();
}

QString PrivateCups::errorLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
    // Only the last 2000 bytes are kept, enough for a failure message without flooding it.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000))
                                         : QStringLiteral("(no log)");
}

} // namespace soukan::test
