// A CUPS scheduler of the test's own, with one cups-pdf queue as its default: its own folders and
// socket in a temporary folder, CUPS_SERVER pointing at it, stopped when the fixture goes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace soukan::test {

class PrivateCups
{
public:
    PrivateCups() = default;
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Empty where the scheduler can run here, else why not (not root, a package missing, no
    // mount namespace allowed).
    static QString whyItCannotRun();
    // Starts the scheduler and sets the queue up; empty, or what went wrong.
    QString start();

    static QString queue() { return QStringLiteral("soukan-pdf"); }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

    // Runs a CUPS client program (lpadmin, lpstat, cupsdisable …) against this scheduler;
    // its standard output, or nothing when it failed.
    std::optional<QString> client(const QString &program, const QStringList &arguments) const;

    // Waits until every job has left the queue and the PDF files written by the queue number
    // `count`; their paths, oldest first.
    QStringList waitForPages(int count, int milliseconds = 60000) const;
    // The jobs that have not completed, as lpstat lists them.
    QString pendingJobs() const;
    // The log of the scheduler, for a failure's message.
    QString errorLog() const;

    // Stops the scheduler where it stands (SIGSTOP), as a scheduler that hangs, and lets it go on
    // (SIGCONT); false when there is no scheduler to signal.
    bool freeze();
    bool thaw();

    // Puts a file where cups-pdf makes its output folder, so that every job's device fails, and
    // takes it away again.
    bool breakOutput();
    bool mendOutput();
    // The jobs, all of them with their state, and the end of the scheduler's log.
    QString jobLog() const;

private:
    QTemporaryDir m_dir{QStringLiteral("/tmp/soukan-cups-XXXXXX")};
    QProcess m_scheduler;
};

} // namespace soukan::test
