// The messages the windows' tests expect, from the functions that word them: their wording is
// pinned once, in tests/views/test_messages.
#pragma once

#include "data/work_file.h"
#include "views/messages.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace soukan::test {

inline QString shown(const std::string &text)
{
    return QString::fromStdString(text);
}

// What readPairs says of a work file of these lines.
inline QString pairMessage(const QStringList &lines)
{
    std::vector<std::string> texts;
    for (const QString &line : lines)
        texts.push_back(line.toStdString());
    const PairReadResult read = pairsFromLines(texts);
    return read.error ? shown(pairReadErrorMessage(*read.error)) : QString();
}

// The message of a page saved as a PDF file, after the reason it did not go to a printer.
inline QString savedAsPdfMessage(const QString &document, const QString &path,
                                 PrintResult::Detour detour = PrintResult::Detour::PdfAsked,
                                 const QString &printer = QString())
{
    PrintResult result;
    result.kind = PrintResult::Kind::SavedAsPdf;
    result.detour = detour;
    result.documentName = document.toStdString();
    result.printerName = printer.toStdString();
    result.filePath = QDir::toNativeSeparators(path).toStdString();
    return shown(printResultMessage(result));
}

// The note of a page handed to a printer queue (Sent), and of one the queue has printed.
inline QString printedMessage(const QString &document, const QString &printer,
                              PrintResult::Kind kind = PrintResult::Kind::Printed)
{
    PrintResult result;
    result.kind = kind;
    result.documentName = document.toStdString();
    result.printerName = printer.toStdString();
    return shown(printResultMessage(result));
}

} // namespace soukan::test
