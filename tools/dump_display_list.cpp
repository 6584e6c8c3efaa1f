// Writes what the desktop's picture boxes show for the fixed data sets of the screenshots, as
// JSON in the browser's field names, with each box's image: the reference the browser edition's
// pictures are compared with.
// Usage: dump_display_list OUTDIR   (run in a folder of its own: it writes the work file there)
// OUTDIR gets display_lists.json and <case>.png (Picture1 as shown, 96 dpi); the JSON also holds
// the lines each window's wrapping labels break into.
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "stats/exact_inference.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "views/exact_test_texts.h"
#include "views/overloaded.h"
#include "views/report.h"
#include "views/summaries.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QTextOption>
#include <QTextStream>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using soukan::DisplayList;
using soukan::DrawnItem;

// The data sets of take_screenshots, in its order.
const std::vector<std::string> kHeightsAndWeights = {
    "152", "45", "158", "50", "161", "52", "165", "58", "148", "41", "170", "63",
    "155", "49", "168", "55", "173", "66", "160", "54", "163", "51", "177", "70"};
// Values alternate x, y, so these 40 strings make 20 pairs. x runs from 28 to 97 and y from 35 to
// 93, inside the 0 to 100 ranges main types into Form2.
const std::vector<std::string> kScores = {
    "78", "72", "65", "60", "92", "88", "45", "52", "58", "49", "83", "79", "71", "75",
    "36", "41", "88", "90", "62", "58", "55", "63", "97", "93", "41", "38", "69", "66",
    "74", "81", "28", "35", "86", "77", "51", "47", "63", "70", "80", "84"};
// Six pairs whose x and y add up to 7, such as 1,6 and 6,1, so they lie exactly on a falling line
// and their correlation is -1.
const std::vector<std::string> kFallingLine = {"1", "6", "2", "5", "3", "4",
                                               "4", "3", "5", "2", "6", "1"};
// The middle pairs, 3,4 and 4,3, step off the diagonal. Both sums of squares are 10 and the sum of
// products is 9, so r is 9/10 = 0.9.
const std::vector<std::string> kFivePairs = {"1", "1", "2", "2", "3", "4", "4", "3", "5", "5"};

QJsonObject json(const soukan::Rgb &colour)
{
    return {{"red", colour.red}, {"green", colour.green}, {"blue", colour.blue}};
}

// Coordinates go out in the units the item holds, with no conversion. The width and height that
// Dump::add writes are widget sizes instead, so a reader of the JSON must not mix the two.
QJsonObject json(const soukan::TwipPoint &point)
{
    return {{"x", point.x}, {"y", point.y}};
}

QJsonObject json(const soukan::FontSpec &font)
{
    return {{"family", QString::fromStdString(font.family)},
            {"points", font.points},
            {"bold", font.bold},
            {"italic", font.italic},
            {"underline", font.underline}};
}

QString styleName(soukan::LineStyle style)
{
    // Any style other than Dot is written as Solid, so a new line style needs its own case here to
    // be told apart in the JSON.
    return style == soukan::LineStyle::Dot ? QStringLiteral("Dot") : QStringLiteral("Solid");
}

QString pictureName(soukan::PictureId picture)
{
    // With no default label, a compiler that checks enum switches can warn when a new PictureId
    // has no name here. The return after the switch serves only values that match none of the
    // cases.
    switch (picture) {
    case soukan::PictureId::Start:
        return QStringLiteral("Start");
    case soukan::PictureId::OnePercent:
        return QStringLiteral("OnePercent");
    case soukan::PictureId::FivePercent:
        return QStringLiteral("FivePercent");
    case soukan::PictureId::NoCorrelation:
        return QStringLiteral("NoCorrelation");
    }
    return QStringLiteral("Start");
}

QJsonObject json(const DrawnItem &item)
{
    using namespace soukan;
    // The visitor picks the lambda by the type the item holds, and its kind string tells the JSON
    // reader which fields follow. There is no catch-all lambda, and each one returns QJsonObject
    // because std::visit needs a single return type.
    return std::visit(
        Overloaded{
            [](const DrawnErase &erase) {
                return QJsonObject{{"kind", "Erase"}, {"colour", json(erase.colour)}};
            },
            [](const DrawnPicture &picture) {
                return QJsonObject{{"kind", "Picture"},
                                   {"position", json(picture.position)},
                                   {"picture", pictureName(picture.picture)}};
            },
            [](const DrawnText &text) {
                return QJsonObject{{"kind", "Text"},
                                   {"position", json(text.position)},
                                   {"text", QString::fromStdString(text.text)},
                                   {"colour", json(text.colour)},
                                   {"font", json(text.font)}};
            },
            [](const DrawnLine &line) {
                return QJsonObject{{"kind", "Line"},      {"from", json(line.from)},
                                   {"to", json(line.to)}, {"colour", json(line.colour)},
                                   {"width", line.width}, {"style", styleName(line.style)}};
            },
            [](const DrawnCircle &circle) {
                return QJsonObject{{"kind", "Circle"},        {"centre", json(circle.centre)},
                                   {"radius", circle.radius}, {"colour", json(circle.colour)},
                                   {"width", circle.width},   {"style", styleName(circle.style)}};
            },
        },
        item);
}

QJsonArray json(const DisplayList &list)
{
    QJsonArray array;
    // The array keeps the order of the list, so a change of drawing order shows up as a difference
    // even when the items are the same.
    for (const DrawnItem &item : list)
        array.append(json(item));
    return array;
}

// Mind the argument order: maximum before minimum, x before y. For Form3, "190", "140", "80", "30"
// means x from 140 to 190 and y from 30 to 80.
void setRanges(QWidget &window, const char *xmax, const char *xmin, const char *ymax,
               const char *ymin)
{
    // The xxmax field may be a multi-line or a single-line edit, depending on the window.
    // findChild matches type as well as name and gives null for the wrong type, so the multi-line
    // kind is tried first and the line edit is the fallback.
    if (auto *multi = window.findChild<QPlainTextEdit *>(QStringLiteral("xxmax")))
        multi->setPlainText(QString::fromLatin1(xmax));
    else
        window.findChild<QLineEdit *>(QStringLiteral("xxmax"))->setText(QString::fromLatin1(xmax));
    window.findChild<QLineEdit *>(QStringLiteral("xxmin"))->setText(QString::fromLatin1(xmin));
    window.findChild<QLineEdit *>(QStringLiteral("yymax"))->setText(QString::fromLatin1(ymax));
    window.findChild<QLineEdit *>(QStringLiteral("yymin"))->setText(QString::fromLatin1(ymin));
}

// QPushButton::click emits its signals before it returns, so slots connected directly have run by
// the next statement. That matters because main starts no event loop, and work left to one would
// not be in the dump.
void click(QWidget &window, const char *button, int times = 1)
{
    for (int i = 0; i < times; ++i)
        window.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

// One case: its data set, ranges and ranges typed, its commands, and what Picture1 shows.
struct Dump
{
    QJsonObject cases;
    QString folder;

    void add(const QString &name, QWidget &window, const std::vector<std::string> &workFile)
    {
        // The window must own a PictureBox named Picture1. The caller writes the work file and
        // presses the buttons first, since this only records the state the box is in now; workFile
        // is copied into the entry and not read back from disk.
        auto *box = window.findChild<soukan::PictureBox *>(QStringLiteral("Picture1"));
        QJsonArray data;
        for (const std::string &value : workFile)
            data.append(QString::fromStdString(value));
        QJsonObject entry{{"workFile", data},
                          {"items", json(box->displayList())},
                          {"overlay", json(box->overlayItems())},
                          {"width", box->width()},
                          {"height", box->height()}};
        // The case name serves as both the image's file name and the JSON key, so it must be
        // unique: a repeated name would replace the earlier picture and the earlier entry.
        box->shownImage(1.0).save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
        cases.insert(name, entry);
    }
};

// The exact test's rows for the data set the work file holds, as 「詳しい検定結果」 shows them.
QJsonObject exactRows(const std::vector<std::string> &workFile)
{
    // readTestReport takes no argument, so the data reaches it through the work file. The call
    // therefore replaces whatever data set was there, which is why main makes these calls after
    // the windows' cases are recorded.
    soukan::WorkFile::write(workFile);
    const soukan::TestReport report = soukan::readTestReport();
    const soukan::ExactTestTexts texts =
        soukan::exactTestTexts(soukan::computeExactRTest(report.pairs), report.result);
    // Each row is a two-element array, label then figure. An object keyed by label would lose the
    // row order, because QJsonObject sorts its keys, and would merge rows with equal labels.
    QJsonArray rows;
    for (const auto &[label, figure] : texts.rows)
        rows.append(QJsonArray{QString::fromStdString(label), QString::fromStdString(figure)});
    QJsonArray notes;
    for (const std::string &note : texts.notes)
        notes.append(QString::fromStdString(note));
    QJsonArray data;
    for (const std::string &value : workFile)
        data.append(QString::fromStdString(value));
    // What 「結果をテキストでコピー」 copies from the report and from this window.
    return {{"workFile", data},
            {"rows", rows},
            {"notes", notes},
            {"text", QString::fromStdString(soukan::exactTestSummary(texts))},
            {"report", QString::fromStdString(soukan::reportSummary(report.result))}};
}

// The lines a wrapping label shows: its plain text laid out as QLabel draws it (word wrap, its
// font, the width inside its margins), each line without the spaces that end it.
QJsonObject wrappedLabels(const QWidget &window)
{
    QJsonObject labels;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        // Labels that don't wrap are left out.
        if (!label->wordWrap())
            continue;
        const QString text = label->text();
        QTextLayout layout(text, label->font());
        QTextOption option(label->alignment());
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QJsonArray lines;
        layout.beginLayout();
        // createLine returns an invalid line once the text is used up, which ends the loop. The
        // width must be set before textStart and textLength are read, because it decides where the
        // line breaks.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            QString shown = text.mid(line.textStart(), line.textLength());
            // The layout counts the space at a break as part of the line before it: "alpha beta"
            // broken between the words gives "alpha " and is stored as "alpha".
            while (!shown.isEmpty() && shown.back().isSpace())
                shown.chop(1);
            lines.append(shown);
        }
        layout.endLayout();
        // Lines are filed under the label's object name, so wrapping labels in one window need
        // distinct names to be kept apart.
        labels.insert(label->objectName(), lines);
    }
    return labels;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt reads this variable while the application object starts up, so it must be set before
    // QApplication is built. A value already in the environment wins, and then the font sizes and
    // line breaks may differ from the 96 dpi ones.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", QByteArray("96"));
    QApplication application(argc, argv);
    soukan::installFontSubstitutes();
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    // The list includes the program name, hence 2 for one folder. QApplication has already taken
    // out the options it handles itself, such as -platform offscreen, so those don't count.
    if (arguments.size() != 2) {
        err << "usage: dump_display_list OUTDIR\n";
        return 2;
    }
    const QString folder = arguments[1];
    QDir().mkpath(folder);
    Dump dump{{}, folder};
    // Forms 1 to 3 take a callback in their constructors; an empty one is enough here. Form4 takes
    // none.
    const auto quit = [] {};

    // Each pass builds a new window, so form3-second shows two presses of Command1 on one window,
    // not a third press following form3-first.
    for (const auto &[name, draws] : {std::pair{"form3-first", 1}, std::pair{"form3-second", 2}}) {
        soukan::WorkFile::write(kHeightsAndWeights);
        soukan::Form3 form3(quit);
        setRanges(form3, "190", "140", "80", "30");
        click(form3, "Command1", draws);
        dump.add(QString::fromLatin1(name), form3, kHeightsAndWeights);
    }
    {
        soukan::WorkFile::write(kHeightsAndWeights);
        soukan::Form3 form3(quit);
        setRanges(form3, "190", "140", "80", "30");
        click(form3, "Command1");
        // The action is triggered after Command1 has drawn, so the recorded list is that of a
        // finished plot with the regression action applied on top.
        form3.findChild<QAction *>(QStringLiteral("RegressionLineAction"))->trigger();
        dump.add(QStringLiteral("form3-regression"), form3, kHeightsAndWeights);
    }
    {
        soukan::WorkFile::write(kScores);
        soukan::Form2 form2(quit);
        setRanges(form2, "100", "0", "100", "0");
        click(form2, "Command1");
        dump.add(QStringLiteral("form2"), form2, kScores);
    }
    for (const auto &[name, data] :
         {std::pair{"form4", &kFallingLine}, std::pair{"form4-five-pairs", &kFivePairs}}) {
        // The work file is written before the window exists, so the form finds this data set
        // whether it reads at construction or at the button press. Form4 gets no typed ranges.
        soukan::WorkFile::write(*data);
        soukan::Form4 form4;
        click(form4, "Command1");
        dump.add(QString::fromLatin1(name), form4, *data);
    }

    QJsonObject labels;
    {
        soukan::Form1 form1(quit);
        soukan::Form2 form2(quit);
        soukan::Form3 form3(quit);
        soukan::Form4 form4;
        // The element type is spelled out because the four addresses have different pointer types,
        // from which a plain braced list could not deduce a common one.
        for (const QWidget *window :
             std::initializer_list<const QWidget *>{&form1, &form2, &form3, &form4})
            labels.insert(window->objectName(), wrappedLabels(*window));
    }

    // The classroom sets as well: their p once differed from the browser's in its last digit.
    const QJsonObject root{
        {"cases", dump.cases},
        {"labels", labels},
        {"exact", QJsonObject{{"form4-five-pairs", exactRows(kFivePairs)},
                              {"form4", exactRows(kFallingLine)},
                              {"heights-and-weights", exactRows(kHeightsAndWeights)},
                              {"scores", exactRows(kScores)}}}};
    QFile out(QDir(folder).filePath(QStringLiteral("display_lists.json")));
    // The write is tried only if the file opened, and a negative count means it failed. Either
    // case exits with 1, while a wrong command line exits with 2.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0) {
        err << "could not write " << out.fileName() << "\n";
        return 1;
    }
    return 0;
}
